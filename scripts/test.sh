#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test. With no
# arguments it then runs the monkey in the sanitised build too (only the
# runner is built there); arguments go to the release ctest alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --preset release -j "$(nproc)" "$@"
# A short bounded fuzzing run of every target (skipped without clang).
scripts/fuzz.sh 20
if [ $# -eq 0 ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target silkora
  ctest --preset debug -R '^monkey\.' -j "$(nproc)"
fi

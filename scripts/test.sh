#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --preset release -j "$(nproc)" "$@"
# A short bounded fuzzing run of every target (skipped without clang).
scripts/fuzz.sh 20

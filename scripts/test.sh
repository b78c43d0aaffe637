#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test. With no
# arguments it then runs the monkey in the sanitised build too (only the
# runner is built there); arguments go to the release ctest alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# GCC's build runs the checks of whole programs (scenarios, the JVM harness,
# the web page); its unit tests (label "unit") run once, in the clang pass.
ctest --preset release -j "$(nproc)" -LE unit "$@"
# The whole suite as the Android NDK would build it: clang, libc++, warnings as errors.
cmake --preset clang >/dev/null
cmake --build --preset clang
ctest --preset clang -j "$(nproc)" "$@"
# Every source compiled for the two Android ABIs and linked against what a phone has.
scripts/android-check.sh
# A short bounded fuzzing run of every target (skipped without clang).
scripts/fuzz.sh 20
if [ $# -eq 0 ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target silkora
  ctest --preset debug -R '^monkey\.' -j "$(nproc)"
fi

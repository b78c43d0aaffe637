#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test. Arguments go
# to the release and the clang ctest (e.g. -R '^engine_' to run a part); with
# none, it also checks a newcomer's first run in a fresh clone and runs the
# monkey in the two sanitised builds, GCC's and clang's (only the runner is
# built there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# A compiler cache (unless the caller has one), so the first-run check's
# fresh clone builds the game from the objects of this build.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
fi
scripts/build.sh
if [ $# -eq 0 ]; then
  tests/scenarios/runner/first_run_check.sh
fi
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
  # The monkey under both compilers' sanitisers: GCC's, and clang's, whose
  # UndefinedBehaviorSanitizer also checks float casts and pointer
  # arithmetic. Only the runner is built in each (the fuzzing run above has
  # built the rest of the clang tree already).
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target silkora
  ctest --preset debug -R '^monkey\.' -j "$(nproc)"
  cmake --preset clang-sanitize >/dev/null
  cmake --build --preset clang-sanitize --target silkora
  ctest --preset clang-sanitize -R '^monkey\.' -j "$(nproc)"
fi

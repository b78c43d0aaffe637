#!/usr/bin/env bash
# Configures the release tree in build/release (once) and builds it:
#
#     scripts/build.sh                  # everything: the game, tests, benchmarks, fuzz programs
#     scripts/build.sh silkora          # only the named targets and what they need
#
# A name that is no target of the tree stops it with an error, before
# anything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/build.sh [TARGET...]"
targets=()
for a in "$@"; do
  case $a in
    -h|--help) echo "$usage"; exit 0 ;;
    -*) echo "build: unknown option '$a' ($usage)" >&2; exit 2 ;;
    *) targets+=("$a") ;;
  esac
done
# Configured once; later builds re-run CMake themselves when a CMakeLists changes.
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
for t in "${targets[@]}"; do
  if ! ninja -C build/release -t query "$t" >/dev/null 2>&1; then
    echo "build: no target named '$t' in build/release ($usage; ninja -C build/release -t targets lists them)" >&2
    exit 2
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build --preset release
else
  cmake --build --preset release --target "${targets[@]}"
fi

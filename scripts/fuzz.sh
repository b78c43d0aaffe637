#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs each for a bounded time, starting from its committed
# corpus and regressions, within a phone's memory: no allocation above 256 MB,
# a peak of 512 MB (the limits the committed inputs are held to as tests).
# The targets, their inputs and the limits come from fuzz/CMakeLists.txt
# (build/clang-sanitize/fuzz/targets.txt). Any finding fails the run; its
# input is left in build/clang-sanitize/fuzz/findings/TARGET/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     # default 20 s, every target
#
# Without clang and its libFuzzer runtime it says so and succeeds: the
# committed inputs still run as ordinary tests in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")

if ! command -v clang++-14 >/dev/null ||
   [ ! -f "$(clang++-14 -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzz: clang-14 with libFuzzer not found, skipped (scripts/setup.sh installs it)"
  exit 0
fi

cmake --preset clang-sanitize >/dev/null
out=build/clang-sanitize/fuzz
declare -A limits_of seeds_of
while IFS='|' read -r name limits folders; do
  limits_of[$name]=$limits
  seeds_of[$name]=$folders
done <"$out/targets.txt"
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cut -d'|' -f1 "$out/targets.txt")
fi
for t in "${targets[@]}"; do
  [ -n "${limits_of[$t]:-}" ] || { echo "fuzz: no target $t (fuzz/CMakeLists.txt has: ${!limits_of[*]})" >&2; exit 2; }
done
cmake --build --preset clang-sanitize --target "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  work="$out/work/$t"
  findings="$out/findings/$t"
  rm -rf "$work" && mkdir -p "$work" "$findings"
  read -r -a limits <<<"${limits_of[$t]}"
  read -r -a seeds <<<"${seeds_of[$t]}"
  log="$out/$t.log"
  if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
     "$out/fuzz_$t" -max_total_time="$seconds" "${limits[@]}" \
       -artifact_prefix="$findings/" -print_final_stats=1 "$work" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/\t/ /g' | cut -c1-90)"
  else
    echo "fuzz: $t: FINDING (see $log and $findings)"
    tail -40 "$log"
    status=1
  fi
done
exit $status

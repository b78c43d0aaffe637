#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs each for a bounded time, starting from its committed
# corpus and regressions. Any finding fails the run; its input is left in
# build/clang-sanitize/fuzz/findings/TARGET/.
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
# Every target fuzz/CMakeLists.txt defines, unless some are named.
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < build/clang-sanitize/fuzz/targets.txt
fi
cmake --build --preset clang-sanitize --target "${targets[@]/#/fuzz_}"

out=build/clang-sanitize/fuzz
status=0
for t in "${targets[@]}"; do
  work="$out/work/$t"
  findings="$out/findings/$t"
  rm -rf "$work" && mkdir -p "$work" "$findings"
  seeds=()
  for d in fuzz/corpus/$t fuzz/regressions/$t; do [ -d "$d" ] && seeds+=("$d"); done
  log="$out/$t.log"
  if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
     "$out/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$work" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/\t/ /g' | cut -c1-90)"
  else
    echo "fuzz: $t: FINDING (see $log and $findings)"
    tail -40 "$log"
    status=1
  fi
done
exit $status

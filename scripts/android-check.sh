#!/usr/bin/env bash
# The Android check: configures the project as a studio's NDK build does
# (CMAKE_SYSTEM_NAME Android, ANDROID_ABI, ANDROID_PLATFORM, the libraries
# from the prefix build-deps.sh fills), compiles every engine, game and JNI
# source for arm64-v8a (aarch64-linux-android21) and armeabi-v7a
# (armv7a-linux-androideabi21) with Debian's clang against an NDK-like
# sysroot of its own (cmake/AndroidClang.cmake), and links libsilkora.so
# with --no-undefined against stubs of what the phone offers at the minimum
# API level (scripts/android/ndk-symbols.tsv, system-symbols.txt). Fails on
# any symbol the phone lacks at that level, naming the level that has it,
# and on any that neither the C++ runtime the app ships nor the compiler's
# builtins provide. No NDK is needed; see the README.
#   scripts/android-check.sh [ABI...]     (default: both)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/android"
api=21
tools="$root/scripts/android"
abis=("$@")
[ ${#abis[@]} -eq 0 ] && abis=(arm64-v8a armeabi-v7a)

"$tools/fetch-sources.sh" "$out/deps/sources"
status=0
for abi in "${abis[@]}"; do
  case "$abi" in arm64-v8a|armeabi-v7a) ;; *) echo "unknown ABI $abi"; exit 2 ;; esac
  sysroot="$out/$abi/sysroot"
  python3 "$tools/sysroot.py" make "$abi" "$api" "$sysroot" "$out/deps/sources/zlib"
  "$tools/build-deps.sh" --toolchain "$root/cmake/AndroidClang.cmake" --abi "$abi" --api "$api" --deps "$out/deps"

  build="$out/$abi/silkora"
  rm -f "$build/CMakeCache.txt"  # the toolchain's flags are read at the first configure only
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/AndroidClang.cmake" -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$api" \
    -DANDROID_STL=c++_shared -DSILKORA_ANDROID_DEPS="$out/deps" -DSILKORA_WERROR=ON >/dev/null
  log="$build/link.log"
  sorted="$build/undefined.txt"
  : > "$sorted"
  # First pass: everything compiles; the link lists what the stubs lack.
  if ! cmake --build "$build" --target silkora_native >"$log" 2>&1; then
    if grep -q "error:" "$log" && ! grep -q "undefined symbol" "$log"; then
      cat "$log"; exit 1
    fi
    python3 "$tools/sysroot.py" sort "$abi" "$api" "$log" > "$sorted"
    if grep -qv "^cxx \|^builtins " "$sorted"; then
      echo "android-check $abi: FAILED, libsilkora.so needs symbols an Android phone at API $api does not offer:"
      grep -v "^cxx \|^builtins " "$sorted" | sed 's/^[a-z]* \([^ ]*\) \(.*\)$/  \1: \2/'
      status=1
      continue
    fi
    python3 "$tools/sysroot.py" fill "$abi" "$sysroot" "$sorted"
    # Second pass: nothing left undefined.
    if ! cmake --build "$build" --target silkora_native >"$log" 2>&1; then
      cat "$log"; exit 1
    fi
  fi
  sources=$(python3 -c "import json,sys; print(len([e for e in json.load(open(sys.argv[1])) if '/engine/' in e['file'] or '/jni/' in e['file']]))" \
    "$build/compile_commands.json")
  echo "android-check $abi: $sources sources compiled, libsilkora.so links with nothing undefined at API $api; it needs"
  python3 "$tools/sysroot.py" report "$abi" "$build/jni/libsilkora.so" "$sysroot" "$sorted"
done
exit $status

#!/usr/bin/env bash
# The Android check: compiles every engine, game and JNI source for
# arm64-v8a (aarch64-linux-android21) and armeabi-v7a
# (armv7a-linux-androideabi21) with Debian's clang, and links libsilkora.so
# with --no-undefined against stubs of the Android system libraries made
# from scripts/android/system-symbols.txt. Fails when the library needs
# any symbol that is neither listed there nor part of the C++ runtime the
# app ships (libc++_shared.so). No NDK is needed; see the README.
#   scripts/android-check.sh [ABI...]     (default: both)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/android"
list="$root/scripts/android/system-symbols.txt"
abis=("$@")
[ ${#abis[@]} -eq 0 ] && abis=(arm64-v8a armeabi-v7a)

"$root/scripts/android/fetch-sources.sh" "$out"
status=0
for abi in "${abis[@]}"; do
  case "$abi" in
    arm64-v8a) triple=aarch64-linux-android21 ;;
    armeabi-v7a) triple=armv7a-linux-androideabi21 ;;
    *) echo "unknown ABI $abi"; exit 2 ;;
  esac
  prefix="$out/$abi/prefix"
  rm -rf "$prefix/stubs"
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  python3 "$root/scripts/android/stubs.py" system "$list" "$triple" "$prefix/stubs"
  python3 "$root/scripts/android/stubs.py" cxx "$triple" "$prefix/stubs"

  "$root/scripts/android/build-deps.sh" "$abi" "$out/sources" "$prefix"

  # The platform's GL headers (the same on every ABI) and their pkg-config files.
  for d in GLES2 KHR EGL; do cp -r "/usr/include/$d" "$prefix/include/"; done
  for pc in glesv2:GLESv2 egl:EGL; do  # egl: the engine's build asks for it; nothing links it here
    printf 'prefix=%s\nName: %s\nDescription: Android %s (stub)\nVersion: 2.0\nLibs: -L${prefix}/stubs -l%s\nCflags: -I${prefix}/include\n' \
      "$prefix" "${pc%%:*}" "${pc##*:}" "${pc##*:}" > "$prefix/lib/pkgconfig/${pc%%:*}.pc"
  done
  build="$out/$abi/silkora"
  rm -f "$build/CMakeCache.txt"  # the toolchain's flags are read at the first configure only
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/AndroidClang.cmake" -DSILKORA_ANDROID_ABI="$abi" \
    -DSILKORA_ANDROID_PREFIX="$prefix" -DSILKORA_ANDROID=ON -DSILKORA_FUZZ=OFF -DSILKORA_WERROR=ON >/dev/null
  log="$build/link.log"
  # First pass: everything compiles; the link lists what the stubs lack.
  if ! cmake --build "$build" --target silkora_native >"$log" 2>&1; then
    if grep -q "error:" "$log" && ! grep -q "undefined symbol" "$log"; then
      cat "$log"; exit 1
    fi
    python3 "$root/scripts/android/stubs.py" sort "$log" "$list" > "$build/unlisted.txt"
    mapfile -t cxx < <(sed -n 's/^cxx //p' "$build/unlisted.txt")
    if grep -q "^other " "$build/unlisted.txt"; then
      echo "android-check $abi: FAILED, libsilkora.so needs symbols no Android system library offers:"
      sed -n 's/^other /  /p' "$build/unlisted.txt"
      echo "  (a symbol that Android's API-21 system libraries do export belongs in"
      echo "   scripts/android/system-symbols.txt, under its library)"
      status=1
      continue
    fi
    python3 "$root/scripts/android/stubs.py" cxx "$triple" "$prefix/stubs" "${cxx[@]}"
    # Second pass: nothing left undefined.
    if ! cmake --build "$build" --target silkora_native >"$log" 2>&1; then
      cat "$log"; exit 1
    fi
  fi
  lib="$build/jni/libsilkora.so"
  sources=$(python3 -c "import json,sys; print(len([e for e in json.load(open(sys.argv[1])) if '/engine/' in e['file'] or '/jni/' in e['file']]))" \
    "$build/compile_commands.json")
  echo "android-check $abi: $sources sources compiled, libsilkora.so links with nothing undefined; it needs"
  python3 "$root/scripts/android/stubs.py" report "$lib" "$prefix/stubs"
done
exit $status

#!/usr/bin/env bash
# Builds the third-party libraries libsilkora.so links statically on Android
# (libpng, libjpeg-turbo, FreeType, pugixml, jansson, libtiff) for each ABI,
# as static PIC libraries, into DEPS/<ABI> (lib/, include/): the prefix the
# top CMakeLists.txt takes them from (SILKORA_ANDROID_DEPS). The sources are
# the pinned releases of scripts/android/sources.tsv, whichever toolchain
# builds them: the NDK's on a studio machine, the Android check's here.
#
#   build-deps.sh --toolchain FILE [--abi ABI]... [--api LEVEL] [--deps DIR]
#
#   --toolchain  $ANDROID_NDK_HOME/build/cmake/android.toolchain.cmake, or
#                cmake/AndroidClang.cmake (scripts/android-check.sh)
#   --abi        arm64-v8a, armeabi-v7a (default: both)
#   --api        the minimum API level (default 21, the app's minSdk)
#   --deps       default build/android-deps (where the Gradle module looks)
# Needs cmake (3.22 or later) and ninja on PATH: the SDK's cmake/3.22.1/bin
# has both. A prefix is built once; a new toolchain or level builds it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
toolchain="" abis=() api=21 deps="$root/build/android-deps"
while [ $# -gt 0 ]; do
  case "$1" in
    --toolchain) toolchain="$2"; shift 2 ;;
    --abi) abis+=("$2"); shift 2 ;;
    --api) api="$2"; shift 2 ;;
    --deps) deps="$2"; shift 2 ;;
    *) echo "usage: build-deps.sh --toolchain FILE [--abi ABI]... [--api LEVEL] [--deps DIR]"; exit 2 ;;
  esac
done
if [ -z "$toolchain" ] || [ ! -f "$toolchain" ]; then
  echo "build-deps.sh: --toolchain FILE is needed (the NDK's build/cmake/android.toolchain.cmake)"; exit 2
fi
[ ${#abis[@]} -eq 0 ] && abis=(arm64-v8a armeabi-v7a)
toolchain="$(cd "$(dirname "$toolchain")" && pwd)/$(basename "$toolchain")"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
src="$deps/sources"
"$root/scripts/android/fetch-sources.sh" "$src"

for abi in "${abis[@]}"; do
  case "$abi" in arm64-v8a|armeabi-v7a) ;; *) echo "build-deps.sh: unknown ABI $abi"; exit 2 ;; esac
  prefix="$deps/$abi"
  stamp="$prefix/.deps-built"
  want="$(printf '%s\n' "toolchain $toolchain" "api $api"; cat "$root/scripts/android/sources.tsv" "$0")"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then continue; fi
  rm -rf "$prefix" && mkdir -p "$prefix/lib" "$prefix/include"
  work="$deps/build-$abi"
  rm -rf "$work" && mkdir -p "$work"
  common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi"
          -DANDROID_PLATFORM="android-$api" -DANDROID_STL=c++_shared -DCMAKE_INSTALL_PREFIX="$prefix"
          -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -Wno-dev)
  quiet() { "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log"; echo "build-deps.sh: $abi failed"; exit 1; }; }

  # zlib is one of Android's system libraries: libpng finds the platform's.
  quiet cmake -S "$src/libpng1.6" -B "$work/png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_ARM_NEON=off -DSKIP_INSTALL_PROGRAMS=ON
  quiet cmake --build "$work/png" --target png_static
  cp "$work/png/libpng16.a" "$prefix/lib/libpng16.a"
  cp "$src/libpng1.6/png.h" "$src/libpng1.6/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"

  quiet cmake -S "$src/libjpeg-turbo" -B "$work/jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR=lib
  quiet cmake --build "$work/jpeg" --target jpeg-static
  cp "$work/jpeg/libjpeg.a" "$prefix/lib/"
  cp "$src/libjpeg-turbo/"{jpeglib.h,jmorecfg.h,jerror.h} "$work/jpeg/jconfig.h" "$prefix/include/"

  quiet cmake -S "$src/freetype" -B "$work/freetype" "${common[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_LIBDIR=lib
  quiet cmake --build "$work/freetype" --target install

  quiet cmake -S "$src/pugixml" -B "$work/pugixml" "${common[@]}" -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_INSTALL_LIBDIR=lib
  quiet cmake --build "$work/pugixml" --target install

  quiet cmake -S "$src/jansson" -B "$work/jansson" "${common[@]}" -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF \
    -DJANSSON_WITHOUT_TESTS=ON -DJANSSON_BUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib
  quiet cmake --build "$work/jansson" --target install

  quiet cmake -S "$src/tiff" -B "$work/tiff" "${common[@]}" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF \
    -Dtiff-docs=OFF -Dcxx=OFF -Dzlib=OFF -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF \
    -Dwebp=OFF -Dlibdeflate=OFF -Dpixarlog=OFF -DCMAKE_INSTALL_LIBDIR=lib
  quiet cmake --build "$work/tiff" --target install

  rm -rf "$work"
  printf '%s' "$want" > "$stamp"
  echo "build-deps.sh: $abi (API $api) in $prefix"
done

#!/usr/bin/env bash
# Builds the third-party libraries for one Android ABI from the fetched
# Debian sources, as static PIC libraries, into PREFIX (once per ABI).
#   build-deps.sh ABI SOURCES PREFIX
set -euo pipefail
abi="$1"; src="$2"; prefix="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
stamp="$prefix/.deps-built"
[ -f "$stamp" ] && exit 0
work="$prefix/../deps-build"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$work"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/AndroidClang.cmake"
        -DSILKORA_ANDROID_ABI="$abi" -DSILKORA_ANDROID_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -Wno-dev)
case "$abi" in
  arm64-v8a) triple=aarch64-linux-android21; cross=/usr/aarch64-linux-gnu ;;
  armeabi-v7a) triple=armv7a-linux-androideabi21; cross=/usr/arm-linux-gnueabihf ;;
esac
mkdir -p "$prefix/compat/gnu" "$prefix/stubs"
: > "$prefix/compat/gnu/stubs-soft.h"
quiet() { "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log"; exit 1; }; }

# zlib is an Android system library (libz.so, among the stubs): only its
# headers are needed here, for libpng and the engine.
cp "$src/zlib/zlib.h" "$src/zlib/zconf.h" "$prefix/include/"
printf 'prefix=%s\nName: zlib\nDescription: zlib (Android system library)\nVersion: 1.2.13\nLibs: -L${prefix}/stubs -lz\nCflags: -I${prefix}/include\n' \
  "$prefix" > "$prefix/lib/pkgconfig/zlib.pc"

quiet cmake -S "$src/libpng1.6" -B "$work/png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_ARM_NEON=off -DZLIB_LIBRARY="$prefix/stubs/libz.so" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
quiet cmake --build "$work/png" --target png_static
cp "$work/png/"libpng16.a "$prefix/lib/libpng16.a"; ln -sf libpng16.a "$prefix/lib/libpng.a"
cp "$src/libpng1.6/png.h" "$src/libpng1.6/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"
printf 'prefix=%s\nName: libpng\nDescription: libpng\nVersion: 1.6.39\nRequires.private: zlib\nLibs: -L${prefix}/lib -lpng16 -lz\nCflags: -I${prefix}/include\n' \
  "$prefix" > "$prefix/lib/pkgconfig/libpng.pc"
cp "$prefix/lib/pkgconfig/libpng.pc" "$prefix/lib/pkgconfig/libpng16.pc"

quiet cmake -S "$src/libjpeg-turbo" -B "$work/jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR=lib
quiet cmake --build "$work/jpeg" --target jpeg-static
cp "$work/jpeg/libjpeg.a" "$prefix/lib/"
cp "$src/libjpeg-turbo/"{jpeglib.h,jmorecfg.h,jerror.h} "$work/jpeg/jconfig.h" "$prefix/include/"
printf 'prefix=%s\nName: libjpeg\nDescription: libjpeg-turbo\nVersion: 2.1.5\nLibs: -L${prefix}/lib -ljpeg\nCflags: -I${prefix}/include\n' \
  "$prefix" > "$prefix/lib/pkgconfig/libjpeg.pc"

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

touch "$stamp"

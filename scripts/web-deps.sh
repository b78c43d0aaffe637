#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, libpng, libjpeg-turbo,
# libtiff, FreeType, pugixml, jansson) from Debian's own sources with emscripten, once.
# Everything lives under build/web-deps: a deb-src list and apt state of its
# own (scripts/debian-sources.sh; the machine's apt sources are left alone),
# the unpacked sources, the builds and the installed prefix. A library whose
# stamp is there is skipped.
#
#     scripts/web-deps.sh          # one line per library built
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD/build/web-deps
PREFIX=$ROOT/prefix
JOBS=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
# Debian's emscripten finds its node modules (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

LIBS=(zlib libpng1.6 libjpeg-turbo tiff freetype pugixml jansson)

mkdir -p "$PREFIX" "$ROOT/src" "$ROOT/stamps"

need=()
for lib in "${LIBS[@]}"; do [ -f "$ROOT/stamps/$lib" ] || need+=("$lib"); done
if [ ${#need[@]} -eq 0 ]; then echo "web-deps: all built, in $PREFIX"; exit 0; fi

# --- sources, through a list of our own ---------------------------------------
scripts/debian-sources.sh "$ROOT/src" "${need[@]}" >/dev/null
srcdir() { find "$ROOT/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }

# --- builds --------------------------------------------------------------------
cmake_lib() {  # name, then cmake options
  local lib=$1; shift
  local src; src=$(srcdir "$lib")
  local start=$SECONDS
  emcmake cmake -S "$src" -B "$ROOT/build/$lib" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$ROOT/build-$lib.log" 2>&1 || return 1
  cmake --build "$ROOT/build/$lib" -j "$JOBS" >>"$ROOT/build-$lib.log" 2>&1 || return 1
  cmake --install "$ROOT/build/$lib" >>"$ROOT/build-$lib.log" 2>&1 || return 1
  touch "$ROOT/stamps/$lib"
  echo "web-deps: $lib built in $((SECONDS - start)) s"
}

build_one() {
  case $1 in
    zlib)
      local src; src=$(srcdir zlib) start=$SECONDS
      rm -rf "$ROOT/build/zlib" && mkdir -p "$ROOT/build" && cp -r "$src" "$ROOT/build/zlib" || return 1
      (cd "$ROOT/build/zlib" && emconfigure ./configure --static --prefix="$PREFIX" &&
        emmake make -j "$JOBS" libz.a && emmake make install) >"$ROOT/build-zlib.log" 2>&1 || return 1
      touch "$ROOT/stamps/zlib"; echo "web-deps: zlib built in $((SECONDS - start)) s" ;;
    libpng1.6)
      cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" ;;
    libjpeg-turbo)
      # Its size checks misread wasm32 (size_t comes out as 9 bytes): give them.
      cmake_lib libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 ;;
    tiff)
      # Pictures only: no tools, and of the compressions just zlib and JPEG;
      # its size check misreads wasm32 like libjpeg-turbo's.
      cmake_lib tiff -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
        -Djbig=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlerc=OFF -Dlibdeflate=OFF -Dpixarlog=OFF \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
        -DJPEG_LIBRARY="$PREFIX/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$PREFIX/include" ;;
    freetype)
      # Our zlib, not the copy FreeType carries (whose symbols would clash).
      cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" ;;
    pugixml)
      cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF ;;
    jansson)
      cmake_lib jansson -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON ;;
  esac
}

for lib in "${LIBS[@]}"; do
  [ -f "$ROOT/stamps/$lib" ] && continue
  if ! build_one "$lib"; then
    echo "web-deps: $lib failed; the last lines of $ROOT/build-$lib.log:" >&2
    tail -20 "$ROOT/build-$lib.log" >&2
    exit 1
  fi
done
echo "web-deps: all built, in $PREFIX"

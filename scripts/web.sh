#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine:
#
#     scripts/web.sh                 # build, then serve on http://127.0.0.1:8080/
#     scripts/web.sh --port 9000     # another port
#     scripts/web.sh --no-serve      # build only, with the HTTP check's program (tests)
#
# Needs Debian's emscripten (installed by scripts/setup.sh). The C libraries
# are built from Debian's sources once, under build/web-deps; the game goes to
# build/web, the page with everything it loads to build/web/site (hashed
# names, precompressed copies: scripts/web-site.py), served with the right
# encodings and cache headers by scripts/web-serve.py.
set -euo pipefail
cd "$(dirname "$0")/.."
SERVE=1
PORT=8080
while [ $# -gt 0 ]; do
  case $1 in
    --no-serve) SERVE=0 ;;
    --port) PORT=$2; shift ;;
    *) echo "usage: scripts/web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

[ "${SILKORA_SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh
if ! command -v emcmake >/dev/null; then
  echo "web: emscripten is not installed (apt-get install emscripten)" >&2
  exit 3
fi
# Debian's emscripten finds its node modules (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
JOBS=${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
export JOBS

if [ ! -f build/web/web/silkora.wasm ]; then
  echo "web: the first run builds the C libraries into build/web-deps and the game into build/web," \
       "which takes a few minutes ($JOBS jobs); later runs start at once"
fi
start=$SECONDS
scripts/web-deps.sh
[ -f build/web/build.ninja ] || emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The HTTP check's program is for the tests (--no-serve) only.
targets=(silkora_web)
[ $SERVE = 1 ] || targets+=(silkora_http_check)
cmake --build build/web -j "$JOBS" --target "${targets[@]}"

SITE=build/web/site
python3 scripts/web-site.py web/page build/web/web Images "$SITE"
if [ $SERVE = 0 ]; then
  # The HTTP check's page and program, beside the game.
  mkdir -p build/web/http-check
  cp tests/scenarios/web/http_check.html build/web/web/silkora_http_check.js build/web/web/silkora_http_check.wasm \
    build/web/http-check/
fi
echo "web: built in $((SECONDS - start)) s"

[ $SERVE = 1 ] || exit 0
exec python3 scripts/web-serve.py "$SITE" --port "$PORT"

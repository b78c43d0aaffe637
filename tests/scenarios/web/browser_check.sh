#!/usr/bin/env bash
# The web build, built if need be (scripts/web.sh --no-serve; the libraries
# from Debian's sources once, cached in build/web-deps), then played in
# headless Chromium by browser_check.py. Exits 77 (skipped) when emscripten
# or Chromium is not installed.
#
#     tests/scenarios/web/browser_check.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$root/build/web/shots}
if ! command -v emcmake >/dev/null; then
  echo "skipped: emscripten is not installed (apt-get install emscripten), no web build to check"
  exit 77
fi
if ! command -v chromium >/dev/null; then
  echo "skipped: Chromium is not installed (apt-get install chromium), the web build is not checked"
  exit 77
fi
start=$SECONDS
SILKORA_SKIP_SETUP=1 "$root/scripts/web.sh" --no-serve
echo "web build ready after $((SECONDS - start)) s"
exec python3 "$here/browser_check.py" "$root/build/web/site" "$out"

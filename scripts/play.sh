#!/usr/bin/env bash
# Sets up the machine, builds the game (and nothing else) and plays it in a
# desktop window. Extra arguments go to the game, e.g.
#
#     scripts/play.sh --size 1080x1920
#     scripts/play.sh --headless --script FILE     # no window (see the README)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${SILKORA_SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh
game=build/release/desktop/silkora
if [ ! -x "$game" ]; then
  echo "play: the first run builds the game into build/release, which takes a few minutes ($(nproc) cores); later runs start at once"
fi
scripts/build.sh silkora
exec "$game" "$@"

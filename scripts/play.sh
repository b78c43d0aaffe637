#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it in a desktop window.
# Extra arguments go to the game, e.g. scripts/play.sh --size 1080x1920
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh silkora
exec build/release/desktop/silkora "$@"

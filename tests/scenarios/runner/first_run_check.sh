#!/usr/bin/env bash
# A newcomer's first run: a fresh clone of this commit, where
# `scripts/play.sh --headless --script FILE` must say that the first build
# takes a few minutes, build the game and nothing else (no test, benchmark or
# fuzz program), and reach the home screen; a second run must build nothing.
#
#     tests/scenarios/runner/first_run_check.sh [WORK_DIR]   # default build/first-run
#
# scripts/test.sh runs it with a compiler cache (ccache), so the clone's build
# reuses the objects of the release build just made.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
work=${1:-$root/build/first-run}
clone=$work/silkora
rm -rf "$work"
mkdir -p "$work"
git clone -q "$root" "$clone"
printf 'wait 1\nexpect-scene MainMenuScene\n' >"$work/home.txt"

play() {
  (cd "$clone" && SILKORA_SKIP_SETUP=1 SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless \
    scripts/play.sh --headless --script "$work/home.txt" --shots "$work") >"$work/$1.log" 2>&1
}
fail() { echo "first run: $1 (see $work/$2.log)" >&2; exit 1; }

play first || fail "scripts/play.sh did not reach the home screen" first
grep -q '^play: the first run builds the game into build/release, which takes a few minutes' "$work/first.log" ||
  fail "nothing said that the first build takes a few minutes" first
grep -qE '^\[[0-9]+/[0-9]+\] ' "$work/first.log" || fail "the build showed no progress" first
built=$(find "$clone/build/release/tests" "$clone/build/release/bench" "$clone/build/release/fuzz" \
          -maxdepth 1 -type f -executable 2>/dev/null | sed "s|$clone/||" || true)
[ -z "$built" ] || fail "the first run built programs the game does not need: $(echo $built)" first

play second || fail "the second run did not reach the home screen" second
if grep -qE '^play: the first run|^\[[0-9]+/[0-9]+\] Building' "$work/second.log"; then
  fail "the second run built again" second
fi
echo "first run: $(git -C "$clone" rev-parse --short HEAD): the game alone was built, the home screen reached, and a second run started at once"
rm -rf "$clone"  # the logs stay

#!/usr/bin/env bash
# Plays the game in a real window under Xvfb, on a 1080x1920 frame shown
# scaled down to fit the screen:
#   1. a mouse click on the play button is the finger (the character
#      selection starts), and Escape is the back key (the app ends itself);
#   2. the window manager's close request quits cleanly.
#     window_check.sh SILKORA WORKDIR
set -u
runner=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1

fail() { echo "FAIL: $*"; echo "--- stderr"; cat stderr.txt; echo "--- events"; cat events.jsonl; exit 1; }

start() {
  rm -f events.jsonl
  "$runner" --size 1080x1920 --events events.jsonl --writable writable --clock-ms 1766448000000 \
    >stdout.txt 2>stderr.txt &
  pid=$!
  for _ in $(seq 1 100); do
    grep -q '"ev":"scene"' events.jsonl 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the home screen never ran"
}

# Waits up to 5 s for the runner to end by itself; its status in $status.
finish() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the runner did not end"; fi
  wait "$pid"
  status=$?
}

# 1. Input through the window.
if command -v xdotool >/dev/null; then
  start
  wid=$(xdotool search --sync --name Silkora | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool windowfocus "$wid" 2>/dev/null
  # The play button sits at (0.25, 0.4) of the frame from its bottom left.
  xdotool mousemove --window "$wid" $((WIDTH / 4)) $((HEIGHT * 6 / 10)) click 1
  for _ in $(seq 1 50); do
    grep -q '"name":"CharacterSelectionScene"' events.jsonl && break
    sleep 0.1
  done
  grep -q '"name":"CharacterSelectionScene"' events.jsonl || fail "a click on play did not reach the game"
  xdotool key Escape
  finish
  [ "$status" -eq 0 ] || fail "the back key ended the runner with $status"
  grep -q '"op":"pauseBackgroundMusic"' events.jsonl || fail "the back key did not close the app"
else
  echo "xdotool not found: input through the window not checked"
fi

# 2. The close request (SDL turns SIGTERM into the same quit as the close button).
start
grep -q '"method":"GASendScreenMeasure","sig":"(Ljava/lang/String;)V","args":\["Home Screen"\]' events.jsonl \
  || fail "no screen measure for the home screen"
grep -q '"op":"playBackgroundMusic"' events.jsonl || fail "no music"
sleep 0.5
kill -TERM "$pid"
finish
[ "$status" -eq 0 ] || fail "closing the window ended the runner with $status"
echo "window check passed"

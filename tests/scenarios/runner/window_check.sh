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

# within SECONDS COMMAND...: true once the command succeeds, false when it
# has not by then. The window plays in real time, which a busy machine
# slows down, so the waits are long; only a failure takes that long.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

logged() { grep -q "$1" events.jsonl 2>/dev/null; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

start() {
  rm -f events.jsonl
  "$runner" --size 1080x1920 --events events.jsonl --writable writable --clock-ms 1766448000000 \
    >stdout.txt 2>stderr.txt &
  pid=$!
  within 60 logged '"ev":"scene"' || fail "the home screen never ran"
}

# Waits for the runner to end by itself; its status in $status.
finish() {
  if within 30 ended; then
    wait "$pid"
    status=$?
    return
  fi
  kill -KILL "$pid"
  fail "the runner did not end"
}

# 1. Input through the window.
if command -v xdotool >/dev/null; then
  start
  wid=$(xdotool search --sync --name Silkora | head -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool windowfocus "$wid" 2>/dev/null
  # The play button sits at (0.25, 0.4) of the frame from its bottom left.
  xdotool mousemove --window "$wid" $((WIDTH / 4)) $((HEIGHT * 6 / 10)) click 1
  within 60 logged '"name":"CharacterSelectionScene"' || fail "a click on play did not reach the game"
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

#!/usr/bin/env bash
# Plays the game in a real window (under Xvfb), then asks it to close the way
# the window manager does, and checks it launched, ran and quit cleanly.
#     window_check.sh SILKORA WORKDIR
set -u
runner=$1
dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1

"$runner" --size 1080x1920 --events events.jsonl --writable writable --clock-ms 1766448000000 \
  >stdout.txt 2>stderr.txt &
pid=$!
for _ in $(seq 1 100); do
  grep -q '"ev":"scene"' events.jsonl 2>/dev/null && break
  sleep 0.1
done
sleep 1
# SDL turns SIGTERM into the same quit request as closing the window.
kill -TERM "$pid"
wait "$pid"
status=$?

fail() { echo "FAIL: $*"; echo "--- stderr"; cat stderr.txt; echo "--- events"; cat events.jsonl; exit 1; }
[ "$status" -eq 0 ] || fail "the window runner exited with $status"
grep -q '"ev":"scene","name":"MainMenuScene"' events.jsonl || fail "the home screen never ran"
grep -q '"method":"GASendScreenMeasure","sig":"(Ljava/lang/String;)V","args":\["Home Screen"\]' events.jsonl \
  || fail "no screen measure for the home screen"
grep -q '"op":"playBackgroundMusic"' events.jsonl || fail "no music"
echo "window check passed"

#!/bin/sh
# Contact sheets of the whole visit on every frame of the device table, in
# docs/frames/: the frame check's screenshots, one sheet per frame. Needs a
# release build and ImageMagick (montage).
#
#     scripts/frame-sheets.sh [WIDTHxHEIGHT ...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$root/build/release/desktop/silkora"
out="$root/docs/frames"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=${*:-"720x1280 1080x1920 1080x2340 1080x2400 1440x3200 768x1024 1536x2048 800x1280 1200x1920"}
mkdir -p "$out"
for frame in $frames; do
  python3 "$root/tests/scenarios/frames/visit_on_frames.py" "$exe" "$work/$frame" "$frame" &
done
wait
order="home board select-arms arms-start hud-open select-legs legs-start select-back back-start back-picker
       back-locked back-strips select-face face-start face-button face-picker face-strip bath-start end
       parental-gate bonus-message"
for frame in $frames; do
  shots=""
  for name in $order; do
    # The visit's own shot of a screen (run1), else the next day's (run2);
    # the probes' run shows the same screens again.
    for f in "$work/$frame"/run*/shots/"$name".png; do
      if [ -f "$f" ]; then shots="$shots $f[144x256]"; break; fi
    done
  done
  # Each shot is shrunk as it is read ("[144x256]"), so the tallest frames
  # stay within ImageMagick's memory policy.
  # shellcheck disable=SC2086
  montage $shots -tile 7x -geometry 144x256+3+3 -label '' -background '#f4f4f4' "$out/visit-$frame.png"
  # Small enough to keep in the repository.
  if command -v pngquant >/dev/null; then pngquant --force --output "$out/visit-$frame.png" 64 "$out/visit-$frame.png"; fi
  echo "$out/visit-$frame.png"
done

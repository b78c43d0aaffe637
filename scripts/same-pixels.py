#!/usr/bin/env python3
"""Plays the device-frame visit with two builds of the runner and says
whether every screen they drew has the same pixels.

    same-pixels.py OLD_SILKORA NEW_SILKORA [--size WxH ...] [--every N] [--keep DIR]

The visit is the one of tests/scenarios/frames (each treatment finished by
passes over what the window shows), on each frame asked for (default
1080x2400 and 768x1024), with a shot after every wait, tap, press and
lift of the finger and after every N-th move (default 40): the scenes,
their steps, the strokes half done, the panels, the fades between scenes.
Each build plays with the pictures of this tree, every frame drawn as on a
device. Screens whose files differ are decoded and compared pixel by
pixel (--keep DIR keeps both builds' screens there). The game's random
draws (arc4random: the face's stray hairs) are made to repeat from run to
run by a small preloaded library built here with cc; as a second guard the
old build plays twice, and where its two screens still differ, only the
pixels it drew the same both times are compared. The first screens that
differ are named with their count of differing
pixels and the largest difference in a channel. Exit status 0 when every
screen is the same, 1 otherwise. For a change that must not change a pixel
(a cheaper way to draw the same thing); it is not part of the tests.
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests" / "scenarios" / "frames"))
sys.path.insert(0, str(SOURCE / "tests" / "support"))
import png_decode  # noqa: E402
import visit_on_frames  # noqa: E402

ENV = dict(os.environ, LP_NATIVE_VECTOR_WIDTH="128", SDL_AUDIODRIVER="dummy", EGL_PLATFORM="surfaceless")

# The same sequence in every run, in place of the C library's arc4random.
REPEATING_RANDOM = r"""
#include <stdint.h>
static uint32_t state = 12345u;
uint32_t arc4random(void) { state = state * 1664525u + 1013904223u; return state >> 8; }
uint32_t arc4random_uniform(uint32_t n) { return n ? arc4random() % n : 0; }
"""


def repeating_random(folder):
    source, library = Path(folder) / "random.c", Path(folder) / "librepeat.so"
    source.write_text(REPEATING_RANDOM)
    made = subprocess.run(["cc", "-shared", "-fPIC", "-O1", "-o", str(library), str(source)])
    return str(library) if made.returncode == 0 else None


def script(width, height, every):
    frame = visit_on_frames.Frame(width, height, visit_on_frames.DENSITY.get("%dx%d" % (width, height), 160))
    out, moves, n = [], 0, 0
    for line in visit_on_frames.Visit(frame).script().split("\n"):
        word = line.split(" ", 1)[0]
        if word in ("shot", "dump"):
            continue
        out.append(line)
        if word == "move":
            moves += 1
        if word in ("wait", "tap", "press", "press-if-shown", "up") or (word == "move" and moves % every == 0):
            n += 1
            out.append("shot s%04d" % n)
    return "\n".join(out) + "\n"


def play(exe, text, folder, width, height):
    folder.mkdir(parents=True)
    (folder / "visit.txt").write_text(text)
    dpi = visit_on_frames.DENSITY.get("%dx%d" % (width, height), 160)
    run = subprocess.run([exe, "--headless", "--size", "%dx%d" % (width, height), "--dpi", str(dpi),
                          "--script", str(folder / "visit.txt"), "--resources", str(SOURCE),
                          "--shots", str(folder)], env=ENV, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, timeout=3600)
    if run.returncode != 0:
        sys.stderr.write(run.stdout[-2000:])
    return run.returncode


def difference(a, b, again=None):
    """What differs between two screens; with `again` (the old build's
    screen from a second run), only where the old build drew the same
    twice."""
    pa, pb = png_decode.decode(a.read_bytes()), png_decode.decode(b.read_bytes())
    pc = png_decode.decode(again.read_bytes()) if again else pa
    if (pa.width, pa.height, pa.channels) != (pb.width, pb.height, pb.channels):
        return "a different size or kind"
    count, worst = 0, 0
    for ra, rb, rc in zip(pa.rows, pb.rows, pc.rows):
        if ra == rb:
            continue
        for i in range(len(ra)):
            if ra[i] != rb[i] and ra[i] == rc[i]:
                count += 1
                worst = max(worst, abs(ra[i] - rb[i]))
    return "%d channel values differ, by up to %d" % (count, worst) if count else None


def main():
    args = sys.argv[1:]
    sizes, every = [], 40
    while "--size" in args:
        k = args.index("--size")
        sizes.append(tuple(int(v) for v in args[k + 1].lower().split("x")))
        del args[k:k + 2]
    if "--every" in args:
        k = args.index("--every")
        every = max(1, int(args[k + 1]))
        del args[k:k + 2]
    keep = None
    if "--keep" in args:
        k = args.index("--keep")
        keep = args[k + 1]
        del args[k:k + 2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    old, new = args
    sizes = sizes or [(1080, 2400), (768, 1024)]
    same = True
    with tempfile.TemporaryDirectory() as scratch:
        d = keep or scratch
        os.makedirs(d, exist_ok=True)
        library = repeating_random(scratch)
        if library:
            ENV["LD_PRELOAD"] = library
        for width, height in sizes:
            text = script(width, height, every)
            a, b = Path(d) / ("old-%dx%d" % (width, height)), Path(d) / ("new-%dx%d" % (width, height))
            again = Path(d) / ("old-again-%dx%d" % (width, height))
            statuses = (play(old, text, a, width, height), play(new, text, b, width, height),
                        play(old, text, again, width, height))
            shots = sorted(p.name for p in a.glob("s*.png"))
            differ, unsteady = [], 0
            for name in shots:
                if not (b / name).exists():
                    differ.append((name, "missing"))
                    continue
                steady = (again / name).exists() and (again / name).read_bytes() == (a / name).read_bytes()
                unsteady += not steady
                if (a / name).read_bytes() != (b / name).read_bytes():
                    why = difference(a / name, b / name, None if steady else again / name)
                    if why:
                        differ.append((name, why))
            print("%dx%d: %d screens (%d not the same from run to run), %d differ%s" % (
                width, height, len(shots), unsteady, len(differ),
                "" if statuses == (0, 0, 0) else " (exit statuses %d, %d, %d)" % statuses))
            for name, why in differ[:10]:
                print("  %s: %s" % (name, why))
            same = same and not differ and statuses == (0, 0, 0) and shots
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())

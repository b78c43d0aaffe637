"""Palette pictures where nobody can see the difference.

pngquant turns a drawn picture (8-bit RGBA) into 256 colours or fewer with
alpha (a palette and a transparency table); the candidate is kept only when
it differs from the drawn picture by no more than the picture's bound,
otherwise the drawn picture is stored as it is (losslessly recompressed).

The difference is measured as the game shows the picture: the engine
premultiplies alpha, so a pixel's colour counts as much as it covers, and a
picture is seen over whatever lies below it. Over a background B a pixel
shows C + (1 - a) B (C the premultiplied colour), so the change the palette
makes is dC - da B, which is largest over black or over white: both are
measured and the larger kept. Per pixel, the largest change of its red,
green and blue, 0 to 255. A picture's figure is the change exceeded by only
one pixel in a thousand (dithering scatters single pixels of a few levels,
which the eye averages away; a band or a shifted colour moves many pixels
and is caught), and its mean.

BOUNDS lists the pictures that need a tighter (or allow a looser) bound
than DEFAULT, by a word of their path; the first match counts. A bound of
None keeps the picture whole whatever the figure. The build writes each
picture's figures to docs/art/palette.txt.
"""
import collections
import os
import shutil
import subprocess
import tempfile

# (change exceeded by one pixel in a thousand, mean change), 0 to 255
DEFAULT = (24, 1.5)
BOUNDS = [
    # The client: skin, eyes and face are where a child looks, and a colour
    # shift shows there first.
    ("character.png", (16, 1.0)),
    # Frame-filling backgrounds and the halo over the party are shown scaled
    # up to 2.3 times on a phone, and their soft gradients band first.
    ("bg.png", (24, 1.0)),
    ("Background.png", (24, 1.0)),
    ("cpx_scene_", (24, 1.0)),
    ("8_EndScene/glow.png", (24, 1.0)),
]
# pngquant's quality ranges tried; the smallest candidate within the bound
# is kept. A coarse palette suits detailed pictures (hair), whose dither
# hides in the detail; on a gradient it makes the file larger and the
# difference visible, and the finer one wins.
QUALITIES = ("40-70", "70-95")
LOG = []  # (name, figures, bound, kept palette) of the last run, for the report


def bound_for(name):
    for word, bound in BOUNDS:
        if word in name:
            return bound
    return DEFAULT


def _changes(drawn, candidate, background):
    """Per-pixel largest colour change over one background, as bytes."""
    out = subprocess.run(
        ["convert", drawn, candidate, "-background", background, "-alpha", "remove", "-alpha", "off",
         "-compose", "difference", "-composite", "-separate", "-evaluate-sequence", "max", "-depth", "8",
         "gray:-"], check=True, capture_output=True).stdout
    return out


def figures(drawn, candidate):
    """(change exceeded by one pixel in a thousand, mean change) of two pictures of one size."""
    worst = None
    for background in ("black", "white"):
        counts = collections.Counter(_changes(drawn, candidate, background))
        n = sum(counts.values())
        mean = sum(v * c for v, c in counts.items()) / float(max(1, n))
        above, p999 = 0, 0
        for v in range(255, -1, -1):
            above += counts.get(v, 0)
            if above > n / 1000.0:
                p999 = v
                break
        fig = (p999, mean)
        worst = fig if worst is None else (max(worst[0], fig[0]), max(worst[1], fig[1]))
    return worst


def within(fig, bound):
    return bound is not None and fig[0] <= bound[0] and fig[1] <= bound[1]


def quantise(png_path, name):
    """Replaces the drawn picture at png_path by its palette form when that
    is within the picture's bound and smaller; returns what was decided."""
    bound = bound_for(name)
    best = None  # (bytes, figures, candidate)
    with tempfile.TemporaryDirectory() as d:
        if bound is not None and shutil.which("pngquant"):
            for k, quality in enumerate(QUALITIES):
                candidate = os.path.join(d, "palette%d.png" % k)
                r = subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality=" + quality, "--speed",
                                    "3", "--strip", "--output", candidate, png_path], check=False)
                if r.returncode != 0 or not os.path.exists(candidate):  # none smaller at that quality
                    continue
                fig = figures(png_path, candidate)
                size = os.path.getsize(candidate)
                if within(fig, bound) and (best is None or size < best[0]):
                    best = (size, fig, candidate)
        if best:
            shutil.copyfile(best[2], png_path)
        LOG.append((name, best[1] if best else None, bound, bool(best)))
        return bool(best)


def write_report(path, images_dir):
    """The figures of the last run, a line a picture, with the bytes stored."""
    lines = ["# Pictures stored as a palette (art/palette.py), a line each: the change exceeded by one",
             "# pixel in a thousand and the mean change of the palette kept (0-255, premultiplied, over",
             "# black or white, the larger; - when none was within the bound), the picture's bound, what",
             "# is stored, and its bytes.",
             "# picture p99.9 mean bound-p99.9 bound-mean stored bytes"]
    for name, fig, bound, keep in sorted(LOG):
        f = "%d %.2f" % fig if fig else "- -"
        b = "%d %.1f" % bound if bound else "- -"
        size = os.path.getsize(os.path.join(images_dir, name))
        lines.append("%s %s %s %s %d" % (name, f, b, "palette" if keep else "whole", size))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")

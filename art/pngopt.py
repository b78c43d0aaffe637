"""Lossless recompression of the PNG files the art tool writes.

optipng tries its filter and deflate settings and keeps the smallest
stream; the pixels, the colour type and the bit depth stay as they are
(the checks' own decoder reads 8-bit pictures, and a palette picture keeps
its palette and transparency table), and every chunk but the image's own is
dropped. The pictures the game loads are deflate streams of an already
reduced palette, so a higher level (or zopflipng) buys about one per cent
more for many times the run time.
"""
import shutil
import subprocess

LEVEL = "-o2"


def available():
    return shutil.which("optipng") is not None


def lossless(png_path):
    """Recompresses one file in place; does nothing without optipng."""
    if not available():
        return
    subprocess.run(["optipng", "-quiet", LEVEL, "-nb", "-nc", "-strip", "all", png_path], check=True)

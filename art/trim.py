"""Cuts large, mostly transparent pictures down to their opaque part and
records where that part sits in the frame it was drawn on (Images/trims.txt,
read by the game and by tests/support/picture_trims.py).

One transparent pixel is kept around the opaque part wherever the frame has
margin there, so that a linearly filtered picture drawn scaled or between
pixels blends its edge with the same transparent neighbour as before, and
the clamped edge of the stored pixels is transparent.

Each trim also lists the parts of the frame that hold pixels, band by band
(BAND rows of the frame, the band's run of columns that hold pixels in it
or in a row next to it, plus a pixel each side): a picture shaped like an
arm or a leg then costs the game what it covers, not its bounding box.

The cut is lossless: the stored rows are copied, palette and transparency
as they are, and the cut file is recompressed like every other picture. Trimming a picture that is already trimmed cuts what is left
and keeps its place in the frame, so the pass can be run again at any time.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "support"))

import picture_trims  # noqa: E402
import pngopt  # noqa: E402
from png_decode import SIGNATURE, alpha_rows, decode  # noqa: E402

BAND = 64  # rows of the frame per part, counted from its top


def opaque_bounds(alpha):
    """(left, top, right, bottom), right and bottom exclusive, of the
    pixels with any alpha; None for a picture with none."""
    ys = [y for y, row in enumerate(alpha) if any(row)]
    if not ys:
        return None
    left = min(next(i for i, a in enumerate(row) if a) for row in (alpha[y] for y in ys))
    right = max(len(row) - next(i for i, a in enumerate(reversed(row)) if a) for row in (alpha[y] for y in ys))
    return left, ys[0], right, ys[-1] + 1


def encode(png, left, top, width, height):
    """The part of a decoded picture as PNG bytes of the same kind."""
    n = png.channels
    raw = b"".join(b"\x00" + bytes(png.rows[y][left * n:(left + width) * n]) for y in range(top, top + height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    out = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, png.colour_type, 0, 0, 0))
    if png.palette:
        out += chunk(b"PLTE", png.palette)
    if png.transparency:
        out += chunk(b"tRNS", png.transparency)
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def trim(images_dir, name, trims):
    """Trims one picture in place and updates trims[name]; returns the
    entry (None when the picture is left whole)."""
    path = os.path.join(images_dir, name)
    with open(path, "rb") as f:
        png = decode(f.read())
    old = trims.get(name)
    if old is not None and (png.width, png.height) != (old.width, old.height):
        old = None  # drawn again since: the file is a whole frame
    frame_w, frame_h = (old.frame_width, old.frame_height) if old else (png.width, png.height)
    at_x, at_y = (old.left, old.top) if old else (0, 0)
    bounds = opaque_bounds(alpha_rows(png))
    if bounds is None:
        trims.pop(name, None)
        return None
    l, t, r, b = bounds
    # One transparent pixel of margin kept wherever there is some. A stored
    # part's edge is either the frame's or such a margin already.
    l, t, r, b = max(l - 1, 0), max(t - 1, 0), min(r + 1, png.width), min(b + 1, png.height)
    parts = band_parts(alpha_rows(png), at_x, at_y, (l, t, r, b))
    entry = picture_trims.Trim(frame_w, frame_h, at_x + l, at_y + t, r - l, b - t, parts)
    if (l, t, r, b) != (0, 0, png.width, png.height):
        with open(path, "wb") as f:
            f.write(encode(png, l, t, r - l, b - t))
        pngopt.lossless(path)
    if (entry.width, entry.height) == (frame_w, frame_h):
        trims.pop(name, None)
        return None
    trims[name] = entry
    return entry


def band_parts(alpha, at_x, at_y, kept):
    """The parts (left, top, width, height in the frame) that hold the
    pixels of the kept part (l, t, r, b of the stored rows): one per band of
    BAND frame rows, as wide as the columns with pixels in the band's rows
    and the rows next to them, one pixel wider each side, inside the kept
    part; bands with nothing give none."""
    l, t, r, b = kept
    spans = []
    for row in alpha:
        xs = [i for i in range(l, r) if row[i]]
        spans.append((xs[0], xs[-1] + 1) if xs else None)
    parts = []
    first = (at_y + t) // BAND
    last = (at_y + b - 1) // BAND
    for band in range(first, last + 1):
        y0, y1 = max(band * BAND - at_y, t), min((band + 1) * BAND - at_y, b)
        near = [s for s in spans[max(y0 - 1, t):min(y1 + 1, b)] if s]
        if not near:
            continue
        x0, x1 = max(min(s[0] for s in near) - 1, l), min(max(s[1] for s in near) + 1, r)
        parts.append((at_x + x0, at_y + y0, x1 - x0, y1 - y0))
    return tuple(parts)


def write_table(images_dir, trims):
    lines = ["# Pictures stored cut down to their opaque part (art/trim.py): the name, the",
             "# frame the picture was drawn on (width height) and where the stored pixels",
             "# sit in it (left top width height), in pixels from the frame's top-left.",
             "# Then the parts of the frame that hold pixels (left top width height each),",
             "# a band of rows at a time. The game places the stored pixels there and draws",
             "# only the parts; its size is the frame's."]
    for name in sorted(trims):
        t = trims[name]
        fields = [t.frame_width, t.frame_height, t.left, t.top, t.width, t.height]
        for part in t.parts:
            fields += part
        lines.append(name + " " + " ".join(str(v) for v in fields))
    with open(os.path.join(images_dir, picture_trims.TABLE), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def trim_all(images_dir, names):
    trims = picture_trims.load(images_dir)
    for name in names:
        entry = trim(images_dir, name, trims)
        if entry:
            share = entry.width * entry.height / float(entry.frame_width * entry.frame_height)
            print("trim %s %dx%d at (%d, %d) of %dx%d, %.0f%% of the frame" % (
                name, entry.width, entry.height, entry.left, entry.top, entry.frame_width, entry.frame_height,
                100 * share))
    write_table(images_dir, trims)

#!/usr/bin/env python3
"""The checks' PNG reader (tests/support/png_decode.py) on palette pictures of
1, 2, 4 and 8 bits, which the art tool stores when a picture has few
colours: rows of packed indices, the first pixel in the high bits, a row's
last byte padded, filtered byte by byte; each must come back as one index
a pixel, with the transparency table applied.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))

import png_decode  # noqa: E402


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def palette_png(indices, width, depth, filter_kind):
    """A palette PNG of the given rows of indices, every row filtered with
    filter_kind (0 none, 1 sub: each byte less the one before it)."""
    raw = b""
    for row in indices:
        bits = "".join(format(v, "0%db" % depth) for v in row)
        bits += "0" * (-len(bits) % 8)
        line = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
        if filter_kind == 1:
            line = bytes((line[i] - (line[i - 1] if i else 0)) & 255 for i in range(len(line)))
        raw += bytes([filter_kind]) + line
    colours = 1 << depth
    plte = b"".join(bytes((k * 7 % 256, k * 31 % 256, k * 97 % 256)) for k in range(colours))
    trns = bytes((k * 255) // (colours - 1) for k in range(colours))
    return (png_decode.SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(indices), depth, 3, 0, 0, 0))
            + chunk(b"PLTE", plte) + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


CASES = [  # (name, depth, width, filter)
    ("1-bit, a row ending inside a byte", 1, 13, 0),
    ("2-bit, sub filter", 2, 7, 1),
    ("4-bit, odd width", 4, 5, 0),
    ("4-bit, sub filter", 4, 6, 1),
    ("8-bit", 8, 4, 1),
]


def check():
    errors = []
    for name, depth, width, filter_kind in CASES:
        colours = 1 << depth
        indices = [[(x * 3 + y * 5) % colours for x in range(width)] for y in range(3)]
        png = png_decode.decode(palette_png(indices, width, depth, filter_kind))
        got = [list(r) for r in png.rows]
        alpha = [list(r) for r in png_decode.alpha_rows(png)]
        want_alpha = [[(v * 255) // (colours - 1) for v in row] for row in indices]
        if got != indices:
            errors.append("%s: indices %s, not %s" % (name, got, indices))
        elif alpha != want_alpha:
            errors.append("%s: alpha %s, not %s" % (name, alpha, want_alpha))
        else:
            print("png reader: %s read right" % name)
    return errors


if __name__ == "__main__":
    errs = check()
    for e in errs:
        print("png reader:", e)
    sys.exit(1 if errs else 0)

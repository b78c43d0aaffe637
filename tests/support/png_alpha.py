"""The alpha channel of a PNG below Images, decoded with zlib alone (8-bit
palette, grey, RGB and RGBA pictures, not interlaced): enough for a check to
find where a picture is opaque.

    mask = AlphaMask.load("3_ArmsScene/Treatment/long-hair.png")
    mask.opaque(x, y)        # pixel (x, y) from the bottom left
    mask.row_spans(y)        # opaque runs [(x0, x1), ...] of a row
"""

import struct
import zlib

from scenario import IMAGES, check


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


class AlphaMask:
    def __init__(self, width, height, alpha_rows):
        self.width = width
        self.height = height
        self.rows = alpha_rows  # top row first, bytes of alpha

    @classmethod
    def load(cls, rel, threshold=128):
        data = (IMAGES / rel).read_bytes()
        check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{rel} is not a PNG")
        pos, idat, trns = 8, [], b""
        width = height = depth = ctype = interlace = None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b"IHDR":
                width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            elif kind == b"tRNS":
                trns = body
            elif kind == b"IDAT":
                idat.append(body)
            elif kind == b"IEND":
                break
        check(depth == 8 and interlace == 0 and ctype in (0, 2, 3, 4, 6),
              f"{rel}: a PNG kind this reader does not know ({depth}-bit, type {ctype})")
        bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
        raw = zlib.decompress(b"".join(idat))
        stride = width * bpp
        prev = bytearray(stride)
        rows = []
        palette_alpha = bytes(trns) + b"\xff" * (256 - len(trns))
        for y in range(height):
            start = y * (stride + 1)
            kind = raw[start]
            line = bytearray(raw[start + 1:start + 1 + stride])
            if kind == 1:
                for i in range(bpp, stride):
                    line[i] = (line[i] + line[i - bpp]) & 255
            elif kind == 2:
                for i in range(stride):
                    line[i] = (line[i] + prev[i]) & 255
            elif kind == 3:
                for i in range(stride):
                    left = line[i - bpp] if i >= bpp else 0
                    line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
            elif kind == 4:
                for i in range(stride):
                    left = line[i - bpp] if i >= bpp else 0
                    up_left = prev[i - bpp] if i >= bpp else 0
                    line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 255
            prev = line
            if ctype == 3:
                alpha = bytes(palette_alpha[v] for v in line)
            elif ctype in (4, 6):
                alpha = bytes(line[bpp - 1::bpp])
            else:
                alpha = b"\xff" * width
            rows.append(bytes(255 if a >= threshold else 0 for a in alpha))
        return cls(width, height, rows)

    def opaque(self, x, y):
        x, y = int(x), int(y)
        if x < 0 or y < 0 or x >= self.width or y >= self.height:
            return False
        return self.rows[self.height - 1 - y][x] != 0

    def row_spans(self, y):
        """Opaque runs of row y (from the bottom), as [x0, x1) pairs."""
        row = self.rows[self.height - 1 - int(y)]
        spans, x = [], 0
        while x < self.width:
            if row[x]:
                x0 = x
                while x < self.width and row[x]:
                    x += 1
                spans.append((x0, x))
            else:
                x += 1
        return spans

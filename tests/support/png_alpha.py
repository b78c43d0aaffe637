"""The alpha channel of a PNG below Images, decoded with zlib alone (8-bit
palette, grey, RGB and RGBA pictures, not interlaced): enough for a check to
find where a picture is opaque.

    mask = AlphaMask.load("3_ArmsScene/Treatment/long-hair.png")
    mask.opaque(x, y)        # pixel (x, y) from the bottom left
    mask.row_spans(y)        # opaque runs [(x0, x1), ...] of a row
"""

from png_decode import alpha_rows, decode
from scenario import IMAGES, check


class AlphaMask:
    def __init__(self, width, height, alpha_rows):
        self.width = width
        self.height = height
        self.rows = alpha_rows  # top row first, bytes of alpha

    @classmethod
    def load(cls, rel, threshold=128):
        try:
            png = decode((IMAGES / rel).read_bytes())
        except ValueError as error:
            check(False, f"{rel}: {error}")
        rows = [bytes(255 if a >= threshold else 0 for a in alpha) for alpha in alpha_rows(png)]
        return cls(png.width, png.height, rows)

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

"""The alpha channel of a PNG below Images, decoded with zlib alone (8-bit
palette, grey, RGB and RGBA pictures, not interlaced), on the picture's
whole frame when it is stored trimmed: enough for a check to find where a
picture is opaque as the game places it.

    mask = AlphaMask.load("3_ArmsScene/Treatment/long-hair.png")
    mask.opaque(x, y)        # pixel (x, y) from the bottom left
    mask.row_spans(y)        # opaque runs [(x0, x1), ...] of a row
"""

from picture_trims import frame_alpha
from scenario import IMAGES, check


class AlphaMask:
    def __init__(self, width, height, alpha_rows):
        self.width = width
        self.height = height
        self.rows = alpha_rows  # top row first, bytes of alpha

    @classmethod
    def load(cls, rel, threshold=128):
        try:
            width, height, alpha = frame_alpha(IMAGES, rel)
        except ValueError as error:
            check(False, f"{rel}: {error}")
        rows = [bytes(255 if a >= threshold else 0 for a in row) for row in alpha]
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

"""Trimmed pictures: the art tool stores some large, mostly transparent
pictures cut down to their opaque part, and lists each in Images/trims.txt
with the frame it was drawn on and where the stored pixels sit in it. The
game places the stored pixels by that offset, so a picture's size and its
pixels' places are those of the frame. Everything that reads a picture's
size or alpha as the game sees it goes through here.

    trims = load(images_dir)                 # {name: Trim}
    frame_size(images_dir, name)             # (width, height) of the frame
    frame_alpha(images_dir, name)            # (width, height, alpha rows top first)

A line of trims.txt (pixels; left and top from the frame's top-left corner):

    3_ArmsScene/character.png 768 1024 132 93 502 932  300 93 120 35 ...
    name                      frame    left top width height  parts...

then, four numbers each, the parts of the frame that hold the pixels (left
top width height, inside the stored part, not overlapping); the game draws
only those. No parts: the whole stored part.
"""
import os
import struct
from dataclasses import dataclass

from png_decode import alpha_rows, decode

TABLE = "trims.txt"


@dataclass(frozen=True)
class Trim:
    frame_width: int
    frame_height: int
    left: int
    top: int
    width: int
    height: int
    parts: tuple = ()


def parse(text):
    """{name: Trim}; ValueError naming the line for a line that is not one."""
    out = {}
    for n, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        try:
            if len(parts) < 7 or (len(parts) - 7) % 4:
                raise ValueError("a name, six numbers and four for each part expected")
            v = [int(x) for x in parts[1:]]
            t = Trim(*v[:6], tuple(tuple(v[k:k + 4]) for k in range(6, len(v), 4)))
            if (t.width < 1 or t.height < 1 or t.left < 0 or t.top < 0 or t.left + t.width > t.frame_width
                    or t.top + t.height > t.frame_height):
                raise ValueError("the stored part does not lie in the frame")
            for x, y, w, h in t.parts:
                if w < 1 or h < 1 or x < t.left or y < t.top or x + w > t.left + t.width or y + h > t.top + t.height:
                    raise ValueError("a part does not lie in the stored part")
        except ValueError as error:
            raise ValueError("%s line %d: %s" % (TABLE, n, error))
        out[parts[0]] = t
    return out


def load(images_dir):
    path = os.path.join(str(images_dir), TABLE)
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return parse(f.read())


def stored_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def frame_size(images_dir, name, trims=None):
    trims = load(images_dir) if trims is None else trims
    if name in trims:
        return trims[name].frame_width, trims[name].frame_height
    return stored_size(os.path.join(str(images_dir), name))


def frame_alpha(images_dir, name, trims=None):
    """The picture's alpha on its frame: the stored rows with the trimmed
    margins put back as transparent."""
    trims = load(images_dir) if trims is None else trims
    with open(os.path.join(str(images_dir), name), "rb") as f:
        png = decode(f.read())
    rows = alpha_rows(png)
    t = trims.get(name)
    if t is None:
        return png.width, png.height, rows
    if (png.width, png.height) != (t.width, t.height):
        raise ValueError("%s: stored %dx%d, %s says %dx%d" % (name, png.width, png.height, TABLE, t.width, t.height))
    blank = bytes(t.frame_width)
    left, right = bytes(t.left), bytes(t.frame_width - t.left - t.width)
    framed = [blank] * t.top + [left + bytes(r) + right for r in rows]
    framed += [blank] * (t.frame_height - len(framed))
    return t.frame_width, t.frame_height, framed

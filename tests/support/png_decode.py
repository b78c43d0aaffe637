"""PNG files decoded with zlib alone, for checks that read pixels without a
library: 8-bit grey, RGB, palette, grey+alpha and RGBA pictures and 1, 2 and
4-bit palette pictures (their rows unpacked to a byte a pixel), not interlaced.

    png = decode(data)              # ValueError when the file is not one of those
    png.width, png.height, png.rows # rows top first, unfiltered bytes
    alpha_rows(png)                 # one byte of alpha per pixel, a row each
    rgb_rows(png)                   # (r, g, b) tuples per pixel, a row each
"""
import struct
import zlib
from dataclasses import dataclass

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


@dataclass
class Png:
    width: int
    height: int
    colour_type: int
    rows: list
    palette: bytes = b""
    transparency: bytes = b""

    @property
    def channels(self):
        return CHANNELS[self.colour_type]


def chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG")
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        if kind == b"IEND":
            return
        pos += 12 + length


def size(data):
    kind, body = next(chunks(data))
    if kind != b"IHDR" or len(body) < 8:
        raise ValueError("bad header")
    width, height = struct.unpack(">II", body[:8])
    if width == 0 or height == 0:
        raise ValueError("bad header")
    return width, height


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    header, idat, palette, trns = None, [], b"", b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise ValueError("bad header")
    width, height, depth, ctype, _, _, interlace = header
    packed = ctype == 3 and depth in (1, 2, 4)
    if (depth != 8 and not packed) or interlace or ctype not in CHANNELS:
        raise ValueError(f"a PNG kind this reader does not know ({depth}-bit, type {ctype}, interlace {interlace})")
    bpp = CHANNELS[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = (width * depth + 7) // 8 if packed else width * bpp
    rows, prev = [], bytearray(stride)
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
        rows.append(_unpack(line, width, depth) if packed else line)
        prev = line
    return Png(width, height, ctype, rows, palette, trns)


def _unpack(line, width, depth):
    """A row of 1, 2 or 4-bit palette indices, a byte each."""
    per = 8 // depth
    mask = (1 << depth) - 1
    return bytearray((line[x // per] >> (8 - depth * (x % per + 1))) & mask for x in range(width))


def alpha_rows(png):
    if png.colour_type == 3:
        lut = bytes(png.transparency) + b"\xff" * (256 - len(png.transparency))
        return [bytes(lut[v] for v in row) for row in png.rows]
    if png.colour_type in (4, 6):
        return [bytes(row[png.channels - 1::png.channels]) for row in png.rows]
    return [b"\xff" * png.width for _ in png.rows]


def rgb_rows(png):
    n = png.channels
    if png.colour_type in (2, 6):
        return [[tuple(row[x * n:x * n + 3]) for x in range(png.width)] for row in png.rows]
    if png.colour_type == 3:
        pal = png.palette
        return [[tuple(pal[3 * v:3 * v + 3]) for v in row] for row in png.rows]
    return [[(row[x * n],) * 3 for x in range(png.width)] for row in png.rows]

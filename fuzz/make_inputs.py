#!/usr/bin/env python3
"""Writes the picture and particle seeds (corpus/) and the hostile inputs that
once hung or exhausted the game (regressions/). The files are committed; run
this again only to change them: python3 fuzz/make_inputs.py"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(folder, name, data):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# ---------------------------------------------------------------- PNG

def chunk(kind, data, length=None):
    n = len(data) if length is None else length
    return struct.pack(">I", n) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour, body):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + body + chunk(b"IEND", b"")


def rgba_png():
    rows = b"".join(b"\x00" + bytes([255, 0, 0, 255, 0, 255, 0, 128]) for _ in range(2))
    return png(2, 2, 8, 6, chunk(b"IDAT", zlib.compress(rows)))


def palette_png():
    rows = b"".join(b"\x00" + bytes([0x01]) for _ in range(4))  # 4 x 4, 2 bits per pixel
    body = chunk(b"PLTE", bytes([255, 0, 0, 0, 0, 255])) + chunk(b"tRNS", bytes([128]))
    return png(4, 4, 2, 3, body + chunk(b"IDAT", zlib.compress(rows)))


def icon_png(width, height, depth, colour, extra=b""):
    """A small icon of any colour type: rows of a gradient, with `extra`
    chunks before the image data."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits_per_row = width * channels * depth
    row_bytes = (bits_per_row + 7) // 8
    rows = b"".join(b"\x00" + bytes((x * 37 + y * 91) & 0xFF for x in range(row_bytes)) for y in range(height))
    return png(width, height, depth, colour, extra + chunk(b"IDAT", zlib.compress(rows)))


def truncated_trns_png(depth, claimed):
    """Palette PNG whose tRNS chunk claims `claimed` bytes and the file ends
    one byte into it: 8 + 25 + 15 + 8 + 1 = 57 bytes."""
    ihdr = struct.pack(">IIBBBBB", 1, 1, depth, 3, 0, 0, 0)
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", bytes([10, 20, 30]))
    data = head + struct.pack(">I", claimed) + b"tRNS" + b"\x00"
    assert len(data) == 57
    return data


def claims_past_end_png(kind, claimed, size):
    """A 1 x 1 grey PNG whose chunk `kind`, right after the header, claims
    `claimed` bytes; the file holds `size` bytes in all (the chunk's data is
    cut short, filled with a text keyword's bytes and a zero)."""
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0)
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + struct.pack(">I", claimed) + kind
    body = (b"Comment\x00" * 8)[:size - len(head)]
    data = head + body
    assert len(data) == size
    return data


# Ancillary chunks libpng would read into a buffer of the claimed length.
CLAIMED_CHUNKS = [b"tEXt", b"zTXt", b"iTXt", b"sPLT", b"pCAL", b"sCAL", b"eXIf"]
# Every chunk kind libpng 1.6 knows, each claiming a gigabyte in a 57-byte file.
EVERY_CHUNK = [b"IDAT", b"bKGD", b"cHRM", b"eXIf", b"gAMA", b"hIST", b"iCCP", b"iTXt", b"pCAL",
               b"pHYs", b"sBIT", b"sCAL", b"sPLT", b"sRGB", b"sTER", b"tEXt", b"tIME", b"tRNS", b"zTXt"]
# And two it does not know: private chunks, unsafe and safe to copy (the
# case of the fourth letter).
UNKNOWN_CHUNKS = [(b"juNK", "unsafe-to-copy"), (b"juNk", "safe-to-copy")]


# ---------------------------------------------------------------- JPEG

def jpeg(width, height, stray_before_frame=False):
    """A grey baseline JPEG of one component: every block is DC 0, end of block."""
    soi = b"\xff\xd8"
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\x00" + bytes([1] * 64)
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    # One code of one bit per table: DC category 0, AC end of block.
    dht_dc = b"\xff\xc4" + struct.pack(">H", 20) + b"\x00" + bytes([1] + [0] * 15) + b"\x00"
    dht_ac = b"\xff\xc4" + struct.pack(">H", 20) + b"\x10" + bytes([1] + [0] * 15) + b"\x00"
    sos = b"\xff\xda" + struct.pack(">HB", 8, 1) + b"\x01\x00" + b"\x00\x3f\x00"
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    bits = "00" * min(blocks, 64)
    bits += "1" * (-len(bits) % 8)
    scan = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    app = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    stray = b"\x00" if stray_before_frame else b""
    return soi + app + dqt + stray + sof + dht_dc + dht_ac + sos + scan + b"\xff\xd9"


def marker_claims_past_end_jpeg(marker):
    """A JPEG whose first marker after the start (an APPn or a comment)
    claims the most a marker can hold, 65533 bytes, in a 32-byte file."""
    data = b"\xff\xd8" + marker + b"\xff\xff" + b"Exif\x00\x00" + b"\x00" * 20
    assert len(data) == 32
    return data


# ---------------------------------------------------------------- TIFF

def tiff(entries, pixels):
    """Little-endian TIFF with the given (tag, type, count, value) entries in
    the order given; `pixels` follow the directory."""
    ifd_size = 2 + 12 * len(entries) + 4
    data_offset = 8 + ifd_size
    out = b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        value = data_offset if value == "DATA" else value
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    return out + struct.pack("<I", 0) + pixels


def grey_tiff_entries(width, height, size):
    return [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
            (273, 4, 1, "DATA"), (277, 3, 1, 1), (278, 4, 1, height), (279, 4, 1, size)]


def size_twice_tiff():
    """Lists width and height twice: huge first (what libtiff keeps), tiny last."""
    entries = grey_tiff_entries(50000, 50000, 4) + [(256, 4, 1, 2), (257, 4, 1, 2)]
    return tiff(entries, bytes([0, 64, 128, 255]))


def tag_claims_past_end_tiff(tag, kind, count):
    """The 2 x 2 grey TIFF with one more tag whose values (count of type
    `kind`) lie far past the end of the file."""
    entries = sorted(grey_tiff_entries(2, 2, 4) + [(tag, kind, count, 0x100)], key=lambda e: e[0])
    return tiff(entries, bytes([0, 64, 128, 255]))


def strips_tiff(height, rows_per_strip, offsets_count, offsets_at):
    """A grey TIFF one pixel wide whose strip lists (`offsets_count` entries at
    `offsets_at`, or DATA) do not match or do not fit."""
    entries = [(256, 4, 1, 1), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, offsets_count, offsets_at), (277, 3, 1, 1), (278, 4, 1, rows_per_strip),
               (279, 4, offsets_count, 4 if offsets_at == "DATA" else offsets_at)]
    return tiff(entries, bytes([0, 64, 128, 255]))


# ---------------------------------------------------------------- particles

def plist(pairs):
    body = "".join("<key>%s</key><%s>%s</%s>\n" % (k, t, v, t) for k, t, v in pairs)
    return '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n%s</dict></plist>\n' % body


SPARKLE = [("maxParticles", "integer", "40"), ("duration", "real", "0.5"), ("emitterType", "integer", "0"),
           ("particleLifespan", "real", "0.8"), ("particleLifespanVariance", "real", "0.2"),
           ("speed", "real", "120"), ("speedVariance", "real", "40"), ("angle", "real", "90"),
           ("angleVariance", "real", "180"), ("gravityx", "real", "0"), ("gravityy", "real", "-50"),
           ("startParticleSize", "real", "24"), ("finishParticleSize", "real", "4"),
           ("startColorRed", "real", "1"), ("startColorGreen", "real", "0.9"), ("startColorBlue", "real", "0.4"),
           ("startColorAlpha", "real", "1"), ("finishColorAlpha", "real", "0"),
           ("rotatePerSecond", "real", "30"), ("maxRadius", "real", "60"),
           ("blendFuncSource", "integer", "1"), ("blendFuncDestination", "integer", "771")]


def particle(overrides):
    pairs = [(k, t, overrides.pop(k)) if k in overrides else (k, t, v) for k, t, v in SPARKLE]
    pairs += [(k, "real", v) for k, v in overrides.items()]
    return plist(pairs)


if __name__ == "__main__":
    put("corpus/pictures", "rgba.png", rgba_png())
    put("corpus/pictures", "palette.png", palette_png())
    put("corpus/pictures", "grey.jpg", jpeg(16, 16))
    put("corpus/pictures", "grey.tif", tiff(grey_tiff_entries(2, 2, 4), bytes([0, 64, 128, 255])))

    # A tRNS chunk claiming more than the file holds, in a few of its shapes.
    put("regressions/pictures", "png-trns-past-end-depth8.png", truncated_trns_png(8, 0x7FFFFFFF))
    put("regressions/pictures", "png-trns-past-end-depth1.png", truncated_trns_png(1, 1 << 20))
    put("regressions/pictures", "png-trns-past-end-depth4.png", truncated_trns_png(4, 300))
    # A chunk claiming up to 2 GB in a 44-byte file; libpng allocated and
    # cleared the claimed length before finding the data short.
    for kind in CLAIMED_CHUNKS:
        put("regressions/pictures", "png-%s-claims-2gb.png" % kind.decode(),
            claims_past_end_png(kind, 0x7FFFFFFF, 44))
    for kind in EVERY_CHUNK:
        put("regressions/pictures", "png-huge-%s-chunk.png" % kind.decode(),
            claims_past_end_png(kind, 0x40000000, 57))
    for kind, copying in UNKNOWN_CHUNKS:
        put("regressions/pictures", "png-huge-%s-%s.png" % (kind.decode(), copying),
            claims_past_end_png(kind, 0x40000000, 57))
    # Markers and tags claiming more than the file holds: skipped or refused
    # without an allocation of what they claim.
    put("regressions/pictures", "jpeg-app1-claims-past-end.jpg", marker_claims_past_end_jpeg(b"\xff\xe1"))
    put("regressions/pictures", "jpeg-comment-claims-past-end.jpg", marker_claims_past_end_jpeg(b"\xff\xfe"))
    put("regressions/pictures", "tiff-private-tag-claims-4gb.tif", tag_claims_past_end_tiff(65000, 4, 0x3FFFFFFF))
    put("regressions/pictures", "tiff-xmp-claims-2gb.tif", tag_claims_past_end_tiff(700, 1, 0x7FFFFFF0))
    put("regressions/pictures", "tiff-icc-profile-claims-2gb.tif", tag_claims_past_end_tiff(34675, 7, 0x7FFFFFF0))
    put("regressions/pictures", "tiff-colour-map-claims-1gb.tif", tag_claims_past_end_tiff(320, 3, 0x20000000))
    put("regressions/pictures", "tiff-strip-lists-claim-2gb.tif", strips_tiff(2, 2, 0x10000000, 0x100))
    put("regressions/pictures", "tiff-two-billion-strips-listed-once.tif", strips_tiff(0x7FFFFFFF, 1, 1, "DATA"))
    put("regressions/pictures", "jpeg-stray-byte-before-frame.jpg", jpeg(60000, 60000, stray_before_frame=True))
    put("regressions/pictures", "tiff-size-listed-twice.tif", size_twice_tiff())

    # Icons of every colour type, some with the chunks a server's tools write.
    put("corpus/icon_roundtrip", "rgb-with-text.png",
        icon_png(5, 3, 8, 2, chunk(b"gAMA", struct.pack(">I", 45455)) + chunk(b"tEXt", b"Software\x00icons")))
    put("corpus/icon_roundtrip", "grey-16-bit.png", icon_png(3, 3, 16, 0))
    put("corpus/icon_roundtrip", "grey-alpha.png", icon_png(4, 2, 8, 4, chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1))))
    put("corpus/icon_roundtrip", "palette-transparent.png",
        icon_png(6, 4, 4, 3, chunk(b"PLTE", bytes(range(48))) + chunk(b"tRNS", bytes([0, 128, 255]))))
    put("corpus/icon_roundtrip", "rgba.png", icon_png(8, 8, 8, 6))

    put("corpus/particles", "sparkles.plist", particle({}))
    put("corpus/particles", "radius.plist", particle({"emitterType": "1", "minRadius": "5"}))
    put("regressions/particles", "nan-numbers.plist",
        particle({"maxParticles": "nan", "speed": "nan", "particleLifespan": "NaN", "angle": "-nan"}))
    put("regressions/particles", "out-of-range-numbers.plist",
        particle({"emitterType": "1e300", "angle": "1e39", "blendFuncSource": "-4e12", "duration": "1e400"}))
    put("regressions/particles", "huge-max-particles.plist",
        particle({"maxParticles": "2000000000", "duration": "-1", "particleLifespan": "1000"}))

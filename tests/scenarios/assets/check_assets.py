#!/usr/bin/env python3
"""Checks the asset tree below Images against the names the game uses.

    check_assets.py SOURCE_DIR

Every name of asset_names.txt (patterns expanded) must exist and be a
readable file of its kind: PNG, a sound (WAV or MP3 data, told by its
first bytes: most MP3 files are named .wav), TrueType, particle list (whose
texture lies beside it), or the sample game implementation document. Fonts
carry their licence beside them (how the sounds sound is check_sounds.py's), full-screen pictures are 768 x 1024, the treatment pictures are
opaque at every target point of art/data/target_points.json, and the daily
bonus board's pictures are sized so that its parts do not cover each other.
Sizes and alpha are the pictures' as the game places them: a trimmed picture
(Images/trims.txt) on its whole frame, and every trim must match its file.
"""
import json
import os
import plistlib
import sys
import wave
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import picture_trims  # noqa: E402
import sound_files  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

PATTERNS = {
    "%s.png": [str(i) for i in range(1, 7)],
    "tweezer_hair_%d.wav": [0, 1, 2],
}
FULL_SCREEN = {"1_MainMenu/Background.png", "2_CharacterSelection/bg.png", "3_ArmsScene/bg.png",
               "4_LegsScene/bg.png", "5_BackScene/bg.png", "6_FaceScene/bg.png", "7_BathroomScene/bg.png",
               "8_EndScene/bg.png", "8_EndScene/glow.png", "3_ArmsScene/character.png",
               "4_LegsScene/character.png", "5_BackScene/character.png", "6_FaceScene/character.png"}

# Treatment pictures and where a target point lands in them: (picture, point set,
# offset subtracted from the point, minimum alpha in a small box around it).
# Arms and legs test the tip in layer space directly; back and face convert to
# background space, so their offsets are the layer origins (face: 560 x 570 layer
# centred at (384, 512); wax drawn at 0.45, moustache sprite 340 x 190 at 0.4).
TREATMENTS = [
    ("3_ArmsScene/Treatment/long-hair.png", "arms", (0, 0), "hair"),
    ("3_ArmsScene/Treatment/small-hair.png", "arms", (0, 0), "stubble"),
    ("3_ArmsScene/Treatment/wax.png", "arms", (0, 0), "wax"),
    ("4_LegsScene/Treatment/long-hair.png", "legs", (0, 0), "hair"),
    ("4_LegsScene/Treatment/small-hair.png", "legs", (0, 0), "stubble"),
    ("4_LegsScene/Treatment/wax.png", "legs", (0, 0), "wax"),
    ("5_BackScene/Treatment/back-hair.png", "back", (0, 0), "hair"),
    ("5_BackScene/Treatment/wax.png", "back", (0, 0), "wax"),
    ("6_FaceScene/Treatment/face-wax.png", "moustache", (104, 198.5), "wax"),
    ("6_FaceScene/Treatment/face-hair.png", "moustache", (214, 360), "hair"),
]


def names(src):
    out = []
    for line in open(os.path.join(HERE, "asset_names.txt")):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        for pat, values in PATTERNS.items():
            if line.endswith(pat):
                out += [line[: -len(pat)] + pat % v for v in values]
                break
        else:
            out.append(line)
    return out


# ---------------------------------------------------------------- readers

def read_png(path, pixels=False):
    """(width, height, alpha rows or None) on the picture's frame; ValueError
    for a bad file."""
    root, name = images_root(path)
    if not pixels:
        return picture_trims.frame_size(root, name) + (None,)
    return picture_trims.frame_alpha(root, name)


def images_root(path):
    """(the Images folder, the name below it) of a picture's path."""
    parts = os.path.normpath(path).split(os.sep)
    if "Images" in parts:
        k = len(parts) - 1 - parts[::-1].index("Images")
        return os.sep.join(parts[:k + 1]), "/".join(parts[k + 1:])
    return os.path.dirname(path), os.path.basename(path)


def check_trims(root, errors):
    """Every trim names a picture whose stored size is the trim's, and its
    parts (which the game draws alone) hold every pixel with any alpha."""
    try:
        trims = picture_trims.load(root)
    except ValueError as e:
        errors.append(str(e))
        return
    for name, t in sorted(trims.items()):
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            errors.append("%s: %s lists a picture that is missing" % (picture_trims.TABLE, name))
            continue
        try:
            stored = picture_trims.stored_size(path)
        except ValueError as e:
            errors.append("%s: %s" % (name, e))
            continue
        if stored != (t.width, t.height):
            errors.append("%s: stored %dx%d, %s says %dx%d" % (name, stored[0], stored[1], picture_trims.TABLE,
                                                               t.width, t.height))
            continue
        if not t.parts:
            continue
        _, _, alpha = picture_trims.frame_alpha(root, name, trims)
        covered = [bytearray(t.frame_width) for _ in range(t.frame_height)]
        for x, y, w, h in t.parts:
            for row in covered[y:y + h]:
                if any(row[x:x + w]):
                    errors.append("%s: parts overlap in %s" % (name, picture_trims.TABLE))
                    break
                row[x:x + w] = b"\x01" * w
        outside = sum(1 for row, cov in zip(alpha, covered) for a, c in zip(row, cov) if a and not c)
        if outside:
            errors.append("%s: %d pixels with alpha lie outside the parts %s lists" % (name, outside,
                                                                                    picture_trims.TABLE))


def check_wav(path):
    with wave.open(path) as w:
        if w.getnframes() == 0 or w.getsampwidth() != 2:
            raise ValueError("empty or not 16-bit PCM")
        return w.getnframes() / w.getframerate()


def check_file(root, name, errors):
    # As the engine finds it: below the resource directory, else from the
    # resource root that holds it ("Images/CrossPromoX/Vani.ttf").
    path = os.path.join(root, name)
    if not os.path.isfile(path) and os.path.isfile(os.path.join(os.path.dirname(root), name)):
        path = os.path.join(os.path.dirname(root), name)
    if not os.path.isfile(path):
        errors.append("missing: " + name)
        return
    ext = os.path.splitext(name)[1]
    try:
        if ext == ".png":
            w, h, _ = read_png(path)
            if name in FULL_SCREEN and (w, h) != (768, 1024):
                errors.append("%s: %dx%d, full-screen pictures are 768x1024" % (name, w, h))
        elif ext in (".wav", ".mp3"):
            what = sound_files.kind(path)
            if what == "wav":
                check_wav(path)
            elif what != "mp3":
                raise ValueError("neither WAV nor MP3 data")
        elif ext == ".ttf":
            if open(path, "rb").read(4) not in (b"\x00\x01\x00\x00", b"true", b"OTTO"):
                raise ValueError("not a TrueType font")
            if not os.path.isfile(os.path.splitext(path)[0] + ".LICENSE.txt"):
                errors.append("%s: no licence file beside the font" % name)
        elif ext == ".plist":
            with open(path, "rb") as f:
                p = plistlib.load(f)
            tex = os.path.join(os.path.dirname(path), p.get("textureFileName", ""))
            if not p.get("textureFileName") or not os.path.isfile(tex):
                errors.append("%s: texture %r not beside it" % (name, p.get("textureFileName")))
            else:
                read_png(tex)
            if p.get("maxParticles", 0) <= 0 or p.get("particleLifespan", 0) <= 0:
                errors.append("%s: no particles would be emitted" % name)
        elif name == "SampleJson.txt":
            check_sample(json.load(open(path)), errors)
    except Exception as e:  # any reader failure is a broken asset
        errors.append("%s: %s" % (name, e))


def check_sample(doc, errors):
    tags = [p.get("adPlacementTag") for p in doc.get("adPlacementPriorities", [])]
    if not isinstance(doc.get("crossPromoMode"), bool):
        errors.append("SampleJson.txt: crossPromoMode is not a boolean")
    for t in ("at_launch", "at_mid", "at_end"):
        if t not in tags:
            errors.append("SampleJson.txt: no placement " + t)
    for p in doc.get("adPlacementPriorities", []):
        if not isinstance(p.get("adPriorities"), list) or not all(
                isinstance(n.get("priority"), int) and n.get("adTypeTag") in ("Interstitial", "Banner", "Video")
                for n in p["adPriorities"]):
            errors.append("SampleJson.txt: bad adPriorities in %s" % p.get("adPlacementTag"))
    games = doc.get("crossPromo", {}).get("crossPromoDetails")
    if not isinstance(games, list) or not games:
        errors.append("SampleJson.txt: no promoted games")
    else:
        for g in games:
            impl = g.get("gameImpl", {})
            for k in ("gameImplementationName", "icon", "link", "gameImplementationKey", "packageName"):
                if not isinstance(impl.get(k), str) or not impl.get(k):
                    errors.append("SampleJson.txt: promoted game without %s" % k)
            # The sample's icons must never be fetched from anywhere real:
            # a port of the device itself could be served by any app.
            host = urllib.parse.urlsplit(str(impl.get("icon", ""))).hostname or ""
            if not host.endswith(".invalid"):
                errors.append("SampleJson.txt: icon host %r can answer (use a .invalid host)" % host)


def check_treatments(src, root, errors):
    pts = json.load(open(os.path.join(src, "art", "data", "target_points.json")))
    for name, key, (ox, oy), kind in TREATMENTS:
        w, h, alpha = read_png(os.path.join(root, name), pixels=True)
        for n, (px, py) in enumerate(pts[key], 1):
            x, y = int(round(px - ox)), int(round(h - (py - oy)))  # rows run top down
            r = 2 if kind == "wax" else 14
            box = [alpha[j][i] for j in range(y - r, y + r + 1) for i in range(x - r, x + r + 1)
                   if 0 <= i < w and 0 <= j < h]
            if kind == "wax":
                ok = box and min(box) >= 200
            else:
                need = 0.06 if kind == "stubble" else 0.2
                ok = box and sum(1 for a in box if a > 64) / len(box) >= need
            if not ok:
                errors.append("%s: %s point %d (%.1f, %.1f) is not covered" % (name, key, n, px, py))


def check_board(root, errors):
    """The board puts its parts at fixed fractions of its pictures' sizes; with
    the wrong sizes the scrolling row hides the last box's label or picture,
    neighbouring day boxes overlap, or the last box covers the close button."""
    def size(name):
        return read_png(os.path.join(root, "DailyBonus/StatusBoard", name))[:2]
    (bw, bh), (dw, dh), (lw, lh), (cw, ch) = (size(n) for n in
                                              ("background.png", "day_box.png", "box_last.png", "cross.png"))
    gh = 0.5 * read_png(os.path.join(root, "Grid/GridItems/1.png"))[1]
    label = 17.5  # text height of the labels at scale 1
    row = (0.512 * bh - dh / 2, 0.512 * bh + dh / 2)
    last_y0 = 0.42 * bh - lh / 2
    parts = [("day label", 0.8 * lh, 1.5 * label), ("picture", 0.39 * lh, gh), ("type name", 0.124 * lh, label)]
    for what, y, height in parts:
        lo, hi = last_y0 + y - height / 2, last_y0 + y + height / 2
        if lo < row[1] and hi > row[0]:
            errors.append("board: the row of day boxes covers the last box's %s" % what)
    if 0.12 * (bw + 1.5 * dw) <= dw:
        errors.append("board: neighbouring day boxes overlap")
    if row[0] < 0.045 * bh or row[1] > 0.695 * bh:
        errors.append("board: the day boxes do not fit the row's clipped window")
    close = (0.85 * bw - cw / 2, 0.76 * bh - ch / 2, 0.85 * bw + cw / 2, 0.76 * bh + ch / 2)
    last = (0.5 * bw - lw / 2, last_y0, 0.5 * bw + lw / 2, last_y0 + lh)
    if close[0] < last[2] and close[2] > last[0] and close[1] < last[3] and close[3] > last[1]:
        errors.append("board: the last box covers the close button")
    if close[2] > bw or close[3] > bh:
        errors.append("board: the close button sticks out of the board")


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
    root = os.path.join(src, "Images")
    errors = []
    for n in names(src):
        check_file(root, n, errors)
    check_trims(root, errors)
    if not errors:
        check_treatments(src, root, errors)
        check_board(root, errors)
    for e in errors:
        print("asset check:", e)
    print("asset check: %s" % ("failed" if errors else "all assets present and well-formed"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

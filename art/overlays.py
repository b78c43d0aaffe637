#!/usr/bin/env python3
"""Pictures for docs/art: each treatment as the player first sees it (the
background, the client and the hair or wax placed where the scene puts its
drawing layer) with the target points marked where they land on screen:
green when the picture is opaque there, red when it is not; the face
scene's messy and stray hairs and the bath overlays where those scenes put
them; and contact sheets of every folder of Images.

    python3 art/overlays.py            # writes docs/art/*.png
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios", "assets"))

import check_assets  # noqa: E402  (the PNG reader)
import scenes  # noqa: E402
from svgkit import optimise  # noqa: E402

IMG = os.path.join(ROOT, "Images")
DOCS = os.path.join(ROOT, "docs", "art")
W, H = 768, 1024

# name, background, client (with its bottom-left position), the treatment picture,
# the point set and where the picture's origin lands on screen.
FACE_MO = (scenes.MOUSTACHE_CENTRE[0] - scenes.MOUSTACHE_SIZE[0] / 2,
           scenes.MOUSTACHE_CENTRE[1] - scenes.MOUSTACHE_SIZE[1] / 2)
VIEWS = [
    ("arms-long-hair", "3_ArmsScene", "3_ArmsScene/Treatment/long-hair.png", "arms", scenes.LAYERS["arms"]["origin"]),
    ("arms-wax", "3_ArmsScene", "3_ArmsScene/Treatment/wax.png", "arms", scenes.LAYERS["arms"]["origin"]),
    ("legs-long-hair", "4_LegsScene", "4_LegsScene/Treatment/long-hair.png", "legs", scenes.LAYERS["legs"]["origin"]),
    ("legs-wax", "4_LegsScene", "4_LegsScene/Treatment/wax.png", "legs", scenes.LAYERS["legs"]["origin"]),
    ("back-hair", "5_BackScene", "5_BackScene/Treatment/back-hair.png", "back", scenes.LAYERS["back"]["origin"]),
    ("back-wax", "5_BackScene", "5_BackScene/Treatment/wax.png", "back", scenes.LAYERS["back"]["origin"]),
    ("face-moustache", "6_FaceScene", "6_FaceScene/Treatment/face-hair.png", "face", FACE_MO),
    ("face-wax", "6_FaceScene", "6_FaceScene/Treatment/face-wax.png", "face", scenes.FACE_WAX_ORIGIN),
]


def img(path, x, y, w, h, opacity=1.0):
    """An <image> placed by its bottom-left corner in game coordinates; a
    trimmed picture's stored part at its place in the frame."""
    t = check_assets.picture_trims.load(IMG).get(path)
    top = H - y - h
    if t is not None:
        x, top, w, h = x + t.left, top + t.top, t.width, t.height
    return ('<image href="%s" x="%.1f" y="%.1f" width="%d" height="%d" opacity="%.2f"/>'
            % (path, x, top, w, h, opacity))


def size(path):
    w, h, _ = check_assets.read_png(os.path.join(IMG, path))
    return w, h


def covered(alpha, w, h, x, y, r=4):
    box = [alpha[j][i] for j in range(int(h - y) - r, int(h - y) + r + 1)
           for i in range(int(x) - r, int(x) + r + 1) if 0 <= i < w and 0 <= j < h]
    return bool(box) and max(box) > 64


def view(name, folder, pic, key, origin, scale=0.5):
    parts = [img(folder + "/bg.png", 0, 0, W, H)]
    cw, ch = size(folder + "/character.png")
    cx = W - cw if folder == "4_LegsScene" else (W - cw) / 2 if folder == "5_BackScene" else 0
    parts.append(img(folder + "/character.png", cx, 0, cw, ch))
    if folder == "5_BackScene":
        tw, th = size("6_FaceScene/table.png")
        parts.append(img("6_FaceScene/table.png", (W - tw) / 2, 0, tw, th))
    pw, ph, alpha = check_assets.read_png(os.path.join(IMG, pic), pixels=True)
    parts.append(img(pic, origin[0], origin[1], pw, ph))
    ox, oy = origin
    pts = scenes.points_in_picture(key)
    marks = []
    if key == "face" and pic.endswith("face-hair.png"):
        pts = [(x - ox, y - oy) for x, y in scenes.POINTS["moustache"]]
    elif key == "face":
        pts = [(x - ox, y - oy) for x, y in scenes.POINTS["moustache"]]
    for n, (px, py) in enumerate(pts, 1):
        ok = covered(alpha, pw, ph, px, py)
        sx, sy = ox + px, H - (oy + py)
        col = "#19c24a" if ok else "#ff2020"
        marks.append('<circle cx="%.1f" cy="%.1f" r="7" fill="%s" stroke="#ffffff" stroke-width="3"/>'
                     '<text x="%.1f" y="%.1f" font-family="Roboto" font-weight="bold" font-size="15" fill="#ffffff" '
                     'stroke="#000000" stroke-width="3" paint-order="stroke">%d</text>'
                     % (sx, sy, col, sx + 9, sy - 6, n))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>'
           % (W * scale, H * scale, W, H, "".join(parts), "".join(marks)))
    out = os.path.join(DOCS, "treatment-%s.png" % name)
    os.makedirs(DOCS, exist_ok=True)
    tmp = os.path.join(IMG, ".overlay.svg")  # the renderer loads pictures only below the SVG's folder
    open(tmp, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", out, tmp], check=True)
    os.remove(tmp)
    optimise(out)
    print("overlay", out)


def centred(path, x, y, sx=1.0, sy=1.0, ax=0.5, ay=0.5):
    w, h = size(path)
    w, h = w * sx, h * sy
    return ('<image href="%s" x="%.1f" y="%.1f" width="%.1f" height="%.1f" preserveAspectRatio="none"/>'
            % (path, x - ax * w, H - (y - ay * h) - h, w, h))


def write(name, parts, scale=0.5):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
           % (W * scale, H * scale, W, H, "".join(parts)))
    out = os.path.join(DOCS, name)
    tmp = os.path.join(IMG, ".overlay.svg")
    open(tmp, "w").write(svg)
    subprocess.run(["rsvg-convert", "-o", out, tmp], check=True)
    os.remove(tmp)
    optimise(out)
    print("placement", out)


def placements():
    """The face scene's messy hair and stray hairs, and the bath overlays, where the scenes put them."""
    import random
    cw, ch = size("6_FaceScene/character.png")
    hw, hh = size("Tools/one-hair-texture-for-particle.png")
    rng = random.Random(1)
    hairs = []
    for i in range(30):  # anchored at their bottom-right corner, random flip, scale and turn
        s, r = 0.3 + rng.random(), (2 * rng.random() - 1) * 15
        flip = -1 if rng.random() < 0.5 else 1
        x, y = 0.47 * cw + i * 0.12 * hw, 0.7 * ch
        hairs.append('<g transform="translate(%.1f %.1f) rotate(%.1f) scale(%.2f %.2f)"><image href="%s" x="%d" '
                     'y="%d" width="%d" height="%d"/></g>' % (x, H - y, r, s * flip, s,
                                                              "Tools/one-hair-texture-for-particle.png",
                                                              -hw, -hh, hw, hh))
    write("placement-face.png", [centred("6_FaceScene/bg.png", W / 2, H / 2),
                                 centred("6_FaceScene/character.png", cw / 2, ch / 2),
                                 centred("6_FaceScene/messed_up_hair.png", 0.5 * cw, 0.6 * ch)] + hairs +
          [centred("6_FaceScene/Treatment/face-hair.png", *scenes.MOUSTACHE_CENTRE),
           centred("Tools/tweezer.png", 0.5 * W, 0.1 * H)])
    bw, bh = size("7_BathroomScene/character.png")
    fw, fh = size("7_BathroomScene/shampoo_foam.png")
    cx, cy = 0.68 * W, bh / 2
    write("placement-bath.png", [centred("7_BathroomScene/bg.png", W / 2, H / 2),
                                 centred("7_BathroomScene/character.png", cx, cy),
                                 centred("7_BathroomScene/water_full_body.png", cx - 0.1 * bw, cy),
                                 centred("7_BathroomScene/shampoo_foam.png", cx - 0.1 * fw, 0.95 * bh, 0.7, 0.7),
                                 centred("7_BathroomScene/shower.png", cx, 0.785 * H, 1, 1, 0.5, 0)])


def contact_sheets():
    groups = {
        "hud-menus": ["0_HUD", "1_MainMenu", "2_CharacterSelection", "Icons", "Icon@2x.png", "Icon-144.png"],
        "treatments": ["3_ArmsScene", "4_LegsScene", "5_BackScene", "6_FaceScene", "Tools"],
        "bath-end": ["7_BathroomScene", "8_EndScene", "Particles"],
        "panels": ["Grid", "DailyBonus", "VorloParentalControls", "VorloHouseAds", "CrossPromoX"],
    }
    for name, folders in groups.items():
        files = []
        for f in folders:
            p = os.path.join(IMG, f)
            if os.path.isfile(p):
                files.append(p)
            for d, _, fs in sorted(os.walk(p)):
                files += [os.path.join(d, x) for x in sorted(fs) if x.endswith(".png")]
        out = os.path.join(DOCS, "sheet-%s.png" % name)
        font = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
        subprocess.run(["montage", "-font", font, "-label", "%t", "-pointsize", "10"] + files
                       + ["-background", "#d8d0c8", "-geometry", "150x150+6+6", "-tile", "8x", out],
                       check=True)
        optimise(out)
        print("sheet", out)


if __name__ == "__main__":
    for v in VIEWS:
        view(*v)
    placements()
    contact_sheets()

#!/usr/bin/env python3
"""Regenerates the whole asset tree below Images/ from the sources in art/.

    python3 art/build.py                 # everything
    python3 art/build.py pictures        # only some kinds: pictures trim sounds particles fonts data
    python3 art/build.py pictures --only 3_ArmsScene   # pictures whose path contains a word
    python3 art/build.py trim            # trims the pictures of TRIMMED as they are in Images/
    python3 art/build.py web-icons       # the web page's app icons (web/page/icons/), not in Images/

Needs rsvg-convert (librsvg2-bin), ImageMagick, sox, lame, pngquant and
optipng (scripts/setup.sh installs them); every PNG is recompressed
losslessly as the last step (pngopt.py). Every picture is an SVG drawn by the functions below and
in scenes.py, ui.py, tools.py; sounds come from sounds.py, particles from
particles.py. The output is deterministic (fixed random seeds).

The pictures of TRIMMED are drawn on their whole frame and then stored cut
down to their opaque part, their place in the frame listed in
Images/trims.txt (trim.py); the game draws only that part, at that place.
"""
import concurrent.futures
import json
import math
import os
import random
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bonus_board  # noqa: E402
import fonts  # noqa: E402
import palette  # noqa: E402
import particles  # noqa: E402
import scenes  # noqa: E402
import sounds  # noqa: E402
import tools  # noqa: E402
import trim  # noqa: E402
import ui  # noqa: E402
import client  # noqa: E402
from svgkit import P, Canvas, darker, ellipse_pts, lighter, mix, render, rrect_pts  # noqa: E402

ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "Images")
SVG_OUT = os.environ.get("SILKORA_SVG_OUT")  # keep the SVG sources somewhere for artists, if asked

STRIP_DESIGNS = {  # grid picture / strip pattern per image id
    "1": ("hearts", "#ff9fc0"), "2": ("stars", "#ffd86b"), "3": ("dots", "#8fd9c8"),
    "4": ("stripes", "#b9a6ee"), "5": ("flowers", "#a8dcff"), "6": ("rainbow", "#ffb38a"),
}

# Frame-sized pictures that are mostly transparent and drawn every frame or
# into layer-sized render textures (loaded as plain sprites by the game).
TRIMMED = [
    "3_ArmsScene/character.png", "3_ArmsScene/Treatment/long-hair.png", "3_ArmsScene/Treatment/small-hair.png",
    "3_ArmsScene/Treatment/wax.png",
    "4_LegsScene/character.png", "4_LegsScene/Treatment/long-hair.png", "4_LegsScene/Treatment/small-hair.png",
    "4_LegsScene/Treatment/wax.png",
    "5_BackScene/character.png", "5_BackScene/Treatment/back-hair.png", "5_BackScene/Treatment/wax.png",
    "6_FaceScene/character.png", "6_FaceScene/messed_up_hair.png",
]

PROMO_GAMES = json.load(open(os.path.join(HERE, "data", "promo_games.json")))


# ================================================================ strips

def strip_pattern(c, x, y, w, h, design, base, radius=None):
    kind = design
    c.shape(rrect_pts(x, y, w, h, min(h, w) * 0.3 if radius is None else radius), base, smooth=False, line=4,
            outline=darker(base, 0.45))
    rng = random.Random(hash(kind) & 0xffff)
    cols = [P["coral"], P["turquoise"], P["sunflower"], "#a68cf0", "#ffffff"]
    if kind == "stripes":
        for k in range(1, 8):
            xx = x + w * k / 8
            c.line([(xx - h * 0.2, y + 6), (xx + h * 0.2, y + h - 6)], "#ffffff", max(4, w / 40), 0.8, smooth=False)
    elif kind == "rainbow":
        for k, col in enumerate((P["coral"], P["sunflower"], P["leaf"], "#7fc8f8", "#a68cf0")):
            yy = y + h * (0.2 + 0.15 * k)
            c.line([(x + 14, yy), (x + w - 14, yy)], col, h * 0.11, 0.9, smooth=False)
    else:
        nx = max(2, int(w / (h * 0.55)))
        ny = max(1, int(h / (h * 0.5)))
        for i in range(nx):
            for j in range(ny):
                cx = x + w * (i + 0.5) / nx
                cy = y + h * (j + 0.5) / ny
                s = min(w / nx, h / ny) * 0.7
                col = cols[(i + j) % 4]
                if kind == "hearts":
                    ui.icon_heart(c, cx, cy, s, col)
                elif kind == "stars":
                    ui.icon_star(c, cx, cy, s, col)
                elif kind == "dots":
                    c.shape(ellipse_pts(cx, cy, s * 0.3, s * 0.3, 16), col, line=3, outline=darker(col, 0.4))
                elif kind == "flowers":
                    for k in range(5):
                        a = math.radians(90 + 72 * k)
                        c.shape(ellipse_pts(cx + s * 0.22 * math.cos(a), cy + s * 0.22 * math.sin(a), s * 0.17,
                                            s * 0.17, 12), col, line=2.5, outline=darker(col, 0.4), highlight=False)
                    c.shape(ellipse_pts(cx, cy, s * 0.13, s * 0.13, 12), P["sunflower"], line=2.5)


def grid_item(i):
    design, base = STRIP_DESIGNS[i]
    w, h = GRID_ITEM
    c = Canvas(w, h)
    c.add('<g transform="rotate(-8 %g %g)">' % (w / 2, h / 2))
    strip_pattern(c, 13, 29, w - 26, 66, design, base)
    c.add('</g>')
    return c


def back_strip(i):
    design, base = STRIP_DESIGNS[i]
    c = Canvas(232, 80)
    strip_pattern(c, 4, 4, 224, 72, design, base)
    return c


# The face strip is laid centred on the moustache and must cover all the
# wax laid on it (the moustache grown by 10 px): this much larger than the
# moustache's frame, with corners round enough to stay clear of the wax's.
FACE_STRIP = (372, 240)
FACE_STRIP_RADIUS = 34


def face_strip(i):
    design, base = STRIP_DESIGNS[i]
    w, h = FACE_STRIP
    c = Canvas(w, h)
    strip_pattern(c, 4, 4, w - 8, h - 8, design, base, radius=FACE_STRIP_RADIUS)
    # Every place of the wax lies on the strip.
    from svgkit import point_in_poly
    mx, my = scenes.MOUSTACHE_CENTRE
    strip = rrect_pts(mx - w / 2 + 8, my - h / 2 + 8, w - 16, h - 16, FACE_STRIP_RADIUS)
    outside = [p for p in scenes.grow(scenes.MOUSTACHE_BG, 10) if not point_in_poly(p[0], p[1], strip)]
    if outside:
        raise SystemExit("the face strip leaves wax uncovered at %s" % outside[:4])
    return c


# ================================================================ panels and boards

# The strip picker is centred on the window with its close button on its
# top-right corner; a 9:16 phone shows the middle 576 px of the art's width,
# so picker width + close button width stay within 576. Its two columns of
# tiles start at 0.28 of its width, 1.15 tile widths apart: tiles 0.383 of
# its width sit centred.
PICKER = (480, 620)
PICKER_TILE = (184, 152)  # 1.125 x 152 is whole: the rows land on whole pixels
GRID_ITEM = (170, 124)
PICKER_CLOSE = 88


def grid_background():
    c = ui.panel(*PICKER, color="#fff8ec", border="#b39cf0")
    return c


def grid_base():
    w, h = PICKER_TILE
    c = Canvas(w, h)
    c.shape(rrect_pts(5, 4, w - 10, h - 9, 28), "#ffffff", smooth=False, line=5, outline="#c9b6f5")
    c.flat(rrect_pts(14, 13, w - 28, h - 27, 22), "#f3edff", smooth=False)
    return c


def close_button(size=92, color=P["coral"]):
    return ui.round_button("close", color, size, 0.7)


def play_bonus_banner():
    # 560 wide: it rests centred on the bottom edge, and a 9:16 phone shows
    # only the middle 576 px of the art's width
    w, h = 560, 180
    c = ui.panel(w, h, color="#fffaf0", border=P["sunflower"], r=46)
    ui.icon_lock(c, 62, h / 2, 82)
    ui.icon_arrow(c, 122, h / 2, 44)
    # a little calendar page
    c.shape(rrect_pts(148, 52, 76, 76, 12), "#ffffff", smooth=False, line=5)
    c.shape(rrect_pts(148, 106, 76, 22, 9), P["coral"], smooth=False, line=5)
    ui.icon_tick(c, 186, 80, 48)
    ui.icon_gift(c, 500, h / 2, 82)
    c.text(340, 98, "Come back", 30, stroke="#8a5a00", sw=6)
    c.text(340, 58, "tomorrow!", 30, stroke="#8a5a00", sw=6)
    return c


def bonus_popup():
    # the three lines of text sit at 0.542 of the height and the okay button
    # (92 high) at 0.385: 600 high keeps them apart
    w, h = 640, 600
    c = ui.panel(w, h, color="#fffaf0", border=P["sunflower"], r=50)
    ui.icon_gift(c, w / 2, 500, 150)
    ui.sparkle_dots(c, random.Random(9), 12, (60, 420, 580, 560), size=(8, 14))
    # a few strips below the button: what the bonus brings
    for k, (design, x, turn) in enumerate((("1", 170, 10), ("2", 320, -4), ("5", 470, -12))):
        kind, base = STRIP_DESIGNS[design]
        g = Canvas(w, h)
        strip_pattern(g, x - 62, 58, 124, 52, kind, base)
        c.add('<g transform="rotate(%d %d %d)">%s</g>' % (turn, x, h - 84, "".join(g.body)))
        c.defs += g.defs
    return c


def big_tick(size=80):
    c = Canvas(size, size)
    c.shape(ellipse_pts(size / 2, size / 2, size / 2 - 4, size / 2 - 4, 32), "#5fd068", line=4)
    ui.icon_tick(c, size / 2, size / 2, size * 0.72, "#ffffff")
    return c


def star():
    """A filled star of the character selection's pill, one per finished part."""
    c = Canvas(64, 64)
    ui.icon_star(c, 32, 32, 58)
    c.flat(ellipse_pts(25, 40, 6, 4, 12, -0.6), "#ffffff", opacity=0.7)
    return c


def lock_badge():
    c = Canvas(84, 96)
    ui.icon_lock(c, 42, 50, 90)
    return c


# ================================================================ parental, house ads, cross promotion

def pgx_button(pressed):
    col = "#7fc8f8" if not pressed else "#4a9fd8"
    c = Canvas(110, 90)
    c.shape(rrect_pts(4, 3, 102, 82, 22), darker(col, 0.25), smooth=False, line=4, shade=False, highlight=False)
    c.shape(rrect_pts(8, 10 if not pressed else 6, 94, 72, 18), col, smooth=False, line=0)
    return c


def edit_box():
    c = Canvas(220, 100)
    c.shape(rrect_pts(5, 5, 210, 90, 20), "#ffffff", smooth=False, line=5, outline="#8a9ab0", highlight=False)
    return c


def keypad_base():
    c = Canvas(440, 520)
    c.shape(rrect_pts(5, 5, 430, 510, 36), "#e6f2fb", smooth=False, line=5, outline="#8ab4d0", highlight=False)
    return c


def ppx_header():
    c = Canvas(700, 150)
    c.shape(rrect_pts(8, 8, 684, 134, 40), P["turquoise"], smooth=False, line=5)
    c.text(420, 58, "For parents", 48, stroke="#1d6f67", sw=8)
    return c


def house_banner():
    c = Canvas(768, 110)
    c.add('<rect width="768" height="110" fill="%s"/>' % c.vgrad("#ff9a7a", "#ff6f61"))
    client.head(c, 70, 48, 40)
    c.text(420, 38, "More fun games!", 46, stroke="#7a2a22", sw=8)
    ui.icon_games(c, 700, 55, 70)
    return c


def house_interstitial():
    # Shown squeezed to 0.8 of its height, so it is drawn that much taller;
    # the store badge sits at 0.32 of the height, below the two lines.
    c = ui.panel(640, 1125, color="#fff8ec", border=P["coral"], r=60)
    c.shape(rrect_pts(60, 600, 520, 460, 40), P["sky"], smooth=False, line=5)
    client.head(c, 320, 820, 130)
    c.text(320, 520, "Play more", 56, stroke="#7a2a22", sw=9, color=P["sunflower"])
    c.text(320, 448, "salon games!", 56, stroke="#7a2a22", sw=9, color=P["sunflower"])
    return c


def store_badge():
    c = Canvas(220, 70)
    c.shape(rrect_pts(4, 4, 212, 62, 16), "#2a2a32", smooth=False, line=3, outline="#000000", highlight=False)
    ui.icon_play(c, 40, 35, 44)
    c.text(128, 26, "GET IT", 28, font="Roboto", color="#ffffff")
    return c


def promo_icon(code, idx):
    cols = [P["coral"], P["turquoise"], P["sunflower"], "#a68cf0", P["pink"], "#7fc8f8", P["leaf"], "#ffb38a",
            "#8fd9c8", "#ff8fa6"]
    c = Canvas(120, 120)
    col = cols[idx % len(cols)]
    c.shape(rrect_pts(4, 4, 112, 112, 26), col, smooth=False, line=5)
    icon = PROMO_GAMES[idx]["icon"]
    if icon == "face":
        client.head(c, 60, 52, 32)
    else:
        ui.ICONS[icon](c, 60, 60, 74)
    return c


def app_icon(size):
    c = Canvas(size, size)
    s = size / 144.0
    c.shape(rrect_pts(4 * s, 4 * s, 136 * s, 136 * s, 32 * s), P["coral"], smooth=False, line=5 * s)
    c.flat(ellipse_pts(72 * s, 60 * s, 60 * s, 50 * s), "#ffffff", opacity=0.25)
    client.head(c, 72 * s, 62 * s, 40 * s)
    return c


def promo_banner(w, h, brand):
    c = Canvas(w, h)
    col = ("#ff9a7a", "#ff6f61") if brand == "mimbly" else ("#7fd6c0", "#2ec4b6")
    c.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, c.vgrad(*col)))
    name = "Mimbly Games" if brand == "mimbly" else "Vorlo Apps"
    for k in range(5):
        ui.icon_star(c, h * 0.5 + k * h * 0.5, h * 0.5, h * 0.45)
    c.text(w * 0.62, h * 0.32, name, h * 0.45, stroke=darker(col[1], 0.45), sw=h * 0.08)
    return c


def promo_scene(w, h, brand):
    c = Canvas(w, h)
    top, bottom = ("#ffe2cf", "#ffb8a0") if brand == "mimbly" else ("#d9f3ea", "#9fdcc9")
    c.add('<rect width="%d" height="%d" fill="%s"/>' % (w, h, c.vgrad(top, bottom)))
    ui.sparkle_dots(c, random.Random(len(brand) + w), 40, (0, 0, w, h), size=(6, 14))
    # panel behind the play panel and the icon row
    c.shape(rrect_pts(0.17 * w, 0.5 * h, 0.66 * w, 0.27 * h, 40), "#ffffff", smooth=False, line=6, opacity=0.85)
    c.shape(rrect_pts(0.17 * w, 0.19 * h, 0.66 * w, 0.26 * h, 40), "#ffffff", smooth=False, line=6, opacity=0.6)
    name = "Mimbly Games" if brand == "mimbly" else "Vorlo Apps"
    c.text(w / 2, 0.86 * h, name, 0.07 * min(w, h) * 1.4, stroke="#7a2a22", sw=10, color=P["sunflower"])
    return c


# ================================================================ particle textures

def soft_dot(size, color="#ffffff", hard=0.35):
    c = Canvas(size, size)
    g = c.rgrad(color, color, 1.0, 0.0)
    c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (size / 2, size / 2, size / 2, g))
    c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.8"/>' % (size / 2, size / 2, size * hard / 2, color))
    return c


def bubble(size=48):
    c = Canvas(size, size)
    c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.25" stroke="#ffffff" '
          'stroke-width="3"/>' % (size / 2, size / 2, size / 2 - 3))
    c.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.9"/>'
          % (size * 0.36, size * 0.34, size * 0.1, size * 0.07))
    return c


def star_tex(size=48):
    c = Canvas(size, size)
    pts = []
    for i in range(8):
        r = size / 2 - 1 if i % 2 == 0 else size * 0.13
        a = math.radians(90 + 45 * i)
        pts.append((size / 2 + r * math.cos(a), size / 2 + r * math.sin(a)))
    c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (size / 2, size / 2, size * 0.35,
                                                              c.rgrad("#ffffff", "#ffffff", 0.7, 0.0)))
    c.flat(pts, "#ffffff", smooth=False)
    return c


def confetti_tex():
    c = Canvas(24, 14)
    c.add('<rect x="1" y="1" width="22" height="12" rx="3" fill="#ffffff"/>')
    return c


def glow():
    c = Canvas(768, 1024)
    # a halo: clear over the client's middle, brightest around her, fading out
    c.defs.append('<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
                  '<stop offset="0" stop-color="#fff6c8" stop-opacity="0.0"/>'
                  '<stop offset="0.55" stop-color="#fff6c8" stop-opacity="0.12"/>'
                  '<stop offset="0.8" stop-color="#fff6c8" stop-opacity="0.3"/>'
                  '<stop offset="1" stop-color="#fff6c8" stop-opacity="0.0"/></radialGradient>')
    c.add('<ellipse cx="384" cy="512" rx="384" ry="500" fill="url(#halo)"/>')
    ui.sparkle_dots(c, random.Random(77), 26, (60, 120, 708, 960), colors=("#ffffff", "#fff2a8"), size=(8, 18))
    return c


def progress_base():
    c = Canvas(320, 74)
    c.shape(rrect_pts(4, 4, 312, 64, 32), P["cream"], smooth=False, line=5, outline="#b07a50")
    c.shape(rrect_pts(62, 18, 246, 40, 20), "#8a6a58", smooth=False, line=3, shade=False, highlight=False)
    ui.icon_star(c, 34, 37, 56)
    return c


def progress_fill():
    c = Canvas(236, 34)
    c.add('<rect x="0" y="0" width="236" height="34" rx="17" fill="%s"/>' % c.vgrad("#ffe27a", "#ff9a3c"))
    for k in range(8):
        x = 14 + k * 30
        c.add('<path d="M%d,34 L%d,34 L%d,0 L%d,0 Z" fill="#ffffff" opacity="0.25"/>' % (x, x + 12, x + 22, x + 10))
    c.add('<rect x="10" y="5" width="216" height="7" rx="3.5" fill="#ffffff" opacity="0.45"/>')
    return c


# ================================================================ character selection cards

def card(kind, color, clean=False):
    """A body part's button; `clean` draws it finished, without its hair."""
    s = 240
    c = Canvas(s, s)
    c.shape(rrect_pts(6, 4, s - 12, s - 10, 44), darker(color, 0.2), smooth=False, line=5, shade=False,
            highlight=False)
    c.shape(rrect_pts(14, 14, s - 28, s - 26, 38), color, smooth=False, line=0)
    c.shape(rrect_pts(28, 28, s - 56, s - 56, 30), "#fffaf2", smooth=False, line=3, outline=darker(color, 0.3),
            highlight=False)
    sub = Canvas(s, s)
    cx = s / 2
    sk, ln = client.SKIN, P["skin_line"]
    if kind == "arms":
        # the forearm up to the wrist and an open hand, all inside the frame
        wrist = (cx + 12, 132)
        sub.shape(client.limb_pts((cx - 48, 36), wrist, 32, 24), sk, line=5, outline=ln)
        client.open_hand(sub, wrist[0], wrist[1], 34, math.radians(58), side=1, spread=0.7)
        from svgkit import hair_field
        if not clean:
            hair_field(sub, client.limb_pts((cx - 46, 42), (cx + 8, 124), 22, 16), random.Random(1), 40, (8, 14),
                       math.radians(58), width=(1.2, 1.8))
    elif kind == "legs":
        from svgkit import hair_field
        for d in (-1, 1):
            leg = client.limb_pts((cx + d * 34, 186), (cx + d * 44, 62), 27, 21)
            sub.shape(leg, sk, line=5, outline=ln)
            sub.shape(ellipse_pts(cx + d * 58, 50, 30, 15, 20), sk, line=5, outline=ln, highlight=False)
            if not clean:
                hair_field(sub, client.limb_pts((cx + d * 34, 176), (cx + d * 44, 72), 18, 14), random.Random(2 + d), 40,
                           (8, 13), math.radians(265), width=(1.2, 1.8))
        sub.shape(rrect_pts(cx - 70, 168, 140, 44, 16), client.SHORTS, smooth=False, line=5)
    elif kind == "back":
        client.head_back(sub, cx, 150, 36)
        sub.shape([(cx - 62, 34), (cx - 64, 100), (cx - 40, 124), (cx + 40, 124), (cx + 64, 100), (cx + 62, 34)], sk,
                  line=5, outline=ln)
        sub.line([(cx, 118), (cx, 40)], P["skin_shadow"], 3, 0.6)
        from svgkit import hair_field
        if not clean:
            hair_field(sub, [(cx - 50, 40), (cx - 52, 100), (cx, 112), (cx + 52, 100), (cx + 50, 40)], random.Random(4),
                       30, (8, 13), math.radians(90), width=(1.2, 1.8))
    else:
        client.head(sub, cx, 104, 54)
        from svgkit import hair_field
        mo = [(cx - 30, 92), (cx - 22, 102), (cx, 104), (cx + 22, 102), (cx + 30, 92), (cx, 84)]
        if not clean:
            hair_field(sub, mo, random.Random(5), 80, (5, 9), math.radians(270), width=(1.4, 2.0), spread=0.4)
    frame = c.clip(c.path_d(rrect_pts(30, 30, s - 60, s - 60, 28), smooth=False))
    c.add('<g clip-path="%s">%s</g>' % (frame, "".join(sub.body)))
    c.defs += sub.defs
    return c


# ================================================================ registry

def pictures():
    """path below Images -> function returning a Canvas."""
    A = {}
    hud = "0_HUD/"
    A[hud + "PauseMenu/menu-button.png"] = lambda: ui.round_button("menu", P["turquoise"], 104)
    A[hud + "PauseMenu/sound-on-button.png"] = lambda: ui.round_button("sound_on", P["sunflower"], 104)
    A[hud + "PauseMenu/sound-off-button.png"] = lambda: ui.round_button("sound_off", "#c7c2d6", 104)
    A[hud + "PauseMenu/camera-button.png"] = lambda: ui.round_button("camera", P["coral"], 104)
    A[hud + "PauseMenu/home-button.png"] = lambda: ui.round_button("home", "#7fc8f8", 104)
    A[hud + "PauseMenu/replay-button.png"] = lambda: ui.round_button("replay", "#b39cf0", 104)
    A[hud + "NavButtons/next.png"] = lambda: ui.round_button("next", "#6fd08c", 112)
    A[hud + "NavButtons/back.png"] = lambda: ui.round_button("back", P["coral"], 112)
    A[hud + "Pointer.png"] = tools.pointer
    A[hud + "loading_bar/bar_base.png"] = progress_base
    A[hud + "loading_bar/loading_bar.png"] = progress_fill

    A["1_MainMenu/Background.png"] = scenes.menu_bg
    A["1_MainMenu/play-button.png"] = lambda: ui.round_button("play", "#6fd08c", 290, 0.6)
    A["1_MainMenu/more-fun-button.png"] = lambda: ui.pill_button("games", P["turquoise"], 220, 104)
    A["1_MainMenu/button_dailybonus.png"] = lambda: ui.pill_button("gift", P["sunflower"], 220, 104)
    A["1_MainMenu/feedback-button.png"] = lambda: ui.pill_button("heart", P["pink"], 220, 104)
    A["1_MainMenu/news-letter.png"] = lambda: ui.pill_button("envelope", "#7fc8f8", 220, 104)
    A["1_MainMenu/for-parents.png"] = lambda: ui.pill_button("parents", "#b39cf0", 200, 96)

    A["2_CharacterSelection/bg.png"] = scenes.select_bg
    A["2_CharacterSelection/arms.png"] = lambda: card("arms", P["coral"])
    A["2_CharacterSelection/legs.png"] = lambda: card("legs", P["turquoise"])
    A["2_CharacterSelection/back.png"] = lambda: card("back", "#b39cf0")
    A["2_CharacterSelection/face.png"] = lambda: card("face", P["sunflower"])
    A["2_CharacterSelection/arms_done.png"] = lambda: card("arms", P["coral"], clean=True)
    A["2_CharacterSelection/legs_done.png"] = lambda: card("legs", P["turquoise"], clean=True)
    A["2_CharacterSelection/back_done.png"] = lambda: card("back", "#b39cf0", clean=True)
    A["2_CharacterSelection/face_done.png"] = lambda: card("face", P["sunflower"], clean=True)
    A["2_CharacterSelection/star.png"] = star
    A["2_CharacterSelection/lock.png"] = lock_badge
    A["2_CharacterSelection/tick.png"] = lambda: big_tick(96)

    arms = {}
    A["3_ArmsScene/bg.png"] = lambda: scenes.salon_bg(wall="#ffe2cf", stripe="#ffd3bb", seed=31, mirror=(76, 630, 0.7))
    A["3_ArmsScene/character.png"] = scenes.arms_character
    A["3_ArmsScene/Treatment/long-hair.png"] = lambda: _cached(arms, scenes.arms_pictures)["long"]
    A["3_ArmsScene/Treatment/small-hair.png"] = lambda: _cached(arms, scenes.arms_pictures)["small"]
    A["3_ArmsScene/Treatment/wax.png"] = lambda: _cached(arms, scenes.arms_pictures)["wax"]

    legs = {}
    A["4_LegsScene/bg.png"] = lambda: scenes.salon_bg(wall="#e3efff", stripe="#d3e5fb", floor="#d2a686", seed=41)
    A["4_LegsScene/character.png"] = scenes.legs_character
    A["4_LegsScene/Treatment/long-hair.png"] = lambda: _cached(legs, scenes.legs_pictures)["long"]
    A["4_LegsScene/Treatment/small-hair.png"] = lambda: _cached(legs, scenes.legs_pictures)["small"]
    A["4_LegsScene/Treatment/wax.png"] = lambda: _cached(legs, scenes.legs_pictures)["wax"]

    back = {}
    A["5_BackScene/bg.png"] = lambda: scenes.salon_bg(wall="#efe4ff", stripe="#e4d6fb", floor="#c99a7a", seed=51)
    A["5_BackScene/character.png"] = scenes.back_character
    A["5_BackScene/Treatment/back-hair.png"] = lambda: _cached(back, scenes.back_pictures)["hair"]
    A["5_BackScene/Treatment/wax.png"] = lambda: _cached(back, scenes.back_pictures)["wax"]

    face = {}
    A["6_FaceScene/bg.png"] = lambda: scenes.salon_bg(wall="#fff0d6", stripe="#ffe6bd", floor="#c99a7a", seed=61)
    A["6_FaceScene/character.png"] = scenes.face_character
    A["6_FaceScene/messed_up_hair.png"] = scenes.messy_hair
    A["6_FaceScene/table.png"] = scenes.table
    A["6_FaceScene/Treatment/face-hair.png"] = lambda: _cached(face, scenes.face_pictures)["moustache"]
    A["6_FaceScene/Treatment/face-wax.png"] = lambda: _cached(face, scenes.face_pictures)["wax"]

    A["7_BathroomScene/bg.png"] = scenes.bath_bg
    A["7_BathroomScene/character.png"] = scenes.bath_character
    A["7_BathroomScene/water_full_body.png"] = scenes.water_full_body
    A["7_BathroomScene/soap_full_body.png"] = scenes.soap_full_body
    A["7_BathroomScene/eraser-mask.png"] = lambda: soft_dot(96, "#000000", 0.6)
    A["7_BathroomScene/shampoo_foam.png"] = scenes.shampoo_foam
    A["7_BathroomScene/shower.png"] = bath_shower
    A["7_BathroomScene/shampoo_bottle.png"] = shampoo_bottle
    A["7_BathroomScene/soap_draggable.png"] = soap_bar
    A["7_BathroomScene/towel.png"] = towel

    A["8_EndScene/bg.png"] = scenes.party_bg
    A["8_EndScene/character.png"] = scenes.end_character
    A["8_EndScene/glow.png"] = glow
    A["8_EndScene/replay.png"] = lambda: ui.pill_button("replay", "#6fd08c", 280, 130)

    A["Tools/shaver.png"] = tools.shaver
    A["Tools/shaver_tip.png"] = tools.shaver_tip
    A["Tools/wax_stick.png"] = tools.wax_stick
    A["Tools/wax_stick_tip.png"] = tools.wax_stick_tip
    A["Tools/spatula.png"] = tools.spatula
    A["Tools/spatula_tip.png"] = tools.spatula_tip
    A["Tools/comb.png"] = tools.comb
    A["Tools/tweezer.png"] = tools.tweezer
    A["Tools/one-hair-texture-for-particle.png"] = scenes.one_hair
    A["Icons/bandages_icon.png"] = tools.bandages_icon

    A["Grid/background.png"] = grid_background
    A["Grid/base.png"] = grid_base
    A["Grid/cross.png"] = lambda: close_button(PICKER_CLOSE)
    for i in STRIP_DESIGNS:
        A["Grid/GridItems/%s.png" % i] = (lambda i=i: grid_item(i))
        A["Grid/IngameItems/BackStrip/%s.png" % i] = (lambda i=i: back_strip(i))
        A["Grid/IngameItems/FaceStrip/%s.png" % i] = (lambda i=i: face_strip(i))

    A["DailyBonus/background.png"] = play_bonus_banner
    A["DailyBonus/Popup/background.png"] = bonus_popup
    A["DailyBonus/Popup/okay.png"] = lambda: ui.pill_button("tick", "#6fd08c", 200, 92)
    A["DailyBonus/StatusBoard/background.png"] = bonus_board.background
    A["DailyBonus/StatusBoard/cross.png"] = lambda: close_button(bonus_board.CLOSE)
    A["DailyBonus/StatusBoard/day_box.png"] = bonus_board.day_box
    A["DailyBonus/StatusBoard/box_last.png"] = bonus_board.last_box
    A["DailyBonus/StatusBoard/tick.png"] = bonus_board.tick

    vp = "VorloParentalControls/"
    A[vp + "pgx_background.png"] = lambda: ui.panel(700, 900, color="#fffaf2", border="#7fc8f8")
    A[vp + "pgx_btn_default.png"] = lambda: pgx_button(False)
    A[vp + "pgx_btn_pressed.png"] = lambda: pgx_button(True)
    A[vp + "pgx_edit_box.png"] = edit_box
    A[vp + "pgx_keypad_base.png"] = keypad_base
    A[vp + "ppx_background.png"] = lambda: ui.panel(700, 900, color="#fffaf2", border=P["turquoise"])
    A[vp + "ppx_header.png"] = ppx_header
    A[vp + "ppx_accept.png"] = lambda: ui.pill_button("tick", "#6fd08c", 240, 92)

    vh = "VorloHouseAds/"
    A[vh + "Vorlo_House_Banner_Portrait.png"] = house_banner
    A[vh + "Vorlo_House_Interstitial_Portrait.png"] = house_interstitial
    A[vh + "Vorlo_House_interstitial_close.png"] = lambda: close_button(80)
    A[vh + "Googleplay.png"] = store_badge

    cp = "CrossPromoX/"
    A[cp + "cpx_banner_mimbly_portrait.png"] = lambda: promo_banner(768, 102, "mimbly")
    A[cp + "cpx_banner_mimbly_landscape.png"] = lambda: promo_banner(1024, 77, "mimbly")
    A[cp + "cpx_banner_vorloapps_portrait.png"] = lambda: promo_banner(768, 102, "vorlo")
    A[cp + "cpx_banner_vorloapps_landscape.png"] = lambda: promo_banner(1024, 77, "vorlo")
    A[cp + "cpx_scene_mimbly_portrait.png"] = lambda: promo_scene(768, 1024, "mimbly")
    A[cp + "cpx_scene_mimbly_landscape.png"] = lambda: promo_scene(1024, 768, "mimbly")
    A[cp + "cpx_scene_vorlo_portrait.png"] = lambda: promo_scene(768, 1024, "vorlo")
    A[cp + "cpx_scene_vorlo_landscape.png"] = lambda: promo_scene(1024, 768, "vorlo")
    A[cp + "cpx_scene_play_button.png"] = lambda: ui.pill_button("play", "#6fd08c", 220, 100)
    A[cp + "star.png"] = lambda: star_tex(32)
    for k, g in enumerate(PROMO_GAMES):
        A[cp + "Icon-%s.png" % g["code"]] = (lambda k=k, g=g: promo_icon(g["code"], k))

    A["Icon@2x.png"] = lambda: app_icon(114)
    A["Icon-144.png"] = lambda: app_icon(144)

    A["Particles/cofetti.png"] = confetti_tex
    A["Particles/particleTexture.png"] = lambda: soft_dot(32)
    A["Particles/particle_bubble.png"] = lambda: bubble(48)
    A["Particles/defaultEmitter.png"] = lambda: soft_dot(32, "#ffffff", 0.5)
    A["Particles/sparkle.png"] = lambda: star_tex(48)
    return A


def _cached(store, fn):
    if not store:
        store.update(fn())
    return store


# ================================================================ bath props

def bath_shower():
    w, h = 180, 230
    c = Canvas(w, h)
    c.shape(rrect_pts(w / 2 - 12, 120, 24, 110, 10), "#c9d3e0", smooth=False, line=5, outline="#56657a")
    head = [(w / 2 - 80, 30), (w / 2 - 60, 110), (w / 2 + 60, 110), (w / 2 + 80, 30)]
    c.shape(head, "#e9eef5", smooth=False, line=5, outline="#56657a")
    c.shape(rrect_pts(w / 2 - 84, 6, 168, 30, 14), "#9fb3c8", smooth=False, line=5, outline="#56657a")
    for k in range(7):
        c.add('<circle cx="%.1f" cy="%.1f" r="3.5" fill="#3f5870"/>' % (w / 2 - 60 + 20 * k, h - 21))
    return c


def shampoo_bottle():
    """Lying on its side with the nozzle to the left, where the scene's spill emitter sits."""
    w, h = 240, 150
    c = Canvas(w, h)
    g = Canvas(w, h)
    bx, by = w / 2, h / 2  # body centre in game coordinates, nozzle pointing up before the turn
    g.shape(rrect_pts(bx - 42, by - 80, 84, 128, 28), "#ff9fc0", smooth=False, line=5)
    g.shape(rrect_pts(bx - 22, by + 44, 44, 26, 8), "#ffffff", smooth=False, line=5, outline="#b05a78")
    g.shape(rrect_pts(bx - 8, by + 66, 16, 22, 6), "#ffffff", smooth=False, line=4, outline="#b05a78")
    g.shape(ellipse_pts(bx, by - 18, 28, 32, 24), "#ffffff", line=4, outline="#b05a78", highlight=False)
    ui.icon_heart(g, bx, by - 18, 40)
    c.add('<g transform="rotate(-95 %.1f %.1f)">%s</g>' % (w / 2, h / 2, "".join(g.body)))
    c.defs += g.defs
    return c


def soap_bar():
    c = Canvas(130, 90)
    c.shape(rrect_pts(6, 10, 118, 70, 30), "#c9b6f5", smooth=False, line=5)
    c.flat(rrect_pts(24, 50, 70, 14, 7), "#ffffff", smooth=False, opacity=0.5)
    ui.icon_heart(c, 65, 42, 30, "#ffffff")
    return c


def towel():
    c = Canvas(210, 160)
    c.shape(rrect_pts(8, 20, 194, 120, 26), P["coral"], smooth=False, line=5)
    for y in (46, 112):
        c.add('<rect x="14" y="%d" width="182" height="10" fill="#ffffff" opacity="0.7"/>' % (160 - y))
    c.shape(rrect_pts(150, 20, 52, 120, 20), darker(P["coral"], 0.1), smooth=False, line=5)
    return c


# ================================================================ other outputs

def write_data():
    doc = {
        "crossPromoMode": False,
        "adPlacementPriorities": [
            {"adPlacementTag": "at_launch", "adPriorities": [
                {"adNetworkName": "ADMOB", "adTypeTag": "Banner", "priority": 1},
                {"adNetworkName": "HOUSE_AD", "adTypeTag": "Banner", "priority": 2},
                {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1},
                {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 2}]},
            {"adPlacementTag": "at_mid", "adPriorities": [
                {"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1},
                {"adNetworkName": "HEYZAP", "adTypeTag": "Interstitial", "priority": 2},
                {"adNetworkName": "ADCOLONY", "adTypeTag": "Video", "priority": 3}]},
            {"adPlacementTag": "at_end", "adPriorities": [
                {"adNetworkName": "CHARTBOOST", "adTypeTag": "Interstitial", "priority": 1},
                {"adNetworkName": "INMOBI", "adTypeTag": "Interstitial", "priority": 2},
                {"adNetworkName": "HOUSE_AD", "adTypeTag": "Interstitial", "priority": 3}]},
        ],
        "crossPromo": {"crossPromoDetails": [
            {"priority": k % 3 + 1, "gameImpl": {
                "gameImplementationName": g["name"].replace(" ", ""),
                "icon": "https://icons.vorloapps.invalid/icons/%s.png" % g["code"],
                "link": "market://details?id=%s" % g["package"],
                "gameImplementationKey": "00000000-0000-4000-8000-%012d" % (k + 1),
                "packageName": g["package"]}} for k, g in enumerate(PROMO_GAMES[:4])]},
    }
    with open(os.path.join(OUT, "SampleJson.txt"), "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    print("data SampleJson.txt")


WEB_ICONS = os.path.join(ROOT, "web", "page", "icons")


def build_web_icons():
    # The installed web app's icons: the same picture as the Android icon,
    # at the two sizes browsers ask a manifest for.
    for size in (192, 512):
        path = os.path.join(WEB_ICONS, "icon-%d.png" % size)
        render(app_icon(size).svg(), path)
        print("picture", os.path.relpath(path, ROOT))


def build_pictures(only=None):
    reg = pictures()
    drawn = []
    # The drawings are made here, one after the other (their random seeds
    # stay in order); rasterising, the palette and the recompression run a
    # few at a time, each on its own file.
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        jobs = []
        for path, fn in sorted(reg.items()):
            if only and not any(o in path for o in only):
                continue
            jobs.append((path, pool.submit(render, fn().svg(), os.path.join(OUT, path), SVG_OUT, path)))
        for path, job in jobs:
            job.result()
            drawn.append(path)
            print("picture", path)
    trim.trim_all(OUT, [p for p in TRIMMED if p in drawn])
    if not only:
        palette.write_report(os.path.join(ROOT, "docs", "art", "palette.txt"), OUT)


def main(argv):
    if "--help" in argv or "-h" in argv:
        print(__doc__.strip())
        return
    kinds = [a for a in argv if not a.startswith("--")]
    only = None
    if "--only" in argv:
        i = argv.index("--only")
        only = argv[i + 1:]
        kinds = [k for k in argv[:i] if not k.startswith("--")]
    kinds = kinds or ["pictures", "sounds", "particles", "fonts", "data", "web-icons"]
    if "pictures" in kinds:
        build_pictures(only)
    if "trim" in kinds:
        trim.trim_all(OUT, [p for p in TRIMMED if not only or any(o in p for o in only)])
    if "particles" in kinds:
        particles.write_all(os.path.join(OUT))
    if "sounds" in kinds:
        sounds.write_all(os.path.join(OUT))
    if "fonts" in kinds:
        fonts.write_all(OUT)
    if "data" in kinds:
        write_data()
    if "web-icons" in kinds:
        build_web_icons()


if __name__ == "__main__":
    main(sys.argv[1:])

"""Backgrounds, the client in each scene, and the treatment pictures.

Treatment geometry: where each scene puts its drawing layer, in background
pixels of the 768 x 1024 art (see LAYERS). A point of a target table sits
at the same place in the hair picture as in the layer, so every treatment
picture is drawn in layer coordinates and the client under it is drawn
shifted by the layer's origin.
"""
import json
import math
import os
import random

import client
from client import SKIN
from svgkit import (P, Canvas, bbox, darker, dist_to_poly_edge, ellipse_pts, hair_field, lighter, limb_pts,
                    mix, outline_of, point_in_poly, rrect_pts, stubble_field)
import ui

W, H = 768, 1024
HERE = os.path.dirname(os.path.abspath(__file__))
POINTS = json.load(open(os.path.join(HERE, "data", "target_points.json")))

# Treatment layers: picture size, and the origin of the layer in background
# space (bottom-left corner), from how each scene places its drawing layer.
# arms: centre at (0.5 LW, 0.55 LH); legs: centre at (0.57 W, client centre y);
# back: centre at (0.5 W, client centre y); face: centre on the client's centre.
FACE_LAYER = (560, 570)
LAYERS = {
    "arms": dict(size=(W, H), origin=(0.0, 0.05 * H), mapping="direct"),
    "legs": dict(size=(W, H), origin=(0.57 * W - W / 2, 0.0), mapping="direct"),
    "back": dict(size=(W, H), origin=(0.0, 0.0), mapping="layer"),
    "face": dict(size=FACE_LAYER, origin=(W / 2 - FACE_LAYER[0] / 2, H / 2 - FACE_LAYER[1] / 2), mapping="layer"),
}
# The face wax picture is drawn at (0.5 LW, 0.45 LH) of the layer, and the
# moustache sprite is centred at (0.5 LW, 0.4 LH).
FACE_WAX_ORIGIN = (LAYERS["face"]["origin"][0], LAYERS["face"]["origin"][1] - 0.05 * FACE_LAYER[1])
MOUSTACHE_CENTRE = (W / 2, LAYERS["face"]["origin"][1] + 0.4 * FACE_LAYER[1])
MOUSTACHE_SIZE = (340, 190)


def points_in_picture(key):
    """Target points in the coordinates of the scene's treatment picture."""
    pts = POINTS["moustache" if key == "face" else key]
    if LAYERS[key]["mapping"] == "direct":
        return [tuple(p) for p in pts]          # the hit box origin is taken in layer space
    ox, oy = LAYERS[key]["origin"]
    return [(x - ox, y - oy) for x, y in pts]   # points are in background space


def shifted(poly, dx, dy):
    return [(x + dx, y + dy) for x, y in poly]


# ================================================================ regions
# Skin shapes and the hair/wax regions on them, in treatment-picture space.

ARM_SKIN = [(200, -70), (208, 120), (214, 300), (222, 440), (262, 520), (330, 590), (378, 640), (520, 640),
            (548, 560), (552, 420), (550, 250), (548, 60), (552, -70)]
ARM_HAIR = [(216, 24), (222, 150), (226, 300), (232, 430), (280, 512), (350, 585), (392, 618), (500, 618),
            (530, 550), (535, 420), (534, 250), (532, 60), (534, 24)]

# The legs: the client sits on the salon bed against a pillow, her legs
# stretched out towards us side by side, feet up at the bottom. Drawn in
# background space (LEG_*_BG) and used in the treatment pictures' space
# (the drawing layer sits LAYERS["legs"]["origin"] to the right).
LEG_HIP_Y, LEG_KNEE_Y, LEG_ANKLE_Y = 640, 400, 168
LEG_X = 62  # each leg's centre from the middle, at the hip
def _leg_bg(s):
    """One leg's outline (s = -1 left, 1 right): a round thigh that narrows
    to the knee, a calf that swells a little and narrows to the ankle."""
    x = lambda d: 384 + s * d  # noqa: E731
    outer = [(x(LEG_X + 70), LEG_HIP_Y), (x(LEG_X + 66), 560), (x(LEG_X + 56), 470), (x(LEG_X + 48), LEG_KNEE_Y),
             (x(LEG_X + 52), 320), (x(LEG_X + 48), 250), (x(LEG_X + 34), LEG_ANKLE_Y + 10), (x(LEG_X + 29), 140)]
    inner = [(x(LEG_X - 25), 140), (x(LEG_X - 30), LEG_ANKLE_Y + 10), (x(LEG_X - 38), 250), (x(LEG_X - 40), 320),
             (x(LEG_X - 36), LEG_KNEE_Y), (x(LEG_X - 46), 470), (x(LEG_X - 56), 560), (x(LEG_X - 58), LEG_HIP_Y)]
    pts = outer + inner
    return pts if s > 0 else pts[::-1]


LEG_SKIN_BG = [_leg_bg(-1), _leg_bg(1)]
LEGS_OX = 0.57 * W - W / 2
LEG_SKIN = [shifted(p, -LEGS_OX, 0) for p in LEG_SKIN_BG]
# The hair: the shins and thighs from above the ankle to the shorts' hem.


def leg_hair():
    """The hair: the shins and thighs, from above the ankle to the shorts' hem."""
    return [[(x, min(max(y, 186), 600)) for x, y in shrink(leg, 10)] for leg in LEG_SKIN]


BACK_SKIN = [(200, 120), (205, 430), (215, 560), (250, 640), (320, 682), (345, 720), (425, 720), (450, 682),
             (520, 640), (555, 560), (565, 430), (560, 120)]
# The table's towel (6_FaceScene/table.png, bottom of the scene) ends at
# y 233 and is drawn under the hair and wax, so they stop above it.
TABLE_TOP = 236
BACK_ABOVE_TABLE = [(202, TABLE_TOP)] + BACK_SKIN[1:-1] + [(562, TABLE_TOP)]
BACK_HAIR = [(228, TABLE_TOP + 2), (230, 430), (232, 560), (252, 636), (330, 656), (384, 658), (440, 652), (508, 628),
             (530, 560), (532, 430), (528, TABLE_TOP + 2)]

# Moustache, in background space: a flat top under the nose and a lower
# edge that follows the curve of the target points.
MOUSTACHE_BG = [(240, 498), (244, 526), (300, 536), (390, 540), (480, 536), (536, 528), (542, 500), (530, 478),
                (502, 455), (470, 440), (452, 414), (426, 402), (397, 382), (362, 390), (328, 406), (308, 432),
                (282, 442), (262, 466)]


def region_check(name, regions, pts, margin):
    """Every target point lies inside one region with at least `margin` px to its edge."""
    bad = []
    for p in pts:
        best = max((dist_to_poly_edge(p[0], p[1], r) if point_in_poly(p[0], p[1], r) else -1) for r in regions)
        if best < margin:
            bad.append((p, round(best, 1)))
    if bad:
        raise SystemExit("%s: target points too close to the edge of the hair: %s" % (name, bad))


# ================================================================ backgrounds

def salon_bg(wall="#ffe2cf", stripe="#ffd3bb", floor="#c99a7a", seed=1, floor_h=160, mirror=False, shelf=True,
             plant=True):
    rng = random.Random(seed)
    c = Canvas(W, H)
    c.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, c.vgrad(lighter(wall, 0.3), wall)))
    for i in range(0, W, 64):
        c.add('<rect x="%d" y="0" width="30" height="%d" fill="%s" opacity="0.55"/>' % (i + 17, H - floor_h, stripe))
    # skirting and floor
    c.add('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (H - floor_h, W, floor_h, c.vgrad(floor, darker(floor, 0.2))))
    for i in range(0, W + 96, 96):
        c.add('<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="3" opacity="0.35"/>'
              % (i, H - floor_h, i - 60, H, darker(floor, 0.35)))
    c.add('<rect x="0" y="%d" width="%d" height="18" fill="%s"/>' % (H - floor_h - 18, W, "#fff7ee"))
    c.add('<rect x="0" y="%d" width="%d" height="4" fill="%s"/>' % (H - floor_h - 2, W, darker(floor, 0.3)))
    if shelf:
        y = 900
        c.rrect(40, y - 14, 250, 20, 8, "#f3c9a0", line=4)
        cols = [P["coral"], P["turquoise"], P["sunflower"], "#b39cf0", P["pink"]]
        x = 60
        for k in range(5):
            h = rng.uniform(40, 70)
            c.rrect(x, y + 6, 30, h, 9, cols[k], line=4)
            c.rrect(x + 9, y + 4 + h, 12, 14, 4, "#ffffff", line=3)
            x += 44
    # a plant in the corner
    px = W - 80
    for k in range(7 if plant else 0):
        a = math.radians(60 + 10 * k)
        c.shape(ellipse_pts(px + 50 * math.cos(a) - 20, floor_h + 110 + 60 * math.sin(a), 16, 48, 16, a - 1.3),
                P["leaf"], line=4)
    if plant:
        c.rrect(px - 55, floor_h - 10, 70, 90, 14, P["coral"], line=4)
    if mirror:
        mx, my, k = mirror
        c.shape(ellipse_pts(mx, my, 96 * k, 120 * k, 40), "#f6c177", line=6)
        c.shape(ellipse_pts(mx, my, 80 * k, 104 * k, 40), "#d7f1fb", line=3, outline="#9fcfe0")
        client.head(c, mx, my - 22 * k, 52 * k)
        c.flat(ellipse_pts(mx - 34 * k, my + 50 * k, 14 * k, 34 * k, 16, -0.5), "#ffffff", opacity=0.5)
    return c


def bath_bg():
    c = Canvas(W, H)
    c.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, c.vgrad("#e6f6ff", "#bfe3f7")))
    for y in range(300, H, 64):
        for x in range(0, W, 64):
            c.add('<rect x="%d" y="%d" width="60" height="60" rx="8" fill="#ffffff" opacity="0.45"/>' % (x + 2, H - y - 60))
    # bath tub rim behind the client, bath mat, towel rail, soap dish and bubbles on the wall
    c.rrect(250, 40, 518, 230, 60, "#ffffff", line=6, outline="#8cb8cf")
    c.rrect(270, 200, 478, 40, 20, "#e8f5fb", line=4, outline="#8cb8cf")
    c.add('<rect x="0" y="%d" width="%d" height="60" fill="#9fd3ea"/>' % (H - 60, W))
    c.rrect(30, 10, 230, 60, 24, P["mint"], line=5)
    # the towel rests at (0.27 W, 0.45 H) and hangs from this rail; the soap
    # rests at (0.23 W, 0.7 H) and sits in this dish
    metal, line = "#d5dde8", "#56657a"
    rail_y = 0.45 * H + 62
    for x in (84, 330):
        c.shape(rrect_pts(x - 9, rail_y - 20, 18, 30, 7), metal, smooth=False, line=4, outline=line)
    c.shape(rrect_pts(80, rail_y - 7, 254, 14, 7), metal, smooth=False, line=4, outline=line)
    dish_x, dish_y = 0.23 * W, 0.7 * H - 42
    c.shape(rrect_pts(dish_x - 12, dish_y - 30, 24, 26, 6), metal, smooth=False, line=4, outline=line)
    c.shape([(dish_x - 86, dish_y + 6), (dish_x + 86, dish_y + 6), (dish_x + 62, dish_y - 16),
             (dish_x - 62, dish_y - 16)], "#ffffff", smooth=False, line=5, outline="#8cb8cf")
    rng = random.Random(7)
    for _ in range(14):
        x, y, r = rng.uniform(20, 740), rng.uniform(820, 1000), rng.uniform(8, 22)
        c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" fill-opacity="0.35" stroke="#9fcfe0" stroke-width="3"/>'
              % (x, H - y, r))
    return c


def party_bg():
    c = Canvas(W, H)
    c.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, c.vgrad("#fbe3ff", "#ffe9d6")))
    rng = random.Random(3)
    for i in range(0, W + 200, 150):  # sun rays
        c.add('<path d="M384,620 L%d,-10 L%d,-10 Z" fill="#ffffff" opacity="0.25"/>' % (i - 100, i - 30))
    cols = [P["coral"], P["turquoise"], P["sunflower"], "#b39cf0", P["pink"]]
    for row, y in enumerate((980, 900)):
        pts = [(x, y - 30 * math.sin(math.pi * x / W)) for x in range(0, W + 1, 48)]
        c.line(pts, "#7a5a48", 4)
        for k, (x, yy) in enumerate(pts[:-1]):
            c.shape([(x + 4, yy - 4), (x + 44, yy - 4), (x + 24, yy - 60)], cols[(k + row) % 5], smooth=False, line=3)
    # the left balloon clears the camera and home buttons of the left edge;
    # the strings end in the client's raised hands
    # and all three float inside the middle 60 % of the width
    for x, y, end, col in ((282, 810, (182, 592), P["coral"]), (566, 800, (594, 592), P["turquoise"]),
                           (510, 780, (586, 592), P["sunflower"])):
        c.line([(x, y - 60), (x + 8, (y - 60 + end[1]) / 2), end], "#8a6a58", 3)
        c.shape(ellipse_pts(x, y, 46, 58, 28), col, line=5)
    c.add('<rect x="0" y="%d" width="%d" height="150" fill="%s"/>' % (H - 150, W, c.vgrad("#f6c9a6", "#e8a982")))
    ui.sparkle_dots(c, rng, 30, (0, 200, W, 1000))
    return c


def menu_bg():
    c = salon_bg(wall="#d9f3ea", stripe="#c6ece0", floor="#e0b090", seed=11, shelf=False, plant=False)
    # Title, client and mirror lie in the middle 60 % of the width (x 154
    # to 614), which the narrowest phones show; the sparkles may run wider.
    # title banner
    c.shape(rrect_pts(164, 850, 440, 128, 60), P["coral"], smooth=False, line=7)
    c.flat(rrect_pts(196, 928, 376, 26, 13), "#ffffff", smooth=False, opacity=0.3)
    c.text(384, 884, "Silkora", 92, stroke="#7a2a22", sw=12, font="Comfortaa")
    ui.sparkle_dots(c, random.Random(5), 10, (70, 820, 700, 1010), size=(8, 16))
    # the client waving from a salon chair, top left of the middle
    dx = 136
    c.shape(rrect_pts(60 + dx, 520, 260, 120, 50), "#b39cf0", smooth=False, line=6)
    c.shape(rrect_pts(30 + dx, 530, 60, 200, 26), "#a58ae8", smooth=False, line=6)
    c.shape(rrect_pts(290 + dx, 530, 60, 200, 26), "#a58ae8", smooth=False, line=6)
    # her right arm waves from the shoulder, beside her head: upper arm out
    # to the side, forearm up, an open hand with its fingers spread
    elbow, wrist = (352 + dx, 668), (372 + dx, 760)
    c.shape(limb_pts((296 + dx, 654), elbow, 26, 22), SKIN, line=5, outline=P["skin_line"], highlight=False)
    c.shape(limb_pts(elbow, wrist, 22, 18), SKIN, line=5, outline=P["skin_line"], highlight=False)
    client.open_hand(c, wrist[0], wrist[1], 40, math.radians(84), side=1, spread=1.0)
    c.shape([(86 + dx, 600), (92 + dx, 650), (128 + dx, 684), (252 + dx, 684), (300 + dx, 664), (306 + dx, 600)],
            client.TOP, line=6, outline=client.TOP_LINE)
    c.shape(ellipse_pts(294 + dx, 658, 24, 22, 18, 0.4), client.TOP, line=5, outline=client.TOP_LINE,
            highlight=False, shade=False)
    client.head(c, 190 + dx, 726, 92)
    # a small mirror on the right of the middle
    c.shape(ellipse_pts(548, 640, 62, 80, 40), "#f6c177", line=6)
    c.shape(ellipse_pts(548, 640, 50, 67, 40), "#d7f1fb", line=3, outline="#9fcfe0")
    c.flat(ellipse_pts(526, 676, 10, 26, 16, -0.5), "#ffffff", opacity=0.6)
    return c


def select_bg():
    c = salon_bg(wall="#fde7f0", stripe="#fbd7e6", floor="#d6a88a", seed=21, shelf=False, plant=False)
    # The star pill and the client lie in the middle 60 % of the width.
    c.shape(rrect_pts(164, 900, 290, 96, 44), P["turquoise"], smooth=False, line=6)
    # empty places; a filled star pops in on each for every finished part
    for k in range(4):
        ui.icon_star(c, 210 + 66 * k, 948, 54, color="#9fe3d9")
    # the client peeks in at the top right, waiting for her treatment
    c.shape(rrect_pts(474, 850, 136, 56, 26), client.TOP, smooth=False, line=6, outline=client.TOP_LINE)
    client.head(c, 542, 930, 52)
    return c


# ================================================================ clients per scene

def cushion(c, x, y, w, h, color="#fff", stripe="#ffb3a0"):
    c.shape(rrect_pts(x, y, w, h, 40), color, smooth=False, line=5, outline="#c98a78")
    for k in range(1, 6):
        yy = y + h * k / 6
        c.add('<rect x="%.1f" y="%.1f" width="%.1f" height="10" fill="%s" opacity="0.8"/>' % (x + 10, H - yy - 5, w - 20, stripe))


def arms_character():
    c = Canvas(W, H)
    ox, oy = LAYERS["arms"]["origin"]
    cushion(c, 150, -40, 480, 720, "#ffffff", "#bfe3f7")
    skin = shifted(ARM_SKIN, ox, oy)
    # hand at the wrist, palm up: a palm narrower at the wrist, four slim
    # fingers fanning a little, the thumb out to the side near the wrist
    hx, hy = 455 + ox, 720 + oy
    lw = 5
    fingers = [(-54, -0.2, 74, 15), (-18, -0.07, 94, 16), (18, 0.06, 90, 16), (52, 0.2, 70, 14)]
    for dx, tilt, L, r in fingers:
        base = (hx + dx, hy + 48)
        tip = (base[0] + L * math.sin(tilt), base[1] + L * math.cos(tilt))
        c.shape(limb_pts(base, tip, r, r * 0.86, 10), SKIN, line=lw, outline=P["skin_line"], highlight=False)
        mid = (base[0] + 0.55 * L * math.sin(tilt), base[1] + 0.55 * L * math.cos(tilt))
        c.line([(mid[0] - 0.6 * r, mid[1]), (mid[0] + 0.6 * r, mid[1])], P["skin_shadow"], 2.5, 0.6)
    thumb0, thumb1 = (hx - 62, hy - 18), (hx - 118, hy + 38)
    c.shape(limb_pts(thumb0, thumb1, 22, 16, 10), SKIN, line=lw, outline=P["skin_line"], highlight=False)
    palm = [(hx - 56, hy - 78), (hx - 74, hy - 20), (hx - 80, hy + 30), (hx - 70, hy + 62), (hx, hy + 72),
            (hx + 68, hy + 62), (hx + 76, hy + 24), (hx + 66, hy - 30), (hx + 52, hy - 78)]
    c.shape(palm, SKIN, line=lw, outline=P["skin_line"], highlight=False)
    # the palm's creases and its soft light
    c.line([(hx - 62, hy + 22), (hx - 10, hy + 34), (hx + 50, hy + 44)], P["skin_shadow"], 3, 0.6)
    c.line([(hx - 50, hy - 6), (hx - 20, hy + 8), (hx + 10, hy + 30)], P["skin_shadow"], 3, 0.5)
    c.flat(ellipse_pts(hx + 6, hy - 10, 40, 30), P["skin_light"], opacity=0.4)
    # the long light stripe is the arm's highlight; the shape's own round one
    # reads as a pale spot once the hair is off
    c.shape(skin, SKIN, line=6, outline=P["skin_line"], highlight=False)
    c.flat(shifted([(300, 40), (310, 300), (340, 460), (420, 560), (380, 420), (350, 250), (350, 40)], ox, oy),
           P["skin_light"], opacity=0.35)
    c.flat(shifted([(500, 40), (515, 300), (505, 500), (530, 420), (535, 200), (530, 40)], ox, oy),
           P["skin_shadow"], opacity=0.3)
    # a bracelet so the wrist reads as a wrist, and the sleeve of her top at the elbow
    c.line(shifted([(370, 640), (445, 632), (515, 640)], ox, oy), P["turquoise"], 14)
    c.shape([(170, -20), (172, 58), (260, 78), (380, 84), (500, 78), (584, 58), (586, -20)], client.TOP, line=6,
            outline=client.TOP_LINE)
    c.line([(178, 46), (300, 66), (460, 66), (578, 46)], "#ffffff", 5, 0.6)
    return c


def open_foot(c, cx, s):
    """A foot at the end of a leg stretched out towards us, seen from above:
    narrow at the heel, broad at the ball, five round toes at the bottom,
    the big toe on the inner side."""
    ln = P["skin_line"]
    for k in range(5):
        t = k / 4
        tx = cx - s * (27 - 60 * t)
        r = 15 - 6 * t
        c.shape(ellipse_pts(tx, 44 + 6 * t + 4 * math.sin(math.pi * t), r, r * 1.15, 16), SKIN, line=4,
                outline=ln, highlight=False, shade=False)
    foot = [(cx - 27, 160), (cx + 27, 160), (cx + 38, 120), (cx + s * 6 + 40, 78), (cx + 34, 58), (cx, 52),
            (cx - 34, 58), (cx - s * 6 - 40, 78), (cx - 38, 120)]
    c.shape(foot, SKIN, line=5, outline=ln, highlight=False)
    c.flat(ellipse_pts(cx - s * 4, 104, 16, 26, 16), P["skin_light"], opacity=0.4, extra='filter="%s"' % c.blur(6))


def legs_character():
    """The client sits on the salon bed against a pillow, her legs stretched
    out towards us, both feet in the frame; her face in the middle of the
    width, under the top edge."""
    c = Canvas(W, H)
    ln = P["skin_line"]
    # the bed: a striped mint mattress on a lilac base
    c.shape(rrect_pts(96, 40, 576, 860, 46), "#c9f0e4", smooth=False, line=6, outline="#5fb39b")
    for k in range(1, 9):
        y = 40 + 860 * k / 9
        c.add('<rect x="110" y="%.1f" width="548" height="14" fill="#ffffff" opacity="0.55"/>' % (H - y - 7))
    c.shape(rrect_pts(84, 8, 600, 56, 22), "#b39cf0", smooth=False, line=6)
    c.flat(rrect_pts(108, 40, 552, 10, 5), "#ffffff", smooth=False, opacity=0.35)
    # the pillow behind her back
    cushion(c, 212, 730, 344, 200, "#ffffff", "#bfe3f7")
    # arms at her sides, hands resting on the bed beside her hips
    for s in (-1, 1):
        x = lambda d: 384 + s * d  # noqa: E731
        arm = [(x(98), 846), (x(132), 830), (x(150), 784), (x(164), 726), (x(184), 690), (x(156), 676),
               (x(134), 716), (x(110), 772), (x(90), 808)]
        c.shape(arm, SKIN, line=6, outline=ln, highlight=False)
        client.open_hand(c, x(172), 690, 44, math.radians(-90 + s * 22), side=-s, spread=0.5)
    # the torso, upright: the mint top over the shoulders and waist
    c.shape([(384 - 108, 838), (384 - 40, 862), (384, 848), (384 + 40, 862), (384 + 108, 838), (384 + 118, 790),
             (384 + 104, 700), (384 + 112, 652), (384 - 112, 652), (384 - 104, 700), (384 - 118, 790)], client.TOP,
            line=6, outline=client.TOP_LINE)
    c.line([(384 - 34, 852), (384, 826), (384 + 34, 852)], client.TOP_LINE, 5)
    # the legs, their feet, then the shorts over the hips and the thighs' tops
    for leg in LEG_SKIN_BG:
        c.shape(leg, SKIN, line=6, outline=ln, highlight=False)
    for s in (-1, 1):
        x = lambda d: 384 + s * d  # noqa: E731
        open_foot(c, x(LEG_X + 2), s)
        c.line([(x(LEG_X - 20), LEG_KNEE_Y + 4), (x(LEG_X + 4), LEG_KNEE_Y - 10), (x(LEG_X + 28), LEG_KNEE_Y + 4)],
               P["skin_shadow"], 4, 0.5)  # the knee
        c.flat(ellipse_pts(x(LEG_X + 14), 300, 12, 60, 16), P["skin_light"], opacity=0.35,
               extra='filter="%s"' % c.blur(8))
        c.flat(ellipse_pts(x(LEG_X + 20), 520, 16, 70, 16), P["skin_light"], opacity=0.35,
               extra='filter="%s"' % c.blur(8))
    c.shape([(384 - 142, 700), (384 + 142, 700), (384 + 140, 630), (384 + 136, 604), (384 + 6, 612), (384, 640),
             (384 - 6, 612), (384 - 136, 604), (384 - 140, 630)], client.SHORTS, smooth=False, line=6)
    c.line([(384 - 126, 690), (384 + 126, 690)], "#ffffff", 4, 0.4)
    # the neck and the head, in the middle of the width
    c.shape(limb_pts((384, 880), (384, 846), 26, 28), SKIN, line=5, outline=ln, highlight=False)
    client.head(c, 384, 930, 62)
    return c


def back_character():
    c = Canvas(W, H)
    client.head_back(c, 384, 820, 108)
    c.shape(limb_pts((384, 740), (384, 690), 46, 50), SKIN, line=6, outline=P["skin_line"], highlight=False)
    # no round highlight: on a bare back it reads as a pale spot; a soft blurred
    # sheen on each shoulder instead
    c.shape(BACK_SKIN, SKIN, line=6, outline=P["skin_line"], highlight=False)
    # arms resting at her sides, behind the back: a round shoulder, an upper
    # arm that narrows to the elbow, a forearm that widens a little again
    for s in (-1, 1):
        x = lambda d: 384 + s * d  # noqa: E731
        arm = [(x(120), 646), (x(168), 640), (x(206), 618), (x(232), 578), (x(244), 520), (x(240), 450),
               (x(232), 396), (x(238), 330), (x(244), 260), (x(240), 200), (x(196), 200), (x(192), 270),
               (x(186), 340), (x(180), 420), (x(160), 560), (x(130), 610)]
        c.shape(arm, P["skin_shadow"], line=6, outline=P["skin_line"], highlight=False)
        c.line([(x(200), 404), (x(222), 396), (x(236), 404)], P["skin_line"], 3, 0.5)   # elbow crease
        c.flat(ellipse_pts(x(218), 560, 14, 44, 16, s * 0.1), P["skin_light"], opacity=0.35,
               extra='filter="%s"' % c.blur(6))
    c.line([(384, 640), (380, 450), (384, 200)], P["skin_shadow"], 5, 0.5)       # spine
    for s in (-1, 1):                                                           # shoulder blades
        c.line([(384 + s * 60, 600), (384 + s * 110, 540), (384 + s * 90, 470)], P["skin_shadow"], 4, 0.35)
    soft = 'filter="%s"' % c.blur(14)
    for s in (-1, 1):
        c.flat(ellipse_pts(384 + s * 92, 612, 62, 26, 20, s * -0.25), P["skin_light"], opacity=0.45, extra=soft)
        # soft shade down each flank, deepest at the waist, so the back is round, not flat
        c.flat([(384 + s * 184, 580), (384 + s * 150, 480), (384 + s * 140, 360), (384 + s * 156, 250),
                (384 + s * 184, 200), (384 + s * 184, 580)], P["skin_shadow"], opacity=0.55, extra=soft)
        c.flat(ellipse_pts(384 + s * 26, 262, 9, 7, 12), P["skin_shadow"], opacity=0.5,
               extra='filter="%s"' % c.blur(3))  # the two dimples of the lower back
    return c


def table():
    c = Canvas(W, 240)
    c.shape(rrect_pts(10, 150, 748, 80, 30), "#ffffff", smooth=False, line=6, outline="#c98a78")
    for k in range(8):
        c.add('<rect x="%d" y="10" width="40" height="70" fill="#bfe3f7" opacity="0.8"/>' % (40 + 92 * k))
    c.shape(rrect_pts(30, 0, 708, 160, 20), "#f3c9a0", smooth=False, line=6)
    c.flat(rrect_pts(60, 110, 648, 24, 12), "#ffffff", smooth=False, opacity=0.35)
    return c


FACE_C, FACE_R = (384, 540), 290


def face_character():
    c = Canvas(W, H)
    cx, cy = FACE_C
    R = FACE_R
    # shoulders and neck
    c.shape([(0, -20), (0, 120), (120, 190), (260, 215), (508, 215), (648, 190), (768, 120), (768, -20)],
            client.TOP, line=7, outline=client.TOP_LINE)
    c.shape(limb_pts((cx, 300), (cx, 190), 110, 120), SKIN, line=7, outline=P["skin_line"], highlight=False)
    c.line([(cx - 100, 205), (cx, 150), (cx + 100, 205)], client.TOP_LINE, 7)
    client.head(c, cx, cy, R, brows=True)
    return c


def bath_character():
    c = Canvas(*BATH_SIZE)
    client.full_body(c, BATH_SIZE[0] / 2, 8, BATH_R, clothes="swim")
    return c


def end_character():
    c = Canvas(520, 800)
    client.full_body(c, 260, 8, 112, clothes="top", arms="up")
    return c


# ================================================================ treatment pictures

def strands_through(c, pts, rng, flow, length=(24, 36)):
    """A few strands crossing each target point, so every point lies on hair, not in a gap."""
    out = []
    for px, py in pts:
        for _ in range(3):
            a = (flow(px, py) if callable(flow) else flow) + rng.gauss(0, 0.3)
            L = rng.uniform(*length)
            t = rng.uniform(0.3, 0.7)
            x0, y0 = px - math.cos(a) * L * t, py - math.sin(a) * L * t
            x1, y1 = px + math.cos(a) * L * (1 - t), py + math.sin(a) * L * (1 - t)
            (sx, sy), (ex, ey) = c.P((x0, y0)), c.P((x1, y1))
            out.append('<path d="M%.1f,%.1fL%.1f,%.1f" stroke="%s" stroke-width="%.2f"/>'
                       % (sx, sy, ex, ey, rng.choice([P["hair"], "#5a3826", P["hair_dark"]]), rng.uniform(1.5, 2.1)))
    c.add('<g fill="none" stroke-linecap="round">%s</g>' % "".join(out))


def long_hair(key, regions, seed, density=8.0, length=(24, 40), flow=math.radians(80), skins=None):
    """Long hair over the skin; strands may reach a little past the skin's outline, no further."""
    w, h = LAYERS[key]["size"]
    c = Canvas(w, h)
    rng = random.Random(seed)
    strands_through(c, points_in_picture(key), rng, flow)
    for k, r in enumerate(regions):
        hair_field(c, r, rng, density, length, flow, spread=0.3, curl=0.3, width=(1.3, 2.1),
                   colors=[P["hair"], P["hair_light"], "#5a3826", P["hair_dark"]],
                   clip=grow(skins[k], 5) if skins else None)
    return c


def small_hair(key, regions, seed, density=14.0):
    w, h = LAYERS[key]["size"]
    c = Canvas(w, h)
    rng = random.Random(seed)
    for r in regions:
        stubble_field(c, r, rng, density, margin=2)
    return c


def wax(key, regions, seed, size=None, origin=(0, 0)):
    """Honey wax, opaque over the skin it covers, transparent elsewhere."""
    w, h = size or LAYERS[key]["size"]
    c = Canvas(w, h)
    rng = random.Random(seed)
    for r in regions:
        r = shifted(r, -origin[0], -origin[1])
        d = c.path_d(r)
        x0, y0, x1, y1 = bbox(r)
        c.add('<path d="%s" fill="%s" fill-opacity="0.93" stroke="%s" stroke-width="4"/>'
              % (d, c.vgrad("#f7b955", "#e58a1f", "#f0a33a"), "#c96f12"))
        cp = c.clip(d)
        soft = c.blur(6)
        glow = []
        for _ in range(int((x1 - x0) * (y1 - y0) / 22000) + 2):
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            sx, sy = c.P((x, y))
            glow.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" transform="rotate(%.1f %.1f %.1f)"/>'
                        % (sx, sy, rng.uniform(30, 60), rng.uniform(8, 14), rng.uniform(-35, 35), sx, sy))
        c.add('<g clip-path="%s"><g fill="#fff1b8" opacity="0.55" filter="%s">%s</g></g>' % (cp, soft, "".join(glow)))
        glints = []
        for _ in range(int((x1 - x0) * (y1 - y0) / 6000) + 3):
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            if point_in_poly(x, y, r):
                sx, sy = c.P((x, y))
                glints.append('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (sx, sy, rng.uniform(2.5, 5)))
        c.add('<g fill="#fffbe8" opacity="0.8">%s</g>' % "".join(glints))
    return c


def arms_pictures():
    region_check("arms", [ARM_HAIR], points_in_picture("arms"), 18)
    return dict(long=long_hair("arms", [ARM_HAIR], 101, flow=math.radians(92), skins=[ARM_SKIN]),
                small=small_hair("arms", [ARM_HAIR], 102),
                wax=wax("arms", [shrink(ARM_SKIN, 4)], 103))


def legs_flow(x, y):
    """Leg hair lies down the leg, towards the feet, a little outwards."""
    side = 1 if x > 384 - LEGS_OX else -1
    return math.radians(270 + side * 8)


def legs_pictures():
    hair = leg_hair()
    region_check("legs", hair, points_in_picture("legs"), 16)
    return dict(long=long_hair("legs", hair, 201, density=7.5, skins=LEG_SKIN, flow=legs_flow),
                small=small_hair("legs", hair, 202),
                wax=wax("legs", [[(x, min(max(y, 178), 612)) for x, y in shrink(leg, 4)] for leg in LEG_SKIN], 203))


def back_pictures():
    region_check("back", [BACK_HAIR], points_in_picture("back"), 18)
    hair = long_hair("back", [BACK_HAIR], 301, density=7.5, length=(22, 38),
                     flow=lambda x, y: math.radians(90 + (x - 384) * 0.12), skins=[BACK_ABOVE_TABLE])
    rng = random.Random(304)
    stubble_field(hair, BACK_HAIR, rng, 5.0, margin=2)
    return dict(hair=hair, wax=wax("back", [shrink(BACK_ABOVE_TABLE, 4)], 303))


def face_pictures():
    pts_bg = [tuple(p) for p in POINTS["moustache"]]
    region_check("moustache", [MOUSTACHE_BG], pts_bg, 14)
    # moustache sprite
    mw, mh = MOUSTACHE_SIZE
    mo = (MOUSTACHE_CENTRE[0] - mw / 2, MOUSTACHE_CENTRE[1] - mh / 2)
    m = Canvas(mw, mh)
    reg = shifted(MOUSTACHE_BG, -mo[0], -mo[1])
    m.flat(shrink(reg, 8), P["hair"], opacity=0.7)
    rng = random.Random(401)
    # strands part in the middle and sweep down and outwards to both sides
    cxm = MOUSTACHE_CENTRE[0] - mo[0] + 10
    hair_field(m, reg, rng, 24, (16, 28), lambda x, y: math.radians(-90 + (x - cxm) * 0.45), spread=0.25,
               curl=0.3, width=(2.0, 3.0), clip=grow(reg, 4))
    m.line([(cxm, 170), (cxm - 2, 150)], P["hair_dark"], 3, 0.6)
    strands_through(m, [(x - mo[0], y - mo[1]) for x, y in pts_bg], rng,
                    lambda x, y: math.radians(-90 + (x - cxm) * 0.45), length=(14, 22))
    # wax picture in layer space (drawn at 0.45 of the layer's height)
    wx = wax("face", [grow(MOUSTACHE_BG, 10)], 402, size=FACE_LAYER, origin=FACE_WAX_ORIGIN)
    return dict(moustache=m, wax=wx)


def messy_hair():
    """Bed-head around the head, sized to sit centred at 0.6 of the client's height:
    soft wavy locks that grow out of the hair and all curl the same way on each
    side, each drawn with a few strands along it, in two layers (the back one
    darker), and a few long flyaway strands between them."""
    w, h = 768, 820
    c = Canvas(w, h)
    oy = 0.6 * H - h / 2
    cx, cy, R = FACE_C[0], FACE_C[1] - oy, FACE_R
    rng = random.Random(501)

    def allowed(x, y):
        """Within the face's width (so it shows wherever the face does), and
        clear of the shelf (top left) and the plant (bottom right)."""
        y += oy
        if not (MESSY_SPAN[0] <= x <= MESSY_SPAN[1]) or y > H - 12:
            return False
        return not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in FACE_PROPS)

    def lock(a, base_r, length, width, bend, fill):
        bx, by = cx + base_r * 1.08 * math.cos(a), cy + 0.22 * R + base_r * math.sin(a)
        out = a + rng.uniform(-0.12, 0.12)
        wave = rng.uniform(0.25, 0.45)
        n = 14

        def shape(length):
            pts, dirs = [], []
            x, y = bx, by
            for i in range(n + 1):
                t = i / n
                d = out + bend * t + wave * math.sin(TAU_ * t)
                pts.append((x, y))
                dirs.append(d)
                x += length / n * math.cos(d)
                y += length / n * math.sin(d)
            return pts, dirs

        # A lock that would run off the allowed part grows shorter; one that
        # cannot fit at all is left out.
        for _ in range(8):
            pts, dirs = shape(length)
            outline = side_of(pts, dirs, width, 1) + side_of(pts, dirs, width, -1)[::-1]
            if all(allowed(x, y) for x, y in outline):
                break
            length *= 0.82
        else:
            return

        def side(offset):
            return side_of(pts, dirs, width, offset)

        c.shape(outline, fill, line=3, outline=P["hair_dark"], shade=False, highlight=False)
        for f, col, op in ((-0.45, P["hair_dark"], 0.7), (0.0, P["hair_light"], 0.6), (0.4, P["hair_dark"], 0.5)):
            strand = side(f)[1:-3]
            c.line(strand, col, 2.2, op)

    def ring(count, base, lengths, widths, fill, start, stop):
        for k in range(count):
            a = math.radians(start + (stop - start) * (k + rng.uniform(-0.3, 0.3)) / (count - 1))
            sign = 1 if math.cos(a) >= 0 else -1
            lock(a, R * rng.uniform(*base), rng.uniform(*lengths), rng.uniform(*widths),
                 sign * rng.uniform(0.35, 0.7), fill)

    ring(18, (0.86, 0.94), (105, 150), (44, 58), P["hair_dark"], -34, 214)  # the back layer
    ring(22, (0.9, 0.98), (80, 125), (38, 50), P["hair"], -26, 206)         # the front layer
    # a few long flyaway strands, smooth curves in the locks' own direction
    for k in range(12):
        a = math.radians(rng.uniform(-20, 200))
        sign = 1 if math.cos(a) >= 0 else -1
        x0, y0 = cx + 1.04 * R * math.cos(a), cy + 0.22 * R + 1.02 * R * math.sin(a)
        L = rng.uniform(80, 130)
        strand = [(x0 + L * f * math.cos(a + sign * 0.8 * f * f), y0 + L * f * math.sin(a + sign * 0.8 * f * f))
                  for f in (0.0, 0.35, 0.7, 1.0)]
        w = rng.uniform(2.2, 3.0)
        if all(allowed(x, y) for x, y in strand):
            c.line(strand, P["hair_dark"], w, 0.8)
    return c


TAU_ = 2 * math.pi
# Where the messy hair may go, background pixels: the face's width, and not
# over the shelf of bottles or the plant of the face scene's background.
MESSY_SPAN = (FACE_C[0] - 1.04 * FACE_R, FACE_C[0] + 1.04 * FACE_R)
FACE_PROPS = [(24, 870, 306, 1024), (590, 0, 768, 350)]


def side_of(pts, dirs, width, offset):
    """One edge of a lock along its middle line, tapering to the tip."""
    n = len(pts) - 1
    out = []
    for (px, py), d, i in zip(pts, dirs, range(n + 1)):
        half = 0.5 * width * (1 - i / n) ** 0.7 + 3
        out.append((px - offset * half * math.sin(d), py + offset * half * math.cos(d)))
    return out


def one_hair():
    c = Canvas(20, 64)
    pts = [(18, 2), (10, 20), (14, 40), (4, 60)]
    c.line(pts, P["hair_dark"], 4.2)
    c.line(pts, P["hair_light"], 1.4, 0.7)
    return c


BATH_SIZE = (420, 740)
BATH_R = 103


def bath_silhouette(c, dx, color, opacity, seed, kind):
    """Water drops or soap over the client's body, shifted by dx (the overlay sits 0.1 of its width left)."""
    w, h = BATH_SIZE
    R = BATH_R
    cx = w / 2 + dx
    base = 8
    cy = base + R * 5.15
    neck = cy - 1.05 * R
    hip = base + 2.3 * R
    rng = random.Random(seed)
    body = [ellipse_pts(cx, cy, 1.0 * R, 1.05 * R, 24),
            [(cx - 0.95 * R, neck - 0.35 * R), (cx + 0.95 * R, neck - 0.35 * R), (cx + 0.9 * R, hip - 0.3 * R),
             (cx - 0.9 * R, hip - 0.3 * R)],
            limb_pts((cx - 0.38 * R, hip), (cx - 0.42 * R, base + 0.5 * R), 0.3 * R, 0.22 * R),
            limb_pts((cx + 0.38 * R, hip), (cx + 0.42 * R, base + 0.5 * R), 0.3 * R, 0.22 * R),
            limb_pts((cx - 0.95 * R, neck - 0.55 * R), (cx - 1.3 * R, hip + 0.15 * R), 0.22 * R, 0.18 * R),
            limb_pts((cx + 0.95 * R, neck - 0.55 * R), (cx + 1.3 * R, hip + 0.15 * R), 0.22 * R, 0.18 * R)]
    c2 = Canvas(w, h)
    if kind == "soap":
        body = body[1:]  # soap on the body only; the face stays clear
        for poly in body:
            c2.flat(poly, "#ffffff", opacity=0.55)
        for _ in range(220):
            poly = rng.choice(body)
            x0, y0, x1, y1 = bbox(poly)
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            if point_in_poly(x, y, poly):
                r = rng.uniform(6, 18)
                c2.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="0.8" stroke="#c9b6f5" '
                       'stroke-width="2"/>' % (x, h - y, r, rng.choice(["#ffffff", "#f4eeff", "#e9f7ff"])))
    else:
        for _ in range(170):
            poly = rng.choice(body)
            x0, y0, x1, y1 = bbox(poly)
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            if point_in_poly(x, y, poly):
                r = rng.uniform(5, 11)
                sx, sy = x, h - y
                c2.add('<path d="M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" '
                       'fill="#7fd0ff" fill-opacity="0.75" stroke="#3f9ed6" stroke-width="2"/>'
                       % (sx, sy - 2 * r, sx + r, sy - 0.6 * r, sx + r, sy + r, sx, sy + r, sx - r, sy + r,
                          sx - r, sy - 0.6 * r, sx, sy - 2 * r))
                c2.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.85"/>' % (sx - r * 0.35, sy, r * 0.25))
    c.add("".join(c2.body))


def water_full_body():
    c = Canvas(*BATH_SIZE)
    bath_silhouette(c, 0.1 * BATH_SIZE[0], "#7fd0ff", 0.8, 601, "water")
    return c


def soap_full_body():
    c = Canvas(*BATH_SIZE)
    bath_silhouette(c, 0.1 * BATH_SIZE[0], "#ffffff", 0.8, 602, "soap")
    return c


def shampoo_foam():
    w, h = 360, 240
    c = Canvas(w, h)
    rng = random.Random(603)
    cx = w / 2 + 0.07 * w * 1.0 / 0.7  # cancel the scene's shift of a tenth of the foam's width to the left
    for _ in range(40):
        a = rng.uniform(0, math.pi)
        x = cx + math.cos(a) * rng.uniform(0, 130)
        y = 70 + math.sin(a) * rng.uniform(0, 100)
        r = rng.uniform(22, 44)
        c.shape(ellipse_pts(x, y, r, r * 0.9, 20), "#ffffff", line=3, outline="#b9c6e6", highlight=True)
    for _ in range(12):
        x, y = cx + rng.uniform(-120, 120), rng.uniform(40, 200)
        c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#ff9fc0" stroke-width="3" opacity="0.7"/>'
              % (x, h - y, rng.uniform(6, 12)))
    return c


# ================================================================ polygon helpers

def _offset(poly, d):
    n = len(poly)
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    sgn = 1 if area > 0 else -1
    out = []
    for i in range(n):
        p0, p1, p2 = poly[i - 1], poly[i], poly[(i + 1) % n]
        nx = (p2[1] - p0[1])
        ny = -(p2[0] - p0[0])
        L = math.hypot(nx, ny) or 1
        out.append((p1[0] + sgn * d * nx / L, p1[1] + sgn * d * ny / L))
    return out


def shrink(poly, d):
    return _offset(poly, -d)


def grow(poly, d):
    return _offset(poly, d)

"""The client: one friendly character, the same face, hair and clothes in
every scene. Head proportions are fixed (eyes high, a long upper lip that
leaves room for the moustache) so the face scene's close-up and the small
heads elsewhere are the same person.
"""
import math

from svgkit import P, ellipse_pts, limb_pts, lighter, darker, mix

SKIN = P["skin"]
TOP = "#7fd6c0"      # mint top / swimsuit
TOP_LINE = "#2f8a73"
SHORTS = "#b9a6ee"   # lilac shorts


def face_outline(cx, cy, R, n=40):
    """Face silhouette: round forehead, full cheeks, soft rounded chin."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x = math.cos(a)
        y = math.sin(a)
        ry = 1.0 if y > 0 else 1.08
        rx = 0.97 * (1.0 - 0.10 * max(0.0, -y) ** 2)
        pts.append((cx + R * rx * x, cy + R * ry * y))
    return pts


def hair_back(c, cx, cy, R):
    """Bob behind the face, and the bun on top."""
    c.shape(ellipse_pts(cx, cy + 1.22 * R, 0.42 * R, 0.36 * R, 24), P["hair"], line=max(3, R * 0.035),
            highlight=False)
    c.line([(cx - 0.22 * R, cy + 1.36 * R), (cx, cy + 1.45 * R), (cx + 0.16 * R, cy + 1.4 * R)], P["hair_light"],
           max(2, R * 0.04), 0.8)
    pts = [(cx - 1.16 * R, cy - 0.55 * R), (cx - 1.22 * R, cy + 0.25 * R), (cx - 0.95 * R, cy + 0.95 * R),
           (cx, cy + 1.22 * R), (cx + 0.95 * R, cy + 0.95 * R), (cx + 1.22 * R, cy + 0.25 * R),
           (cx + 1.16 * R, cy - 0.55 * R), (cx + 0.8 * R, cy - 0.72 * R), (cx, cy - 0.2 * R),
           (cx - 0.8 * R, cy - 0.72 * R)]
    c.shape(pts, P["hair"], line=max(3, R * 0.035), highlight=False)


def bangs(c, cx, cy, R):
    top = [(cx - 1.02 * R, cy + 0.15 * R), (cx - 0.98 * R, cy + 0.62 * R), (cx - 0.62 * R, cy + 1.02 * R),
           (cx, cy + 1.13 * R), (cx + 0.62 * R, cy + 1.02 * R), (cx + 0.98 * R, cy + 0.62 * R),
           (cx + 1.02 * R, cy + 0.15 * R), (cx + 0.9 * R, cy + 0.55 * R), (cx + 0.58 * R, cy + 0.86 * R),
           (cx + 0.28 * R, cy + 0.82 * R), (cx + 0.02 * R, cy + 0.9 * R), (cx - 0.3 * R, cy + 0.83 * R),
           (cx - 0.62 * R, cy + 0.87 * R), (cx - 0.92 * R, cy + 0.52 * R)]
    c.shape(top, P["hair"], line=max(3, R * 0.035), highlight=False)
    c.line([(cx - 0.55 * R, cy + 0.98 * R), (cx - 0.2 * R, cy + 1.07 * R), (cx + 0.15 * R, cy + 1.06 * R)],
           P["hair_light"], max(2.5, R * 0.05), 0.7)
    # a few strand lines to read as hair
    w = max(1.5, R * 0.015)
    for k in (-0.6, -0.3, 0.05, 0.35, 0.65):
        c.line([(cx + k * R, cy + 1.05 * R), (cx + (k * 1.08 + 0.03) * R, cy + 0.92 * R),
                (cx + (k * 1.15 + 0.02) * R, cy + 0.8 * R)], P["hair_light"], w, 0.8)


def eye(c, x, y, R, lashes=1):
    rx, ry = 0.19 * R, 0.23 * R
    c.shape(ellipse_pts(x, y, rx, ry, 28), "#ffffff", line=max(2.5, R * 0.03), outline=P["skin_line"],
            highlight=False)
    c.shape(ellipse_pts(x + 0.02 * R * lashes, y - 0.03 * R, 0.13 * R, 0.155 * R, 24), "#5a321c",
            line=0, highlight=False)
    c.shape(ellipse_pts(x + 0.02 * R * lashes, y - 0.03 * R, 0.075 * R, 0.09 * R, 20), "#1f120b",
            line=0, shade=False, highlight=False)
    c.shape(ellipse_pts(x + 0.07 * R * lashes, y + 0.04 * R, 0.045 * R, 0.05 * R, 16), "#ffffff",
            line=0, shade=False, highlight=False)
    c.shape(ellipse_pts(x - 0.02 * R * lashes, y - 0.09 * R, 0.022 * R, 0.022 * R, 12), "#ffffff",
            line=0, shade=False, highlight=False)
    # upper lid line and two lashes on the outer side
    c.line([(x - rx * 1.05, y + ry * 0.35), (x, y + ry * 1.08), (x + rx * 1.05, y + ry * 0.35)],
           P["skin_line"], max(3, R * 0.04))
    for k in (0.55, 0.85):
        bx = x + lashes * rx * k
        by = y + ry * (0.95 - 0.35 * k)
        c.line([(bx, by), (bx + lashes * 0.07 * R, by + 0.06 * R)], P["skin_line"], max(2.5, R * 0.03))


def head(c, cx, cy, R, brows=True, mouth="smile"):
    """The client's head from the front. (cx, cy) is the face centre, R its radius."""
    lw = max(3, R * 0.035)
    hair_back(c, cx, cy, R)
    for s in (-1, 1):
        c.shape(ellipse_pts(cx + s * 0.97 * R, cy + 0.12 * R, 0.17 * R, 0.21 * R, 20), SKIN, line=lw,
                outline=P["skin_line"], highlight=False)
    c.shape(face_outline(cx, cy, R), SKIN, line=lw, outline=P["skin_line"], highlight=False)
    # soft cheek light and blush
    c.flat(ellipse_pts(cx - 0.35 * R, cy + 0.05 * R, 0.3 * R, 0.22 * R), P["skin_light"], opacity=0.35)
    for s in (-1, 1):
        c.flat(ellipse_pts(cx + s * 0.6 * R, cy + 0.02 * R, 0.17 * R, 0.1 * R), P["blush"], opacity=0.55)
    bangs(c, cx, cy, R)
    for s in (-1, 1):
        eye(c, cx + s * 0.37 * R, cy + 0.33 * R, R, lashes=s)
        if brows:
            c.line([(cx + s * 0.21 * R, cy + 0.65 * R), (cx + s * 0.36 * R, cy + 0.73 * R),
                    (cx + s * 0.52 * R, cy + 0.69 * R)], P["hair_dark"], max(3.5, R * 0.042))
    # nose: a small soft bump
    c.line([(cx - 0.08 * R, cy + 0.1 * R), (cx, cy + 0.05 * R), (cx + 0.08 * R, cy + 0.1 * R)],
           P["skin_shadow"], max(3, R * 0.035))
    c.flat(ellipse_pts(cx + 0.02 * R, cy + 0.15 * R, 0.05 * R, 0.04 * R), P["skin_light"], opacity=0.6)
    if mouth == "smile":
        m = [(cx - 0.28 * R, cy - 0.58 * R), (cx - 0.14 * R, cy - 0.63 * R), (cx, cy - 0.64 * R),
             (cx + 0.14 * R, cy - 0.63 * R), (cx + 0.28 * R, cy - 0.58 * R), (cx + 0.15 * R, cy - 0.76 * R),
             (cx, cy - 0.8 * R), (cx - 0.15 * R, cy - 0.76 * R)]
        c.shape(m, "#a8323a", line=max(2.5, R * 0.03), outline=P["skin_line"], highlight=False)
        c.flat([(cx - 0.12 * R, cy - 0.76 * R), (cx, cy - 0.68 * R), (cx + 0.12 * R, cy - 0.76 * R),
                (cx, cy - 0.79 * R)], "#f07f8a")
        c.flat([(cx - 0.2 * R, cy - 0.61 * R), (cx, cy - 0.645 * R), (cx + 0.2 * R, cy - 0.61 * R),
                (cx, cy - 0.67 * R)], "#ffffff", opacity=0.9)
    else:
        c.line([(cx - 0.25 * R, cy - 0.6 * R), (cx, cy - 0.72 * R), (cx + 0.25 * R, cy - 0.6 * R)],
               P["skin_line"], max(3, R * 0.04))


def head_back(c, cx, cy, R):
    """The same head seen from behind: bob, bun and ears."""
    lw = max(3, R * 0.035)
    for s in (-1, 1):
        c.shape(ellipse_pts(cx + s * 0.97 * R, cy + 0.12 * R, 0.17 * R, 0.21 * R, 20), SKIN, line=lw,
                outline=P["skin_line"], highlight=False)
    c.shape(ellipse_pts(cx, cy + 1.22 * R, 0.42 * R, 0.36 * R, 24), P["hair"], line=lw, highlight=False)
    pts = [(cx - 1.1 * R, cy - 0.45 * R), (cx - 1.12 * R, cy + 0.3 * R), (cx - 0.85 * R, cy + 0.95 * R),
           (cx, cy + 1.15 * R), (cx + 0.85 * R, cy + 0.95 * R), (cx + 1.12 * R, cy + 0.3 * R),
           (cx + 1.1 * R, cy - 0.45 * R), (cx + 0.6 * R, cy - 0.68 * R), (cx, cy - 0.72 * R),
           (cx - 0.6 * R, cy - 0.68 * R)]
    c.shape(pts, P["hair"], line=lw, highlight=False)
    for k in (-0.7, -0.4, -0.1, 0.2, 0.5, 0.8):
        c.line([(cx + k * 0.4 * R, cy + 1.05 * R), (cx + k * 0.9 * R, cy + 0.3 * R),
                (cx + k * 1.0 * R, cy - 0.5 * R)], P["hair_light"], max(1.5, R * 0.015), 0.7)


def hand(c, cx, cy, r, ang, color=SKIN, side=1):
    """A round cartoon hand at the end of an arm pointing along ang; side picks the thumb's side."""
    lw = max(3, r * 0.12)
    ca, sa = math.cos(ang), math.sin(ang)

    def T(u, v):
        return (cx + u * ca - v * sa, cy + u * sa + v * ca)

    tx, ty = T(0.1 * r, side * 0.75 * r)
    c.shape(ellipse_pts(tx, ty, 0.42 * r, 0.26 * r, 16, ang + side * 0.9), color, line=lw, outline=P["skin_line"],
            highlight=False)
    c.shape(ellipse_pts(cx, cy, 0.95 * r, 0.82 * r, 24, ang), color, line=lw, outline=P["skin_line"],
            highlight=False)
    for v in (-0.3, 0.05):
        c.line([T(0.45 * r, v * r), T(0.85 * r, v * r)], P["skin_shadow"], lw * 0.6, 0.7)


def open_hand(c, wx, wy, r, ang, side=1, spread=1.0, color=SKIN):
    """A hand with four fingers and a thumb, from the wrist (wx, wy) along
    ang; side puts the thumb on the left (1) or right (-1) of the fingers'
    direction; spread fans the fingers."""
    lw = max(3, r * 0.11)
    ca, sa = math.cos(ang), math.sin(ang)

    def T(u, v):
        return (wx + u * ca - v * sa, wy + u * sa + v * ca)

    fingers = [(-0.33, 0.62), (-0.11, 0.74), (0.11, 0.7), (0.31, 0.56)]
    for k, (v, length) in enumerate(fingers):
        tilt = spread * v * 0.55
        base = T(0.85 * r, v * r)
        tip = (base[0] + length * r * math.cos(ang + tilt), base[1] + length * r * math.sin(ang + tilt))
        c.shape(limb_pts(base, tip, 0.14 * r, 0.12 * r, 8), color, line=lw, outline=P["skin_line"],
                highlight=False, shade=False)
    thumb0 = T(0.35 * r, -side * 0.4 * r)
    t_ang = ang - side * 0.95 * spread
    thumb1 = (thumb0[0] + 0.55 * r * math.cos(t_ang), thumb0[1] + 0.55 * r * math.sin(t_ang))
    c.shape(limb_pts(thumb0, thumb1, 0.17 * r, 0.13 * r, 8), color, line=lw, outline=P["skin_line"],
            highlight=False, shade=False)
    cx, cy = T(0.55 * r, 0)
    c.shape(ellipse_pts(cx, cy, 0.55 * r, 0.5 * r, 24, ang), color, line=lw, outline=P["skin_line"],
            highlight=False, shade=False)
    c.line([T(0.4 * r, -0.25 * r), T(0.62 * r, 0), T(0.55 * r, 0.3 * r)], P["skin_shadow"], lw * 0.55, 0.6)


def full_body(c, cx, base, R, clothes="swim", arms="down"):
    """Whole client standing: feet at y=base, face centre above. Chibi proportions."""
    lw = max(3.5, R * 0.045)
    cy = base + R * 5.15
    neck_y = cy - 1.05 * R
    hip_y = base + 2.3 * R
    # legs
    for s in (-1, 1):
        c.shape(limb_pts((cx + s * 0.38 * R, hip_y + 0.2 * R), (cx + s * 0.42 * R, base + 0.45 * R),
                         0.36 * R, 0.27 * R), SKIN, line=lw, outline=P["skin_line"], highlight=False)
        c.shape(ellipse_pts(cx + s * 0.55 * R, base + 0.22 * R, 0.42 * R, 0.22 * R, 24), SKIN, line=lw,
                outline=P["skin_line"], highlight=False)
    # arms from the shoulders, behind the torso outline; hands with fingers
    shoulders = []
    for s in (-1, 1):
        a = (cx + s * 0.82 * R, neck_y - 0.42 * R)
        if arms == "up":
            b = (cx + s * 1.5 * R, neck_y + 0.78 * R)
        else:
            b = (cx + s * 1.28 * R, hip_y + 0.2 * R)
        c.shape(limb_pts(a, b, 0.27 * R, 0.21 * R), SKIN, line=lw, outline=P["skin_line"], highlight=False)
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        open_hand(c, b[0], b[1], 0.36 * R, ang, side=s if arms == "up" else -s, spread=1.0 if arms == "up" else 0.4)
        shoulders.append(a)
    # neck and torso
    c.shape(limb_pts((cx, neck_y + 0.2 * R), (cx, neck_y - 0.35 * R), 0.25 * R, 0.27 * R), SKIN, line=lw,
            outline=P["skin_line"], highlight=False)
    torso = [(cx - 0.95 * R, neck_y - 0.35 * R), (cx - 0.35 * R, neck_y - 0.1 * R), (cx, neck_y - 0.35 * R),
             (cx + 0.35 * R, neck_y - 0.1 * R), (cx + 0.95 * R, neck_y - 0.35 * R),
             (cx + 0.98 * R, neck_y - 1.1 * R), (cx + 0.9 * R, hip_y + 0.05 * R), (cx + 0.8 * R, hip_y - 0.25 * R),
             (cx, hip_y - 0.35 * R), (cx - 0.8 * R, hip_y - 0.25 * R), (cx - 0.9 * R, hip_y + 0.05 * R),
             (cx - 0.98 * R, neck_y - 1.1 * R)]
    if clothes == "swim":
        c.shape(torso, SKIN, line=lw, outline=P["skin_line"], highlight=False)
        suit = [(cx - 0.8 * R, neck_y - 0.75 * R), (cx - 0.45 * R, neck_y - 0.45 * R), (cx, neck_y - 0.7 * R),
                (cx + 0.45 * R, neck_y - 0.45 * R), (cx + 0.8 * R, neck_y - 0.75 * R),
                (cx + 0.92 * R, hip_y + 0.05 * R), (cx + 0.8 * R, hip_y - 0.25 * R), (cx, hip_y - 0.38 * R),
                (cx - 0.8 * R, hip_y - 0.25 * R), (cx - 0.92 * R, hip_y + 0.05 * R)]
        c.shape(suit, TOP, line=lw, outline=TOP_LINE)
        for k in range(5):  # polka dots
            c.flat(ellipse_pts(cx + (-0.5 + 0.25 * k) * R, neck_y - (1.2 + 0.35 * (k % 2)) * R, 0.08 * R,
                               0.08 * R, 12), "#ffffff", opacity=0.8)
    else:
        c.shape(torso, TOP, line=lw, outline=TOP_LINE)
        c.shape([(cx - 0.92 * R, hip_y + 0.25 * R), (cx + 0.92 * R, hip_y + 0.25 * R),
                 (cx + 0.95 * R, hip_y - 0.6 * R), (cx + 0.08 * R, hip_y - 0.6 * R), (cx, hip_y - 0.2 * R),
                 (cx - 0.08 * R, hip_y - 0.6 * R), (cx - 0.95 * R, hip_y - 0.6 * R)], SHORTS, smooth=False,
                line=lw)
        c.line([(cx - 0.3 * R, neck_y - 0.2 * R), (cx, neck_y - 0.42 * R), (cx + 0.3 * R, neck_y - 0.2 * R)],
               TOP_LINE, lw * 0.8)
    if clothes != "swim":
        # short puffed sleeves over the arms' tops: the arm grows from the shoulder
        for (x, y), s in zip(shoulders, (-1, 1)):
            c.shape(ellipse_pts(x + s * 0.04 * R, y - 0.04 * R, 0.3 * R, 0.27 * R, 20, s * 0.5), TOP, line=lw,
                    outline=TOP_LINE, highlight=False, shade=False)
    head(c, cx, cy, R)
    return dict(face=(cx, cy), top=cy + 1.58 * R, neck=neck_y, hip=hip_y)

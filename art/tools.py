"""Salon tools. A dragged tool is placed at the finger and its tip draws at
the finger, so each tool picture has its working end at its centre; the
tips are opaque shapes as large as that working end (their size is the hit
tolerance). The tweezers are the exception: their tip sits at 0.1 of the
picture's width and height, so they are drawn pointing to the bottom left.
"""
import math

from svgkit import P, Canvas, ellipse_pts, rrect_pts, limb_pts, lighter, darker

SHAVER_TIP = (84, 44)
WAX_TIP = (58, 58)
SPATULA_TIP = (92, 36)


def shaver():
    w, h = 170, 320
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    # handle below the head
    c.shape(rrect_pts(cx - 32, 12, 64, cy - 20, 30), P["turquoise"], smooth=False, line=5)
    c.flat(rrect_pts(cx - 8, 40, 16, cy - 90, 8), "#ffffff", smooth=False, opacity=0.35)
    c.shape(ellipse_pts(cx, 95, 14, 14, 16), P["sunflower"], line=4)
    # head with the blade along its top edge, centred on the picture's centre
    c.shape(rrect_pts(cx - 62, cy - 34, 124, 62, 20), "#e9eef5", smooth=False, line=5, outline="#56657a")
    c.shape(rrect_pts(cx - 52, cy + 10, 104, 22, 8), "#b8c4d4", smooth=False, line=4, outline="#56657a")
    for k in range(9):
        x = cx - 46 + k * 11.5
        c.line([(x, cy + 13), (x, cy + 29)], "#56657a", 2.5, smooth=False)
    return c


def shaver_tip():
    c = Canvas(*SHAVER_TIP)
    c.add('<rect x="0" y="0" width="%d" height="%d" rx="12" fill="#000000"/>' % SHAVER_TIP)
    return c


def wax_stick():
    w, h = 150, 330
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    c.shape(rrect_pts(cx - 22, 10, 44, cy, 20), "#e8b987", smooth=False, line=5, outline="#8a5a32")
    for k in range(3):
        c.line([(cx - 10 + 10 * k, 30), (cx - 12 + 10 * k, cy - 20)], "#c8955f", 2, 0.8)
    # wax blob at the working end (the centre)
    blob = [(cx - 40, cy - 18), (cx - 46, cy + 14), (cx - 20, cy + 42), (cx + 18, cy + 46), (cx + 44, cy + 18),
            (cx + 40, cy - 20), (cx + 10, cy - 34), (cx - 18, cy - 32)]
    c.shape(blob, P["wax"], line=5, outline="#b8650d")
    c.flat([(cx - 18, cy + 22), (cx - 4, cy + 32), (cx + 14, cy + 28), (cx - 6, cy + 18)], "#fff3c4", opacity=0.8)
    # a drip
    c.shape([(cx + 20, cy - 26), (cx + 28, cy - 26), (cx + 26, cy - 52), (cx + 22, cy - 52)], P["wax"], line=3,
            outline="#b8650d", highlight=False)
    return c


def wax_stick_tip():
    c = Canvas(*WAX_TIP)
    c.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#f2a332"/>' % (WAX_TIP[0] / 2, WAX_TIP[1] / 2, WAX_TIP[0] / 2 - 1))
    return c


def spatula():
    w, h = 180, 330
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    c.shape(rrect_pts(cx - 20, 10, 40, cy - 30, 18), P["coral"], smooth=False, line=5)
    c.flat(rrect_pts(cx - 6, 26, 12, cy - 70, 6), "#ffffff", smooth=False, opacity=0.35)
    blade = [(cx - 24, cy - 40), (cx - 50, cy - 10), (cx - 52, cy + 18), (cx + 52, cy + 18), (cx + 50, cy - 10),
             (cx + 24, cy - 40)]
    c.shape(blade, "#f2f5f9", smooth=False, line=5, outline="#56657a")
    c.line([(cx - 46, cy + 12), (cx + 46, cy + 12)], "#b8c4d4", 4, smooth=False)
    return c


def spatula_tip():
    c = Canvas(*SPATULA_TIP)
    c.add('<rect x="0" y="0" width="%d" height="%d" rx="10" fill="#000000"/>' % SPATULA_TIP)
    return c


def comb():
    w, h = 260, 120
    c = Canvas(w, h)
    c.shape(rrect_pts(8, 60, 244, 50, 22), P["pink"], smooth=False, line=5)
    for k in range(17):
        x = 22 + k * 13.5
        c.shape(rrect_pts(x - 4, 10, 8, 60, 4), P["pink"], smooth=False, line=3, highlight=False)
    c.flat(rrect_pts(30, 88, 200, 10, 5), "#ffffff", smooth=False, opacity=0.45)
    return c


def tweezer():
    w, h = 200, 200
    c = Canvas(w, h)
    tip = (0.1 * w + 0.025 * w, 0.1 * h + 0.025 * h)
    ang = math.atan2(h - 20 - tip[1], w - 20 - tip[0])
    L = math.hypot(w - 20 - tip[0], h - 20 - tip[1])
    nx, ny = -math.sin(ang), math.cos(ang)
    for s in (-1, 1):
        pts = []
        for t, spread in ((0.0, 2), (0.25, 10), (0.75, 16), (1.0, 12)):
            x = tip[0] + math.cos(ang) * L * t + nx * s * spread
            y = tip[1] + math.sin(ang) * L * t + ny * s * spread
            pts.append((x, y))
        outer = [(x + nx * s * 7, y + ny * s * 7) for x, y in pts]
        inner = [(x - nx * s * 3, y - ny * s * 3) for x, y in pts]
        c.shape(outer + inner[::-1], "#c9d3e0", smooth=False, line=4, outline="#56657a")
    c.shape(ellipse_pts(w - 30, h - 30, 16, 16, 16), P["coral"], line=4)
    return c


def bandages_icon():
    """The strip button: a round button with a wax strip on it."""
    s = 150
    c = Canvas(s, s)
    c.shape(ellipse_pts(s / 2, s / 2 - 3, s / 2 - 5, s / 2 - 6, 40), darker(P["turquoise"], 0.25), line=4,
            shade=False, highlight=False)
    c.shape(ellipse_pts(s / 2, s / 2 + 2, s / 2 - 10, s / 2 - 12, 40), P["turquoise"], line=0)
    g = Canvas(s, s)
    g.shape(rrect_pts(22, 54, 106, 44, 18), "#ffe6c2", smooth=False, line=4, outline="#8a5a32")
    g.shape(rrect_pts(52, 60, 46, 32, 8), P["wax"], smooth=False, line=3, outline="#b8650d")
    for x in (34, 112):
        for y in (66, 84):
            g.add('<circle cx="%d" cy="%d" r="3" fill="#d8a87a"/>' % (x, s - y))
    c.add('<g transform="rotate(-25 %d %d)">%s</g>' % (s / 2, s / 2, "".join(g.body)))
    c.defs += g.defs
    return c


def pointer():
    """A pointing hand, finger to the right."""
    w, h = 120, 96
    c = Canvas(w, h)
    sk = "#ffd9b8"
    line = "#7a4a2a"
    c.shape(rrect_pts(52, 44, 62, 24, 12), sk, smooth=False, line=5, outline=line)         # index finger
    c.shape(ellipse_pts(44, 42, 36, 30, 28), sk, line=5, outline=line)                        # palm
    for k in range(3):
        c.shape(rrect_pts(40, 12 + k * 12, 40, 16, 8), sk, smooth=False, line=4, outline=line, highlight=False)
    c.shape(rrect_pts(4, 22, 22, 44, 10), "#ffffff", smooth=False, line=5, outline="#8a8a9a")  # cuff
    return c

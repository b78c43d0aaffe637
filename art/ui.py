"""Buttons, icons and panels: chunky, rounded, with icons a child who cannot
read understands. Every function draws on a Canvas in game coordinates."""
import math

from svgkit import P, Canvas, ellipse_pts, rrect_pts, lighter, darker, outline_of, mix

ICON_LINE = "#3a2418"


def _w(c, pts, smooth=False, color="#ffffff", line=4.5):
    c.shape(pts, color, smooth=smooth, line=line, outline=ICON_LINE, shade=False, highlight=False)


# ---------------------------------------------------------------- icons (centre, size)

def icon_play(c, x, y, s):
    _w(c, [(x - 0.32 * s, y - 0.4 * s), (x + 0.42 * s, y), (x - 0.32 * s, y + 0.4 * s)], line=s * 0.06)


def icon_house(c, x, y, s):
    _w(c, [(x - 0.3 * s, y - 0.38 * s), (x - 0.3 * s, y + 0.02 * s), (x - 0.42 * s, y + 0.02 * s),
           (x, y + 0.4 * s), (x + 0.42 * s, y + 0.02 * s), (x + 0.3 * s, y + 0.02 * s), (x + 0.3 * s, y - 0.38 * s),
           (x + 0.09 * s, y - 0.38 * s), (x + 0.09 * s, y - 0.1 * s), (x - 0.09 * s, y - 0.1 * s),
           (x - 0.09 * s, y - 0.38 * s)], line=s * 0.055)


def icon_camera(c, x, y, s):
    _w(c, rrect_pts(x - 0.42 * s, y - 0.28 * s, 0.84 * s, 0.56 * s, 0.1 * s) , line=s * 0.055)
    _w(c, [(x - 0.16 * s, y + 0.26 * s), (x - 0.1 * s, y + 0.38 * s), (x + 0.1 * s, y + 0.38 * s),
           (x + 0.16 * s, y + 0.26 * s)], line=s * 0.05)
    c.shape(ellipse_pts(x, y - 0.02 * s, 0.19 * s, 0.19 * s, 24), "#7fc8f8", line=s * 0.05, outline=ICON_LINE)
    c.flat(ellipse_pts(x - 0.06 * s, y + 0.04 * s, 0.06 * s, 0.05 * s), "#ffffff", opacity=0.9)
    c.flat(ellipse_pts(x + 0.3 * s, y + 0.16 * s, 0.04 * s, 0.04 * s), P["coral"])


def icon_replay(c, x, y, s):
    r = 0.3 * s
    pts = []
    for i in range(0, 29):
        a = math.radians(110 + i * 10)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    c.line(pts, ICON_LINE, s * 0.2, smooth=True)
    c.line(pts, "#ffffff", s * 0.11, smooth=True)
    a = math.radians(110)
    hx, hy = x + r * math.cos(a), y + r * math.sin(a)
    _w(c, [(hx - 0.02 * s, hy + 0.2 * s), (hx + 0.24 * s, hy + 0.02 * s), (hx - 0.04 * s, hy - 0.17 * s)],
       line=s * 0.05)


def icon_speaker(c, x, y, s, on=True):
    _w(c, [(x - 0.4 * s, y - 0.13 * s), (x - 0.4 * s, y + 0.13 * s), (x - 0.2 * s, y + 0.13 * s),
           (x + 0.05 * s, y + 0.35 * s), (x + 0.05 * s, y - 0.35 * s), (x - 0.2 * s, y - 0.13 * s)],
       line=s * 0.05)
    if on:
        for k, r in enumerate((0.2, 0.34)):
            pts = [(x + 0.08 * s + r * s * math.cos(math.radians(a)), y + r * s * math.sin(math.radians(a)))
                   for a in range(-45, 50, 15)]
            c.line(pts, ICON_LINE, s * 0.12)
            c.line(pts, "#ffffff", s * 0.06)
    else:
        for a, b in (((0.16, 0.16), (0.42, -0.16)), ((0.16, -0.16), (0.42, 0.16))):
            p = [(x + a[0] * s, y + a[1] * s), (x + b[0] * s, y + b[1] * s)]
            c.line(p, ICON_LINE, s * 0.14, smooth=False)
            c.line(p, "#ff5a5a", s * 0.07, smooth=False)


def icon_arrow(c, x, y, s, direction=1):
    d = direction
    _w(c, [(x - d * 0.36 * s, y - 0.12 * s), (x - d * 0.36 * s, y + 0.12 * s), (x + d * 0.02 * s, y + 0.12 * s),
           (x + d * 0.02 * s, y + 0.34 * s), (x + d * 0.4 * s, y), (x + d * 0.02 * s, y - 0.34 * s),
           (x + d * 0.02 * s, y - 0.12 * s)], line=s * 0.055)


def icon_cross(c, x, y, s, color="#ffffff"):
    for a in (45, 135):
        r = math.radians(a)
        p = [(x - 0.3 * s * math.cos(r), y - 0.3 * s * math.sin(r)), (x + 0.3 * s * math.cos(r), y + 0.3 * s * math.sin(r))]
        c.line(p, ICON_LINE, s * 0.24, smooth=False)
    for a in (45, 135):
        r = math.radians(a)
        p = [(x - 0.3 * s * math.cos(r), y - 0.3 * s * math.sin(r)), (x + 0.3 * s * math.cos(r), y + 0.3 * s * math.sin(r))]
        c.line(p, color, s * 0.13, smooth=False)


def icon_menu(c, x, y, s):
    for k in (-1, 0, 1):
        _w(c, rrect_pts(x - 0.3 * s, y + k * 0.2 * s - 0.06 * s, 0.6 * s, 0.12 * s, 0.06 * s), line=s * 0.04)


def icon_tick(c, x, y, s, color="#6ee06e"):
    p = [(x - 0.3 * s, y + 0.02 * s), (x - 0.08 * s, y - 0.22 * s), (x + 0.34 * s, y + 0.28 * s)]
    c.line(p, ICON_LINE, s * 0.24, smooth=False)
    c.line(p, color, s * 0.13, smooth=False)


def icon_star(c, x, y, s, color=None):
    pts = []
    for i in range(10):
        r = (0.42 if i % 2 == 0 else 0.19) * s
        a = math.radians(90 + 36 * i)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    c.shape(pts, color or P["sunflower"], smooth=False, line=s * 0.05, outline=ICON_LINE)


def icon_heart(c, x, y, s, color=None):
    pts = [(x, y - 0.36 * s), (x - 0.38 * s, y + 0.02 * s), (x - 0.36 * s, y + 0.26 * s), (x - 0.18 * s, y + 0.36 * s),
           (x, y + 0.22 * s), (x + 0.18 * s, y + 0.36 * s), (x + 0.36 * s, y + 0.26 * s), (x + 0.38 * s, y + 0.02 * s)]
    c.shape(pts, color or "#ff6b8a", line=s * 0.05, outline=ICON_LINE)


def icon_gift(c, x, y, s):
    c.shape(rrect_pts(x - 0.34 * s, y - 0.38 * s, 0.68 * s, 0.5 * s, 0.05 * s), "#ff6b8a", smooth=False,
            line=s * 0.05, outline=ICON_LINE)
    c.shape(rrect_pts(x - 0.4 * s, y + 0.08 * s, 0.8 * s, 0.16 * s, 0.04 * s), "#ff8fa6", smooth=False,
            line=s * 0.05, outline=ICON_LINE)
    c.flat([(x - 0.07 * s, y - 0.38 * s), (x + 0.07 * s, y - 0.38 * s), (x + 0.07 * s, y + 0.24 * s),
            (x - 0.07 * s, y + 0.24 * s)], P["sunflower"], smooth=False, stroke=ICON_LINE, sw=s * 0.03)
    for d in (-1, 1):
        c.shape(ellipse_pts(x + d * 0.13 * s, y + 0.33 * s, 0.14 * s, 0.08 * s, 16, d * 0.5), P["sunflower"],
                line=s * 0.04, outline=ICON_LINE, highlight=False)


def icon_lock(c, x, y, s):
    pts = []
    for i in range(13):
        a = math.radians(180 - 15 * i)
        pts.append((x + 0.22 * s * math.cos(a), y + 0.05 * s + 0.26 * s * math.sin(a)))
    c.line(pts, ICON_LINE, s * 0.17)
    c.line(pts, "#c9ced6", s * 0.09)
    c.shape(rrect_pts(x - 0.34 * s, y - 0.42 * s, 0.68 * s, 0.5 * s, 0.08 * s), P["sunflower"], smooth=False,
            line=s * 0.05, outline=ICON_LINE)
    c.shape(ellipse_pts(x, y - 0.12 * s, 0.06 * s, 0.07 * s, 12), ICON_LINE, line=0, shade=False, highlight=False)
    c.flat([(x - 0.03 * s, y - 0.14 * s), (x + 0.03 * s, y - 0.14 * s), (x + 0.03 * s, y - 0.3 * s),
            (x - 0.03 * s, y - 0.3 * s)], ICON_LINE, smooth=False)


def icon_games(c, x, y, s):
    cols = [P["coral"], P["turquoise"], P["sunflower"], "#a68cf0"]
    k = 0
    for dx in (-1, 1):
        for dy in (-1, 1):
            c.shape(rrect_pts(x + dx * 0.2 * s - 0.16 * s, y + dy * 0.2 * s - 0.16 * s, 0.32 * s, 0.32 * s, 0.07 * s),
                    cols[k], smooth=False, line=s * 0.045, outline=ICON_LINE)
            k += 1


def icon_envelope(c, x, y, s):
    _w(c, rrect_pts(x - 0.4 * s, y - 0.27 * s, 0.8 * s, 0.54 * s, 0.05 * s), line=s * 0.05)
    c.line([(x - 0.38 * s, y + 0.24 * s), (x, y - 0.05 * s), (x + 0.38 * s, y + 0.24 * s)], ICON_LINE, s * 0.05,
           smooth=False)


def icon_parents(c, x, y, s):
    for dx, r, col in ((-0.16, 0.15, "#7fc8f8"), (0.2, 0.11, P["pink"])):
        c.shape(ellipse_pts(x + dx * s, y + 0.18 * s, r * s, r * s, 16), P["skin"], line=s * 0.04,
                outline=ICON_LINE, highlight=False)
        c.shape([(x + (dx - r * 1.5) * s, y - 0.38 * s), (x + (dx - r * 1.4) * s, y - 0.02 * s),
                 (x + (dx + r * 1.4) * s, y - 0.02 * s), (x + (dx + r * 1.5) * s, y - 0.38 * s)], col,
                line=s * 0.04, outline=ICON_LINE, highlight=False)


ICONS = dict(play=icon_play, home=icon_house, camera=icon_camera, replay=icon_replay,
             sound_on=lambda c, x, y, s: icon_speaker(c, x, y, s, True),
             sound_off=lambda c, x, y, s: icon_speaker(c, x, y, s, False),
             next=lambda c, x, y, s: icon_arrow(c, x, y, s, 1), back=lambda c, x, y, s: icon_arrow(c, x, y, s, -1),
             close=icon_cross, menu=icon_menu, tick=icon_tick, star=icon_star, heart=icon_heart, gift=icon_gift,
             lock=icon_lock, games=icon_games, envelope=icon_envelope, parents=icon_parents)


# ---------------------------------------------------------------- buttons

def round_button(icon, color, size=112, icon_scale=0.62):
    """A chunky round button with a darker rim below (pressable look)."""
    c = Canvas(size, size)
    r = size / 2 - 4
    cx = cy = size / 2
    c.shape(ellipse_pts(cx, cy - 3, r, r - 1, 40), darker(color, 0.25), line=4, outline=outline_of(color),
            shade=False, highlight=False)
    c.shape(ellipse_pts(cx, cy + 2, r - 4, r - 6, 40), color, line=0)
    c.flat(ellipse_pts(cx, cy + r * 0.45, r * 0.6, r * 0.25, 24), "#ffffff", opacity=0.28)
    ICONS[icon](c, cx, cy + 2, size * icon_scale)
    return c


def pill_button(icon, color, w, h, label=None, label_size=None, icon_side="left"):
    """A wide rounded button with an icon and optional decorative text."""
    c = Canvas(w, h)
    c.shape(rrect_pts(4, 3, w - 8, h - 8, (h - 8) / 2), darker(color, 0.25), smooth=False, line=4,
            outline=outline_of(color), shade=False, highlight=False)
    c.shape(rrect_pts(8, 10, w - 16, h - 17, (h - 17) / 2), color, smooth=False, line=0)
    c.flat(rrect_pts(0.18 * w, h * 0.62, 0.64 * w, h * 0.16, h * 0.08), "#ffffff", smooth=False, opacity=0.3)
    if label:
        ix = h * 0.55 if icon_side == "left" else w / 2
        ICONS[icon](c, ix, h / 2 + 2, h * 0.62)
        c.text((w + h * 0.75) / 2, h / 2 - (label_size or h * 0.32) * 0.35 + 2, label, label_size or h * 0.32,
               stroke=ICON_LINE, sw=5)
    else:
        ICONS[icon](c, w / 2, h / 2 + 2, h * 0.66)
    return c


def panel(w, h, color=P["cream"], border="#ff9f80", r=40, title_band=None):
    c = Canvas(w, h)
    c.shape(rrect_pts(6, 4, w - 12, h - 10, r), darker(border, 0.15), smooth=False, line=5,
            outline=outline_of(border), shade=False, highlight=False)
    c.shape(rrect_pts(18, 18, w - 36, h - 36, r - 10), color, smooth=False, line=3, outline=mix(border, color, 0.3),
            highlight=False)
    if title_band:
        c.shape(rrect_pts(w * 0.18, h - 78, w * 0.64, 62, 31), title_band, smooth=False, line=4)
    return c


def sparkle_dots(c, rng, n, box, colors=("#ffffff", P["sunflower"], P["pink"]), size=(4, 10)):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        s = rng.uniform(*size)
        pts = []
        for i in range(8):
            r = s if i % 2 == 0 else s * 0.35
            a = math.radians(90 + 45 * i)
            pts.append((x + r * math.cos(a), y + r * math.sin(a)))
        c.flat(pts, rng.choice(colors), smooth=False, opacity=0.9)

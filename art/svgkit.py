"""Small SVG drawing kit for the asset tool.

Drawings are written in game coordinates (origin bottom left, y up, pixels
of the 768 x 1024 art grid); the canvas flips them into SVG space. Every
shape gets the house style: a soft vertical gradient (light top, darker
bottom), one soft highlight, and a darker outline.
"""
import math
import os
import random
import shutil
import subprocess

import palette
import pngopt


# ---------------------------------------------------------------- colours

def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(*(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


def outline_of(c):
    """The outline colour of a fill: the same hue, much darker."""
    return mix(darker(c, 0.55), "#3a1f10", 0.25)


# Palette (warm pastels, saturated accents, the client's skin and hair).
P = dict(
    peach="#ffd3b8", mint="#bdeedd", lilac="#d9c8f2", sky="#bfe3f7", cream="#fff4dc",
    coral="#ff7b6b", turquoise="#2ec4b6", sunflower="#ffc93c", pink="#ff9fc0",
    skin="#b97a56", skin_light="#d29a70", skin_shadow="#95583a", skin_line="#5c3320",
    hair="#4a2c1d", hair_light="#6e4430", hair_dark="#2b180e",
    wax="#f2a332", white="#ffffff", ink="#3a2418", leaf="#7cc77a", blush="#ee8f7c",
)


# ---------------------------------------------------------------- geometry

def smooth_path(pts, closed=True):
    """Catmull-Rom through the points, as cubic Bezier path data (SVG space)."""
    n = len(pts)
    if n < 3:
        return "M" + " L".join("%.1f,%.1f" % p for p in pts)
    d = ["M%.1f,%.1f" % pts[0]]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (c1 + c2 + p2))
    if closed:
        d.append("Z")
    return " ".join(d)


def point_in_poly(x, y, poly):
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi:
            inside = not inside
        j = i
    return inside


def dist_to_poly_edge(x, y, poly):
    best = 1e9
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy + 1e-12)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def densify(poly, step=6.0):
    """Points along a smooth closed curve through poly (game space), for tests."""
    out = []
    n = len(poly)
    for i in range(n):
        p0, p1, p2, p3 = poly[i - 1], poly[i], poly[(i + 1) % n], poly[(i + 2) % n]
        seg = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        k = max(2, int(seg / step))
        for s in range(k):
            t = s / k
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t
                                    + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    return out


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def ellipse_pts(cx, cy, rx, ry, n=24, rot=0.0):
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def limb_pts(a, b, ra, rb, n=10):
    """Outline of a rounded limb from centre a (radius ra) to centre b (radius rb)."""
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    pts = []
    for i in range(n + 1):
        t = math.pi / 2 + math.pi * i / n
        pts.append((a[0] + ra * math.cos(ang + t), a[1] + ra * math.sin(ang + t)))
    for i in range(n + 1):
        t = -math.pi / 2 + math.pi * i / n
        pts.append((b[0] + rb * math.cos(ang + t), b[1] + rb * math.sin(ang + t)))
    return pts


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    # coordinates
    def P(self, p):
        return (p[0], self.h - p[1])

    def Ps(self, pts):
        return [self.P(p) for p in pts]

    _ids = [0]  # shared by every canvas, so drawings pasted into another keep unique ids

    def uid(self, k="g"):
        Canvas._ids[0] += 1
        return "%s%d" % (k, Canvas._ids[0])

    def add(self, s):
        self.body.append(s)

    # paints
    def vgrad(self, top, bottom, mid=None):
        gid = self.uid("lg")
        stops = '<stop offset="0" stop-color="%s"/>' % top
        if mid:
            stops += '<stop offset="0.55" stop-color="%s"/>' % mid
        stops += '<stop offset="1" stop-color="%s"/>' % bottom
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, stops))
        return "url(#%s)" % gid

    def rgrad(self, inner, outer, inner_op=1.0, outer_op=0.0, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("rg")
        self.defs.append(
            '<radialGradient id="%s" cx="%.3f" cy="%.3f" r="%.3f">'
            '<stop offset="0" stop-color="%s" stop-opacity="%.3f"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%.3f"/></radialGradient>'
            % (gid, cx, cy, r, inner, inner_op, outer, outer_op))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%.1f"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def clip(self, d):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    # primitives (game coordinates)
    def path_d(self, pts, smooth=True, closed=True):
        sp = self.Ps(pts)
        if smooth:
            return smooth_path(sp, closed)
        return "M" + " L".join("%.1f,%.1f" % p for p in sp) + (" Z" if closed else "")

    def shape(self, pts, color, smooth=True, line=5, outline=None, shade=True, highlight=True,
              opacity=1.0, extra=""):
        """A filled shape in the house style."""
        d = self.path_d(pts, smooth)
        x0, y0, x1, y1 = bbox(pts)
        fill = self.vgrad(lighter(color, 0.18), darker(color, 0.12), color) if shade else color
        g = ['<g opacity="%.3f" %s>' % (opacity, extra)]
        g.append('<path d="%s" fill="%s"/>' % (d, fill))
        if highlight:
            cp = self.clip(d)
            w, h = x1 - x0, y1 - y0
            hx, hy = self.P((x0 + w * 0.36, y0 + h * 0.72))
            g.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.2" '
                     'clip-path="%s"/>' % (hx, hy, w * 0.26, h * 0.16, cp))
        if line:
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
                     % (d, outline or outline_of(color), line))
        g.append("</g>")
        self.add("".join(g))
        return d

    def flat(self, pts, color, smooth=True, opacity=1.0, stroke=None, sw=0, extra=""):
        d = self.path_d(pts, smooth)
        st = ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (stroke, sw) if stroke else ""
        self.add('<path d="%s" fill="%s" opacity="%.3f"%s %s/>' % (d, color, opacity, st, extra))
        return d

    def circle(self, cx, cy, r, color, line=5, **kw):
        return self.shape(ellipse_pts(cx, cy, r, r, 28), color, line=line, **kw)

    def ellipse(self, cx, cy, rx, ry, color, line=5, rot=0.0, **kw):
        return self.shape(ellipse_pts(cx, cy, rx, ry, 28, rot), color, line=line, **kw)

    def rrect(self, x, y, w, h, r, color, line=5, **kw):
        return self.shape(rrect_pts(x, y, w, h, r), color, smooth=False, line=line, **kw)

    def line(self, pts, color, width, opacity=1.0, smooth=True, cap="round"):
        d = self.path_d(pts, smooth, closed=False)
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="%s" '
                 'stroke-linejoin="round" opacity="%.3f"/>' % (d, color, width, cap, opacity))

    def text(self, x, y, s, size, color="#ffffff", font="Comfortaa", weight="bold", stroke=None, sw=0,
             anchor="middle"):
        sx, sy = self.P((x, y))
        st = ' stroke="%s" stroke-width="%.1f" paint-order="stroke" stroke-linejoin="round"' % (stroke, sw) \
            if stroke else ""
        self.add('<text x="%.1f" y="%.1f" font-family="%s" font-weight="%s" font-size="%.1f" fill="%s" '
                 'text-anchor="%s"%s>%s</text>' % (sx, sy, font, weight, size, color, anchor, st, s))

    def raw(self, s):
        self.add(s)

    def group(self, inner, transform="", opacity=1.0, extra=""):
        self.add('<g transform="%s" opacity="%.3f" %s>%s</g>' % (transform, opacity, extra, inner))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                              "".join(self.body)))

    def sub(self):
        """A fresh canvas sharing this one's id counter space, for groups."""
        c = Canvas(self.w, self.h)
        c.n = self.n + 100000
        return c


def rrect_pts(x, y, w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- hair

def hair_field(c, region, rng, density, length, flow, spread=0.5, curl=0.35, width=(1.6, 2.6),
               colors=None, margin=0.0, skip=None, opacity=1.0, clip=None):
    """Many thin curved strands rooted inside a polygon (game space).

    density: strands per 1000 px2; length: (min, max); flow: angle in radians
    of the mean growth direction (or a function (x, y) -> angle).
    """
    colors = colors or [P["hair"], P["hair_dark"], P["hair_light"], "#3b2216"]
    x0, y0, x1, y1 = bbox(region)
    area = 0.0
    n = len(region)
    for i in range(n):
        area += region[i][0] * region[(i + 1) % n][1] - region[(i + 1) % n][0] * region[i][1]
    # one root per cell of a jittered grid: even cover, no bald patches
    cell = math.sqrt(1000.0 / density)
    roots = []
    gy = y0
    while gy < y1:
        gx = x0
        while gx < x1:
            roots.append((gx + rng.uniform(0, cell), gy + rng.uniform(0, cell)))
            gx += cell
        gy += cell
    rng.shuffle(roots)
    out = []
    made = 0
    for x, y in roots:
        if not point_in_poly(x, y, region):
            continue
        if margin and dist_to_poly_edge(x, y, region) < margin:
            continue
        if skip and skip(x, y):
            continue
        base = flow(x, y) if callable(flow) else flow
        a = base + rng.gauss(0, spread)
        L = rng.uniform(*length)
        bend = rng.gauss(0, curl)
        mx = x + math.cos(a) * L * 0.5 + math.cos(a + math.pi / 2) * L * bend * 0.5
        my = y + math.sin(a) * L * 0.5 + math.sin(a + math.pi / 2) * L * bend * 0.5
        ex = x + math.cos(a + bend) * L
        ey = y + math.sin(a + bend) * L
        col = rng.choice(colors)
        w = rng.uniform(*width)
        sx, sy = c.P((x, y))
        qx, qy = c.P((mx, my))
        tx, ty = c.P((ex, ey))
        out.append('<path d="M%.1f,%.1fQ%.1f,%.1f %.1f,%.1f" stroke="%s" stroke-width="%.2f"/>'
                   % (sx, sy, qx, qy, tx, ty, col, w))
        made += 1
    cp = ' clip-path="%s"' % c.clip(c.path_d(clip)) if clip else ""
    c.add('<g fill="none" stroke-linecap="round" opacity="%.3f"%s>%s</g>' % (opacity, cp, "".join(out)))
    return made


def stubble_field(c, region, rng, density, margin=0.0, colors=None, size=(3.0, 6.5)):
    """Short dark stubble dashes (the hair left after shaving)."""
    colors = colors or [P["hair"], P["hair_dark"], "#5a3523"]
    x0, y0, x1, y1 = bbox(region)
    out = []
    count = int((x1 - x0) * (y1 - y0) / 1000 * density)
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not point_in_poly(x, y, region) or (margin and dist_to_poly_edge(x, y, region) < margin):
            continue
        a = rng.uniform(0, math.pi)
        L = rng.uniform(*size)
        sx, sy = c.P((x, y))
        out.append('<path d="M%.1f,%.1fl%.1f,%.1f" stroke="%s" stroke-width="%.1f"/>'
                   % (sx, sy, math.cos(a) * L, -math.sin(a) * L, rng.choice(colors), rng.uniform(1.4, 2.2)))
    c.add('<g stroke-linecap="round" opacity="0.7">%s</g>' % "".join(out))


# ---------------------------------------------------------------- output

def render(svg_text, png_path, svg_dir=None, name=None, quantize=True):
    """SVG text -> optimised PNG (8-bit palette with alpha when it looks the same)."""
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    tmp_svg = png_path + ".svg"
    with open(tmp_svg, "w") as f:
        f.write(svg_text)
    if svg_dir:
        os.makedirs(svg_dir, exist_ok=True)
        shutil.copy(tmp_svg, os.path.join(svg_dir, (name or os.path.basename(png_path)).replace("/", "__") + ".svg"))
    subprocess.run(["rsvg-convert", "-f", "png", "-o", png_path, tmp_svg], check=True)
    os.remove(tmp_svg)
    optimise(png_path, quantize, name or os.path.basename(png_path))


def optimise(png_path, quantize=True, name=""):
    """A palette where it cannot be seen (palette.py), then lossless recompression."""
    if quantize:
        palette.quantise(png_path, name)
    pngopt.lossless(png_path)

"""The daily bonus board: its background, the day boxes of the scrolling row
and the tall box of the last day.

The board places everything at fixed fractions of these pictures' sizes, so
the sizes below are chosen from those fractions:

- the row's boxes sit at 0.512 of the board's height (0.045 + 0.667 - 0.2),
  inside a clipped window from 0.155 to 0.849 of its width and 0.045 to 0.695
  of its height, one every 0.12 x (board width + 1.5 x box width);
- the last box is centred at (0.5, 0.42) of the board, under the row; it is
  made tall so that its day label (0.8 of its height) sits above the row and
  its picture (0.39) and type name (0.124) below it, with a window cut out
  where the row passes;
- the close button sits at (0.85, 0.76) of the board, right of the last box.

The panel is drawn narrower than the picture: on a 9:16 phone only the middle
0.5625 x 1024 = 576 px of the art's width are on screen, and the panel, its
close button and the row's window stay inside that: the close button's right
edge is at 0.85 x 700 + 40 = 635, and 350 + 288 = 638 is the screen's edge.
"""
import math

import ui
from svgkit import P, Canvas, darker, ellipse_pts, lighter, mix, outline_of, rrect_pts

BOARD = (700, 700)
DAY_BOX = (96, 130)
LAST_BOX = (370, 550)
TICK = 58
CLOSE = 80

PANEL_X = (66, 634)  # the visible panel inside the board picture
ROW_Y = 0.512 * BOARD[1]
ROW_WINDOW_X = (0.155 * BOARD[0], 0.849 * BOARD[0])


def row_centres(n=7):
    """x of the row's box centres in the board, before any scrolling."""
    w = DAY_BOX[0]
    return [ROW_WINDOW_X[0] + (BOARD[0] + 1.5 * w) * (0.12 * k - 0.1) for k in range(1, n + 1)]


def last_box_rect():
    """(x0, y0, x1, y1) of the last box in the board."""
    cx, cy = 0.5 * BOARD[0], 0.42 * BOARD[1]
    return (cx - LAST_BOX[0] / 2, cy - LAST_BOX[1] / 2, cx + LAST_BOX[0] / 2, cy + LAST_BOX[1] / 2)


def shelf_y():
    """Bottom and top of the band the row runs along, in the board."""
    return ROW_Y - DAY_BOX[1] / 2 - 11, ROW_Y + DAY_BOX[1] / 2 + 11


def _ring_path(c, outer, inner):
    """Path data of a shape with a hole (even-odd fill)."""
    return c.path_d(outer, smooth=False) + " " + c.path_d(inner, smooth=False)


# ---------------------------------------------------------------- pictures

def background():
    w, h = BOARD
    x0, x1 = PANEL_X
    c = Canvas(w, h)
    border = P["turquoise"]
    c.shape(rrect_pts(x0, 6, x1 - x0, h - 12, 48), darker(border, 0.15), smooth=False, line=5,
            outline=outline_of(border), shade=False, highlight=False)
    c.shape(rrect_pts(x0 + 12, 18, x1 - x0 - 24, h - 36, 38), "#fffaf0", smooth=False, line=3,
            outline=mix(border, "#fffaf0", 0.3), highlight=False)
    # the band the row slides along, a little wider than its clipped window
    lo, hi = shelf_y()
    bx0, bx1 = ROW_WINDOW_X[0] - 12, ROW_WINDOW_X[1] + 12
    c.shape(rrect_pts(bx0, lo, bx1 - bx0, hi - lo, 22), "#d4f1ec", smooth=False, line=4,
            outline=mix(border, "#ffffff", 0.25), highlight=False)
    c.flat(rrect_pts(bx0 + 6, hi - 16, bx1 - bx0 - 12, 9, 4), "#ffffff", smooth=False, opacity=0.55)
    # title
    tw = 320
    tx = w / 2 - tw / 2
    c.shape(rrect_pts(tx, h - 100, tw, 66, 33), P["coral"], smooth=False, line=5)
    ui.icon_gift(c, tx + 50, h - 67, 54)
    c.text(w / 2 + 26, h - 80, "Daily bonus", 34, stroke="#7a2a22", sw=7)
    ui.sparkle_dots(c, __import__("random").Random(14), 6, (x0 + 30, h - 110, tx - 10, h - 40), size=(6, 11))
    return c


def day_box():
    w, h = DAY_BOX
    c = Canvas(w, h)
    peach = "#ffb38a"
    c.shape(rrect_pts(4, 3, w - 8, h - 7, 20), "#ffffff", smooth=False, line=5, outline=darker(peach, 0.45))
    # the day label's band (the label sits at 0.8 of the height)
    c.shape(rrect_pts(9, 0.66 * h, w - 18, 0.3 * h - 5, 14), peach, smooth=False, line=3,
            outline=darker(peach, 0.3), highlight=False)
    return c


def last_box():
    w, h = LAST_BOX
    bx0, by0, _, _ = last_box_rect()
    lo, hi = shelf_y()
    win = (lo - by0, hi - by0)  # the row's band in this picture
    c = Canvas(w, h)
    gold = P["sunflower"]
    inner = "#fff4d0"
    side = 18
    outer = rrect_pts(4, 4, w - 8, h - 8, 34)
    hole = rrect_pts(side, win[0], w - 2 * side, win[1] - win[0], 16)
    d = _ring_path(c, outer, hole)
    fill = c.vgrad(lighter(gold, 0.18), darker(gold, 0.12), gold)
    c.add('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (d, fill, outline_of(gold)))

    # top: the day label on a ribbon under a crown
    top0, top1 = win[1] + 12, h - side
    c.shape(rrect_pts(side + 4, top0, w - 2 * side - 8, top1 - top0, 22), inner, smooth=False, line=3,
            outline=darker(gold, 0.25), highlight=False)
    label_y = 0.8 * h
    _ribbon(c, w / 2, label_y, 176, 44, "#ffffff", darker(gold, 0.3))
    _crown(c, w / 2, min(top1 - 34, label_y + 62), 74)
    for dx in (-1, 1):
        ui.icon_star(c, w / 2 + dx * 128, label_y + 4, 40)

    # bottom: the prize on a cushion, in a burst of light, above its name
    bot0, bot1 = side, win[0] - 12
    inset = rrect_pts(side + 4, bot0, w - 2 * side - 8, bot1 - bot0, 22)
    c.shape(inset, inner, smooth=False, line=3, outline=darker(gold, 0.25), highlight=False)
    pic_y = 0.39 * h
    rays = Canvas(w, h)
    _burst(rays, w / 2, pic_y, 150)
    c.defs += rays.defs
    c.add('<g clip-path="%s">%s</g>' % (c.clip(c.path_d(inset, smooth=False)), "".join(rays.body)))
    c.shape(ellipse_pts(w / 2, pic_y - 34, 62, 13, 32), P["coral"], line=4)
    _ribbon(c, w / 2, 0.124 * h, 170, 40, "#ffffff", darker(gold, 0.3))
    return c


def tick():
    c = Canvas(TICK, TICK)
    s = TICK
    c.shape(ellipse_pts(s / 2, s / 2, s / 2 - 4, s / 2 - 4, 32), "#5fd068", line=4)
    ui.icon_tick(c, s / 2, s / 2, s * 0.72, "#ffffff")
    return c


# ---------------------------------------------------------------- details

def _ribbon(c, cx, cy, w, h, color, line):
    """A banner with folded tails, its middle free for a label."""
    for d in (-1, 1):
        ex = cx + d * w / 2
        tail = [(ex - d * 16, cy + h * 0.3), (ex + d * 22, cy + h * 0.3), (ex + d * 10, cy - h * 0.05),
                (ex + d * 22, cy - h * 0.42), (ex - d * 16, cy - h * 0.42)]
        c.shape(tail, darker(P["coral"], 0.05), smooth=False, line=3.5, outline=outline_of(P["coral"]),
                highlight=False)
    c.shape(rrect_pts(cx - w / 2, cy - h / 2, w, h, 12), color, smooth=False, line=4, outline=line,
            highlight=False)


def _crown(c, cx, cy, s):
    pts = [(cx - 0.5 * s, cy - 0.3 * s), (cx - 0.5 * s, cy + 0.3 * s), (cx - 0.25 * s, cy + 0.02 * s),
           (cx, cy + 0.42 * s), (cx + 0.25 * s, cy + 0.02 * s), (cx + 0.5 * s, cy + 0.3 * s),
           (cx + 0.5 * s, cy - 0.3 * s)]
    c.shape(pts, P["sunflower"], smooth=False, line=4, outline=ui.ICON_LINE)
    for dx, col in ((-0.25, P["coral"]), (0, P["turquoise"]), (0.25, P["coral"])):
        c.shape(ellipse_pts(cx + dx * s, cy - 0.12 * s, 0.07 * s, 0.07 * s, 12), col, line=2.5,
                outline=ui.ICON_LINE, highlight=False)
    for px, py in ((-0.5, 0.3), (0, 0.42), (0.5, 0.3)):
        c.shape(ellipse_pts(cx + px * s, cy + py * s + 0.04 * s, 0.06 * s, 0.06 * s, 12), "#ffffff", line=2.5,
                outline=ui.ICON_LINE, highlight=False)


def _burst(c, cx, cy, r):
    n = 14
    for i in range(n):
        a0 = math.radians(360 * i / n)
        a1 = math.radians(360 * (i + 0.5) / n)
        c.flat([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
               "#ffe48a", smooth=False, opacity=0.75)
    c.flat(ellipse_pts(cx, cy, r * 0.55, r * 0.55, 28), "#ffffff", opacity=0.55)

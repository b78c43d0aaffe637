#!/usr/bin/env python3
"""Plays the whole salon visit on one device frame and checks, on the dump
of every screen, that what is shown fits the window.

    visit_on_frames.py SILKORA WORKDIR WIDTHxHEIGHT

The visit: the home screen, the daily bonus board, the character
selection, the arms, legs, back and face treatments, the bath, the end
scene, the parental gate of the parents' corner, and a day later the
granted-bonus message. Every treatment step is
finished by passes of the tool over only what the window shows of the
hair, the wax or the moustache (rows of the picture's opaque area, clipped
to the window), never by aiming at the target points. The strips are
picked from the picker and pulled off; a locked design raises the
play-for-bonus prompt. The bath is rubbed over the client.

The frame comes with a density (pixels per inch) of a typical device with
it, which the game is told (--dpi); sizes are then measured on the glass.
On every dump, by the checks of SCREEN_CHECKS (each a function of one
screen that returns its problems; add one there):
- each shown menu item, label, progress bar, hand and panel picture lies
  inside the window with a margin (a node wholly outside it is waiting off
  screen, not shown);
- every button that takes taps is at least 9 mm on its shorter side, and
  every text at least its floor (12 sp for the parents' panels, 16 sp for
  the child's labels);
- no two buttons that take taps overlap;
- while a panel is open it owns the screen: it takes every touch that its
  own buttons leave (the dump shows it modal), so no button beneath takes a
  tap, and nothing of the screen below is drawn over it;
- the hint hand covers neither the progress bar nor the HUD.
With a panel open, the visit also taps buttons of the screen beneath it
and checks that nothing happened (the probe dumps). The smallest targets
and texts of the visit are printed, in millimetres and sp.

Finger positions follow the layout rules of the game: the background is
centred and covers the window; on frames narrower than 3:4 buttons and
panels are scaled by W / (0.75 H) (panels to at most 0.92 W), and places
given as fractions of the background's width are fractions of the part
the window shows.
"""

import math
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from png_alpha import AlphaMask  # noqa: E402
from scenario import T0, Runner, check, no_missing_files, ok_status, picture_size, report, walk  # noqa: E402

MARGIN = 2          # points a shown node keeps from the window's edges
# A pass steps by a little less than the tip's size, so that the imprints
# touch: every place of the picture the finger passes is under the tip once.
PANEL_SHARE = 0.92
# Densities of typical devices with the table's frames (pixels per inch).
DENSITY = {"720x1280": 320, "1080x1920": 440, "1080x2340": 420, "1080x2400": 405, "1440x3200": 515,
           "768x1024": 132, "1536x2048": 264, "800x1280": 149, "1200x1920": 224}
TARGET_MM = 9.0
PARENT_TEXT_SP = 12.0
CHILD_TEXT_SP = 16.0
# Panels a parent reads; every other text is the child's.
PARENT_PANELS = ("VorloParentalGateX", "VorloPrivacyPolicyX")


# ---------------------------------------------------------------- the frame

class Frame:
    def __init__(self, width, height, dpi):
        self.W, self.H = float(width), float(height)
        self.dpi = float(dpi)
        self.s = self.H / 1024              # points per art pixel
        self.bw = 768 * self.s              # the background's width
        self.ox = 0.5 * (self.W - self.bw)  # its left edge in the window
        self.fit = 1.0 if self.W >= 0.75 * self.H else self.W / (0.75 * self.H)

    def mm(self, pixels):
        return pixels * 25.4 / self.dpi

    def sp(self, pixels):
        return pixels * 160 / self.dpi

    def art(self, px, py):
        """A point of the background's art (pixels) in the window."""
        return self.ox + px * self.s, py * self.s

    def size(self, picture):
        w, h = picture_size(picture)
        return w * self.s, h * self.s

    def panel(self, width):
        if self.fit >= 1:
            return 1.0
        return min(self.fit, PANEL_SHARE * self.W / width)

    def band_art_x(self, fraction):
        """A fraction of the background's width, in art pixels."""
        if self.fit >= 1 or self.W >= self.bw:
            return fraction * 768
        return 384 + (fraction - 0.5) * self.W / self.s

    def shown_art(self):
        """The art pixels the window shows, left and right."""
        half = 0.5 * self.W / self.s
        return max(0.0, 384 - half), min(768.0, 384 + half)

    def shift_into_view(self, left, right):
        """In art pixels, as the game brings a span of the art into view."""
        if self.fit >= 1:
            return 0.0
        lo, hi = self.shown_art()
        if right - left > hi - lo:
            return 384 - 0.5 * (left + right)
        if left < lo:
            return lo - left
        if right > hi:
            return hi - right
        return 0.0


    def place_into_view(self, left, right, margin):
        """In art pixels, as the game places art that must show: (scale,
        shift), scaled about the bottom centre, then moved."""
        if self.fit >= 1:
            return 1.0, 0.0
        lo, hi = self.shown_art()
        room = hi - lo - 2 * margin
        if right - left <= room:
            m = margin
            if left < lo + m:
                return 1.0, lo + m - left
            if right > hi - m:
                return 1.0, hi - m - right
            return 1.0, 0.0
        k = room / (right - left)
        return k, 384 - (384 + (0.5 * (left + right) - 384) * k)


def placed(placement, p):
    k, shift = placement
    return 384 + (p[0] - 384) * k + shift, p[1] * k


def fmt(p):
    return f"{p[0]:.2f} {p[1]:.2f}"


# ---------------------------------------------------------------- passes over a picture

def rows_over(frame, mask, origin, tip, scale=1.0):
    """Finger positions that pass over the opaque rows of a picture whose
    bottom left sits at `origin` (art pixels), shown at `scale`, clipped to
    the window, row after row, alternating direction; rows and moves a
    little closer than the tip's height and width (art pixels, at the
    picture's scale)."""
    row_step = max(4, int(0.85 * tip[1]))
    move_step = max(4, int(0.85 * tip[0] * scale))
    lo, hi = frame.shown_art()
    inner_lo = lo + (MARGIN + 2) / frame.s
    inner_hi = hi - (MARGIN + 2) / frame.s
    moves = []
    flip = False
    for y in range(row_step // 2, mask.height, row_step):
        spans = [(scale * a, scale * b) for a, b in mask.row_spans(y)]
        if not spans:
            continue
        # Runs closer than a tip's width belong to one patch.
        merged = [list(spans[0])]
        for x0, x1 in spans[1:]:
            if x0 - merged[-1][1] < 40:
                merged[-1][1] = x1
            else:
                merged.append([x0, x1])
        row = []
        for x0, x1 in merged:
            a = max(origin[0] + x0, inner_lo)
            b = min(origin[0] + x1, inner_hi)
            if b <= a:
                continue
            x = a
            while x < b:
                row.append((x, origin[1] + y))
                x += move_step
            row.append((b, origin[1] + y))
        if flip:
            row.reverse()
        flip = not flip
        moves += [frame.art(x, origin[1] + (yy - origin[1]) * scale) for x, yy in row]
    return moves


# ---------------------------------------------------------------- the visit

class Visit:
    def __init__(self, frame):
        self.f = frame
        self.lines = []
        self.dumps = []
        self.probes = []

    def add(self, *lines):
        self.lines += list(lines)

    def dump(self, name):
        self.dumps.append(name)
        self.add(f"dump {name}.json", f"shot {name}")

    def drag_step(self, grab, moves, name):
        self.add(f"down {fmt(grab)}")
        self.add(*[f"move {fmt(p)}" for p in moves])
        # The finger rests until the bar has slid in, then the screen is read.
        self.add("wait 1.1", f"dump {name}-held.json", f"up {fmt(moves[-1] if moves else grab)}")
        self.dumps.append(f"{name}-held")

    # The window point of a tool's rest place given as fractions of (W, H).
    def home(self, rx, ry):
        f = self.f
        return f.art(f.band_art_x(rx), 0)[0], ry * f.H

    def probe(self, name):
        """A place, with a panel open (the dump `name`), where a second run
        taps the buttons of the screen beneath it and dumps again; the check
        then finds the screen as it was (see probe_script)."""
        self.add(f"# probe {name}")
        self.probes.append(name)

    def menu(self):
        self.add("wait 1", "expect-scene MainMenuScene")
        self.dump("home")
        self.add("press 1_MainMenu/button_dailybonus.png", "wait 1.5")
        self.dump("board")
        self.probe("board")
        self.add("press DailyBonus/StatusBoard/cross.png", "wait 1")
        self.add("press 1_MainMenu/play-button.png", "wait 1.5", "expect-scene CharacterSelectionScene")

    def select(self, name, fraction, scene):
        f = self.f
        self.dump(f"select-{name}")
        self.add(f"tap {fmt((fraction[0] * f.W, fraction[1] * f.H))}", "wait 1.6", f"expect-scene {scene}")

    def hair_removal(self, name, folder, layer_centre, home, points_px):
        """Shave, wax and scrape: each step by passes over the visible hair
        (first step) or the wax picture (the others)."""
        f = self.f
        lw, lh = picture_size(f"{folder}/Treatment/long-hair.png")
        origin = [layer_centre[0] - 0.5 * lw, layer_centre[1] - 0.5 * lh]
        xs = [p[0] for p in points_px]
        # The game moves the client and the layer so that the tip's places
        # for the points are in view (the direct mapping: layer + point).
        origin[0] += f.shift_into_view(min(xs) + origin[0], max(xs) + origin[0])
        self.dump(f"{name}-start")
        if name == "arms":
            # The HUD unfolds and folds again.
            self.add("press 0_HUD/PauseMenu/menu-button.png", "wait 0.8")
            self.dump("hud-open")
            self.add("press 0_HUD/PauseMenu/menu-button.png", "wait 0.8")
        hair = AlphaMask.load(f"{folder}/Treatment/long-hair.png")
        wax = AlphaMask.load(f"{folder}/Treatment/wax.png")
        grab = self.home(*home)
        tips = ("Tools/shaver_tip.png", "Tools/wax_stick_tip.png", "Tools/spatula_tip.png")
        for step, mask in enumerate((hair, wax, wax)):
            tip = picture_size(tips[step])
            self.drag_step(grab, rows_over(f, mask, origin, tip), f"{name}-{step}")
            self.add("wait 1.3" if step < 2 else "wait 2.6")
        self.add("expect-scene CharacterSelectionScene")

    def back(self):
        f = self.f
        cw, ch = picture_size("5_BackScene/character.png")
        lw, lh = picture_size("5_BackScene/Treatment/back-hair.png")
        origin = (384 - 0.5 * lw, 0.5 * ch - 0.5 * lh)
        self.dump("back-start")
        grab = self.home(0.5, 0.15)
        hair = AlphaMask.load("5_BackScene/Treatment/back-hair.png")
        wax = AlphaMask.load("5_BackScene/Treatment/wax.png")
        tips = ("Tools/wax_stick_tip.png", "Tools/spatula_tip.png")
        for step, mask in enumerate((wax, wax)):
            self.drag_step(grab, rows_over(f, mask, origin, picture_size(tips[step])), f"back-{step}")
            self.add("wait 1.3")
        self.add("wait 1.5")
        self.dump("back-button")
        self.add("press Icons/bandages_icon.png", "wait 1.2")
        self.dump("back-picker")
        self.probe("back-picker")
        self.add("press Grid/GridItems/4.png", "wait 0.6")
        self.dump("back-locked")
        # Any pick sends the picker away: the button opens it again.
        self.add("wait 2.5", "press Icons/bandages_icon.png", "wait 1.2", "press Grid/GridItems/1.png", "wait 1.2")
        self.dump("back-strips")
        _, sh = picture_size("Grid/IngameItems/BackStrip/1.png")
        for i in (3, 2, 1, 0):
            self.add(f"tap {fmt(f.art(384, 0.65 * ch - i * 1.1 * sh))}", "wait 1.2")
        self.add("wait 3", "expect-scene CharacterSelectionScene")

    def face(self):
        f = self.f
        cw, ch = picture_size("6_FaceScene/character.png")
        # The whole face stays in view: on the narrowest frames what is laid
        # on the client comes in smaller.
        fit = f.place_into_view(0.1 * cw, 0.9 * cw, 0.01 * 1024)
        k = fit[0]
        self.dump("face-start")
        grab = self.home(0.5, 0.1)
        # Combing: moves to and fro over the messy hair.
        hair = f.art(*placed(fit, (0.5 * cw, 0.6 * ch)))
        swing = 60 * k * f.s
        moves = [(hair[0] + (swing if i % 2 else -swing), hair[1]) for i in range(220)]
        self.drag_step(grab, moves, "face-0")
        self.add("wait 1.3")
        # Plucking: the tweezers' tip sits below and left of the finger by
        # 0.375 of the (scaled) tweezers' size; it visits the hairs' roots.
        tw, th = f.size("Tools/tweezer.png")
        hw, _ = picture_size("Tools/one-hair-texture-for-particle.png")
        off = (0.375 * f.fit * tw, 0.375 * f.fit * th)
        roots = [f.art(*placed(fit, (0.47 * cw + i * 0.12 * hw, 0.7 * ch))) for i in range(30)]
        moves = []
        for x, y in roots:
            moves += [(x + off[0], y + off[1] - d * f.s) for d in (-8, 0, 8)]
        self.drag_step(grab, moves, "face-1")
        self.add("wait 1.3")
        # The moustache: passes over its picture.
        lw, lh = picture_size("6_FaceScene/Treatment/face-wax.png")
        mw, mh = picture_size("6_FaceScene/Treatment/face-hair.png")
        centre = (0.5 * cw, 0.5 * ch - 0.1 * lh)
        mask = AlphaMask.load("6_FaceScene/Treatment/face-hair.png")
        tip = picture_size("Tools/wax_stick_tip.png")
        origin = placed(fit, (centre[0] - 0.5 * mw, centre[1] - 0.5 * mh))
        self.drag_step(grab, rows_over(f, mask, origin, tip, scale=k), "face-2")
        self.add("wait 1.5")
        self.dump("face-button")
        self.add("press Icons/bandages_icon.png", "wait 1.2")
        self.dump("face-picker")
        self.add("press Grid/GridItems/1.png", "wait 0.7")
        self.dump("face-strip")
        self.add(f"tap {fmt((0.5 * f.W, 0.5 * f.H))}", "wait 3.5", "expect-scene BathroomScene")

    def bath(self):
        f = self.f
        cw, ch = picture_size("7_BathroomScene/character.png")
        # Right of the middle, and wholly in view.
        cx = 0.68 * 768
        cx += f.place_into_view(cx - 0.5 * cw, cx + 0.5 * cw, 0)[1]
        shower = f.art(cx, 0.785 * 1024 + 40)
        body = [f.art(cx - 40, 500), f.art(cx + 40, 560)]
        fw, fh = picture_size("7_BathroomScene/shampoo_foam.png")
        foam = f.art(cx - 0.1 * fw, 0.95 * ch)
        foam_moves = [f.art(cx - 0.1 * fw + (20 if i % 2 else -20), 0.95 * ch) for i in range(560)]
        towel = self.home(0.27, 0.45)
        soap = self.home(0.23, 0.7)
        soap_moves = [f.art(cx - 42 + (0 if i % 2 else -10), 400 + (0 if i % 2 else 20)) for i in range(270)]

        def rub(start, moves, name):
            self.drag_step(start, moves, name)

        self.add("wait 1")
        self.dump("bath-start")
        rub(shower, [body[i % 2] for i in range(220)], "bath-0")
        self.add("wait 1")
        rub(towel, [body[i % 2] for i in range(560)], "bath-1")
        self.add("wait 5")
        rub(foam, foam_moves, "bath-2")
        rub(shower, [body[i % 2] for i in range(220)], "bath-3")
        self.add("wait 1.2")
        rub(soap, soap_moves, "bath-4")
        rub(shower, [body[i % 2] for i in range(220)], "bath-5")
        self.add("wait 2.5", "expect-scene EndScene")

    def end(self):
        self.dump("end")
        self.add("press 0_HUD/PauseMenu/camera-button.png", "wait 1.5")
        self.add("press 0_HUD/PauseMenu/home-button.png", "wait 1.6", "expect-scene MainMenuScene")
        # The parents' corner asks the parental gate first; the gate's first
        # question is the same in every headless run (37 + 39).
        self.add("press 1_MainMenu/for-parents.png", "wait 2")
        self.dump("parental-gate")
        self.probe("parental-gate")
        self.add("press 7", "press 6", "press Done", "wait 3.5")
        self.dump("privacy")
        self.probe("privacy")
        self.add("key back")

    def next_day(self):
        """A launch a day later: the home screen grants a bonus."""
        return "wait 1\nexpect-scene MainMenuScene\ndump bonus-message.json\nshot bonus-message\n"

    def script(self):
        arms = [(x, y) for x, y in points("kArmsPoints")]
        legs = [(x, y) for x, y in points("kLegsPoints")]
        lw, lh = picture_size("3_ArmsScene/Treatment/long-hair.png")
        _, legs_ch = picture_size("4_LegsScene/character.png")
        self.menu()
        self.select("arms", (0.25, 0.6), "ArmsScene")
        self.hair_removal("arms", "3_ArmsScene", (0.5 * lw, 0.55 * lh), (0.7, 0.76), arms)
        self.select("legs", (0.75, 0.7), "LegsScene")
        self.hair_removal("legs", "4_LegsScene", (0.57 * 768, 0.5 * legs_ch), (0.12, 0.45), legs)
        self.select("back", (0.25, 0.2), "BackScene")
        self.back()
        self.select("face", (0.75, 0.3), "FaceScene")
        self.face()
        self.bath()
        self.end()
        return "\n".join(self.lines) + "\n"


def points(table):
    import re
    from scenario import SOURCE
    source = (SOURCE / "jni/Classes/app/DataProvider.cpp").read_text()
    body = re.search(table + r"\[\] = \{(.*?)\};", source, re.S)
    check(body, f"no table {table}")
    return [(float(x), float(y)) for x, y in re.findall(r"\{([\d.]+)f,\s*([\d.]+)f\}", body.group(1))]


# ---------------------------------------------------------------- what a dump shows

class Box:
    def __init__(self, node, corners):
        xs = [c[0] for c in corners]
        ys = [c[1] for c in corners]
        self.node = node
        self.x0, self.x1, self.y0, self.y1 = min(xs), max(xs), min(ys), max(ys)

    def name(self):
        n = self.node
        shows = n.get("file") or n.get("text")
        if not shows:
            shows = next((c.get("file") for c in n.get("children") or [] if c.get("file")), "")
        return f"{n['class']} {shows}".strip()

    def clipped(self, clip):
        """The part inside `clip`, or None when nothing of it is."""
        x0, x1 = max(self.x0, clip.x0), min(self.x1, clip.x1)
        y0, y1 = max(self.y0, clip.y0), min(self.y1, clip.y1)
        if x1 <= x0 or y1 <= y0:
            return None
        return Box(self.node, [(x0, y0), (x1, y1)])

    def overlap(self, other):
        """More than touching: buttons that breathe or pulse may graze."""
        w = min(self.x1, other.x1) - max(self.x0, other.x0)
        h = min(self.y1, other.y1) - max(self.y0, other.y0)
        least_w = min(self.x1 - self.x0, other.x1 - other.x0)
        least_h = min(self.y1 - self.y0, other.y1 - other.y0)
        return w > 0.1 * least_w and h > 0.1 * least_h


def transform(node):
    """The node's node-to-parent transform as (a, b, c, d, tx, ty); only
    sprites turn (rotation is clockwise, in degrees)."""
    ax, ay = node["anchorX"] * node["width"], node["anchorY"] * node["height"]
    sx, sy = node["scaleX"], node["scaleY"]
    turn = node.get("rotation") or 0
    check(abs(turn) < 1e-6 or node["class"] == "Sprite", f"{node['class']} turned by {turn}")
    cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    ox, oy = node["x"], node["y"]
    if node.get("ignoreAnchor"):
        ox, oy = ox + ax, oy + ay
    # p' = R S (p - a) + o
    a, b, c, d = sx * cos, -sx * sin, sy * sin, sy * cos
    return (a, b, c, d, ox - (a * ax + c * ay), oy - (b * ax + d * ay))


def concat(inner, outer):
    a, b, c, d, tx, ty = inner
    A, B, C, D, TX, TY = outer
    return (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
            tx * A + ty * C + TX, tx * B + ty * D + TY)


def apply(t, x, y):
    a, b, c, d, tx, ty = t
    return a * x + c * y + tx, b * x + d * y + ty


SHOWN_CLASSES = ("MenuItem", "MenuItemImage", "MenuItemSprite", "MenuItemLabel", "Label", "ProgressTimer")
PANEL_CLASSES = ("PopupLayer", "DailyBonusBoard", "DailyBonusMessage", "PlayBonusMessage",
                 "VorloParentalGateX", "VorloPrivacyPolicyX")
POINTER = "0_HUD/Pointer.png"
BAR = "0_HUD/loading_bar/bar_base.png"
SHOWN_PICTURES = (POINTER, BAR)
HUD_BUTTONS = ("0_HUD/PauseMenu/menu-button.png",)
# The client's hands, as fractions (x0, y0, x1, y1) of her picture's frame.
CLIENT_HANDS = {
    "3_ArmsScene/character.png": [(0.46, 0.68, 0.71, 0.93)],
    "7_BathroomScene/character.png": [(0.10, 0.28, 0.24, 0.40), (0.76, 0.28, 0.90, 0.40)],
}
# The bar slides in from the left edge, the play-for-bonus banner rises from
# the bottom one: both rest against their edge.
EDGE_PICTURES = (BAR, "DailyBonus/background.png")


def shown_boxes(root, order_base=0):
    """Boxes, in window points and in drawing order, of what the checks look
    at. Each knows the panel it belongs to (`group`, `panel`), whether its
    menus let it take touches (`active`), its drawing position (`order`) and
    the scale it is drawn at (`scale`)."""
    out = []
    order = [order_base]

    def visit(node, parent_t, parent, clip=None, active=True, group=0, panel=None):
        if not node.get("visible", True):
            return
        order[0] += 1
        # A panel's buttons are laid out among themselves, over the screen's.
        if node["class"] in PANEL_CLASSES:
            group = id(node)
            panel = node
        # A button takes touches when it and every menu above it is enabled.
        active = active and node.get("enabled") is not False
        # Opacity does not pass to children: a clear panel layer shows its
        # pictures.
        transparent = node.get("opacity", 255) == 0
        t = concat(transform(node), parent_t)
        w, h = node["width"], node["height"]
        corners = [apply(t, x, y) for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        looked_at = (node["class"] in SHOWN_CLASSES or node.get("file") in SHOWN_PICTURES or
                     node.get("file") in CLIENT_HANDS or
                     (parent is not None and parent["class"] in PANEL_CLASSES and node["class"] == "Sprite"))
        if looked_at and not transparent and w > 0 and h > 0:
            box = Box(node, corners)
            whole = box
            if clip is not None:
                box = box.clipped(clip)
            if box is not None:
                box.whole = whole
                box.active = active
                box.group = group
                box.panel = panel
                box.order = order[0]
                box.scale = abs(t[3])
                out.append(box)
        if node["class"] == "ScrollView" and parent is not None:
            # A scroll view shows its content only within its owner (the
            # panel's picture, which is checked itself).
            pw, ph = parent["width"], parent["height"]
            clip = Box(parent, [apply(parent_t, x, y) for x, y in ((0, 0), (pw, 0), (0, ph), (pw, ph))])
        for child in node.get("children") or []:
            visit(child, t, node, clip, active, group, panel)

    visit(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0), None)
    return out


class Screen:
    """One dump as the checks see it: what is shown inside the window, the
    open panels and, of the buttons, those that take taps."""

    def __init__(self, dump, frame, name):
        self.frame, self.name, self.dump = frame, name, dump
        W, H = frame.W, frame.H
        scene = shown_boxes(dump["scene"])
        # An open message box is drawn over the scene and takes every touch.
        overlay = shown_boxes(dump["overlay"], order_base=10**6) if dump.get("overlay") else []
        self.boxes = scene + overlay
        # A node wholly outside the window is waiting off screen.
        self.shown = [b for b in self.boxes if not (b.x1 <= 0 or b.x0 >= W or b.y1 <= 0 or b.y0 >= H)]
        # An open panel: a panel's picture in the window. The front-most one
        # takes the touches its buttons leave.
        self.panels = [b for b in self.shown if b.panel is not None and b.node["class"] == "Sprite" and
                       b.node.get("file") and b.node.get("file") != POINTER]
        buttons = [b for b in self.shown if b.node["class"].startswith("MenuItem") and b.active]
        modal = [b for b in self.panels if b.panel.get("modal")]
        if overlay:
            self.buttons = [b for b in buttons if b.order >= 10**6]
        elif modal:
            front = max(modal, key=lambda b: b.order).group
            self.buttons = [b for b in buttons if b.group == front]
        else:
            self.buttons = buttons
        self.labels = [b for b in self.shown if b.node["class"] == "Label"]

    def pointer(self):
        return [b for b in self.shown if b.node.get("file") == POINTER]


def inside_window(screen):
    W, H = screen.frame.W, screen.frame.H
    problems = []
    for box in screen.shown:
        if box.node.get("file") in CLIENT_HANDS:
            continue  # the client is measured for the hand only
        m = 0 if box.node.get("file") in EDGE_PICTURES else MARGIN
        if box.x0 < m - 0.01 or box.y0 < m - 0.01 or box.x1 > W - m + 0.01 or box.y1 > H - m + 0.01:
            problems.append(f"{box.name()} at x {box.x0:.0f}..{box.x1:.0f}, y {box.y0:.0f}..{box.y1:.0f}")
    return problems


def target_mm(screen, box):
    whole = box.whole
    return screen.frame.mm(min(whole.x1 - whole.x0, whole.y1 - whole.y0))


def text_sp(screen, box):
    return screen.frame.sp(box.node["fontSize"] * box.scale)


def text_floor(box):
    return PARENT_TEXT_SP if box.panel is not None and box.panel["class"] in PARENT_PANELS else CHILD_TEXT_SP


def large_enough(screen):
    problems = []
    for box in screen.buttons:
        mm = target_mm(screen, box)
        if mm < TARGET_MM - 0.05:
            problems.append(f"{box.name()} is {mm:.1f} mm on its shorter side")
    for box in screen.labels:
        sp, floor = text_sp(screen, box), text_floor(box)
        if sp < floor - 0.05:
            problems.append(f"text '{box.node['text'][:20]}' is {sp:.1f} sp (floor {floor:.0f})")
    return problems


def no_overlapping_buttons(screen):
    problems = []
    for i, a in enumerate(screen.buttons):
        for b in screen.buttons[i + 1:]:
            if a.overlap(b):
                problems.append(f"enabled buttons overlap: {a.name()} and {b.name()}")
    return problems


def panels_own_the_screen(screen):
    problems = []
    for picture in screen.panels:
        # A panel on its way out leaves the screen and takes no more taps.
        own = [b for b in screen.shown if b.group == picture.group and b.node["class"].startswith("MenuItem")]
        leaving = own and not any(b.active for b in own)
        if not picture.panel.get("modal") and not leaving:
            problems.append(f"{picture.panel['class']} is open but leaves the touches to the screen beneath")
        for box in screen.shown:
            if box.group == picture.group or box.order < picture.order:
                continue
            if box.node["class"].startswith("MenuItem") and box.overlap(picture):
                problems.append(f"{box.name()} of the screen beneath shows over {picture.panel['class']}")
    return problems


def hand_out_of_the_way(screen):
    problems = []
    covered = [b for b in screen.shown if b.node.get("file") == BAR or
               any(c.get("file") in HUD_BUTTONS for c in b.node.get("children") or [])]
    for client in screen.shown:
        for x0, y0, x1, y1 in CLIENT_HANDS.get(client.node.get("file"), []):
            w, h = client.whole.x1 - client.whole.x0, client.whole.y1 - client.whole.y0
            corners = [(client.whole.x0 + x0 * w, client.whole.y0 + y0 * h),
                       (client.whole.x0 + x1 * w, client.whole.y0 + y1 * h)]
            hands = Box({"class": "the client's", "file": "hand"}, corners)
            hands.whole = hands
            covered.append(hands)
    for hand in screen.pointer():
        for box in covered:
            if hand.overlap(box):
                problems.append(f"the hint hand covers {box.name()}")
    return problems


SCREEN_CHECKS = (inside_window, large_enough, no_overlapping_buttons, panels_own_the_screen, hand_out_of_the_way)


def check_screen(dump, frame, name, figures=None):
    screen = Screen(dump, frame, name)
    problems = []
    for each in SCREEN_CHECKS:
        problems += each(screen)
    if figures is not None:
        figures.add(screen)
    check(not problems, f"{name} on {int(frame.W)}x{int(frame.H)}: " + "; ".join(problems[:6]))


class Figures:
    """The smallest target and text of the visit, on the glass."""

    def __init__(self):
        self.targets, self.texts = [], []

    def add(self, screen):
        self.targets += [(target_mm(screen, b), b.name(), screen.name) for b in screen.buttons]
        self.texts += [(text_sp(screen, b), text_floor(b), b.node["text"][:24], screen.name) for b in screen.labels]

    def lines(self, frame):
        out = [f"{int(frame.W)}x{int(frame.H)} at {frame.dpi:.0f} ppi:"]
        seen = set()
        for mm, name, where in sorted(self.targets):
            if name in seen:
                continue
            seen.add(name)
            out.append(f"  target {mm:5.1f} mm  {name}  ({where})")
            if len(seen) == 6:
                break
        seen = set()
        for sp, floor, text, where in sorted(self.texts, key=lambda t: t[0] - t[1]):
            if text in seen:
                continue
            seen.add(text)
            out.append(f"  text   {sp:5.1f} sp (floor {floor:.0f}, {frame.mm(sp * frame.dpi / 160):.1f} mm)  "
                       f"'{text}'  ({where})")
            if len(seen) == 4:
                break
        return out


def beneath_taps(screen):
    """Window points of the buttons beneath the open panel that a finger can
    reach: their centres, where no button of the panel lies."""
    taps = []
    theirs = [b for b in screen.shown if b.node["class"].startswith("MenuItem") and b not in screen.buttons]
    for box in theirs:
        x, y = 0.5 * (box.x0 + box.x1), 0.5 * (box.y0 + box.y1)
        if any(b.x0 <= x <= b.x1 and b.y0 <= y <= b.y1 for b in screen.buttons):
            continue
        if 0 < x < screen.frame.W and 0 < y < screen.frame.H:
            taps.append((x, y))
    return taps


def probe_script(text, run, frame):
    """The visit again, tapping beneath each open panel where the first run
    found buttons of the screen (the runs are alike frame for frame)."""
    out = []
    for line in text.splitlines():
        if line.startswith("# probe "):
            name = line.split()[2]
            screen = Screen(run.dump(name + ".json"), frame, name)
            out += [f"tap {fmt(p)}" for p in beneath_taps(screen)]
            out += ["wait 0.8", f"dump {name}-probed.json"]
        else:
            out.append(line)
    return "\n".join(out) + "\n"


def same_screen(before, after):
    """What a tap beneath a panel could change: the scene, what is shown,
    its pictures and texts (animations only move and scale them)."""
    def shown(node, out):
        if not node.get("visible", True):
            return out
        out.append((node["class"], node.get("file"), node.get("text")))
        for child in node.get("children") or []:
            shown(child, out)
        return out
    return sorted(shown(before["scene"], [])) == sorted(shown(after["scene"], [])) and \
        (before.get("overlay") is None) == (after.get("overlay") is None)


# ---------------------------------------------------------------- the client in the window

# What of the client each scene must show, and how much of it at least:
# (label, dump, picture, where it is, the part of the picture looked at as
# shares of its width and height (x0, x1, lowest row), least share inside
# the window). "node" finds the picture as a node of the scene; "layer" is
# a picture of the drawing layer, at its centre. The face's shoulders and
# side hair may run off the sides: the face from cheek to cheek, above the
# neck, is what must show.
CLIENT_PARTS = [
    ("arms client", "arms-start", "3_ArmsScene/character.png", "node", (0, 1, 0), 0.0),
    ("arms hair", "arms-start", "3_ArmsScene/Treatment/long-hair.png", "layer", (0, 1, 0), 0.9),
    ("legs client", "legs-start", "4_LegsScene/character.png", "node", (0, 1, 0), 0.0),
    ("legs hair", "legs-start", "4_LegsScene/Treatment/long-hair.png", "layer", (0, 1, 0), 0.9),
    ("back client", "back-start", "5_BackScene/character.png", "node", (0, 1, 0), 0.0),
    ("face", "face-start", "6_FaceScene/character.png", "node", (0.1, 0.9, 0.24), 0.995),
    ("face moustache", "face-start", "6_FaceScene/Treatment/face-hair.png", "node", (0, 1, 0), 0.995),
    ("bath client", "bath-start", "7_BathroomScene/character.png", "node", (0, 1, 0), 0.995),
    ("end client", "end", "8_EndScene/character.png", "node", (0, 1, 0), 0.0),
]


def picture_box(root, picture, where):
    """The window box of a picture as the scene shows it, or None."""
    found = []

    def visit(node, parent_t):
        t = concat(transform(node), parent_t)
        w, h = node["width"], node["height"]
        xs, ys = zip(*[apply(t, x, y) for x, y in ((0, 0), (w, 0), (0, h), (w, h))])
        box = (min(xs), min(ys), max(xs), max(ys))
        if where == "node" and node.get("file") == picture and node.get("visible", True):
            found.append(box)
        if where == "layer" and node["class"] == "LayerColor" and \
                any(c["class"] == "RenderTexture" for c in node.get("children") or []):
            found.append(box)
        for child in node.get("children") or []:
            visit(child, t)

    visit(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0))
    return found[0] if found else None


def share_inside(frame, box, picture, where, part):
    """The share of the opaque pixels of a part of the picture (x0, x1 and
    the lowest row as shares of its size) that lies inside the window."""
    mask = AlphaMask.load(picture)
    x0, y0, x1, y1 = box
    if where == "layer":
        # The picture at the layer's centre, at the layer's scale.
        k = (y1 - y0) / (1024 * frame.s) if mask.height != 0 else 1
        w, h = mask.width * frame.s * k, mask.height * frame.s * k
        cx, cy = 0.5 * (x0 + x1), 0.5 * (y0 + y1)
        x0, y0, x1, y1 = cx - 0.5 * w, cy - 0.5 * h, cx + 0.5 * w, cy + 0.5 * h
    sx, sy = (x1 - x0) / mask.width, (y1 - y0) / mask.height
    inside = total = 0
    c0, c1 = int(part[0] * mask.width), int(part[1] * mask.width)
    for py in range(int(part[2] * mask.height), mask.height, 3):
        for a, b in mask.row_spans(py):
            for px in range(max(a, c0), min(b, c1), 3):
                total += 1
                x, y = x0 + (px + 0.5) * sx, y0 + (py + 0.5) * sy
                if 0 <= x <= frame.W and 0 <= y <= frame.H:
                    inside += 1
    return inside / total if total else None


def client_shares(run, frame):
    """Prints the client's share inside the window per scene; returns the
    parts that show less than they must."""
    short = []
    shares = []
    for label, dump, picture, where, part, least in CLIENT_PARTS:
        box = picture_box(run.dump(dump + ".json")["scene"], picture, where)
        if box is None:
            continue  # a client drawn into the background shows as it is
        share = share_inside(frame, box, picture, where, part)
        if share is None:
            continue
        shares.append(f"{label} {100 * share:.0f} %")
        if share < least:
            short.append(f"{label}: {100 * share:.1f} % inside, at least {100 * least:.1f} % must be")
    print(f"{int(frame.W)}x{int(frame.H)} client inside the window: " + ", ".join(shares))
    return short


def check_visit(run, later, probed, frame, visit):
    ok_status(run)
    figures = Figures()
    for name in visit.dumps:
        check_screen(run.dump(name + ".json"), frame, name, figures)
    ok_status(probed)
    for name in visit.probes:
        taps = len(beneath_taps(Screen(run.dump(name + ".json"), frame, name)))
        check(same_screen(run.dump(name + ".json"), probed.dump(name + "-probed.json")),
              f"{name} on {int(frame.W)}x{int(frame.H)}: {taps} taps beneath the open panel changed the screen")
    # Every drag step was finished by the passes: the release ended it.
    scenes = [e["name"] for e in run.events if e["ev"] == "scene"]
    want = ["MainMenuScene", "CharacterSelectionScene", "ArmsScene", "CharacterSelectionScene", "LegsScene",
            "CharacterSelectionScene", "BackScene", "CharacterSelectionScene", "FaceScene", "BathroomScene",
            "EndScene", "MainMenuScene"]
    check(scenes == want, f"the visit went {scenes}")
    message = later.dump("bonus-message.json")
    check_screen(message, frame, "bonus-message", figures)
    check(any(n["class"] == "DailyBonusMessage" for n, _ in walk(message["scene"])), "no granted-bonus message")
    gate = run.dump("parental-gate.json")
    check(any(n["class"] == "VorloParentalGateX" for n, _ in walk(gate["scene"])), "no parental gate")
    privacy = run.dump("privacy.json")
    check(any(n["class"] == "VorloPrivacyPolicyX" for n, _ in walk(privacy["scene"])),
          "the gate's right answer opened no privacy panel")
    locked = run.dump("back-locked.json")
    check(any(n["class"] == "PlayBonusMessage" for n, _ in walk(locked["scene"])), "no play-for-bonus prompt")
    # The strip picker points at what to pick.
    for name in ("back-picker", "face-picker"):
        screen = Screen(run.dump(name + ".json"), frame, name)
        check(screen.pointer(), f"{name}: no hint hand")
    no_missing_files(run)
    short = client_shares(run, frame)
    check(not short, "the client cut: " + "; ".join(short))
    return figures


def main():
    silkora, work, size = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    width, height = (int(v) for v in size.split("x"))
    frame = Frame(width, height, DENSITY[size])
    visit = Visit(frame)
    text = visit.script()
    # The settings of an earlier run would move the bonus clock.
    shutil.rmtree(work, ignore_errors=True)
    runner = Runner(silkora, work, frame=(width, height))
    writable = runner.writable("visit")
    extra = ["--draw-on-shots", "--dpi", str(DENSITY[size])]
    run = runner.run(text, name=f"visit-{size}", writable=writable, timeout=900, extra=extra)
    later = runner.run(visit.next_day(), name=f"next-day-{size}", writable=writable, clock_ms=T0 + 86_460_000,
                       extra=extra)
    figures = []

    def checks():
        ok_status(run)
        probed = runner.run(probe_script(text, run, frame), name=f"probes-{size}", timeout=900, extra=extra)
        figures.append(check_visit(run, later, probed, frame, visit))
        print("\n".join(figures[0].lines(frame)))

    return report(checks, f"{size}: every screen inside the window, its targets and texts on the glass above "
                          f"their floors, open panels owning the screen; arms, legs, back, face and bath finished "
                          f"by passes over what is shown; shots in {run.folder / 'shots'}")


if __name__ == "__main__":
    sys.exit(main())

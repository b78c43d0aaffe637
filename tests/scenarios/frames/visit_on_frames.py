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

On every dump: each shown menu item, label, progress bar, hand and panel
picture lies inside the window with a margin (a node wholly outside it is
waiting off screen, not shown), and no two enabled buttons of the screen,
or of one panel over it, overlap.

Finger positions follow the layout rules of the game: the background is
centred and covers the window; on frames narrower than 3:4 buttons and
panels are scaled by W / (0.75 H) (panels to at most 0.92 W), and places
given as fractions of the background's width are fractions of the part
the window shows.
"""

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


# ---------------------------------------------------------------- the frame

class Frame:
    def __init__(self, width, height):
        self.W, self.H = float(width), float(height)
        self.s = self.H / 1024              # points per art pixel
        self.bw = 768 * self.s              # the background's width
        self.ox = 0.5 * (self.W - self.bw)  # its left edge in the window
        self.fit = 1.0 if self.W >= 0.75 * self.H else self.W / (0.75 * self.H)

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

    def menu(self):
        f = self.f
        self.add("wait 1", "expect-scene MainMenuScene")
        self.dump("home")
        more_w, _ = f.size("1_MainMenu/more-fun-button.png")
        _, bonus_h = f.size("1_MainMenu/button_dailybonus.png")
        bonus = (0.5 * f.W + 0.6 * f.fit * more_w, 0.45 * f.H - 1.3 * f.fit * bonus_h)
        self.add(f"tap {fmt(bonus)}", "wait 1.5")
        self.dump("board")
        bw, bh = f.size("DailyBonus/StatusBoard/background.png")
        k = f.panel(bw)
        self.add(f"tap {fmt((0.5 * f.W + k * 0.35 * bw, 0.5 * f.H + k * 0.26 * bh))}", "wait 1")
        self.add(f"tap {fmt((0.25 * f.W, 0.4 * f.H))}", "wait 1.5", "expect-scene CharacterSelectionScene")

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
            menu_w, _ = f.size("0_HUD/PauseMenu/menu-button.png")
            menu = (f.W - 0.7 * f.fit * menu_w, 0.07 * f.H)
            self.add(f"tap {fmt(menu)}", "wait 0.8")
            self.dump("hud-open")
            self.add(f"tap {fmt(menu)}", "wait 0.8")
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
        self.add(f"tap {fmt(grab)}", "wait 1.2")
        self.dump("back-picker")
        self.add(f"tap {fmt(self.grid_button(3))}", "wait 0.6")
        self.dump("back-locked")
        # Any pick sends the picker away: the button opens it again.
        self.add("wait 2.5", f"tap {fmt(grab)}", "wait 1.2", f"tap {fmt(self.grid_button(0))}", "wait 1.2")
        self.dump("back-strips")
        _, sh = picture_size("Grid/IngameItems/BackStrip/1.png")
        for i in (3, 2, 1, 0):
            self.add(f"tap {fmt(f.art(384, 0.65 * ch - i * 1.1 * sh))}", "wait 1.2")
        self.add("wait 3", "expect-scene CharacterSelectionScene")

    def grid_button(self, i):
        """The picker's i-th tile, the picker settled in the window's centre."""
        f = self.f
        gw, gh = f.size("Grid/background.png")
        tw, th = f.size("Grid/base.png")
        cross_w, _ = f.size("Grid/cross.png")
        k = f.panel(gw + cross_w)
        x = int(0.28 * gw) + (i % 2) * int(1.15 * tw)
        y = 0.05 * gh + int(0.6 * th) + (i // 2) * int(1.125 * th)
        return 0.5 * f.W + k * (x - 0.5 * gw), 0.5 * f.H + k * (y - 0.5 * gh)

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
        self.add(f"tap {fmt(grab)}", "wait 1.2")
        self.dump("face-picker")
        self.add(f"tap {fmt(self.grid_button(0))}", "wait 0.7")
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
        f = self.f
        self.dump("end")
        self.add(f"tap {fmt((0.1 * f.W, 0.7 * f.H))}", "wait 1.5")
        _, home_h = f.size("0_HUD/PauseMenu/home-button.png")
        self.add(f"tap {fmt((0.1 * f.W, 0.7 * f.H - f.fit * home_h))}", "wait 1.6", "expect-scene MainMenuScene")
        # The parents' corner asks the parental gate first.
        self.add(f"tap {fmt((0.16 * f.W, 0.07 * f.H))}", "wait 2")
        self.dump("parental-gate")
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
    """The node's node-to-parent transform as (a, b, c, d, tx, ty)."""
    ax, ay = node["anchorX"] * node["width"], node["anchorY"] * node["height"]
    sx, sy = node["scaleX"], node["scaleY"]
    check(abs(node.get("rotation") or 0) < 1e-6 or node["class"] == "Sprite", "")
    ox, oy = node["x"], node["y"]
    if node.get("ignoreAnchor"):
        ox, oy = ox + ax, oy + ay
    # p' = S * (p - a) + o
    return (sx, 0.0, 0.0, sy, ox - sx * ax, oy - sy * ay)


def concat(inner, outer):
    a, b, c, d, tx, ty = inner
    A, B, C, D, TX, TY = outer
    return (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
            tx * A + ty * C + TX, tx * B + ty * D + TY)


def apply(t, x, y):
    a, b, c, d, tx, ty = t
    return a * x + c * y + tx, b * x + d * y + ty


SHOWN_CLASSES = ("MenuItemImage", "MenuItemSprite", "MenuItemLabel", "Label", "ProgressTimer")
PANEL_CLASSES = ("PopupLayer", "DailyBonusBoard", "DailyBonusMessage", "PlayBonusMessage",
                 "VorloParentalGateX", "VorloPrivacyPolicyX")
SHOWN_PICTURES = ("0_HUD/Pointer.png", "0_HUD/loading_bar/bar_base.png")
# The bar slides in from the left edge, the play-for-bonus banner rises from
# the bottom one: both rest against their edge.
EDGE_PICTURES = ("0_HUD/loading_bar/bar_base.png", "DailyBonus/background.png")


def shown_boxes(root):
    """Boxes, in window points, of what the check looks at."""
    out = []

    def visit(node, parent_t, parent, clip=None, active=True, group=0):
        if not node.get("visible", True):
            return
        # A panel's buttons are laid out among themselves, over the screen's.
        if node["class"] in PANEL_CLASSES:
            group = id(node)
        # A button takes touches when it and every menu above it is enabled.
        active = active and node.get("enabled") is not False
        # Opacity does not pass to children: a clear panel layer shows its
        # pictures.
        transparent = node.get("opacity", 255) == 0
        t = concat(transform(node), parent_t)
        w, h = node["width"], node["height"]
        corners = [apply(t, x, y) for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        looked_at = (node["class"] in SHOWN_CLASSES or node.get("file") in SHOWN_PICTURES or
                     (parent is not None and parent["class"] in PANEL_CLASSES and node["class"] == "Sprite"))
        if looked_at and not transparent and w > 0 and h > 0:
            box = Box(node, corners)
            if clip is not None:
                box = box.clipped(clip)
            if box is not None:
                box.active = active
                box.group = group
                out.append(box)
        if node["class"] == "ScrollView" and parent is not None:
            # A scroll view shows its content only within its owner (the
            # panel's picture, which is checked itself).
            pw, ph = parent["width"], parent["height"]
            clip = Box(parent, [apply(parent_t, x, y) for x, y in ((0, 0), (pw, 0), (0, ph), (pw, ph))])
        for child in node.get("children") or []:
            visit(child, t, node, clip, active, group)

    visit(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0), None)
    return out


def check_screen(dump, frame, name):
    W, H = frame.W, frame.H
    problems = []
    roots = [dump["scene"]] + ([dump["overlay"]] if dump.get("overlay") else [])
    buttons = []
    for root in roots:
        for box in shown_boxes(root):
            outside = box.x1 <= 0 or box.x0 >= W or box.y1 <= 0 or box.y0 >= H
            if outside:
                continue  # waiting off screen
            m = 0 if box.node.get("file") in EDGE_PICTURES else MARGIN
            if box.x0 < m - 0.01 or box.y0 < m - 0.01 or box.x1 > W - m + 0.01 or box.y1 > H - m + 0.01:
                problems.append(f"{box.name()} at x {box.x0:.0f}..{box.x1:.0f}, y {box.y0:.0f}..{box.y1:.0f}")
            if box.node["class"].startswith("MenuItem") and box.active:
                buttons.append(box)
    for i, a in enumerate(buttons):
        for b in buttons[i + 1:]:
            if a.group == b.group and a.overlap(b):
                problems.append(f"enabled buttons overlap: {a.name()} and {b.name()}")
    check(not problems, f"{name} on {int(W)}x{int(H)}: " + "; ".join(problems[:6]))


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


def check_visit(run, later, frame, visit):
    ok_status(run)
    for name in visit.dumps:
        check_screen(run.dump(name + ".json"), frame, name)
    # Every drag step was finished by the passes: the release ended it.
    scenes = [e["name"] for e in run.events if e["ev"] == "scene"]
    want = ["MainMenuScene", "CharacterSelectionScene", "ArmsScene", "CharacterSelectionScene", "LegsScene",
            "CharacterSelectionScene", "BackScene", "CharacterSelectionScene", "FaceScene", "BathroomScene",
            "EndScene", "MainMenuScene"]
    check(scenes == want, f"the visit went {scenes}")
    message = later.dump("bonus-message.json")
    check_screen(message, frame, "bonus-message")
    check(any(n["class"] == "DailyBonusMessage" for n, _ in walk(message["scene"])), "no granted-bonus message")
    gate = run.dump("parental-gate.json")
    check(any(n["class"] == "VorloParentalGateX" for n, _ in walk(gate["scene"])), "no parental gate")
    locked = run.dump("back-locked.json")
    check(any(n["class"] == "PlayBonusMessage" for n, _ in walk(locked["scene"])), "no play-for-bonus prompt")
    no_missing_files(run)
    short = client_shares(run, frame)
    check(not short, "the client cut: " + "; ".join(short))


def main():
    silkora, work, size = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
    width, height = (int(v) for v in size.split("x"))
    frame = Frame(width, height)
    visit = Visit(frame)
    text = visit.script()
    # The settings of an earlier run would move the bonus clock.
    shutil.rmtree(work, ignore_errors=True)
    runner = Runner(silkora, work, frame=(width, height))
    writable = runner.writable("visit")
    run = runner.run(text, name=f"visit-{size}", writable=writable, timeout=900, extra=["--draw-on-shots"])
    later = runner.run(visit.next_day(), name=f"next-day-{size}", writable=writable, clock_ms=T0 + 86_460_000,
                       extra=["--draw-on-shots"])
    return report(lambda: check_visit(run, later, frame, visit),
                  f"{size}: every screen inside the window; arms, legs, back, face and bath finished "
                  f"by passes over what is shown; shots in {run.folder / 'shots'}")


if __name__ == "__main__":
    sys.exit(main())

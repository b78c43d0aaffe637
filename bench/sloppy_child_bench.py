#!/usr/bin/env python3
"""A sloppy child plays the treatments: random zigzags over the part of the
hair, wax or moustache that the window shows, at a child's speed, and the
bench prints what each step took.

    sloppy_child_bench.py SILKORA [--frames 768x1024,1080x2400] [--seed N]
                          [--scenes arms,legs,back,face] [--work DIR]

Each stroke grabs the tool where it rests (or where it is sliding back to:
a child does not wait for it), goes to a place where a patch of what is to
be rubbed plainly still shows (the bench keeps what the child's own strokes
have covered) and zigzags from there, row after row, a little more or less
than the tip's height apart, across what is left of each row, overshooting
or falling short of its ends, at about half the art's width a second (one
touch sample a frame); then the finger lifts and, after a short random
pause, the next stroke begins. The scene's state is read after every
stroke (the step, the bar's value).

Per step it prints the strokes and seconds it took, the longest stall (the
most strokes in a row after the first three that left the bar where it
was), how many such strokes there were in all, and the strokes begun with
the bar at nine tenths of where the step ends or more (1: the stroke that
took it past nine tenths also finished it). The pictures and the layout are
read from the `Images/` beside this script and from the scene as the game
lays it out, so an older build is benched from its own source tree (copy
this file into it). The same seed gives the same strokes.
Figures only: nothing here passes or fails.
"""
import json
import math
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "support"))
sys.path.insert(0, str(HERE.parent / "tests" / "scenarios" / "frames"))
from png_alpha import AlphaMask  # noqa: E402
from scenario import IMAGES, picture_size  # noqa: E402
from visit_on_frames import apply, concat, transform  # noqa: E402

POINTS = json.load(open(HERE.parent / "art" / "data" / "target_points.json"))
SPEED = 0.5 * 768       # art pixels a second
FPS = 60
STROKES_PER_STEP = 16   # the most strokes a step is given before the bench moves on
CATCH = (24, 24)         # what a child takes for the tweezers' jaws, art pixels
HUD_SHARE = 0.2         # the top of the window, where the bar and the HUD sit, is left alone

# Per scene: the start name, the first step's tool (the tools rest where it
# rests), the steps the bench plays and what a child rubs in each: a picture of the drawing layer (at its centre), a
# picture shown as a node of the background, or the stray hairs.
SCENES = {
    "arms": dict(scene="ArmsScene", tool="Tools/shaver.png", steps=[
        ("shave", "layer", "3_ArmsScene/Treatment/long-hair.png", "Tools/shaver_tip.png"),
        ("wax", "layer", "3_ArmsScene/Treatment/wax.png", "Tools/wax_stick_tip.png"),
        ("spatula", "layer", "3_ArmsScene/Treatment/wax.png", "Tools/spatula_tip.png")]),
    "legs": dict(scene="LegsScene", tool="Tools/shaver.png", steps=[
        ("shave", "layer", "4_LegsScene/Treatment/long-hair.png", "Tools/shaver_tip.png"),
        ("wax", "layer", "4_LegsScene/Treatment/wax.png", "Tools/wax_stick_tip.png"),
        ("spatula", "layer", "4_LegsScene/Treatment/wax.png", "Tools/spatula_tip.png")]),
    "back": dict(scene="BackScene", tool="Tools/wax_stick.png", steps=[
        ("wax", "layer", "5_BackScene/Treatment/wax.png", "Tools/wax_stick_tip.png"),
        ("spatula", "layer", "5_BackScene/Treatment/wax.png", "Tools/spatula_tip.png")]),
    "face": dict(scene="FaceScene", tool="Tools/comb.png", steps=[
        ("comb", "node", "6_FaceScene/messed_up_hair.png", None),
        ("pluck", "hairs", "Tools/one-hair-texture-for-particle.png", None),
        ("wax", "node", "6_FaceScene/Treatment/face-hair.png", "Tools/wax_stick_tip.png")]),
}


# ---------------------------------------------------------------- the layout as the game made it

def boxes(root):
    """(node, window box x0, y0, x1, y1, scale) of every node, drawing order."""
    out = []

    def visit(node, parent_t):
        t = concat(transform(node), parent_t)
        w, h = node["width"], node["height"]
        xs, ys = zip(*[apply(t, x, y) for x, y in ((0, 0), (w, 0), (0, h), (w, h))])
        out.append((node, min(xs), min(ys), max(xs), max(ys)))
        for child in node.get("children") or []:
            visit(child, t)

    visit(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0))
    return out


class Layout:
    def __init__(self, dump, W, H):
        self.W, self.H = W, H
        self.all = boxes(dump["scene"])
        self.s = H / 1024.0  # window points per art pixel (the background covers the height)

    def node(self, file):
        for n, x0, y0, x1, y1 in self.all:
            if n.get("file") == file and n.get("visible", True):
                return x0, y0, x1, y1
        return None

    def layer(self):
        """The drawing layer: the layer that holds render textures."""
        for n, x0, y0, x1, y1 in self.all:
            if n["class"] == "LayerColor" and any(c["class"] == "RenderTexture" for c in n.get("children") or []):
                return x0, y0, x1, y1
        return None

    def hairs(self, file):
        return [(x0, y0, x1, y1) for n, x0, y0, x1, y1 in self.all if n.get("file") == file]


def region(layout, kind, picture):
    """What the child sees to rub: window rows y -> [(x0, x1)], spaced a window point."""
    W, H = layout.W, layout.H
    top = (1 - HUD_SHARE) * H
    rows = {}
    if kind == "hairs":
        for x0, y0, x1, y1 in layout.hairs(picture):
            for y in range(int(y0), int(y1) + 1):
                rows.setdefault(y, []).append((x0, x1))
    else:
        box = layout.layer() if kind == "layer" else layout.node(picture)
        if box is None:
            return {}
        mask = AlphaMask.load(picture)
        pw, ph = mask.width * layout.s, mask.height * layout.s
        # A layer picture sits at the layer's centre; a node is its picture.
        ox = 0.5 * (box[0] + box[2]) - 0.5 * pw
        oy = 0.5 * (box[1] + box[3]) - 0.5 * ph
        step = max(1, int(layout.s))
        for py in range(0, mask.height, max(1, int(2 / layout.s))):
            spans = mask.row_spans(py)
            if spans:
                y = int(oy + py * layout.s)
                rows[y] = [(ox + a * layout.s, ox + b * layout.s) for a, b in spans]
        del step
    shown = {}
    for y, spans in rows.items():
        if y < 0.02 * H or y > top:
            continue
        clipped = [(max(a, 0.03 * W), min(b, 0.97 * W)) for a, b in spans]
        clipped = [(a, b) for a, b in clipped if b > a]
        if clipped:
            shown[y] = (min(a for a, _ in clipped), max(b for _, b in clipped))
    return shown


# ---------------------------------------------------------------- a sloppy child

class Rubbed:
    """What the child sees as done: the cells of the shown rows the tool's
    working end has passed over (the child's own strokes, as the screen
    shows them), in cells of CELL window points."""

    CELL = 6

    def __init__(self, shown, tip):
        self.tip = tip
        self.left = set()
        for y, (a, b) in shown.items():
            for x in range(int(a), int(b) + 1, self.CELL):
                self.left.add((x // self.CELL, y // self.CELL))
        self.all = len(self.left)

    def rub(self, path):
        hw, hh = 0.5 * self.tip[0] / self.CELL, 0.5 * self.tip[1] / self.CELL
        for x, y in path:
            cx, cy = x / self.CELL, y / self.CELL
            for i in range(int(cx - hw), int(cx + hw) + 1):
                for j in range(int(cy - hh), int(cy + hh) + 1):
                    self.left.discard((i, j))

    def patch(self, rng):
        """A place where a patch the size of the working end is mostly left:
        the child goes for what plainly shows, not for specks."""
        if not self.left:
            return None
        cells = sorted(self.left)
        hw, hh = int(0.5 * self.tip[0] / self.CELL), int(0.5 * self.tip[1] / self.CELL)
        best, most = None, -1
        for _ in range(60):
            i, j = rng.choice(cells)
            left = sum((a, b) in self.left for a in range(i - hw, i + hw + 1) for b in range(j - hh, j + hh + 1))
            share = left / ((2 * hw + 1) * (2 * hh + 1))
            if share >= 0.4:
                return i * self.CELL, j * self.CELL
            if left > most:
                best, most = (i * self.CELL, j * self.CELL), left
        return best

    def row_extent(self, y, band):
        """The x extent of what is left in the rows within band of y."""
        j0, j1 = int((y - band) / self.CELL), int((y + band) / self.CELL)
        xs = [i for i, j in self.left if j0 <= j <= j1]
        if not xs:
            return None
        return min(xs) * self.CELL, (max(xs) + 1) * self.CELL


def zigzag(rng, shown, rubbed, row_gap):
    """One stroke's path: from a random place where the child still sees
    hair (or wax), a few rows down or up, sweeping each across what is left
    of it there, overshooting or falling short of its ends."""
    ys = sorted(shown)
    if not ys:
        return []
    start = rubbed.patch(rng)
    if start:
        y = start[1]
    else:
        y = rng.choice(ys)
    direction = rng.choice((-1, 1))
    rows = rng.randint(2, 5)
    left = rng.random() < 0.5
    path = []
    for _ in range(rows):
        near = min(ys, key=lambda v: abs(v - y))
        a, b = rubbed.row_extent(near, 0.5 * row_gap) or shown[near]
        width = max(b - a, row_gap)
        a += rng.uniform(-0.25, 0.15) * width
        b -= rng.uniform(-0.25, 0.15) * width
        path.append((a if left else b, near))
        path.append((b if left else a, near + direction * 0.5 * row_gap))
        left = not left
        y = near + direction * row_gap * rng.uniform(0.8, 1.6)
        if y < ys[0] or y > ys[-1]:
            direction = -direction
            y = near + direction * row_gap
    return path


def samples(path, speed_pts, rng):
    """Touch samples along the path, one a frame, with a little tremble."""
    out = [path[0]]
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / speed_pts))
        for i in range(1, n + 1):
            out.append((x0 + (x1 - x0) * i / n + rng.uniform(-2, 2), y0 + (y1 - y0) * i / n + rng.uniform(-2, 2)))
    return out


def run(silkora, work, name, size, text):
    folder = work / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "play.script").write_text(text)
    subprocess.run([silkora, "--headless", "--size", size, "--script", "play.script", "--resources", str(IMAGES.parent),
                    "--start", name.split("-")[0], "--writable", str(folder / "w"), "--shots", str(folder),
                    "--draw-on-shots"], cwd=folder, capture_output=True, text=True, timeout=900)
    return folder


def bench_scene(silkora, work, key, size, seed):
    spec = SCENES[key]
    W, H = (int(v) for v in size.split("x"))
    s = H / 1024.0
    rng = random.Random(f"{seed}-{key}-{size}")
    folder = run(silkora, work, f"{spec['scene']}-{size}-layout", size, "wait 1.5\ndump start.json\n")
    layout = Layout(json.load(open(folder / "start.json")), W, H)
    # Where the tools rest: where the first step's tool is once it has slid in.
    x0, y0, x1, y1 = layout.node(spec["tool"])
    home = (0.5 * (x0 + x1), 0.5 * (y0 + y1))
    tweezers = picture_size("Tools/tweezer.png")
    fit = 1.0 if W >= 0.75 * H else W / (0.75 * H)

    regions = []
    for _, kind, picture, tip in spec["steps"]:
        # The working end the child sees: the tip, the comb's teeth, the
        # tweezers' jaws.
        end = picture_size(tip) if tip else (CATCH if kind == "hairs" else (120, 40))
        regions.append((region(layout, kind, picture), (end[0] * s, end[1] * s), kind))

    def stroke(step_rng, shown, rubbed, tip, kind):
        path = zigzag(step_rng, shown, rubbed, tip[1])
        rubbed.rub(samples(path, SPEED * s / FPS, random.Random(0)) if path else [])
        if kind == "hairs":
            # The tweezers' tip, low and left of the finger, goes over the hairs.
            off = (0.375 * fit * tweezers[0] * s, 0.375 * fit * tweezers[1] * s)
            path = [(x + off[0], y + off[1]) for x, y in path]
        moves = samples([home] + path, SPEED * s / FPS, step_rng)[1:]
        return moves, step_rng.uniform(0.15, 0.6)

    # Step by step: a step's strokes go over what that step rubs, and a
    # run tells after which of them the step ended (runs are repeatable),
    # so the next step's strokes follow from there.
    kept = []
    for i, (shown, tip, kind) in enumerate(regions):
        step_rng = random.Random(f"{seed}-{key}-{size}-{i}")
        rubbed = Rubbed(shown, tip)
        trial = kept + [stroke(step_rng, shown, rubbed, tip, kind) for _ in range(STROKES_PER_STEP)]
        folder = play_strokes(silkora, work, spec, size, home, trial)
        result = read(folder, spec, trial)
        strokes_here = result[i][1]["strokes"] if result[i][1] else STROKES_PER_STEP
        kept = trial[:len(kept) + strokes_here]
        if not (result[i][1] and result[i][1]["finished"]):
            break
    return result


def play_strokes(silkora, work, spec, size, home, strokes):
    lines = ["wait 1.2"]
    for k, (moves, pause) in enumerate(strokes):
        lines.append(f"down {home[0]:.1f} {home[1]:.1f}")
        lines.append(f"dump stroke{k}-down.json")
        lines += [f"move {x:.1f} {y:.1f}" for x, y in moves]
        last = moves[-1] if moves else home
        lines += [f"up {last[0]:.1f} {last[1]:.1f}", f"dump stroke{k}.json", f"wait {pause:.2f}"]
    return run(silkora, work, f"{spec['scene']}-{size}", size, "\n".join(lines) + "\n")


def goal(spec, step):
    """Where the bar stands when the step ends: 90 % of the points, at whole
    per cent a point; the comb's and the tweezers' own goals."""
    if step[0] == "comb":
        return 99.0
    if step[0] == "pluck":
        return 100.0
    table = "moustache" if spec["scene"] == "FaceScene" else spec["scene"][:-len("Scene")].lower()
    n = len(POINTS[table])
    # The back counts a point as 100 / n per cent, the others as whole per cent.
    per = 100.0 / n if table == "back" else 100 // n
    return (n * 90 // 100) * per


def read(folder, spec, strokes):
    """Per step: strokes, seconds, longest stall, strokes for the last tenth."""
    names = [step[0] for step in spec["steps"]]
    goals = [goal(spec, step) for step in spec["steps"]]
    per = {i: [] for i in range(len(names))}
    stroke_times, clock = [], 1.2
    for moves, pause in strokes:
        stroke_times.append((clock, clock + (len(moves) + 2) / FPS))
        clock += (len(moves) + 2) / FPS + round(pause * FPS) / FPS
    for k in range(len(strokes)):
        path = folder / f"stroke{k}.json"
        down = folder / f"stroke{k}-down.json"
        if not path.exists() or not down.exists():
            break
        before = json.load(open(down))["state"]
        after = json.load(open(path))["state"]
        if not before.get("inGameScene", True) or "gameMode" not in before:
            break
        mode = before["gameMode"]
        if mode not in per:
            break
        if per[mode] and per[mode][-1][2]:
            continue  # the step has ended; the next one is on its way in
        was = before.get("progressPercent", 0)
        # A stroke that leaves the goal met ends the step as the finger lifts
        # (some steps move on after a fade); one that moved the step on
        # reached the goal.
        moved_on = after.get("gameMode") != mode
        now = goals[mode] if moved_on else after.get("progressPercent", 0)
        done = moved_on or now >= goals[mode] - 0.01
        per[mode].append((was, now, done, stroke_times[k]))
    out = []
    for i, name in enumerate(names):
        strokes = per[i]
        if not strokes:
            out.append((name, None))
            continue
        finished = strokes[-1][2]
        seconds = strokes[-1][3][1] - strokes[0][3][0]
        stall = longest = 0
        for n, (was, now, _, _) in enumerate(strokes):
            if n >= 3 and now <= was:
                stall += 1
                longest = max(longest, stall)
            else:
                stall = 0
        # The last tenth: strokes that began with the bar at 90 % of where
        # the step ends or more.
        tail = sum(1 for was, _, _, _ in strokes if was >= 0.9 * goals[i]) if finished else None
        still = sum(1 for n, (was, now, _, _) in enumerate(strokes) if n >= 3 and now <= was)
        out.append((name, dict(strokes=len(strokes), seconds=seconds, finished=finished, stall=longest, still=still,
                               tail=tail, bar=[round(now) for _, now, _, _ in strokes])))
    return out


def main():
    args = sys.argv[1:]
    opts = {"--frames": "768x1024,1080x2400", "--seed": "1", "--scenes": ",".join(SCENES), "--work": None}
    k = 0
    while k < len(args):
        if args[k] in opts and k + 1 < len(args):
            opts[args[k]] = args[k + 1]
            del args[k:k + 2]
        else:
            k += 1
    if len(args) != 1:
        sys.stderr.write(__doc__)
        return 2
    silkora = str(Path(args[0]).resolve())
    work = Path(opts["--work"] or tempfile.mkdtemp(prefix="sloppy-"))
    print(f"sloppy child, seed {opts['--seed']}, pictures from {IMAGES}")
    print(f"{'frame':>10} {'step':>14} {'strokes':>8} {'seconds':>8} {'stall':>6} {'still':>6} {'after 90%':>9}  bar after each stroke")
    for size in opts["--frames"].split(","):
        for key in opts["--scenes"].split(","):
            for name, r in bench_scene(silkora, work, key, size, opts["--seed"]):
                label = f"{key} {name}"
                if r is None:
                    print(f"{size:>10} {label:>14} {'-':>8}")
                    continue
                strokes = f"{r['strokes']}" + ("" if r["finished"] else "+ (unfinished)")
                tail = "-" if r["tail"] is None else str(r["tail"])
                print(f"{size:>10} {label:>14} {strokes:>8} {r['seconds']:8.1f} {r['stall']:>6} {r['still']:>6} {tail:>9}  "
                      + " ".join(str(v) for v in r["bar"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

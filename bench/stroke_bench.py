#!/usr/bin/env python3
"""Prints what one touch move costs in the arms scene: a shaving move
(step 0, erasing the long hair) against a wax move (step 1, laying wax),
headless at 768 x 1024 with the GPU work finished every frame.

    stroke_bench.py SOURCE_DIR SILKORA [SILKORA ...] [--runs N]
                    [--moves K | --spread K | --finger]

--moves K (the default, K=4): each step holds its tool down and sends
bursts of K moves over the arm's target points, all handled before one
frame, then lets six frames pass. --spread K sends the same bursts one move
a frame. --finger moves as a finger does: along the path through the target
points in small steps, one or two moves a frame, in strokes of twenty frames
with a pause between them.

A move's cost is what the frames that handled moves took beyond the idle
frames around them (the median of the frames without moves nearby),
divided by the moves sent: wall time (GPU work finished) and CPU time
(submission). With several executables each run goes through them in turn,
alternating; the figures are medians over the runs. Prints figures only;
nothing here passes or fails.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "scenarios", "assets"))
import check_playthrough  # noqa: E402
from visit_bench import source_of  # noqa: E402

W, H = 768, 1024
BURSTS = 15
TOOL = (0.7 * W, 0.76 * H)  # where the arms scene rests its tools
ARM_OFFSET = (0, 0.05 * H)   # the target points as the visit's drags use them
FINGER_STEP = 6.0            # points between a finger's touch samples
FINGER_STROKE = 20           # frames of a finger stroke, then a pause
NEIGHBOURS = 30              # frames either side that give a frame's idle cost


def on_arm(p):
    return "%.1f %.1f" % (p[0] + ARM_OFFSET[0], p[1] + ARM_OFFSET[1])


def bursts(points, moves, spread):
    out, k = [], 0
    for _ in range(BURSTS):
        burst = [points[(k + i) % len(points)] for i in range(moves)]
        k += moves
        if spread:
            out += ["move " + on_arm(p) for p in burst]
        else:
            out.append("moves " + " ".join(on_arm(p) for p in burst))
        out.append("wait 0.1")
    return out


def finger_path(points):
    """The path through the points in order, sampled every FINGER_STEP."""
    path = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(round(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 / FINGER_STEP)))
        path += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(1, n + 1)]
    return path


def finger(points):
    out, path, frame = [], finger_path(points), 0
    while path:
        take = 1 + frame % 2  # one, then two touch samples a frame
        out.append("moves " + " ".join(on_arm(p) for p in path[:take]))
        path = path[take:]
        frame += 1
        if frame % FINGER_STROKE == 0:
            out.append("wait 0.2")
    return out + ["wait 0.2"]


def strokes(points, mode, moves):
    return finger(points) if mode == "finger" else bursts(points, moves, mode == "spread")


def script(points, mode, moves, src):
    # From the home screen, as the visit goes: past the daily bonus board to the arms.
    s = ["wait 1.5", "tap 0.75w 0.3h", "wait 1.5", check_playthrough.board_close(src), "wait 1",
         "tap 0.25w 0.4h", "wait 2.2", "tap 0.25w 0.6h", "wait 2.2"]
    s += ["wait 2.5", "down %.1f %.1f" % TOOL] + strokes(points, mode, moves)
    # The shave is finished by one pass over every point; lifting completes it.
    s += ["move " + on_arm(p) for p in points]
    s += ["up " + on_arm(points[-1]), "wait 2.6"]
    s += ["down %.1f %.1f" % TOOL] + strokes(points, mode, moves) + ["wait 0.5"]
    return "\n".join(s) + "\n"


def per_move(frames, step):
    """What a move cost beyond the idle frames around it, and the moves."""
    mine = [f for f in frames if f["scene"] == "ArmsScene" and f.get("step") == step and not f["transition"]]
    idle = [i for i, f in enumerate(mine) if not f.get("moves")]
    if not mine or not idle:
        return None
    out = {"wallMs": 0.0, "cpuMs": 0.0}
    sent = 0
    for i, f in enumerate(mine):
        if not f.get("moves"):
            continue
        around = [mine[j] for j in idle if abs(j - i) <= NEIGHBOURS] or [mine[j] for j in idle]
        for key in out:
            out[key] += f[key] - statistics.median(g[key] for g in around)
        sent += f["moves"]
    if not sent:
        return None
    return {key: value / sent for key, value in out.items()}


def play(exe, src, script_path, folder):
    stats = os.path.join(folder, "frames.jsonl")
    env = dict(os.environ, SILKORA_FRAME_STATS=stats)
    cmd = [exe, "--headless", "--size", "%dx%d" % (W, H), "--script", script_path,
           "--resources", src, "--shots", folder]
    run = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    if run.returncode != 0:
        sys.stderr.write(run.stdout[-2000:])
        sys.stderr.write("stroke_bench: %s ended with status %d\n" % (exe, run.returncode))
    return [json.loads(line) for line in open(stats)]


def main():
    args = sys.argv[1:]
    runs, mode, moves = 3, "moves", 4
    k = 0
    while k < len(args):
        if args[k] in ("--runs", "--moves", "--spread") and k + 1 < len(args):
            value = max(1, int(args[k + 1]))
            if args[k] == "--runs":
                runs = value
            else:
                mode, moves = args[k][2:], value
            del args[k:k + 2]
        elif args[k] == "--finger":
            mode = "finger"
            del args[k]
        else:
            k += 1
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    src, exes = args[0], args[1:]
    results = {exe: {0: [], 1: []} for exe in exes}
    with tempfile.TemporaryDirectory() as d:
        # Each build plays with the pictures and target points of its own tree.
        scripts = {}
        for e, exe in enumerate(exes):
            tree = source_of(exe, src)
            points = json.load(open(os.path.join(tree, "art", "data", "target_points.json")))["arms"]
            scripts[exe] = (tree, os.path.join(d, "strokes-%d.txt" % e))
            open(scripts[exe][1], "w").write(script(points, mode, moves, tree))
        for r in range(runs):
            for e, exe in enumerate(exes):
                folder = os.path.join(d, "run-%d-%d" % (r, e))
                os.makedirs(folder)
                frames = play(exe, scripts[exe][0], scripts[exe][1], folder)
                for step in (0, 1):
                    cost = per_move(frames, step)
                    if cost:
                        results[exe][step].append(cost)
    med = statistics.median
    how = {"moves": "bursts of %d moves in one frame" % moves, "spread": "bursts of %d moves, one a frame" % moves,
           "finger": "a finger's path, 1-2 moves a frame"}[mode]
    for exe in exes:
        print("== %s (%d runs, %s, medians over runs)" % (exe, runs, how))
        row = {}
        for step, name in ((0, "shaving move"), (1, "wax move")):
            costs = results[exe][step]
            if not costs:
                print("  %-14s no frames of this step" % name)
                continue
            row[step] = {key: med(c[key] for c in costs) for key in ("wallMs", "cpuMs")}
            print("  %-14s wall %.3f ms   cpu %.3f ms" % (name, row[step]["wallMs"], row[step]["cpuMs"]))
        if 0 in row and 1 in row and row[0]["wallMs"] > 0:
            print("  wax / shave    wall %.2f" % (row[1]["wallMs"] / row[0]["wallMs"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

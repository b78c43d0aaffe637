#!/usr/bin/env python3
"""Prints what one touch move costs in the arms scene: a shaving move
(step 0, erasing the long hair) against a wax move (step 1, laying wax),
headless at 768 x 1024 with the GPU work finished every frame.

    stroke_bench.py SOURCE_DIR SILKORA [SILKORA ...] [--runs N] [--moves K]

Each step holds its tool down and sends bursts of K moves (default 40)
over the arm's target points within one frame, then lets six frames pass.
A move's cost is what the step's frames took beyond its idle frames (the
median frame of the step), divided by the moves sent: wall time (GPU work
finished) and CPU time (submission). With several executables each run goes
through them in turn, alternating; the figures are medians over the runs.
Prints figures only; nothing here passes or fails.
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


def bursts(points, moves):
    out, k = [], 0
    for _ in range(BURSTS):
        for _ in range(moves):
            px, py = points[k % len(points)]
            out.append("move %.1f %.1f" % (px + ARM_OFFSET[0], py + ARM_OFFSET[1]))
            k += 1
        out.append("wait 0.1")
    return out


def script(points, moves, src):
    # From the home screen, as the visit goes: past the daily bonus board to the arms.
    s = ["wait 1.5", "tap 0.75w 0.3h", "wait 1.5", check_playthrough.board_close(src), "wait 1",
         "tap 0.25w 0.4h", "wait 2.2", "tap 0.25w 0.6h", "wait 2.2"]
    s += ["wait 2.5", "down %.1f %.1f" % TOOL] + bursts(points, moves)
    # The shave is finished by one pass over every point; lifting completes it.
    for px, py in points:
        s.append("move %.1f %.1f" % (px + ARM_OFFSET[0], py + ARM_OFFSET[1]))
    s += ["up %.1f %.1f" % (points[-1][0] + ARM_OFFSET[0], points[-1][1] + ARM_OFFSET[1]), "wait 2.6"]
    s += ["down %.1f %.1f" % TOOL] + bursts(points, moves) + ["wait 0.5"]
    return "\n".join(s) + "\n"


def per_move(frames, step, moves_sent):
    mine = [f for f in frames if f["scene"] == "ArmsScene" and f.get("step") == step and not f["transition"]]
    if not mine:
        return None
    out = {}
    for key in ("wallMs", "cpuMs"):
        idle = statistics.median(f[key] for f in mine)
        extra = sum(max(0.0, f[key] - idle) for f in mine)
        out[key] = extra / moves_sent
    return out


def play(exe, src, script_path, folder):
    stats = os.path.join(folder, "frames.jsonl")
    env = dict(os.environ, SILKORA_FRAME_STATS=stats)
    cmd = [exe, "--headless", "--size", "%dx%d" % (W, H), "--script", script_path,
           "--resources", os.path.join(src, "Images"), "--shots", folder]
    run = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    if run.returncode != 0:
        sys.stderr.write(run.stdout[-2000:])
        sys.stderr.write("stroke_bench: %s ended with status %d\n" % (exe, run.returncode))
    return [json.loads(line) for line in open(stats)]


def main():
    args = sys.argv[1:]
    runs, moves = 3, 40
    for flag in ("--runs", "--moves"):
        if flag in args:
            k = args.index(flag)
            value = max(1, int(args[k + 1]))
            del args[k:k + 2]
            if flag == "--runs":
                runs = value
            else:
                moves = value
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    src, exes = args[0], args[1:]
    sent = BURSTS * moves
    results = {exe: {0: [], 1: []} for exe in exes}
    with tempfile.TemporaryDirectory() as d:
        # Each build plays with the pictures and target points of its own tree.
        scripts = {}
        for e, exe in enumerate(exes):
            tree = source_of(exe, src)
            points = json.load(open(os.path.join(tree, "art", "data", "target_points.json")))["arms"]
            scripts[exe] = (tree, os.path.join(d, "strokes-%d.txt" % e))
            open(scripts[exe][1], "w").write(script(points, moves, tree))
        for r in range(runs):
            for e, exe in enumerate(exes):
                folder = os.path.join(d, "run-%d-%d" % (r, e))
                os.makedirs(folder)
                frames = play(exe, scripts[exe][0], scripts[exe][1], folder)
                for step in (0, 1):
                    cost = per_move(frames, step, sent)
                    if cost:
                        results[exe][step].append(cost)
    med = statistics.median
    for exe in exes:
        print("== %s (%d runs, %d moves a step in bursts of %d, medians over runs)" % (exe, runs, sent, moves))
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

#!/usr/bin/env python3
"""Plays the whole salon visit headless (768 x 1024 unless --size says
otherwise) and prints, per scene,
the CPU time per frame (median, p95; a treatment per step, the touch
moves handled before a frame counted in it), the wall time per frame with the GPU
work finished, the draw calls, the overdraw (screens of pixels shaded a
frame, where the build reports it), the resident texture MB (largest), and
the longest frame at each scene change, when the daily bonus board opens
and when the camera button takes its picture, each with its ratio to the
median frame of the scene it enters (the board and the camera: the scene
they show over). The home screen's frames with a panel open (the bonus
board, the parental gate, the privacy panel as the gate closes over it)
count apart, as "MainMenuScene + gate" and so on.

    visit_bench.py SOURCE_DIR SILKORA [SILKORA ...] [--runs N] [--size WxH] [--shades]

Without --size it plays the visit the asset check plays, at 768 x 1024.
With --size it plays the device-frame visit instead
(tests/scenarios/frames/visit_on_frames.py builds it for any frame: taps and
passes follow the game's layout rules there), without its dumps and shots,
telling the game the frame's density (--dpi) as that visit does.

The visit is the one the asset check plays (tests/scenarios/assets/check_playthrough.py
builds it from the target points). With several executables (say, a build of
an older commit first) each run goes through them in turn, alternating, so
that the machine's load falls on all alike; the figures are the medians over
the runs. Each executable plays with the Images/ of the source tree it was
built from (its CMake cache names it), since a build of another commit may
place its pictures differently; SOURCE_DIR's Images/ when that is unknown. Frame figures come from the runner's SILKORA_FRAME_STATS lines.
With --shades, each scene (each step) is followed by where the fill of its
frame with the most overdraw went: the nodes that shaded the most, in
screens (the frame lines' `shadedBy`, with SILKORA_FRAME_SHADES set).
Prints figures only; nothing here passes or fails.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

W, H = 768, 1024  # --size changes them
DPI_ARGS = []  # the device-frame visit tells the game its frame's density
SHADES = False  # --shades


def percentile(values, p):
    if not values:
        return 0.0
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


def source_of(exe, fallback):
    """The source tree a build's executable came from (its CMake cache's
    CMAKE_HOME_DIRECTORY), or fallback."""
    folder = os.path.dirname(os.path.abspath(exe))
    while folder != os.path.dirname(folder):
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.exists(cache):
            for line in open(cache, errors="replace"):
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    home = line.split("=", 1)[1].strip()
                    if os.path.isdir(os.path.join(home, "Images")):
                        return home
            break
        folder = os.path.dirname(folder)
    return fallback


def play(exe, script_path, src, folder):
    stats = os.path.join(folder, "frames.jsonl")
    env = dict(os.environ, SILKORA_FRAME_STATS=stats)
    if SHADES:
        env["SILKORA_FRAME_SHADES"] = "1"
    cmd = [exe, "--headless", "--size", "%dx%d" % (W, H), "--script", script_path,
           "--resources", source_of(exe, src), "--shots", folder] + DPI_ARGS
    run = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=1800)
    if run.returncode != 0:
        sys.stderr.write(run.stdout[-2000:])
        sys.stderr.write("visit_bench: %s ended with status %d\n" % (exe, run.returncode))
    return [json.loads(line) for line in open(stats)]


# Script commands that open a panel or take a picture: the longest frame
# from the command to the next command that is not a wait (the camera's
# flash fades for a second before the frame is read).
MOMENTS = (("daily bonus board opens", ("press 1_MainMenu/button_dailybonus.png", "tap 0.75w 0.3h")),
           ("camera button's picture", ("press 0_HUD/PauseMenu/camera-button.png", "tap 0.1w 0.7h")))


# Panels over the home screen: its frames from the first command to the
# last (and the waits after it) count as a state of their own.
PANELS = (("board", "press 1_MainMenu/button_dailybonus.png", "press DailyBonus/StatusBoard/cross.png"),
          ("gate", "press 1_MainMenu/for-parents.png", "press 6"),
          ("gate, privacy", "press Done", "key back"))


def panel_lines(text):
    """{script line number: panel} for the lines of each panel's state."""
    lines = [line.split("#")[0].strip() for line in text.split("\n")]
    out = {}
    for name, first, last in PANELS:
        if first not in lines:
            continue
        k = lines.index(first)
        while k < len(lines):
            out[k + 1] = name
            if lines[k] == last:
                while k + 1 < len(lines) and lines[k + 1].startswith("wait"):
                    k += 1
                    out[k + 1] = name
                break
            k += 1
    return out


def moment_lines(text):
    """(name, [script line numbers]) of the first command of each moment and
    the waits after it."""
    lines = text.split("\n")
    out = []
    for name, commands in MOMENTS:
        for k, line in enumerate(lines):
            if line.split("#")[0].strip() in commands:
                span = [k + 1]
                while span[-1] < len(lines) and lines[span[-1]].startswith("wait"):
                    span.append(span[-1] + 1)
                out.append((name, span))
                break
    return out


def summarise(frames, moments, panels=None):
    """Per scene: lists of cpu, wall, draw calls and texture bytes of its own
    frames (no transition running); per scene change: the longest frame and
    the scene it enters; the same for each moment. The home screen's frames
    with a panel open (`panels`: script line to panel) count apart."""
    scenes, order, changes = {}, [], []
    i, n = 0, len(frames)
    for f in frames:
        f["key"] = f["scene"] if f.get("step", -1) < 0 else "%s step %d" % (f["scene"], f["step"])
        if panels and f["scene"] == "MainMenuScene" and f.get("line") in panels:
            f["key"] += " + " + panels[f["line"]]
        if f["transition"]:
            continue
        s = scenes.setdefault(f["key"], {"cpu": [], "wall": [], "calls": [], "tex": [], "overdraw": [],
                                         "worst": None})
        if f["key"] not in order:
            order.append(f["key"])
        s["cpu"].append(f["cpuMs"])
        s["wall"].append(f["wallMs"])
        s["calls"].append(f["drawCalls"])
        if "overdraw" in f:
            s["overdraw"].append(f["overdraw"])
            if "shadedBy" in f and (s["worst"] is None or f["overdraw"] > s["worst"]["screens"]):
                s["worst"] = f["shadedBy"]
    # A change: the frames from the tap that made the next scene (a few
    # frames before its transition or its first frame) to the end of the
    # transition and two frames after.
    while i < n:
        starts = frames[i]["transition"] or (i > 0 and frames[i]["scene"] != frames[i - 1]["scene"]
                                             and not frames[i - 1]["transition"])
        if not starts:
            i += 1
            continue
        before = frames[i - 1]["scene"] if i > 0 else "-"
        j = i
        while j < n and frames[j]["transition"]:
            j += 1
        after = frames[j]["scene"] if j < n else frames[-1]["scene"]
        window = frames[max(0, i - 4):min(n, j + 3)]
        changes.append(("%s > %s" % (before, after), max(f["wallMs"] for f in window),
                        frames[min(j, n - 1)]["key"], max(f["cpuMs"] for f in window)))
        i = j + 1
    for name, span in moments:
        window = [f for f in frames if f.get("line") in span]
        if window:
            changes.append((name, max(f["wallMs"] for f in window), window[0]["key"].split(" + ")[0],
                            max(f["cpuMs"] for f in window)))
    peak = max(f["textureBytes"] for f in frames) if frames else 0
    for f in frames:
        key = f["key"]
        if key in scenes:
            scenes[key]["tex"].append(f["textureBytes"])
    return order, scenes, changes, peak


def print_shades(listing, lines=8):
    """The nodes that shaded the most in one frame, in screens."""
    for n in listing["nodes"][:lines]:
        what = n.get("file") or ("'%s'" % n["text"][:24] if n.get("text") else "")
        print("      %5.2f  %-14s %-40s %s" % (n["screens"], n["class"], what, n["path"]))
    rest = sum(n["screens"] for n in listing["nodes"][lines:]) + listing["smaller"]
    print("      %5.2f  the other nodes; %.2f outside the tree's draws" % (rest, listing["elsewhere"]))


def main():
    global W, H, SHADES
    args = sys.argv[1:]
    runs = 3
    frames_visit = "--size" in args
    if "--size" in args:
        k = args.index("--size")
        W, H = (int(v) for v in args[k + 1].lower().split("x"))
        del args[k:k + 2]
    if "--shades" in args:
        SHADES = True
        args.remove("--shades")
    if "--runs" in args:
        k = args.index("--runs")
        runs = max(1, int(args[k + 1]))
        del args[k:k + 2]
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    src, exes = args[0], args[1:]
    sys.path.insert(0, os.path.join(src, "tests", "scenarios", "assets"))
    import check_playthrough
    points = json.load(open(os.path.join(src, "art", "data", "target_points.json")))
    results = {exe: [] for exe in exes}
    with tempfile.TemporaryDirectory() as d:
        script_path = os.path.join(d, "visit.txt")
        if frames_visit:
            sys.path.insert(0, os.path.join(src, "tests", "scenarios", "frames"))
            import visit_on_frames
            dpi = visit_on_frames.DENSITY.get("%dx%d" % (W, H), 160)
            DPI_ARGS[:] = ["--dpi", str(dpi)]
            text = visit_on_frames.Visit(visit_on_frames.Frame(W, H, dpi)).script()
            text = "\n".join("wait 0" if line.startswith(("shot ", "dump ")) else line
                              for line in text.split("\n"))
        else:
            text = check_playthrough.script(points, None, src)
        open(script_path, "w").write(text)
        for r in range(runs):
            for e, exe in enumerate(exes):
                folder = os.path.join(d, "run-%d-%d" % (r, e))
                os.makedirs(folder)
                results[exe].append(summarise(play(exe, script_path, src, folder), moment_lines(text),
                                               panel_lines(text)))
    med = statistics.median
    for exe in exes:
        print("== %s at %dx%d (%d runs, medians over runs; pictures of %s)" % (exe, W, H, runs, source_of(exe, src)))
        order = results[exe][0][0]
        print("%-30s %9s %9s %10s %9s %9s %6s %9s %9s" % ("scene", "cpu med", "cpu p95", "wall med", "wall p95",
                                                           "wall max", "calls", "overdraw", "tex MB"))
        for scene in order:
            rows = [res[1][scene] for res in results[exe] if scene in res[1]]
            over = [max(s["overdraw"]) for s in rows if s["overdraw"]]
            print("%-30s %9.3f %9.3f %10.3f %9.3f %9.3f %6d %9s %9.1f" % (
                scene,
                med([med(s["cpu"]) for s in rows]), med([percentile(s["cpu"], 95) for s in rows]),
                med([med(s["wall"]) for s in rows]), med([percentile(s["wall"], 95) for s in rows]),
                med([max(s["wall"]) for s in rows]),
                int(med([med(s["calls"]) for s in rows])),
                "%.2f" % med(over) if over else "-",
                med([max(s["tex"]) / 1048576.0 for s in rows])))
            worst = rows[0]["worst"]
            if worst:
                print_shades(worst)
        print("longest frame at each scene change, the board's opening and the camera's picture")
        print("(wall ms, median over runs; x: over the median frame of the scene entered or shown;")
        print(" cpu: the longest CPU time of the frame thread there, before the GPU work is waited for):")
        changes = results[exe][0][2]
        for k, (name, _, entered, _) in enumerate(changes):
            values = [res[2][k][1] for res in results[exe] if k < len(res[2])]
            cpus = [res[2][k][3] for res in results[exe] if k < len(res[2])]
            rows = [res[1][entered] for res in results[exe] if entered in res[1]]
            base = med([med(s["wall"]) for s in rows]) if rows else 0
            ratio = "%4.1fx %s" % (med(values) / base, entered) if base else ""
            print("  %-42s %8.1f  cpu %5.1f  %s" % (name, med(values), med(cpus), ratio))
        print("resident texture peak over the visit: %.1f MB" % med([res[3] / 1048576.0 for res in results[exe]]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

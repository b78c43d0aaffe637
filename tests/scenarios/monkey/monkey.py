#!/usr/bin/env python3
"""The monkey: random input from a fixed seed, played headless from every
scene (`--start SCENE`), best under the sanitised build.

Each run is a script of random taps, drags, two-finger touches, keys, trips
to the background, lost GL surfaces, clock jumps and host callbacks with
random arguments, then the way home: close a message box, unfold the HUD if
it is folded (from the character selection, open the arms first), press its
home button (a second round if the first did not get there), and expect the
main menu. A run passes when no sanitiser reported anything, the runner ended
by the script's end or by the back key (nothing else may end the app), and
the home button led to the main menu; a failure names what was on the screen
and what could be pressed. When the back key ends the app before the time is up, a new
launch from the same scene plays on with the next part of the input.

    monkey.py SILKORA WORKDIR [--seconds S] [--seed N] [--scenes A,B] [--report]

--seconds is the random part's length per scene in game seconds; --report
prints a table (crashes, scenes reached, peak memory) for the bench.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

SCENES = ["MainMenuScene", "CharacterSelectionScene", "ArmsScene", "LegsScene", "BackScene",
          "FaceScene", "BathroomScene", "EndScene"]
FRAME = (600, 800)
T0 = 1766448000000  # the wall clock at launch, ms since 1970

HOME = "0_HUD/PauseMenu/home-button.png"
ARMS = "2_CharacterSelection/arms.png"
ARMS_DONE = "2_CharacterSelection/arms_done.png"  # the same button once the arms are finished
MENU = "0_HUD/PauseMenu/menu-button.png"
SANITISER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "ERROR: UndefinedBehaviorSanitizer")


# ---------------------------------------------------------------- the script

def point(rng):
    # Mostly on the window, now and then just off it.
    x = rng.uniform(-0.05, 1.05) if rng.random() < 0.1 else rng.random()
    y = rng.uniform(-0.05, 1.05) if rng.random() < 0.1 else rng.random()
    return f"{x:.4f}w {y:.4f}h"


def word(rng):
    pool = ["", "game_start", "game_end", "x", "Title", "caf\u00e9 \u2603", "quote \\\"q\\\"", "#hash",
            "a b c", "%s%n", "\u202eright-to-left", "0", "-1"]
    return '"' + rng.choice(pool) + '"'


def integer(rng):
    return str(rng.choice([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -7, 99, 2147483647, -2147483648]))


def host_call(rng):
    name = rng.choice(["interstitialReady", "interstitialFailedToLoad", "bannerLoaded", "bannerFailedToLoad",
                       "showNativeMessageBox", "rewardUser", "checkApplicationInstalled", "signInStatus",
                       "cloudDataReceived"])
    args = {
        "interstitialReady": lambda: [integer(rng), word(rng)],
        "interstitialFailedToLoad": lambda: [integer(rng), word(rng)],
        "bannerLoaded": lambda: [integer(rng)],
        "bannerFailedToLoad": lambda: [integer(rng)],
        "showNativeMessageBox": lambda: [word(rng), word(rng)],
        "rewardUser": lambda: [],
        "checkApplicationInstalled": lambda: [rng.choice(["0", "1"])],
        "signInStatus": lambda: [integer(rng)],
        "cloudDataReceived": lambda: [word(rng)],
    }[name]()
    return " ".join(["host", name] + args)


def random_part(rng, seconds):
    """Random commands lasting about `seconds` of game time."""
    lines, t, held = [], 0.0, set()
    while t < seconds:
        r = rng.random()
        if r < 0.30:
            lines.append(f"tap {point(rng)}")
            t += 2 / 60
        elif r < 0.48:
            d = rng.uniform(0.05, 1.5)
            lines.append(f"drag {point(rng)} {point(rng)} {rng.randint(1, 24)} {d:.2f}")
            t += d
        elif r < 0.58:
            finger = rng.randint(0, 1)
            if finger in held:
                op = rng.choice(["move", "move", "up"])
                if op == "up":
                    held.discard(finger)
            else:
                op = "down"
                held.add(finger)
            lines.append(f"{op} {point(rng)} {finger}")
            t += 1 / 60
        elif r < 0.74:
            d = rng.choice([0, 0.1, 0.3, 0.6, 1.0, 2.0])
            lines.append(f"wait {d}")
            t += d
        elif r < 0.742:
            # Rare: on the home screen and the character selection it ends the app.
            lines.append("key back")
            t += 1 / 60
        elif r < 0.79:
            lines.append("key menu")
            t += 1 / 60
        elif r < 0.82:
            lines += ["background", f"wait {rng.choice([0, 0.2, 1])}", "foreground"]
        elif r < 0.83:
            lines.append("surface-lost")
        elif r < 0.86:
            lines.append(f"clock +{rng.choice([1, 60, 3600, 86400, 90000, 172800, 864000])}")
        else:
            lines.append(host_call(rng))
    for finger in sorted(held):
        lines.append(f"up {point(rng)} {finger}")
    return lines


def way_home(boxes_opened):
    """Close what covers the screen, open the HUD if it is folded, go home.
    The character selection has no HUD: from there the arms are opened first,
    by their button in either picture (a finished part shows its clean one)."""
    # Message boxes stack: one OK for each the random part may have opened
    # (host calls open them, and so do the game's answers to some).
    boxes = []
    for _ in range(boxes_opened + 12):
        boxes += ["press-if-shown OK", "wait 0.1"]
    # Twice, as a player would who pressed while a button was still moving:
    # the HUD's buttons travel while it folds and unfolds.
    home = [f"press-if-shown {HOME}", "wait 1.2",
            f"press-if-shown {MENU}", "wait 0.8",
            f"press-if-shown {HOME}", "wait 1.5"]
    return ["wait 1"] + boxes + [
        f"press-if-shown {ARMS}", f"press-if-shown {ARMS_DONE}", "wait 1.5",
        "dump before-home.json"] + home + ["dump home-first.json"] + home + [
        "dump home.json",
        "expect-scene MainMenuScene",
    ]


def script_for(seed, scene, seconds, part=0):
    rng = random.Random(f"{seed}:{scene}:{part}")
    commands = random_part(rng, seconds)
    hosts = sum(1 for c in commands if c.startswith("host "))
    return "\n".join([f"# monkey seed {seed}, part {part}, from {scene}", "wait 0.5"]
                     + commands + way_home(hosts)) + "\n"


# ---------------------------------------------------------------- one run

class Result:
    def __init__(self, scene):
        self.scene = scene
        self.problems = []
        self.reached = []
        self.peak_kb = 0
        self.seconds = 0.0
        self.game_seconds = 0.0
        self.status = None
        self.parts = 0


def sanitiser_reports(folder):
    found = []
    for log in sorted(folder.glob("sanitiser.*")):
        text = log.read_text(errors="replace")
        if any(mark in text for mark in SANITISER_MARKS):
            found.append(f"{log.name}: " + text.strip().splitlines()[0][:300])
    stderr = (folder / "stderr.txt").read_text(errors="replace")
    for line in stderr.splitlines():
        if any(mark in line for mark in SANITISER_MARKS):
            found.append("stderr: " + line[:300])
            break
    return found


def play(silkora, work, seed, scene, seconds):
    """Runs from `scene` until `seconds` of random input have been played:
    when the back key ends the app early, a new launch plays the next part."""
    result = Result(scene)
    reached = set()
    part, left = 0, seconds
    while True:
        ended_early, played = play_part(silkora, work, seed, scene, left, part, result, reached)
        left -= played
        part += 1
        if result.problems or not ended_early or left <= 1:
            break
    result.reached = sorted(reached)
    result.parts = part
    return result


def play_part(silkora, work, seed, scene, seconds, part, result, reached):
    folder = Path(work) / scene / f"part{part}"
    # Nothing of an earlier run: its settings would change what the seed
    # plays, its events or reports would be read as this run's.
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True, exist_ok=True)
    text = script_for(seed, scene, seconds, part)
    (folder / "monkey.script").write_text(text)
    lines = text.splitlines()
    events = folder / "events.jsonl"
    env = dict(os.environ)
    # Reports go to files (a crash cannot lose them in the runner's pipe).
    log = str(folder / "sanitiser")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), f"log_path={log}"]))
    env["UBSAN_OPTIONS"] = ":".join(filter(None, [env.get("UBSAN_OPTIONS", ""), f"log_path={log}",
                                                  "print_stacktrace=1"]))
    args = [str(Path(silkora).resolve()), "--headless", "--size", f"{FRAME[0]}x{FRAME[1]}", "--start", scene,
            "--script", "monkey.script", "--events", str(events), "--writable", str(folder / "writable"),
            "--shots", str(folder / "shots"), "--clock-ms", str(T0)]
    started = time.monotonic()
    with open(folder / "stdout.txt", "w") as out, open(folder / "stderr.txt", "w") as err:
        proc = subprocess.Popen(args, cwd=folder, stdout=out, stderr=err, env=env)
        _, wait_status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(wait_status)
    result.seconds += time.monotonic() - started
    result.peak_kb = max(result.peak_kb, usage.ru_maxrss)
    result.status = proc.returncode

    recorded = []
    if events.exists():
        for line in events.read_text().splitlines():
            try:
                recorded.append(json.loads(line))
            except ValueError:
                result.problems.append(f"an events line is not JSON: {line[:200]}")
    reached.update(e["name"] for e in recorded if e.get("ev") == "scene")
    end = next((e for e in reversed(recorded) if e.get("ev") == "end"), None)
    played = end.get("frames", 0) / 60 if end else 0
    result.game_seconds += played

    result.problems += sanitiser_reports(folder)
    ended_early = False
    if proc.returncode < 0 or end is None:
        result.problems.append(f"the runner died (status {proc.returncode}); see {folder / 'stderr.txt'}")
    elif end["by"] == "app":
        line = lines[end["line"] - 1] if 0 < end.get("line", 0) <= len(lines) else "?"
        if line.startswith("key back"):
            ended_early = True
        else:
            result.problems.append(f"the app ended itself during line {end.get('line')}: {line}")
    elif proc.returncode != 0:
        result.problems.append(f"exit status {proc.returncode}: {runner_error(folder)}; {screen_summary(folder)}")
    elif not reached_home_first(folder):
        # Not a failure (the second round got home), but worth reading.
        print(f"monkey from {scene}, part {part}: the first round of the way home did not reach the "
              f"main menu; {screen_summary(folder)}")
    return ended_early, played


def read_dump(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return None


def scene_class(dump):
    """The running scene's own layer: the scene node itself when it is one of
    the game's scenes, else its first child (a plain scene holding the layer)."""
    root = (dump or {}).get("scene") or {}
    if root.get("class") != "Scene":
        return root.get("class") or "?"
    children = root.get("children") or [{}]
    return children[0].get("class") or "?"


def reached_home_first(folder):
    dump = read_dump(folder / "home-first.json")
    return dump is None or scene_class(dump) == "MainMenuScene"


def picture_of(node):
    """A button's picture or text: its own, or its first child's that has one."""
    if node.get("file") or node.get("text"):
        return node.get("file") or node.get("text")
    for child in node.get("children", []):
        found = picture_of(child)
        if found:
            return found
    return None


def screen_summary(folder):
    """What was on the screen at each dump of the way home: the scene, the
    modal panels over it and the buttons that could be pressed."""
    parts = []
    for name in ("before-home", "home-first", "home"):
        dump = read_dump(folder / f"{name}.json")
        if dump is None:
            continue
        buttons, modal = [], []

        def walk(node):
            if not node.get("visible", True):
                return
            cls = node.get("class") or "?"
            if node.get("modal"):
                modal.append(cls)
            if cls.startswith("MenuItem") and node.get("enabled"):
                buttons.append(picture_of(node) or cls)
            for child in node.get("children", []):
                walk(child)

        walk(dump.get("scene") or {})
        walk(dump.get("overlay") or {})
        over = f" under {', '.join(modal)}" if modal else ""
        parts.append(f"{name}: {scene_class(dump)}{over} (buttons: {', '.join(buttons) or 'none'})")
    return "; ".join(parts) or "no dump"


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("silkora")
    ap.add_argument("work")
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--seed", type=int, default=15)
    ap.add_argument("--scenes", default=",".join(SCENES))
    ap.add_argument("--report", action="store_true")
    a = ap.parse_args()

    results = [play(a.silkora, a.work, a.seed, s, a.seconds) for s in a.scenes.split(",")]
    failed = [r for r in results if r.problems]
    if a.report:
        print(f"monkey: seed {a.seed}, {a.seconds:g} game seconds of random input per scene")
        print(f"{'start':<24} {'status':>6} {'runs':>4} {'game s':>7} {'wall s':>7} {'peak MB':>8}  scenes reached")
        for r in results:
            print(f"{r.scene:<24} {r.status:>6} {r.parts:>4} {r.game_seconds:>7.1f} {r.seconds:>7.1f} "
                  f"{r.peak_kb / 1024:>8.1f}  {', '.join(r.reached)}")
        reached = sorted({s for r in results for s in r.reached})
        print(f"crashes or findings: {len(failed)}; scenes reached overall: {len(reached)} "
              f"({', '.join(reached)}); peak memory {max(r.peak_kb for r in results) / 1024:.1f} MB")
    for r in failed:
        for p in r.problems:
            print(f"monkey from {r.scene}: {p}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Plays a whole salon visit headless and fails if the game asked for an
asset that is not there (or the run did not end cleanly).

    check_playthrough.py SILKORA_EXECUTABLE SOURCE_DIR [SHOTS_DIR]

The script is built here from the target point data: every drag step passes
the finger over every target point, the rubbing steps make enough moves,
the strip steps pick the first design and pull each strip. It fails when
the game asked for a missing file, a sound it played did not decode, or
the visit did not reach the end scene.
With SHOTS_DIR a picture of each scene is kept there.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import picture_trims  # noqa: E402

W, H = 768, 1024
VISIT = ["MainMenuScene", "CharacterSelectionScene", "ArmsScene", "CharacterSelectionScene", "LegsScene",
         "CharacterSelectionScene", "BackScene", "CharacterSelectionScene", "FaceScene", "BathroomScene",
         "EndScene"]


def picture_size(src, name):
    """The picture's size as the game places it (a trimmed one's frame)."""
    return picture_trims.frame_size(os.path.join(src, "Images"), name)


def board_close(src):
    """The board is centred on the window; its close button sits at
    (0.85, 0.76) of the board's picture."""
    bw, bh = picture_size(src, "DailyBonus/StatusBoard/background.png")
    return "tap %.1f %.1f" % (W / 2 + 0.35 * bw, H / 2 + 0.26 * bh)


def arms_like(pts, tool, offset, steps=3):
    out = []
    for _ in range(steps):
        out.append("down %.1f %.1f" % tool)
        for px, py in pts:
            out.append("move %.1f %.1f" % (px + offset[0], py + offset[1]))
            out.append("wait 0.02")
        out.append("up %.1f %.1f" % (pts[-1][0] + offset[0], pts[-1][1] + offset[1]))
        out.append("wait 2.6")
    return out


def rub(start, moves, a, b):
    out = ["down %.1f %.1f" % start]
    for k in range(moves):
        out.append("move %.1f %.1f" % (a if k % 2 == 0 else b))
    out += ["up %.1f %.1f" % b, "wait 1.5"]
    return out


def pick_first_strip(src):
    # the picker drops to the window centre; its first tile sits at 0.28 of its
    # width and 0.6 of a tile's height above the scroll area's bottom (0.05 of
    # its height)
    fw, fh = picture_size(src, "Grid/background.png")
    _, th = picture_size(src, "Grid/base.png")
    x, y = W / 2 - fw / 2 + int(0.28 * fw), H / 2 - fh / 2 + 0.05 * fh + int(0.6 * th)
    return ["wait 2.5", "tap %.1f %.1f" % (x, y), "wait 1.5"]


def script(points, shots, src):
    s = ["wait 1.5", "shot 1-menu" if shots else "wait 0",
         "tap 0.75w 0.3h", "wait 1.5", board_close(src), "wait 1",          # daily bonus board and its close button
         "tap 0.25w 0.4h", "wait 2.2", "shot 2-select" if shots else "wait 0",
         "tap 0.25w 0.6h", "wait 2.2", "shot 3-arms" if shots else "wait 0",
         "tap 0.91w 0.07h", "wait 0.8", "tap 0.91w 0.07h", "wait 0.8"]     # unfold and fold the HUD
    s += arms_like(points["arms"], (0.7 * W, 0.76 * H), (0, 0.05 * H))
    s += ["wait 1.5", "tap 0.75w 0.7h", "wait 2.2", "shot 4-legs" if shots else "wait 0"]
    s += arms_like(points["legs"], (0.12 * W, 0.45 * H), (0.07 * W, 0))
    s += ["wait 1.5", "tap 0.25w 0.2h", "wait 2.2", "shot 5-back" if shots else "wait 0"]
    s += arms_like(points["back"], (0.5 * W, 0.15 * H), (0, 0), steps=2)
    s += ["wait 1.5", "tap 0.5w 0.15h"] + pick_first_strip(src)
    # the four back strips run down from 0.65 of the client's height, 1.1
    # strip heights apart; only the lowest comes off, so pull from the bottom
    _, client_h = picture_size(src, "5_BackScene/character.png")
    _, strip_h = picture_size(src, "Grid/IngameItems/BackStrip/1.png")
    for i in (3, 2, 1, 0):
        s += ["tap 384 %.1f" % (0.65 * client_h - i * 1.1 * strip_h), "wait 1.2"]
    s += ["wait 3", "tap 0.75w 0.3h", "wait 2.2", "shot 6-face" if shots else "wait 0"]
    s += rub((0.5 * W, 0.1 * H), 220, (300, 500), (460, 520)) + ["wait 1.5"]
    s += ["down %.1f %.1f" % (0.5 * W, 0.1 * H)]
    for sweep in range(40):
        xs = range(300, 530, 3) if sweep % 2 == 0 else range(530, 300, -3)
        s += ["move %d 807" % x for x in xs]
    s += ["up 400 807", "wait 2.6"]
    s += arms_like(points["moustache"], (0.5 * W, 0.1 * H), (0, 0), steps=1)
    s += ["wait 1.5", "tap 0.5w 0.1h"] + pick_first_strip(src) + ["tap 0.5w 0.5h", "wait 3.5",
                                                              "shot 7-bath" if shots else "wait 0"]
    shower = (522, 850)
    s += rub(shower, 220, (520, 700), (600, 650))
    s += ["wait 1"] + rub((207, 461), 560, (300, 400), (420, 300))
    s += ["wait 5"] + rub((486, 703), 270, (470, 700), (500, 690))
    s += rub(shower, 220, (520, 700), (600, 650))
    s += ["wait 1.2"] + rub((177, 717), 270, (480, 400), (470, 420))
    s += rub(shower, 220, (520, 700), (600, 650))
    s += ["wait 2.5", "shot 8-end" if shots else "wait 0", "tap 0.1w 0.7h", "wait 1.5", "tap 0.5w 0.1h", "wait 2",
          "key back"]
    return "\n".join(s) + "\n"


def main():
    exe, src = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    points = json.load(open(os.path.join(src, "art", "data", "target_points.json")))
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "visit.txt")
        open(path, "w").write(script(points, shots, src))
        events = os.path.join(d, "events.jsonl")
        # Asking for files needs no drawing: the screen is drawn for shots only.
        cmd = [exe, "--headless", "--size", "768x1024", "--script", path, "--events", events,
               "--resources", src, "--shots", shots or d, "--draw-on-shots"]
        run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
        missing, scenes = [], []
        for line in open(events):
            ev = json.loads(line)
            if ev.get("ev") == "missing":
                missing.append(ev.get("file"))
            if ev.get("ev") == "scene":
                scenes.append(ev.get("name") or ev.get("scene"))
    print("playthrough scenes:", " > ".join(str(s) for s in scenes))
    for m in sorted(set(missing)):
        print("playthrough: missing asset", m)
    undecoded = sorted({line for line in run.stdout.splitlines() if "audio: cannot load" in line})
    for line in undecoded:
        print("playthrough: a sound did not decode:", line)
    if run.returncode != 0:
        print(run.stdout[-3000:])
        print("playthrough: the run ended with status %d" % run.returncode)
    # the taps follow the pictures' sizes; a picture that moves a button or a
    # strip out from under them leaves the visit stuck on the way
    stuck = scenes[:len(VISIT)] != VISIT
    if stuck:
        print("playthrough: the visit did not go", " > ".join(VISIT))
    return 1 if missing or undecoded or run.returncode != 0 or stuck else 0


if __name__ == "__main__":
    sys.exit(main())

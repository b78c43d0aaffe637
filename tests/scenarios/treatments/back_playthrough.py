#!/usr/bin/env python3
"""Plays arms and legs to open the back, then the back treatment to its end
through the headless runner: wax and spatula over the back points, the
strip button and its picker, a locked design (the bonus banner), a free
design, the four strips pulled off from the lowest up, and the return to
the character selection with the face button open. Each step is dumped,
checked and shot.

    back_playthrough.py SILKORA WORKDIR

On the art's frame the back's drawing layer covers the whole background,
so the layer-mapped tip box is centred on the finger: the finger goes
straight onto each point.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from playthrough import TO_SELECTION, arms_and_legs, check_treatment, reference_points  # noqa: E402
from scenario import (FRAME, Runner, check, find_all, find_class, find_one, layer,  # noqa: E402
                      no_missing_files, ok_status, picture_size, report)

W, H = FRAME
HOME = (0.5 * W, 0.15 * H)
BACK_TOOLS = ["Tools/wax_stick.png", "Tools/spatula.png"]
BUTTON = "Icons/bandages_icon.png"
LOCKED, FREE = 3, 0  # grid positions: strips 3 to 6 start locked
STRIP = f"Grid/IngameItems/BackStrip/{FREE + 1}.png"


def grid_button(i):
    """Window position of the picker's i-th strip button once it has settled."""
    bw, bh = picture_size("Grid/background.png")
    tw, th = picture_size("Grid/base.png")
    left, bottom = 0.5 * (W - bw), 0.5 * (H - bh)
    x = int(0.28 * bw) + (i % 2) * int(1.15 * tw)
    y = int(0.6 * th) + (i // 2) * int(1.125 * th)
    return left + x, bottom + 0.05 * bh + y


def strip_centres():
    _, ch = picture_size("5_BackScene/character.png")
    _, sh = picture_size(STRIP)
    return [(0.5 * W, 0.65 * ch - i * 1.1 * sh) for i in range(4)]


def back_script(points):
    lines = [f"tap {0.25 * W} {0.2 * H}", "wait 1.5", "expect-scene BackScene", "shot back-start"]
    for step in range(2):
        lines.append(f"down {HOME[0]:.2f} {HOME[1]:.2f}")
        lines += [f"move {x:.2f} {y:.2f}" for x, y in points]
        lines += [f"shot back-{step}-held", f"dump back-{step}-held.json",
                  f"up {HOME[0]:.2f} {HOME[1]:.2f}", f"dump back-{step}-released.json", "wait 0.5",
                  f"dump back-{step}-half.json", "wait 0.7", f"shot back-{step}-after"]
    # The strip button has slid in by now.
    lines += ["wait 1.0", "dump back-button.json", "shot back-button",
              f"tap {HOME[0]} {HOME[1]}", "wait 1.1", "dump back-picker.json", "shot back-picker"]
    lx, ly = grid_button(LOCKED)
    # While the prompt is up it owns the screen: a first tap sends it down,
    # the next opens the picker again.
    lines += [f"tap {lx:.2f} {ly:.2f}", "wait 0.5", "dump back-locked.json", "shot back-locked", "wait 1.0",
              f"tap {HOME[0]} {HOME[1]}", "wait 0.6", "dump back-prompt-gone.json",
              f"tap {HOME[0]} {HOME[1]}", "wait 1.1", "dump back-picker-again.json"]
    fx, fy = grid_button(FREE)
    lines += [f"tap {fx:.2f} {fy:.2f}", "wait 0.6", "dump back-strips.json", "shot back-strips"]
    centres = strip_centres()
    # A strip other than the lowest stays put.
    lines += [f"tap {centres[0][0]} {centres[0][1]}", "wait 0.1", "dump back-wrong-strip.json"]
    for i in (3, 2, 1, 0):
        x, y = centres[i]
        lines += [f"tap {x} {y}", "wait 0.4", f"shot back-pull-{i}", "wait 0.7", f"dump back-pulled-{i}.json"]
    lines += ["wait 1.0", "dump back-waiting.json", "wait 1.5", "expect-scene CharacterSelectionScene",
              "dump back-selection.json", "shot back-selection"]
    return lines


def strip_button(dump):
    """The strip button: the menu item showing the bandages picture."""
    items = [n for n in find_class(layer(dump), "MenuItemImage")
             if any(c.get("file") == BUTTON for c in n.get("children") or [])]
    check(len(items) == 1, f"{len(items)} strip buttons")
    return items[0]


def strips_in(dump):
    return [n for n in find_all(layer(dump), file=STRIP)]


def check_back(run, points):
    for step in range(2):
        held = run.dump(f"back-{step}-held.json")
        check(held["state"]["gameMode"] == step, f"back step {step}: gameMode {held['state']['gameMode']}")
        check(abs(held["state"]["progressPercent"] - 100) < 1e-3,
              f"back step {step}: progress {held['state']['progressPercent']} after all {len(points)} points")
        check(find_one(layer(held), file=BACK_TOOLS[step])["tag"] == 1, f"back step {step}: the tool is not held")
        released = run.dump(f"back-{step}-released.json")
        client = find_one(layer(released), file="5_BackScene/character.png")
        check(find_class(client, "ParticleSystem"), f"back step {step}: the client does not sparkle")
    half = run.dump("back-1-half.json")
    check(half["state"]["gameMode"] == 1, "the strips came before the hair had faded")
    check(not find_all(layer(half), file=BUTTON), "the strip button came before the hair had faded")

    button = strip_button(run.dump("back-button.json"))
    check(run.dump("back-button.json")["state"]["gameMode"] == 2, "no strip step")
    check(abs(button["x"] - HOME[0]) < 0.01 and abs(button["y"] - HOME[1]) < 0.01,
          f"the strip button rests at ({button['x']}, {button['y']}), want {HOME}")

    picker = run.dump("back-picker.json")
    popups = find_class(layer(picker), "PopupLayer")
    check(len(popups) == 1, f"{len(popups)} pickers open")
    check(abs(popups[0]["y"] - 0.5 * H) < 0.01, f"the picker rests at y {popups[0]['y']}")
    locks = find_all(popups[0], file="2_CharacterSelection/lock.png")
    check(len(locks) == 4, f"{len(locks)} padlocks on a fresh run, want 4")

    locked = run.dump("back-locked.json")
    check(not strips_in(locked), "a locked design laid strips")
    banners = find_class(layer(locked), "PlayBonusMessage")
    check(banners and banners[0]["y"] > 0, f"no bonus banner in sight: {banners}")
    gone = run.dump("back-prompt-gone.json")
    check(not find_class(layer(gone), "PopupLayer"), "a tap on the prompt went through to the strip button")
    check(all(b["y"] < 0 for b in find_class(layer(gone), "PlayBonusMessage")), "a tap left the prompt up")
    check(find_class(layer(run.dump("back-picker-again.json")), "PopupLayer"), "the button opened no second picker")

    strips = strips_in(run.dump("back-strips.json"))
    check(len(strips) == 4, f"{len(strips)} strips laid, want 4")
    want = strip_centres()
    for i, (s, (x, y)) in enumerate(zip(strips, want)):
        check(abs(s["x"] - x) < 0.01 and abs(s["y"] - y) < 0.01, f"strip {i} at ({s['x']}, {s['y']}), want ({x}, {y})")
    moved = strip_button(run.dump("back-strips.json"))
    check(moved["x"] < 0, f"the strip button did not leave: x {moved['x']}")

    wrong = strips_in(run.dump("back-wrong-strip.json"))
    check(all(s["visible"] and s["rotation"] == 0 for s in wrong), "a strip above the lowest came off")
    for n, i in enumerate((3, 2, 1, 0)):
        pulled = strips_in(run.dump(f"back-pulled-{i}.json"))
        gone = [s for s in pulled if not s["visible"]]
        check(len(gone) == n + 1, f"after pulling strip {i}: {len(gone)} strips off, want {n + 1}")
    waiting = run.dump("back-waiting.json")
    client = find_one(layer(waiting), file="5_BackScene/character.png")
    check(find_class(client, "ParticleSystem"), "the client does not sparkle after the last strip")
    status = run.dump("back-selection.json")["state"]["sceneStatus"]
    check(status[3] == 0, f"the face is not open after the back: sceneStatus {status}")


def main():
    silkora, work = sys.argv[1], Path(sys.argv[2])
    arms, legs = arms_and_legs()
    points = reference_points("kBackPoints")
    lines = TO_SELECTION + arms.script() + legs.script() + back_script(points)
    # Dumps after every step; the screen is drawn for the shots only.
    run = Runner(silkora, work).run("\n".join(lines) + "\n", name="back", extra=["--draw-on-shots"])

    def checks():
        ok_status(run)
        check_treatment(run, arms, 1)
        check_treatment(run, legs, 2)
        check_back(run, points)
        no_missing_files(run)

    return report(checks, f"the back played to the end; shots in {run.folder / 'shots'}")


if __name__ == "__main__":
    sys.exit(main())

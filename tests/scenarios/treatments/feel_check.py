#!/usr/bin/env python3
"""How the arms treatment feels, played through the headless runner and
read from its events:

- quick second taps on the HUD's menu button (at once after opening it,
  and 0.40 to 0.45 s after closing it) fold or unfold the HUD and never
  press replay, so the scene is not started again;
- going to the background with the shaver held and coming back lets the
  shaver go as a lift would: its loop stops by its own id while the app is
  away, and the next touch, away from the shaver, drags nothing.

    feel_check.py SILKORA WORKDIR
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from scenario import (FRAME, Runner, check, find_one, layer, ok_status, picture_size,  # noqa: E402
                      report)

W, H = FRAME
HOME = (0.7 * W, 0.76 * H)  # where the shaver rests
MENU = (W - 0.7 * picture_size("0_HUD/PauseMenu/menu-button.png")[0], 0.07 * H)


def hud_taps():
    m = f"{MENU[0]:.1f} {MENU[1]:.1f}"
    lines = ["# open, and again at once", f"tap {m}", f"tap {m}", "wait 0.7"]
    for gap in (0.40, 0.42, 0.45):
        lines += [f"# open, close, then {gap} s later again", f"tap {m}", "wait 0.7", f"tap {m}",
                  f"wait {gap:.2f}", f"tap {m}", "wait 0.7", f"tap {m}", "wait 0.7"]
    return lines


def script():
    return "\n".join([
        "wait 0.5", f"tap {0.25 * W} {0.4 * H}", "wait 1", "expect-scene CharacterSelectionScene",
        f"tap {0.25 * W} {0.6 * H}", "wait 1.5", "expect-scene ArmsScene",
        *hud_taps(),
        "expect-scene ArmsScene",
        "# the shaver held, the app leaves and comes back",
        f"down {HOME[0]:.1f} {HOME[1]:.1f}", f"move {HOME[0] - 40:.1f} {HOME[1] - 60:.1f}",
        "background", "wait 1", "foreground", "wait 0.7",
        "dump back.json",
        "down 40 40", f"move {0.5 * W} {0.5 * H}", f"move {0.45 * W} {0.4 * H}",
        "dump dragged.json", "up 40 40",
        "wait 1",
    ]) + "\n"


def sounds(run, op, since=None, until=None):
    return [e for e in run.of("sound", since, until) if e["op"] == op]


def checks_for(run):
    ok_status(run)
    arms = [e["t"] for e in run.events if e["ev"] == "scene" and e["name"] == "ArmsScene"]
    check(len(arms) == 1, f"the arms scene started {len(arms)} times: a quick tap pressed replay")

    trimmer = [e for e in sounds(run, "playEffect") if e["file"] == "Sounds/Sfx/trimmer_cutting.wav"]
    check(len(trimmer) == 1, f"the trimmer loop started {len(trimmer)} times")
    loop_id = trimmer[0]["id"]
    stops = [e for e in sounds(run, "stopEffect") if e["id"] == loop_id]
    check(len(stops) == 1, f"the trimmer loop (id {loop_id}) was stopped {len(stops)} times")
    check(not sounds(run, "stopAllEffects", since=trimmer[0]["t"]), "every effect was stopped, not the loop")

    back = run.dump("back.json")
    shaver = find_one(layer(back), file="Tools/shaver.png")
    check(shaver["tag"] == 0, "the shaver is still held after coming back")
    check(abs(shaver["x"] - HOME[0]) < 0.5 and abs(shaver["y"] - HOME[1]) < 0.5,
          f"the shaver is at ({shaver['x']}, {shaver['y']}), not back home")
    dragged = run.dump("dragged.json")
    shaver = find_one(layer(dragged), file="Tools/shaver.png")
    check(abs(shaver["x"] - HOME[0]) < 0.5 and abs(shaver["y"] - HOME[1]) < 0.5,
          "a touch away from the shaver dragged it")
    check(dragged["state"]["progressPercent"] == back["state"]["progressPercent"],
          "a touch away from the shaver flagged points")


def main():
    silkora, work = sys.argv[1], sys.argv[2]
    runner = Runner(silkora, work)
    return report(lambda: checks_for(runner.run(script(), name="feel")),
                  "feel: quick HUD taps keep the scene, the background lets the shaver go and stops its loop")


if __name__ == "__main__":
    sys.exit(main())

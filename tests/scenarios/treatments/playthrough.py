#!/usr/bin/env python3
"""Plays the arms and then the legs treatment through the headless runner,
from the main menu, by dragging each tool over the target points, and checks
the dumps after every step: the progress, the sparkle, the tools' rest and
exit positions, and the return to the character selection with the next
part pulsing.

    playthrough.py SILKORA WORKDIR

The finger positions come from the point tables in the game's source and
from the scenes' layout: the tip's hit box is read through the direct
mapping, so the finger goes where the tip's box, read in the background's space,
lands on the point.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from scenario import (FRAME, SOURCE, Runner, check, find_class, find_one, layer,  # noqa: E402
                      no_missing_files, ok_status, picture_size, report)

W, H = FRAME
TOOLS = ["Tools/shaver.png", "Tools/wax_stick.png", "Tools/spatula.png"]


def reference_points(table):
    """The reference coordinates of a point table of the game's data."""
    source = (SOURCE / "jni/Classes/app/DataProvider.cpp").read_text()
    body = re.search(table + r"\[\] = \{(.*?)\};", source, re.S)
    check(body, f"no table {table} in DataProvider.cpp")
    pairs = re.findall(r"\{([\d.]+)f,\s*([\d.]+)f\}", body.group(1))
    return [(float(x), float(y)) for x, y in pairs]


class Treatment:
    def __init__(self, name, table, folder, home, button, per_point):
        self.name = name
        self.points = reference_points(table)
        self.folder = folder
        self.home = (home[0] * W, home[1] * H)
        self.button = button
        self.per_point = per_point
        lw, lh = picture_size(f"{folder}/Treatment/long-hair.png")
        self.layer_size = (lw, lh)

    def layer_origin(self):
        lw, lh = self.layer_size
        if self.name == "arms":
            centre = (0.5 * lw, 0.55 * lh)
        else:
            cw, ch = picture_size(f"{self.folder}/character.png")
            centre = (0.57 * W, 0.5 * ch)
        return (centre[0] - 0.5 * lw, centre[1] - 0.5 * lh)

    def finger(self, point):
        # The point lies in the background's space, which is the window here.
        ox, oy = self.layer_origin()
        return (point[0] + ox, point[1] + oy)

    def script(self):
        lines = [f"tap {self.button[0]} {self.button[1]}", "wait 1.5",
                 f"expect-scene {self.scene_class()}"]
        for step in range(3):
            lines.append(f"down {self.home[0]:.2f} {self.home[1]:.2f}")
            for p in self.points:
                x, y = self.finger(p)
                lines.append(f"move {x:.2f} {y:.2f}")
            lines += [f"dump {self.name}-{step}-held.json", f"shot {self.name}-{step}-held",
                      f"up {x:.2f} {y:.2f}", f"dump {self.name}-{step}-released.json"]
            if step < 2:
                lines += ["wait 1.2", f"dump {self.name}-{step}-after.json", f"shot {self.name}-{step}-after"]
        # After the last step the scene fades its last texture and leaves.
        lines += ["wait 0.3", f"shot {self.name}-leaving", "wait 1.5", "expect-scene CharacterSelectionScene",
                  f"dump {self.name}-selection-a.json", "wait 0.3", f"dump {self.name}-selection-b.json",
                  f"shot {self.name}-selection"]
        return lines

    def scene_class(self):
        return {"arms": "ArmsScene", "legs": "LegsScene"}[self.name]

    def full_progress(self):
        return len(self.points) * self.per_point


def tool_node(dump, picture):
    return find_one(layer(dump), file=picture)


def check_treatment(run, t, next_part):
    for step in range(3):
        held = run.dump(f"{t.name}-{step}-held.json")
        state = held["state"]
        check(state["gameMode"] == step, f"{t.name} step {step}: gameMode {state['gameMode']}")
        check(abs(state["progressPercent"] - t.full_progress()) < 1e-3,
              f"{t.name} step {step}: progress {state['progressPercent']}, want {t.full_progress()}")
        check(tool_node(held, TOOLS[step])["tag"] == 1, f"{t.name} step {step}: the tool is not held")

        released = run.dump(f"{t.name}-{step}-released.json")
        tool = tool_node(released, TOOLS[step])
        check(find_class(tool, "ParticleSystem"), f"{t.name} step {step}: no sparkle on the tool")
        check(tool["tag"] == 0, f"{t.name} step {step}: the tool is still held")

        if step == 2:
            continue
        after = run.dump(f"{t.name}-{step}-after.json")
        tool = tool_node(after, TOOLS[step])
        exit_x = W + 0.5 * tool["width"]
        check(abs(tool["x"] - exit_x) < 0.01 and not tool["visible"],
              f"{t.name} step {step}: the tool is at x {tool['x']} visible {tool['visible']}, "
              f"want hidden at {exit_x}")
        nxt = tool_node(after, TOOLS[step + 1])
        check(abs(nxt["x"] - t.home[0]) < 0.01 and abs(nxt["y"] - t.home[1]) < 0.01,
              f"{t.name} step {step + 1}: the tool rests at ({nxt['x']}, {nxt['y']}), want {t.home}")
        check(after["state"]["gameMode"] == step + 1, f"{t.name}: no step {step + 1}")

    a = run.dump(f"{t.name}-selection-a.json")
    b = run.dump(f"{t.name}-selection-b.json")
    check(a["state"]["sceneStatus"][next_part] == 0, f"after {t.name}: sceneStatus {a['state']['sceneStatus']}")
    # The next part's button pulses: its scale changes between the dumps.
    items_a = [n for n in find_class(layer(a), "MenuItemImage") if n["tag"] == next_part]
    items_b = [n for n in find_class(layer(b), "MenuItemImage") if n["tag"] == next_part]
    check(items_a and items_b, f"after {t.name}: no button for part {next_part}")
    check(items_a[0]["scaleX"] != items_b[0]["scaleX"], f"after {t.name}: part {next_part} does not pulse")


# From the home screen to the character selection.
TO_SELECTION = ["wait 0.5", f"tap {0.25 * W} {0.4 * H}", "wait 1", "expect-scene CharacterSelectionScene"]


def arms_and_legs():
    """The two treatments open on a new run, in the order they open."""
    return (Treatment("arms", "kArmsPoints", "3_ArmsScene", (0.7, 0.76), (0.25 * W, 0.6 * H), 4),
            Treatment("legs", "kLegsPoints", "4_LegsScene", (0.12, 0.45), (0.75 * W, 0.7 * H), 4))


def main():
    silkora, work = sys.argv[1], Path(sys.argv[2])
    arms, legs = arms_and_legs()
    lines = TO_SELECTION + arms.script() + legs.script()
    # Dumps after every step; the screen is drawn for the shots only.
    run = Runner(silkora, work).run("\n".join(lines) + "\n", name="arms-and-legs", extra=["--draw-on-shots"])

    def checks():
        ok_status(run)
        check_treatment(run, arms, 1)
        check_treatment(run, legs, 2)
        no_missing_files(run)

    return report(checks, f"arms and legs played to the end; shots in {run.folder / 'shots'}")


if __name__ == "__main__":
    sys.exit(main())

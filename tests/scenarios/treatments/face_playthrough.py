#!/usr/bin/env python3
"""Plays the whole visit up to the face treatment through the headless
runner (arms, legs and back open it), then the face: comb the messy hair,
pluck the stray hairs, wax the moustache, pick a strip and pull it off, and
checks the dumps after every step and the move on to the bathroom.

    face_playthrough.py SILKORA WORKDIR

On the art's frame the background is the window, so background points are
window points. The hairs' layout is random, but every hair's root, where
it is anchored, lies inside its box: the tweezers' tip visits the roots
from left to right and takes one hair at each.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from back_playthrough import back_script, grid_button  # noqa: E402
from playthrough import TO_SELECTION, arms_and_legs, reference_points  # noqa: E402
from scenario import (FRAME, SOURCE, Runner, check, find_all, find_one, layer,  # noqa: E402
                      no_missing_files, ok_status, picture_size, report)

W, H = FRAME
HAIR = "Tools/one-hair-texture-for-particle.png"
MESSY = "6_FaceScene/messed_up_hair.png"
MOUSTACHE = "6_FaceScene/Treatment/face-hair.png"
TWEEZERS = "Tools/tweezer.png"
WAX_STICK = "Tools/wax_stick.png"
FACE_STRIP = "Grid/IngameItems/FaceStrip/1.png"


def moustache_points():
    """The moustache set of the game's data (whole pixels, unlike the others)."""
    source = (SOURCE / "jni/Classes/app/DataProvider.cpp").read_text()
    body = re.search(r"kMustachePoints\[\] = \{(.*?)\};", source, re.S)
    check(body, "no moustache table in DataProvider.cpp")
    return [(float(x), float(y)) for x, y in re.findall(r"\{([\d.]+)f?,\s*([\d.]+)f?\}", body.group(1))]


def face_script():
    home = (0.5 * W, 0.1 * H)
    lines = [f"tap {0.75 * W} {0.3 * H}", "wait 1.5", "expect-scene FaceScene", "shot face-start"]

    # Combing: 198 moves over the messy hair reach 99 per cent; a few more
    # count nothing.
    lines.append(f"down {home[0]:.2f} {home[1]:.2f}")
    lines += [f"move {300 + (i % 40) * 4} 500" for i in range(210)]
    lines += ["dump face-0-held.json", "shot face-0-held", "up 380 500", "dump face-0-released.json",
              "wait 0.3", "shot face-0-released", "wait 0.9"]

    # Plucking: the tip's centre is 75 points left of and below the
    # tweezers' centre, where the finger holds them.
    lines.append(f"down {home[0]:.2f} {home[1]:.2f}")
    roots = [(0.47 * W + i * 0.12 * picture_size(HAIR)[0], 0.7 * H) for i in range(30)]
    for i, (x, y) in enumerate(roots):
        lines.append(f"move {x + 75:.2f} {y + 75:.2f}")
        if i == 14:
            lines += ["wait 0.2", "shot face-1-plucking"]
    lines += ["dump face-1-held.json", "up 300 300", "dump face-1-released.json", "wait 0.5",
              "shot face-1-released", "wait 0.7"]

    # The moustache: the tip's box is centred on the finger.
    points = moustache_points()
    check(len(points) == 15, f"{len(points)} moustache points")
    lines.append(f"down {home[0]:.2f} {home[1]:.2f}")
    lines += [f"move {x:.2f} {y:.2f}" for x, y in points]
    lines += ["dump face-2-held.json", "shot face-2-held", f"up {points[-1][0]:.2f} {points[-1][1]:.2f}",
              "dump face-2-released.json", "wait 1.2", "shot face-3-button"]

    # The strip: open the picker, pick the first strip, then a touch far
    # from the strip pulls it off.
    sx, sy = grid_button(0)
    lines += [f"tap {home[0]:.2f} {home[1]:.2f}", "wait 1.2", "shot face-3-picker", f"tap {sx:.2f} {sy:.2f}",
              "wait 0.6", "dump face-3-strip.json", "shot face-3-strip", "tap 40 900", "wait 0.4",
              "shot face-3-pulling", "wait 0.7", "dump face-3-pulled.json", "shot face-3-pulled",
              "wait 2.7", "expect-scene BathroomScene", "dump bathroom.json", "shot bathroom"]
    return lines


def node(dump, picture):
    return find_one(layer(dump), file=picture)


def sparkles(n):
    return any(c.get("class") == "ParticleSystem" for c in n.get("children") or [])


def check_face(run):
    held = run.dump("face-0-held.json")
    check(held["state"]["gameMode"] == 0, "combing: not in step 0")
    check(abs(held["state"]["progressPercent"] - 99) < 1e-3,
          f"combing: progress {held['state']['progressPercent']}, want 99")
    check(node(held, MESSY)["opacity"] == 57, f"combing: messy hair opacity {node(held, MESSY)['opacity']}")
    released = run.dump("face-0-released.json")
    check(released["state"]["gameMode"] == 1, "combing: the release did not end the step")
    check(sparkles(node(released, MESSY)), "combing: the messy hair does not sparkle")

    held = run.dump("face-1-held.json")
    tweezers = node(held, TWEEZERS)
    plucked = find_all(tweezers, file=HAIR)
    check(len(plucked) == 30, f"plucking: {len(plucked)} hairs on the tweezers, want 30")
    check(abs(held["state"]["progressPercent"] - 100) < 1e-3,
          f"plucking: progress {held['state']['progressPercent']}")
    plucks = [e for e in run.of("sound") if e.get("op") == "playEffect" and "tweezer_hair_" in e.get("file", "")]
    check(len(plucks) == 30, f"plucking: {len(plucks)} pluck sounds, want 30")
    released = run.dump("face-1-released.json")
    check(released["state"]["gameMode"] == 2, "plucking: the release did not end the step")
    check(sparkles(node(released, MOUSTACHE)), "plucking: the moustache does not sparkle")

    held = run.dump("face-2-held.json")
    check(abs(held["state"]["progressPercent"] - 90) < 1e-3,
          f"moustache: progress {held['state']['progressPercent']}, want 90")
    released = run.dump("face-2-released.json")
    check(released["state"]["gameMode"] == 3, "moustache: the release did not end the step")
    check(sparkles(node(released, WAX_STICK)), "moustache: the wax stick does not sparkle")

    strip = run.dump("face-3-strip.json")
    laid = node(strip, FACE_STRIP)
    moustache = node(strip, MOUSTACHE)
    check(abs(laid["x"] - moustache["x"]) < 0.01 and abs(laid["y"] - moustache["y"]) < 0.01,
          "strip: not over the moustache")
    pulled = run.dump("face-3-pulled.json")
    check(not node(pulled, FACE_STRIP)["visible"], "strip: still shown after the pull")
    check(not node(pulled, MOUSTACHE)["visible"], "strip: the moustache is still shown")

    bath = run.dump("bathroom.json")
    state = bath["state"]
    check(state["completedScenes"] == 4, f"after the face: completedScenes {state['completedScenes']}")


def main():
    silkora, work = sys.argv[1], Path(sys.argv[2])
    arms, legs = arms_and_legs()
    lines = TO_SELECTION + arms.script() + legs.script() + back_script(reference_points("kBackPoints")) + face_script()
    # Dumps after every step; the screen is drawn for the shots only.
    run = Runner(silkora, work).run("\n".join(lines) + "\n", name="to-the-face", extra=["--draw-on-shots"])

    def checks():
        ok_status(run)
        check_face(run)
        no_missing_files(run)

    return report(checks, f"the face played to the bathroom; shots in {run.folder / 'shots'}")


if __name__ == "__main__":
    sys.exit(main())

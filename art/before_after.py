#!/usr/bin/env python3
"""Before and after sheets from the game's own screenshots: the same short
play of a scene, headless, once with the pictures of an earlier revision
and once with those of the working tree, side by side, in full colour
(docs/art/NAME-before-after.png).

    python3 art/before_after.py SILKORA BEFORE_REV [NAME ...]

SILKORA is a build of the game (its code plays both runs, so a sheet shows
what the pictures changed); BEFORE_REV is a git revision whose `Images/`
gives the "before" column. Names are those of SHEETS (all by default).
Needs ImageMagick's `montage`.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios", "frames"))

PHONE, TABLET = "1080x2400", "768x1024"
ROW_HEIGHT = 720  # pixels of each shot on the sheet


def still(scene, seconds=1.5):
    return lambda size: (scene, "wait %g\nshot s\n" % seconds)


def board(size):
    # The home screen's daily bonus board, grown in.
    return "MainMenuScene", "wait 1\npress 1_MainMenu/button_dailybonus.png\nwait 1.5\nshot s\n"


def visit_part(scene, play, settle):
    """A part of the frame check's visit, played from the scene's start."""
    def script(size):
        import visit_on_frames
        w, h = (int(v) for v in size.split("x"))
        visit = visit_on_frames.Visit(visit_on_frames.Frame(w, h))
        play(visit)
        lines = [line for line in visit.lines if not line.startswith(("dump", "shot", "expect-scene"))]
        return scene, "wait 1\n" + "\n".join(lines[:settle(lines)]) + "\nwait 1.5\nshot s\n"
    return script


def face_strip_lines(lines):
    # Up to the strip laid on the moustache, before it is pulled off.
    return max(i for i, line in enumerate(lines) if line.startswith("tap")) - 0


def arms_shaved(visit):
    import visit_on_frames
    lw, lh = visit_on_frames.picture_size("3_ArmsScene/Treatment/long-hair.png")
    visit.hair_removal("arms", "3_ArmsScene", (0.5 * lw, 0.55 * lh), (0.7, 0.76),
                       visit_on_frames.points("kArmsPoints"))


def first_step(lines):
    # The first drag step and its release, then a moment for the hair to fade.
    ups = [i for i, line in enumerate(lines) if line.startswith("up ")]
    return ups[0] + 3


# name: (what it shows, frames, the play for a frame)
SHEETS = {
    "legs": ("the legs at the start of the treatment", (TABLET, PHONE), still("LegsScene")),
    "face": ("the face with its messy hair", (TABLET, PHONE), still("FaceScene")),
    "face-strip": ("the face strip laid over the wax", (PHONE,),
                   visit_part("FaceScene", lambda v: v.face(), face_strip_lines)),
    "end": ("the end scene", (TABLET, PHONE), still("EndScene", 2.0)),
    "home": ("the home screen", (TABLET, PHONE), still("MainMenuScene")),
    "select": ("the character selection", (TABLET, PHONE), still("CharacterSelectionScene")),
    "bath": ("the bath at its start", (TABLET, PHONE), still("BathroomScene")),
    "back": ("the back at its start", (TABLET,), still("BackScene")),
    "arms": ("the arm once shaved", (TABLET,), visit_part("ArmsScene", arms_shaved, first_step)),
    # Before: revision e949852^, the board before its taller pictures.
    "board-768x1024": ("the daily bonus board", (TABLET,), board),
    "board-1080x1920": ("the daily bonus board", ("1080x1920",), board),
}


def play(silkora, root, size, scene, script, folder):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "play.script")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([silkora, "--headless", "--size", size, "--start", scene, "--script", path, "--resources", root,
                    "--shots", folder, "--writable", os.path.join(folder, "w")], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    return os.path.join(folder, "s.png")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    silkora, rev = os.path.abspath(argv[0]), argv[1]
    names = argv[2:] or list(SHEETS)
    work = tempfile.mkdtemp(prefix="before-after-")
    old = os.path.join(work, "before")
    os.makedirs(old)
    archive = subprocess.run(["git", "-C", ROOT, "archive", rev, "Images"], check=True, stdout=subprocess.PIPE).stdout
    subprocess.run(["tar", "-x", "-C", old], input=archive, check=True)
    for name in names:
        what, frames, make = SHEETS[name]
        tiles = []
        for size in frames:
            scene, script = make(size)
            for label, root in (("before", old), ("after", ROOT)):
                shot = play(silkora, root, size, scene, script, os.path.join(work, name, size, label))
                tiles += ["-label", "%s %s" % (label, size), shot]
        out = os.path.join(ROOT, "docs", "art", name + "-before-after.png")
        # Full colour: no palette, so gradients show as the game draws them.
        subprocess.run(["montage"] + tiles + ["-tile", "2x", "-geometry", "x%d+8+8" % ROW_HEIGHT, "-pointsize", "22",
                                              "-background", "white", "-define", "png:color-type=2", "PNG24:" + out],
                       check=True)
        print(out, "-", what)


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/env python3
"""Scenario checks of the home screen, the daily bonus and the character selection.

Each scenario plays one or more scripts of this folder through the headless
runner and checks what the runner recorded: the events file (JSON Lines) and
the scene dumps. The scripts use ${name} placeholders for the places to tap;
they are filled in from the sizes of the pictures the screens are built from,
so the scripts follow the art when it is redrawn.

    screens_check.py SILKORA WORKDIR SCENARIO
"""

import shutil
import string
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "support"))
from scenario import (FRAME, T0, Failure, Runner, check, files, find_class, find_one,  # noqa: E402
                      ok_status, picture_size, run_named_scenario, texts, walk)
from gate_places import gate_places  # noqa: E402
from home_places import home_places  # noqa: E402

DAY_MS = 86400000
# The clock runs on from --clock-ms, so a run a day later starts a minute
# past the day to leave room for the time the earlier run took.

REMINDER = ["Silkora", "Collect your daily bonus NOW!", 86460]
BONUS_TEXT = ("Congratulations !! You have unlocked \n a {}. Keep returning each day "
              "to unlock \n new cool items")


# ---------------------------------------------------------------- pictures

def layout():
    """Window positions of the controls the scripts touch."""
    W, H = FRAME
    places = home_places()

    # The bonus message and the board are centred on the window; their
    # buttons sit at fractions of their background pictures.
    mw, mh = picture_size("DailyBonus/Popup/background.png")
    places["okay"] = (0.5 * W - 0.5 * mw + 0.5 * mw, 0.5 * H - 0.5 * mh + 0.385 * mh)
    bw, bh = picture_size("DailyBonus/StatusBoard/background.png")
    places["boardclose"] = (0.5 * W - 0.5 * bw + 0.85 * bw, 0.5 * H - 0.5 * bh + 0.76 * bh)

    places.update(arms=(0.25 * W, 0.6 * H), legs=(0.75 * W, 0.7 * H),
                  back=(0.25 * W, 0.2 * H), face=(0.75 * W, 0.3 * H))

    menu_w, menu_h = picture_size("0_HUD/PauseMenu/menu-button.png")
    hud = (W - 0.7 * menu_w, 0.07 * H)
    places["hudmenu"] = hud
    home_w, _ = picture_size("0_HUD/PauseMenu/home-button.png")
    places["hudhome"] = (hud[0] - 1.1 * home_w, hud[1])

    values = gate_places(FRAME)
    for name, (x, y) in places.items():
        values[name + "_x"] = f"{x:.1f}"
        values[name + "_y"] = f"{y:.1f}"
    return values


# ---------------------------------------------------------------- the runner

class ScreensRunner(Runner):
    """Plays this folder's scripts with their places filled in."""

    def __init__(self, silkora, work):
        super().__init__(silkora, work)
        self.places = layout()

    def play(self, script, writable, **options):
        text = string.Template((HERE / script).read_text()).substitute(self.places)
        return self.run(text, name=Path(script).stem, writable=writable, **options)


# ---------------------------------------------------------------- dumps

def menu_holding(root, picture):
    """The menu whose items show the given picture."""
    for node, path in walk(root):
        if node.get("file") == picture:
            menus = [p for p in path if p["class"] == "Menu"]
            check(menus, f"{picture} is not inside a menu")
            return menus[-1]
    raise Failure(f"no node shows {picture}")


def item_showing(root, picture):
    """The menu item (or node) whose picture is the given file."""
    for node, path in walk(root):
        if node.get("file") == picture:
            items = [p for p in path if p.get("enabled") is not None and p["class"] != "Menu"]
            return items[-1] if items else node
    raise Failure(f"no node shows {picture}")


def message_boxes(run):
    """(title, message) of every message box: the runner's events, or the
    engine's own log line where the runner records none."""
    boxes = [(e["title"], e["message"]) for e in run.of("messagebox")]
    if boxes:
        return boxes
    prefix = "message box: "
    return [tuple(e["text"][len(prefix):].split(" | ", 1)) for e in run.of("log")
            if e["text"].startswith(prefix)]


def reminders(run, since=None):
    return run.host("NN_setupLocalNotifications", since)


def engagement_events(run):
    return [e for e in run.host("GASendEvent") if e["args"] == ["Engagement", "Button", "Daily_Bonus"]]


# ---------------------------------------------------------------- scenarios

def first_launch(r):
    """Fresh writable directory: the reminder once, no bonus, the home screen."""
    run = r.play("first_launch.script", r.writable("fresh"))
    ok_status(run)
    check(len(reminders(run)) == 1, f"reminder calls: {reminders(run)}")
    check(reminders(run)[0]["args"] == REMINDER, f"reminder: {reminders(run)[0]['args']}")
    check(not engagement_events(run), "a bonus was granted on the first launch")
    check(["Home Screen"] in [e["args"] for e in run.host("GASendScreenMeasure")],
          "the home screen was not reported to analytics")
    music = [e for e in run.of("sound") if e.get("file") == "Sounds/BGM.wav"]
    check(music, "the background music did not start")
    menu = run.dump("menu.json")
    check(not find_class(menu["scene"], "DailyBonusMessage"), "a bonus message is shown")
    main = menu_holding(menu["scene"], "1_MainMenu/play-button.png")
    check(main["enabled"] is True, "the home screen's buttons are disabled")
    pictures = files(main)
    for picture in ("1_MainMenu/play-button.png", "1_MainMenu/button_dailybonus.png",
                    "1_MainMenu/more-fun-button.png", "1_MainMenu/feedback-button.png"):
        check(picture in pictures, f"{picture} missing from the home menu")
    # The play button breathes: its scale changes between two dumps.
    play1 = item_showing(menu["scene"], "1_MainMenu/play-button.png")
    play2 = item_showing(run.dump("menu2.json")["scene"], "1_MainMenu/play-button.png")
    check((play1["scaleX"], play1["scaleY"]) != (play2["scaleX"], play2["scaleY"]),
          "the play button does not animate")
    check(0.79 <= play1["scaleX"] <= 0.91 and 0.79 <= play1["scaleY"] <= 0.86,
          f"play button scale {play1['scaleX']}, {play1['scaleY']}")

    # A second launch on the same day: no bonus, no reminder.
    again = r.play("launch.script", r.writable("fresh"), clock_ms=T0 + DAY_MS - 60000)
    ok_status(again)
    check(not reminders(again), "the reminder was scheduled again without a bonus")
    check(not engagement_events(again), "a bonus was granted before a day had passed")


def bonus_after_a_day(r):
    """One day later: the message, disabled buttons, the event, BackStrip_3."""
    writable = r.writable("bonus")
    ok_status(r.play("launch.script", writable))
    run = r.play("bonus_message.script", writable, clock_ms=T0 + DAY_MS + 60000)
    ok_status(run)

    check(len(engagement_events(run)) == 1, f"engagement events: {engagement_events(run)}")
    check(len(reminders(run)) == 1 and reminders(run)[0]["args"] == REMINDER,
          f"reminder calls: {reminders(run)}")

    message = run.dump("message.json")
    boxes = find_class(message["scene"], "DailyBonusMessage")
    check(len(boxes) == 1, f"bonus messages shown: {len(boxes)}")
    check(boxes[0]["z"] == 103, f"message z {boxes[0]['z']}")
    check(BONUS_TEXT.format("BackStrip") in texts(boxes[0]),
          f"message texts: {texts(boxes[0])}")
    check(menu_holding(message["scene"], "1_MainMenu/play-button.png")["enabled"] is False,
          "the buttons behind the message are enabled")
    check(not [e for e in run.of("scene") if e["name"] != "MainMenuScene"],
          "a tap behind the message changed the scene")

    shrinking = run.dump("shrinking.json")
    check(find_class(shrinking["scene"], "DailyBonusMessage"), "the message left before its shrink")
    check(menu_holding(shrinking["scene"], "1_MainMenu/play-button.png")["enabled"] is False,
          "the buttons were enabled before the shrink ended")
    closed = run.dump("closed.json")
    check(not find_class(closed["scene"], "DailyBonusMessage"), "the message is still there")
    check(menu_holding(closed["scene"], "1_MainMenu/play-button.png")["enabled"] is True,
          "the buttons stayed disabled after the message closed")

    # BackStrip_3 is the first bonus item: the board ticks Day1 only.
    board = find_one(run.dump("board.json")["scene"], **{"class": "DailyBonusBoard"})
    ticked = ticked_days(board)
    check(ticked == ["Day1"], f"ticked days after the first bonus: {ticked}")

    # The next day brings the face strip, and the unlock survives the restart.
    day2 = r.play("bonus_message.script", writable, clock_ms=T0 + 2 * DAY_MS + 120000)
    ok_status(day2)
    box = find_one(day2.dump("message.json")["scene"], **{"class": "DailyBonusMessage"})
    check(BONUS_TEXT.format("FaceStrip") in texts(box), f"second message: {texts(box)}")
    ticked = ticked_days(find_one(day2.dump("board.json")["scene"], **{"class": "DailyBonusBoard"}))
    check(ticked == ["Day1", "Day2"], f"ticked days after the second bonus: {ticked}")

    # Half a day later: nothing.
    later = r.play("launch.script", writable, clock_ms=T0 + 2 * DAY_MS + DAY_MS // 2)
    ok_status(later)
    check(not engagement_events(later) and not reminders(later), "a bonus came too early")


def boxes_of(board):
    """(label, box node) for every box of the board, strip first."""
    found = []
    last = []
    for node, _ in walk(board):
        if node.get("file") in ("DailyBonus/StatusBoard/day_box.png",
                                "DailyBonus/StatusBoard/box_last.png"):
            days = [t for t in texts(node) if t.startswith("Day")]
            check(len(days) == 1, f"a box with labels {texts(node)}")
            (last if node["file"].endswith("box_last.png") else found).append((days[0], node))
    return found + last


def ticked_days(board):
    return [day for day, box in boxes_of(board)
            if "DailyBonus/StatusBoard/tick.png" in files(box)]


def board(r):
    """Day1 to Day7 in the strip, Day8 in the last box, no ticks on a fresh device."""
    run = r.play("board.script", r.writable("board"))
    ok_status(run)
    growing = find_one(run.dump("growing.json")["scene"], **{"class": "DailyBonusBoard"})
    check(0.5 < growing["scaleX"] < 1.0 or growing["scaleX"] > 1.0,
          f"the board does not grow: scale {growing['scaleX']}")

    shown = run.dump("board.json")
    panel = find_one(shown["scene"], **{"class": "DailyBonusBoard"})
    check(abs(panel["scaleX"] - 1.0) < 1e-3, f"board scale after the opening: {panel['scaleX']}")
    check(panel["z"] == 3, f"board z {panel['z']}")
    boxes = boxes_of(panel)
    strip = [day for day, box in boxes if box["file"].endswith("day_box.png")]
    last = [day for day, box in boxes if box["file"].endswith("box_last.png")]
    check(strip == [f"Day{i}" for i in range(1, 8)], f"strip boxes: {strip}")
    check(last == ["Day8"], f"last box: {last}")
    # Every strip box scrolls together: they share one parent.
    parents = {id(path[-1]) for node, path in walk(panel)
               if node.get("file") == "DailyBonus/StatusBoard/day_box.png"}
    check(len(parents) == 1, "the strip boxes do not share a scrolling container")
    check(ticked_days(panel) == [], f"ticks on a fresh device: {ticked_days(panel)}")
    for day, box in boxes:
        kinds = [t for t in texts(box) if not t.startswith("Day")]
        check(kinds and kinds[0] in ("BackStrip", "FaceStrip"), f"{day} labels {texts(box)}")
    kinds = [[t for t in texts(box) if not t.startswith("Day")][0] for _, box in boxes]
    check(kinds == ["BackStrip", "FaceStrip"] * 4, f"box order: {kinds}")
    check(menu_holding(shown["scene"], "1_MainMenu/play-button.png")["enabled"] is False,
          "the buttons behind the board are enabled")
    check(not [e for e in run.of("scene") if e["name"] != "MainMenuScene"],
          "a tap behind the board changed the scene")

    check(find_class(run.dump("closing.json")["scene"], "DailyBonusBoard"),
          "the board left before its shrink ended")
    closed = run.dump("closed.json")
    check(not find_class(closed["scene"], "DailyBonusBoard"), "the board did not close")
    check(menu_holding(closed["scene"], "1_MainMenu/play-button.png")["enabled"] is True,
          "the buttons stayed disabled after the board closed")


def home_buttons(r):
    """More fun without network: only the message box. Feedback and more fun with
    the network open the parental gate first; no rating or more-apps call
    is made without it (tests/parental plays the gate itself)."""
    offline = r.play("home_buttons.script", r.writable("offline"), network=1)
    ok_status(offline)
    tap = offline.host("GASendEvent")
    more = [e for e in tap if e["args"] == ["Game_Play", "Button", "More Fun"]]
    check(len(more) == 1, f"more-fun events: {more}")
    boxes = message_boxes(offline)
    check(boxes == [("Network not Reacheable!", "Try More Apps Later")], f"message boxes: {boxes}")
    since = more[0]["t"]
    calls = {e["method"] for e in offline.of("host", since)}
    check(calls <= {"GASendEvent", "NetworkIsPresent"},
          f"host calls after more fun without network: {sorted(calls)}")
    check(offline.host("NetworkIsPresent", since), "the network was not checked")

    check(not offline.host("rateApp"), f"rating without the gate: {offline.host('rateApp')}")
    gates = [e for e in offline.of("log") if e["text"] == "Parental gate opened before leaving the app"]
    check(len(gates) == 1, f"gates opened: {len(gates)}")
    check(["Networking", "Share", "Feedback"] in [e["args"] for e in tap],
          "the feedback event was not sent")

    online = r.play("home_buttons.script", r.writable("online"), network=2)
    ok_status(online)
    check(not message_boxes(online), "a message box with the network reachable")
    since = [e for e in online.host("GASendEvent")
             if e["args"] == ["Game_Play", "Button", "More Fun"]][0]["t"]
    check(online.host("NetworkIsPresent", since), "the network was not checked")
    check(not online.host("showMoreApps") and not online.host("rateApp"),
          "the more-apps page or the rating opened without the parental gate")


def character_selection(r):
    """Play opens the selection: arms pulses, the rest is locked; then an interstitial."""
    run = r.play("character_selection.script", r.writable("selection"))
    ok_status(run)
    tap = [e for e in run.of("sound") if e.get("file", "").endswith("Click.wav")]
    check(["Character Selection"] in [e["args"] for e in run.host("GASendScreenMeasure")],
          "the character selection was not reported to analytics")
    first = run.dump("selection.json")
    second = run.dump("selection2.json")
    parts = ["arms", "legs", "back", "face"]
    for i, part in enumerate(parts):
        picture = f"2_CharacterSelection/{part}.png"
        a = item_showing(first["scene"], picture)
        b = item_showing(second["scene"], picture)
        check(a["tag"] == i, f"{part} has tag {a['tag']}")
        badges = [c for c in a.get("children") or [] if c.get("tag") == 4]
        if i == 0:
            check(not badges, f"arms carries a badge: {[c.get('file') for c in badges]}")
            check(a["enabled"] is True, "arms is disabled")
            check(a["scaleX"] != b["scaleX"], "arms does not pulse")
            check(1.0 <= a["scaleX"] <= 1.25 and 1.0 <= b["scaleX"] <= 1.25,
                  f"arms scale {a['scaleX']}, {b['scaleX']}")
        else:
            check([c.get("file") for c in badges] == ["2_CharacterSelection/lock.png"],
                  f"{part} badges: {[c.get('file') for c in badges]}")
            check(a["enabled"] is False, f"{part} is enabled")
            check(a["scaleX"] == b["scaleX"] == 1.2, f"{part} scale {a['scaleX']}")
    menu = menu_holding(first["scene"], "2_CharacterSelection/arms.png")
    check(menu["z"] == 150, f"parts menu z {menu['z']}")
    scenes = [e["name"] for e in run.of("scene")]
    check(scenes == ["MainMenuScene", "CharacterSelectionScene"], f"scenes: {scenes}")
    check(tap, "no click sound")

    # One interstitial request for "game_start", 1.5 s after the screen was made.
    made = [e["t"] for e in run.host("GASendScreenMeasure") if e["args"] == ["Character Selection"]][0]
    shows = [e for e in run.host("GASendEvent") if e["args"][:2] == ["Monetization", "Ad Show Call"]]
    check(len(shows) == 1, f"interstitial shows: {[e['args'] for e in shows]}")
    check(made + 1.4 <= shows[0]["t"] <= made + 1.6,
          f"interstitial asked {shows[0]['t'] - made:.2f} s after the screen was made")


def back_key(r):
    """The back key ends the app; the runner stops at once."""
    for script, writable in (("back_key.script", "back1"), ("back_key_selection.script", "back2")):
        run = r.play(script, r.writable(writable))
        ok_status(run)
        check(not run.has_dump("after.json"), f"{script}: a command ran after the app ended")
        pauses = [e for e in run.of("sound") if "pause" in e.get("op", "").lower()]
        check(pauses, f"{script}: the music was not paused before quitting")


HUD_ITEMS = {
    "sound": "0_HUD/PauseMenu/sound-on-button.png",
    "home": "0_HUD/PauseMenu/home-button.png",
    "camera": "0_HUD/PauseMenu/camera-button.png",
    "replay": "0_HUD/PauseMenu/replay-button.png",
}


def hud(r):
    """A treatment's HUD unfolds and folds; its home button leads home."""
    run = r.play("hud.script", r.writable("hud"))
    ok_status(run)
    menu_picture = "0_HUD/PauseMenu/menu-button.png"

    def items(name):
        scene = run.dump(name)["scene"]
        return item_showing(scene, menu_picture), {k: item_showing(scene, v) for k, v in HUD_ITEMS.items()}

    menu, folded = items("folded.json")
    m = (menu["x"], menu["y"])
    for key, item in folded.items():
        check(not item["visible"], f"{key} is visible before the HUD unfolds")
        check((item["x"], item["y"]) == m, f"{key} is not under the menu button")

    menu, unfolded = items("unfolded.json")
    sound_h = unfolded["sound"]["height"]
    want = {
        "sound": (m[0], m[1] + 1.1 * sound_h),
        "home": (m[0] - 1.1 * unfolded["home"]["width"], m[1]),
        "camera": (m[0], m[1] + 2.2 * unfolded["camera"]["height"]),
        "replay": (m[0], m[1] + 3.3 * sound_h),
    }
    for key, item in unfolded.items():
        check(item["visible"] and item["opacity"] == 255, f"{key} did not show")
        check(abs(item["x"] - want[key][0]) < 0.5 and abs(item["y"] - want[key][1]) < 0.5,
              f"{key} at {item['x']:.1f}, {item['y']:.1f}, expected {want[key]}")

    _, again = items("folded_again.json")
    for key, item in again.items():
        check(not item["visible"], f"{key} still visible after folding")
        check(abs(item["x"] - m[0]) < 0.5 and abs(item["y"] - m[1]) < 0.5, f"{key} did not fold home")

    scenes = [e["name"] for e in run.of("scene")]
    check(scenes[-1] == "MainMenuScene" and scenes.count("MainMenuScene") == 2, f"scenes: {scenes}")
    # Back home in the same run: no bonus, so no second reminder.
    check(len(reminders(run)) == 1, f"reminders: {len(reminders(run))}")


SCENARIOS = {f.__name__: f for f in
             (first_launch, bonus_after_a_day, board, home_buttons, character_selection, back_key, hud)}


def fresh_runner(silkora, work):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    return ScreensRunner(silkora, work)


def main(argv):
    return run_named_scenario(argv, SCENARIOS, fresh_runner, __doc__, passed_word="ok")


if __name__ == "__main__":
    sys.exit(main(sys.argv))

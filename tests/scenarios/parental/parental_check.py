#!/usr/bin/env python3
"""Scenario checks of the parental gate before the ways out of the home screen.

Each scenario plays scripts through the headless runner, whose gate asks the
same questions in every run: a first run opens the gate and reads its
question from the dump, the next runs answer it right, wrong, or cancel it,
and the events file shows what reached the host.

    parental_check.py SILKORA WORKDIR SCENARIO
"""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "support"))
from scenario import (FRAME, Runner, check, find_class, ok_status, picture_size,  # noqa: E402
                      run_named_scenario, walk)
from gate_places import gate_points, keys_for  # noqa: E402
from home_places import home_places  # noqa: E402

GATE_OPENED = "Parental gate opened before leaving the app"
QUESTION = re.compile(r"^(\d+) ([+-]) (\d+) =$")


def places():
    """Window points of the heart (feedback) button and the parents' corner."""
    W, H = FRAME
    return {"heart": home_places()["feedback"], "parents": (0.16 * W, 0.07 * H)}


def tap(point):
    return f"tap {point[0]:.1f} {point[1]:.1f}\n"


def open_gate(button):
    """Script lines: tap the button, let the gate drop in, keep a dump of it."""
    return "wait 0.5\n" + tap(places()[button]) + "wait 2\ndump gate.json\n"


def gates_in(dump):
    return find_class(dump["scene"], "VorloParentalGateX")


def question_of(run):
    """The open gate's question and its answer, from the run's gate.json."""
    gates = gates_in(run.dump("gate.json"))
    check(len(gates) == 1, f"{run.folder.name}: {len(gates)} gates open")
    asked = [n["text"] for n, _ in walk(gates[0]) if QUESTION.match(n.get("text") or "")]
    check(len(asked) == 1, f"{run.folder.name}: questions on the gate: {asked}")
    a, op, b = QUESTION.match(asked[0]).groups()
    return asked[0], int(a) + int(b) if op == "+" else int(a) - int(b)


def gate_log(run):
    return [e for e in run.of("log") if e["text"] == GATE_OPENED]


# ---------------------------------------------------------------- scenarios

def heart(r):
    """Heart: the gate opens and the host hears nothing; right answer: the rating
    call; wrong answer or Cancel: no call, the game is back. Launch removed
    what a killed write left behind."""
    writable = r.writable("leftovers")
    for name, text in (("ads.data.tmp", "half"), ("Pony.png.part", "half"), ("Pony.png", "kept")):
        (writable / name).write_text(text)

    look = r.run(open_gate("heart") + "shot gate\n", name="look", writable=writable)
    ok_status(look)
    check(len(gate_log(look)) == 1, "the heart opened no gate")
    check(not look.host("rateApp"), "the rating opened before the gate was answered")
    check(["Networking", "Share", "Feedback"] in [e["args"] for e in look.host("GASendEvent")],
          "the feedback event was not sent")
    question, answer = question_of(look)
    check(not (writable / "ads.data.tmp").exists() and not (writable / "Pony.png.part").exists(),
          f"leftovers survived the launch: {sorted(p.name for p in writable.iterdir())}")
    check((writable / "Pony.png").read_text() == "kept", "a finished icon was removed at launch")

    answers = {"right": keys_for(FRAME, answer), "wrong": keys_for(FRAME, answer + 1),
               "cancel": tap(gate_points(FRAME)["cancel"])}
    for name, keys in answers.items():
        run = r.run(open_gate("heart") + keys + "wait 3\ndump after.json\n", name=name)
        ok_status(run)
        check(question_of(run)[0] == question, f"{name}: the gate asked {question_of(run)[0]!r}, not {question!r}")
        rated = [e["args"] for e in run.host("rateApp")]
        check(rated == ([[""]] if name == "right" else []), f"{name}: rating calls {rated}")
        if name == "right":
            opened = gate_log(run)[0]["t"]
            check(run.host("rateApp")[0]["t"] > opened + 1.5, "the rating came before the answer")
        check(not gates_in(run.dump("after.json")), f"{name}: the gate is still up")
        check(not run.host("openURL") and not run.host("showMoreApps"), f"{name}: something else left the app")


def parents(r):
    """The parents' corner: the privacy panel only behind a right answer."""
    look = r.run(open_gate("parents"), name="parents-look")
    ok_status(look)
    check(len(gate_log(look)) == 1, "the parents' corner opened no gate")
    check(not find_class(look.dump("gate.json")["scene"], "VorloPrivacyPolicyX"), "the panel came before the gate")
    _, answer = question_of(look)

    right = r.run(open_gate("parents") + keys_for(FRAME, answer) + "wait 4\nshot panel\ndump after.json\n",
                  name="parents-right")
    ok_status(right)
    after = right.dump("after.json")
    check(len(find_class(after["scene"], "VorloPrivacyPolicyX")) == 1, "no privacy panel after a right answer")
    check(not gates_in(after), "the gate is still up")

    wrong = r.run(open_gate("parents") + keys_for(FRAME, answer + 1) + "wait 4\ndump after.json\n",
                  name="parents-wrong")
    ok_status(wrong)
    check(not find_class(wrong.dump("after.json")["scene"], "VorloPrivacyPolicyX"), "a wrong answer opened the panel")
    for run in (look, right, wrong):
        check(not run.host("openURL"), f"{run.folder.name}: a link left the app")


SCENARIOS = {f.__name__: f for f in (heart, parents)}


def main(argv):
    return run_named_scenario(argv, SCENARIOS, Runner, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

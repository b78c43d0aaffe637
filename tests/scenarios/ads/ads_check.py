#!/usr/bin/env python3
"""Scenario check of the ad mediation service through the headless runner.

Plays interstitial_visits.script and checks the events file: what launch
asks the ad networks to load, that the first visit to the character
selection shows the ready Chartboost and Heyzap interstitials 1.5 s after
the screen was created, in priority order, and that the next visit (by way
of the arms treatment and the home button) shows nothing.

    ads_check.py SILKORA WORKDIR
"""

import string
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "support"))
from scenario import FRAME, Runner, check, ok_status, picture_size, report  # noqa: E402

DELAY = 1.5          # the screens ask for an interstitial this long after creation
FRAME_S = 1.0 / 60


def places():
    W, H = FRAME
    menu = (W - 0.7 * picture_size("0_HUD/PauseMenu/menu-button.png")[0], 0.07 * H)
    home = (menu[0] - 1.1 * picture_size("0_HUD/PauseMenu/home-button.png")[0], menu[1])
    spots = {"hudmenu": menu, "hudhome": home}
    values = {}
    for name, (x, y) in spots.items():
        values[name + "_x"] = f"{x:.1f}"
        values[name + "_y"] = f"{y:.1f}"
    return values


def run(silkora, work):
    script = string.Template((HERE / "interstitial_visits.script").read_text()).substitute(places())
    played = Runner(silkora, work).run(script, name="interstitial-visits")
    ok_status(played)
    return played.events


def host_calls(events):
    return [e for e in events if e["ev"] == "host"]


def ad_shows(calls):
    """Interstitial shows, as (t, method, args)."""
    shows = {"showInterstitial", "showHZInterstitial", "showHZIncentivizedAd", "adMobPresentInterstaial"}
    return [(e["t"], e["method"], e["args"]) for e in calls if e["method"] in shows]


def analytics(calls, action):
    return [(e["t"], e["args"]) for e in calls if e["method"] == "GASendEvent" and e["args"][1] == action]


def screen_created(calls, name):
    return [e["t"] for e in calls if e["method"] == "GASendScreenMeasure" and e["args"] == [name]]


def check_launch(calls):
    loads = [(e["method"], e["args"]) for e in calls
             if e["method"] in {"startSession", "cacheInterstitial", "initHZInterstitial", "cacheMoreApps",
                                "adMobInitializeBanner"}]
    methods = [m for m, _ in loads]
    check(methods == ["adMobInitializeBanner", "startSession", "cacheInterstitial", "initHZInterstitial",
                      "startSession", "cacheInterstitial", "initHZInterstitial", "cacheMoreApps"],
          f"launch loads: {loads}")
    check(all(args == ["cb_rev_loop"] for m, args in loads if m == "cacheInterstitial"),
          f"Chartboost location: {loads}")
    requested = [args for _, args in analytics(calls, "Ad Requested")]
    check(requested == [["Monetization", "Ad Requested", "START AdMob Banner Ad"],
                        ["Monetization", "Ad Requested", "START Chartboost Interstitial Ad"],
                        ["Monetization", "Ad Requested", "START Heyzap Interstitial Ad"],
                        ["CrossPromotion", "Ad Requested", "END Chartboost Interstitial Ad"],
                        ["Monetization", "Ad Requested", "END Heyzap Interstitial Ad"]],
          f"launch requests: {requested}")


def check_visits(calls):
    created = screen_created(calls, "Character Selection")
    check(len(created) == 2, f"expected two visits to the character selection, saw {len(created)}")
    first, second = created
    shows = ad_shows(calls)
    shown_events = analytics(calls, "Ad Show Call")

    first_shows = [s for s in shows if first <= s[0] < second]
    check([(m, a) for _, m, a in first_shows] == [("showInterstitial", ["cb_rev_loop"]),
                                                 ("showHZInterstitial", ["main_menu"])],
          f"first visit shows: {first_shows}")
    for t, method, _ in first_shows:
        late = t - first
        check(DELAY - 2 * FRAME_S <= late <= DELAY + 0.5, f"{method} came {late:.3f} s after the screen")
    first_events = [a for t, a in shown_events if first <= t < second]
    check(first_events == [["Monetization", "Ad Show Call", "START Chartboost Interstitial Ad"],
                           ["Monetization", "Ad Show Call", "START Heyzap Interstitial Ad"]],
          f"first visit events: {first_events}")

    later = [s for s in shows if s[0] >= second] + [e for e in shown_events if e[0] >= second]
    check(not later, f"the next visit showed: {later}")


def main():
    silkora, work = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()

    def checks():
        events = run(silkora, work)
        calls = host_calls(events)
        marks = [e["t"] for e in events if e["ev"] == "log" and e["text"] == "isAppInstalled called!"]
        check(marks, "the run did not reach the end of the script")
        end = marks[-1]
        check_launch(calls)
        check_visits(calls)
        second = screen_created(calls, "Character Selection")[1]
        check(end >= second + DELAY + 0.5, f"the run ended {end - second:.2f} s into the second visit")

    return report(checks, "ok")


if __name__ == "__main__":
    sys.exit(main())

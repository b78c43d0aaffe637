#!/usr/bin/env python3
"""How likely blind tapping is to pass the parental gate within an hour.

A model of the gate's rules (not the game itself): a child taps the twelve
keys (ten digits, Cancel, Done) at random, one tap every TAP_S seconds, and
opens a new gate as soon as the last one has gone. The question, the digit
rules (no leading zero, three digits at most) and the timings of the gate
(1.5 s to drop in, a 1 s verdict blink, 1.5 s to rise away) are the game's.
Two rule sets are compared: the earlier lock (three wrong answers in a row
shut the gates for 30 s, Cancel free) and the current one (every wrong
answer and every Cancel after a key locks; 30 s, then each lock doubles up
to 8 min until a right answer).

    python3 bench/gate_tapping.py [HOURS_SIMULATED] [SEED]
"""
import random
import sys

TAP_S = 0.4
DROP_S, BLINK_S, RISE_S = 1.5, 1.0, 1.5
HOUR_S = 3600.0


def question(rng):
    op = rng.getrandbits(32) & 1
    a = rng.getrandbits(32) % 99 + 1
    b = rng.getrandbits(32) % 50 + 1
    if op == 0:
        return a + b
    return abs(a - b)


def attempt(rng, keys=12):
    """One gate, tapped at random: (ended by 'done' or 'cancel', keys typed, passed, seconds).
    With keys=11 the child never hits Cancel."""
    expected = question(rng)
    shown, digits, taps = "0", 0, 0
    while True:
        key = rng.randrange(keys)
        if keys == 11 and key == 10:
            key = 11
        taps += 1
        if key == 10:
            return "cancel", digits, False, DROP_S + taps * TAP_S + RISE_S
        if key == 11:
            return "done", digits, shown == str(expected), DROP_S + taps * TAP_S + BLINK_S + RISE_S
        if digits > 2:
            continue
        if shown == "0":
            if key == 0:
                continue
            shown = str(key)
        else:
            shown += str(key)
        digits += 1


def hour_earlier(rng, keys=12):
    t, wrong_in_a_row, locked_until = 0.0, 0, 0.0
    while t < HOUR_S:
        if t < locked_until:  # a locked gate: only Cancel works
            t = locked_until
            continue
        ended, _, passed, seconds = attempt(rng, keys)
        t += seconds
        if t > HOUR_S:
            return False
        if ended == "done":
            if passed:
                return True
            wrong_in_a_row += 1
            if wrong_in_a_row >= 3:
                wrong_in_a_row, locked_until = 0, t + 30
    return False


def hour_current(rng, keys=12):
    t, lock, locked_until = 0.0, 0, 0.0
    while t < HOUR_S:
        if t < locked_until:
            t = locked_until
            continue
        ended, digits, passed, seconds = attempt(rng, keys)
        t += seconds
        if t > HOUR_S:
            return False
        if passed:
            return True
        if ended == "done" or digits > 0:
            lock = 30 if lock == 0 else min(lock * 2, 480)
            locked_until = t + lock
    return False


def main():
    hours = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 26)
    for keys, how in ((12, "all twelve keys"), (11, "never Cancel")):
        tries = [attempt(rng, keys) for _ in range(200000)]
        print(f"{how}: one gate passes 1 in {len(tries) / max(1, sum(t[2] for t in tries)):.0f}")
        for name, hour in (("earlier lock", hour_earlier), ("current lock", hour_current)):
            passed = sum(hour(rng, keys) for _ in range(hours))
            print(f"  {name}: passes within an hour in {passed / hours:.2%} of {hours} simulated hours")


if __name__ == "__main__":
    main()

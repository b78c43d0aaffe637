#!/usr/bin/env python3
"""Copies the treatment target point tables from the game design document
into art/data/target_points.json, so the art tool and the overlays use the
very coordinates the game tests against.

    python3 art/extract_points.py DESIGN_DOC.md

Each table is found by its heading line ("Arms, 25 points ...") and read
from the rows that follow it: every "(px, py)" pair in row order.
"""
import json
import os
import re
import sys

SETS = [  # (key, heading start, point count)
    ("arms", "Arms, 25 points", 25),
    ("legs", "Legs, 49 points", 49),
    ("back", "Back, 21 points", 21),
    ("moustache", "Face moustache, 15 points", 15),
]
PAIR = re.compile(r"\((-?\d+(?:\.\d+)?),\s*(-?\d+(?:\.\d+)?)\)")


def read_table(lines, heading):
    start = next(i for i, l in enumerate(lines) if l.startswith(heading))
    pts = []
    for line in lines[start + 1:]:
        if line.startswith("|"):
            if "Reference coordinates" in line or set(line) <= set("|- \n"):
                continue
            cells = line.split("|")
            pts += [(float(a), float(b)) for a, b in PAIR.findall(cells[2])]
        elif pts:
            break
    return pts


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
    out = {}
    for key, heading, count in SETS:
        pts = read_table(lines, heading)
        if len(pts) != count:
            sys.exit(f"{key}: found {len(pts)} points, expected {count}")
        out[key] = pts
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "target_points.json")
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(
            f' "{k}": [' + ", ".join(json.dumps(list(p)) for p in v) + "]" for k, v in out.items()) + "\n}\n")
    print("wrote", path, {k: len(v) for k, v in out.items()})


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Copies the treatment target point tables from the game's own data
(jni/Classes/app/DataProvider.cpp) into art/data/target_points.json, so the
art tool and the overlays use the very coordinates the game tests against.

    python3 art/extract_points.py

Each table is a C++ array of reference points, {px, py} pairs on the
768 x 1024 art grid, in list order.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "jni", "Classes", "app", "DataProvider.cpp")

SETS = [  # (key, array name, point count)
    ("arms", "kArmsPoints", 25),
    ("legs", "kLegsPoints", 24),
    ("back", "kBackPoints", 21),
    ("moustache", "kMustachePoints", 15),
]
PAIR = re.compile(r"\{\s*(-?\d+(?:\.\d+)?)f?\s*,\s*(-?\d+(?:\.\d+)?)f?\s*\}")


def read_table(source, name):
    body = re.search(re.escape(name) + r"\[\]\s*=\s*\{(.*?)\n\};", source, re.S)
    if not body:
        sys.exit(f"no table {name} in {SOURCE}")
    return [(float(a), float(b)) for a, b in PAIR.findall(body.group(1))]


def main():
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    source = open(SOURCE, encoding="utf-8").read()
    out = {}
    for key, name, count in SETS:
        pts = read_table(source, name)
        if len(pts) != count:
            sys.exit(f"{key}: found {len(pts)} points, expected {count}")
        out[key] = pts
    path = os.path.join(HERE, "data", "target_points.json")
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(
            f' "{k}": [' + ", ".join(json.dumps(list(p)) for p in v) + "]" for k, v in out.items()) + "\n}\n")
    print("wrote", path, {k: len(v) for k, v in out.items()})


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Lays a treatment's target points evenly over its hair, in rows, and
writes them into the game's point table (jni/Classes/app/DataProvider.cpp)
and into art/data/target_points.json.

    python3 art/spread_points.py legs [arms back]

Points sit in rows `gap` apart, spread evenly across each row of the hair
`margin` inside its edge, so that any patch of hair a tip's size still
showing holds a point: a child rubbing what still shows always moves the
bar. Rows run bottom to top, alternating direction, as a finger would go.
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import scenes  # noqa: E402
from svgkit import dist_to_poly_edge, point_in_poly  # noqa: E402

SOURCE = os.path.join(HERE, "..", "jni", "Classes", "app", "DataProvider.cpp")
JSON = os.path.join(HERE, "data", "target_points.json")

# key: (table name, hair regions in the treatment picture's space, row gap,
# least spacing along a row, margin from the hair's edge)
SETS = {
    "legs": ("kLegsPoints", lambda: scenes.leg_hair(), 46, 40, 18),
}


def spread(regions, gap, spacing, margin):
    pts = []
    flip = False
    for region in regions:
        ys = [y for _, y in region]
        y = min(ys) + margin
        rows = []
        while y <= max(ys) - margin:
            inside = [x for x in range(int(min(x for x, _ in region)), int(max(x for x, _ in region)) + 1)
                      if point_in_poly(x, y, region) and dist_to_poly_edge(x, y, region) >= margin]
            if inside:
                a, b = inside[0], inside[-1]
                n = max(1, int((b - a) / spacing) + 1)
                row = [((a + b) / 2, y)] if n == 1 else [(a + (b - a) * i / (n - 1), y) for i in range(n)]
                rows.append(row)
            y += gap
        for row in rows:
            pts += row[::-1] if flip else row
            flip = not flip
    # Half-pixel places, as the tables have always had.
    return [(math.floor(x) + 0.5, math.floor(y) + 0.5) for x, y in pts]


def write_table(source, name, pts):
    lines = []
    for i in range(0, len(pts), 5):
        lines.append("    " + " ".join("{%.1ff, %.1ff}," % p for p in pts[i:i + 5]))
    body = "\n".join(lines)
    pattern = re.compile(r"(const ReferencePoint " + re.escape(name) + r"\[\] = \{\n)(.*?)(\n\};)", re.S)
    if not pattern.search(source):
        sys.exit(f"no table {name} in {SOURCE}")
    return pattern.sub(lambda m: m.group(1) + body + m.group(3), source)


def main(argv):
    keys = argv or list(SETS)
    source = open(SOURCE, encoding="utf-8").read()
    data = json.load(open(JSON))
    for key in keys:
        if key not in SETS:
            sys.exit(f"unknown set {key}; known: {', '.join(SETS)}")
        name, regions, gap, spacing, margin = SETS[key]
        pts = spread(regions(), gap, spacing, margin)
        source = write_table(source, name, pts)
        data[key] = [list(p) for p in pts]
        print(f"{key}: {len(pts)} points")
    open(SOURCE, "w", encoding="utf-8").write(source)
    with open(JSON, "w") as f:
        f.write("{\n" + ",\n".join(
            f' "{k}": [' + ", ".join(json.dumps(list(p)) for p in v) + "]" for k, v in data.items()) + "\n}\n")


if __name__ == "__main__":
    main(sys.argv[1:])

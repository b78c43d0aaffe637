#!/usr/bin/env python3
"""The picture corpus check: real-world pictures nobody here made, decoded by
the engine and by stb_image (an independent decoder), judged file by file.

    corpus_check.py CHECKER SOURCE_DIR

The pictures come from Debian's source packages, fetched with
scripts/debian-sources.sh into build/web-deps/src (the web build's own
sources and apt state; what is there already is not fetched again):

- libstb: the full PngSuite (its valid files, its x*.png damaged ones, the
  16-bit set, the files stb does not use), stb's expected decodes of it and
  PngSuite in Apple's CgBI variant;
- libpng1.6: its test pictures (every colour type and depth, with and
  without tRNS, gamma and sRGB), its copy of PngSuite and its crashers;
- libjpeg-turbo: its test images (baseline, arithmetic-coded, 12-bit).

What must hold, for every file: the engine needs at most LIMIT_MS of CPU and
LIMIT_MB above its starting size for the header read and the decode; then
- a valid PNG decodes to exactly stb_image's pixels (straight RGBA; where the
  engine hands back premultiplied pixels, stb's are premultiplied the same
  way before comparing);
- a valid JPEG decodes to stb_image's pixels within JPEG_ROUNDING levels a
  channel: the two decoders round their inverse DCT and colour conversion
  differently (the standard leaves them that freedom), so identical bytes
  cannot be asked of any two JPEG decoders;
- an invalid file (PngSuite's x*.png, Apple's CgBI pictures, which are not
  PNG) is refused with a reason; a file of libpng's crashers is refused with
  a reason or decodes to stb's pixels; a file in a format the engine does not
  take (BMP, PPM, GIF) is refused as such; a variant neither decoder takes
  (12-bit JPEG) is refused with a reason.
Exit status 0 when all hold, 1 otherwise, 77 (skipped) when the sources
cannot be had; the counts are printed either way.
"""

import subprocess
import sys
from pathlib import Path

PACKAGES = ["libstb", "libpng1.6", "libjpeg-turbo"]
PICTURE_SUFFIXES = {".png", ".jpg", ".jpeg", ".bmp", ".ppm", ".pgm", ".gif", ".tif", ".tiff"}
OTHER_FORMATS = {".bmp", ".ppm", ".pgm", ".gif"}
LIMIT_MS = 100
LIMIT_MB = 64
JPEG_ROUNDING = 4
# Files stb_image cannot read, with a file of the same pixels it can:
# libjpeg-turbo's tests transcode one into the other without loss (the same
# coefficients, Huffman- instead of arithmetic-coded).
STAND_INS = {"testimgari.jpg": "testimgint.jpg"}
SKIP = 77


def kind_of(path):
    """invalid, crasher, other-format or valid, from where the file comes from."""
    name = path.name
    if path.suffix.lower() in OTHER_FORMATS:
        return "other-format"
    if "pngsuite" in path.parts and name.startswith("x"):
        return "invalid"  # PngSuite's damaged files, named so by PngSuite
    if name.startswith("iphone_"):
        return "invalid"  # Apple's CgBI: a critical chunk of its own, and BGR premultiplied data
    if "crashers" in path.parts:
        return "crasher"
    return "valid"


def fetch(root):
    out = subprocess.run([str(root / "scripts/debian-sources.sh"), str(root / "build/web-deps/src")] + PACKAGES,
                         capture_output=True, text=True)
    if out.returncode != 0:
        why = (out.stderr.strip().splitlines() or ["no reason given"])[-1]
        return None, why
    return [Path(line) for line in out.stdout.split()], None


def judge(kind, suffix, engine, reference, comparison):
    """None when the file passes, else what is wrong."""
    refused = engine.startswith("refused:")
    if refused and not engine[len("refused:"):].strip():
        return "refused without a reason"
    if "header read disagrees" in engine:
        return "the header read gives another size than the decoder"
    if kind == "other-format":
        return None if "not a PNG, JPEG or TIFF" in engine else "a format the engine does not take was not refused as such"
    if kind == "invalid":
        return None if refused else "an invalid file was decoded"
    if refused:
        if reference.startswith("refused:") or kind == "crasher":
            return None
        return "refused a picture stb_image decodes"
    if reference.startswith("refused:"):
        return "no reference decode: stb_image refused it (%s)" % reference
    if comparison == "same":
        return None
    if suffix in (".jpg", ".jpeg") and comparison.startswith("differs: ") and "by up to" in comparison:
        worst = int(comparison.split("by up to ")[1].split(";")[0])
        if worst <= JPEG_ROUNDING:
            return None
    return comparison


def main():
    checker, root = sys.argv[1], Path(sys.argv[2]).resolve()
    folders, why = fetch(root)
    if folders is None:
        print(f"picture corpus: skipped, Debian's sources cannot be had ({why})")
        return SKIP
    files = []
    for folder in folders:
        files += [p for p in sorted(folder.rglob("*")) if p.suffix.lower() in PICTURE_SUFFIXES and p.is_file()]
    # The checker reads each file with the engine, and the reference from its
    # stand-in where there is one.
    by_name = {p.name: p for p in files}
    args = []
    for p in files:
        stand_in = by_name.get(STAND_INS.get(p.name, ""))
        args.append(f"{p}={stand_in}" if stand_in else str(p))
    out = subprocess.run([checker] + args, capture_output=True, text=True)
    if out.returncode != 0:
        print(f"picture corpus: the checker failed (status {out.returncode}): {out.stderr.strip()}")
        return 1
    base = root / "build/web-deps/src"
    counts, failures, worst_ms, worst_kb = {}, [], 0.0, 0
    for line in out.stdout.splitlines():
        path, engine, reference, comparison, ms, kb = line.split("\t")
        p = Path(path)
        kind = kind_of(p)
        worst_ms, worst_kb = max(worst_ms, float(ms)), max(worst_kb, int(kb))
        problem = judge(kind, p.suffix.lower(), engine, reference, comparison)
        if problem is None and float(ms) > LIMIT_MS:
            problem = f"{ms} ms of CPU, more than {LIMIT_MS}"
        if problem is None and int(kb) > LIMIT_MB * 1024:
            problem = f"{int(kb) // 1024} MB above its start, more than {LIMIT_MB}"
        package = p.relative_to(base).parts[0].rsplit("-", 1)[0] if base in p.parents else "?"
        outcome = "refused" if engine.startswith("refused:") else ("identical" if comparison == "same" else "close")
        key = (package, kind, outcome)
        counts[key] = counts.get(key, 0) + 1
        if problem:
            failures.append(f"{p.relative_to(base) if base in p.parents else p}: {problem} "
                            f"[engine: {engine}; stb_image: {reference}]")

    total = sum(counts.values())
    print(f"picture corpus: {total} files from {', '.join(f.name for f in folders)}")
    for (package, kind, outcome), n in sorted(counts.items()):
        print(f"  {package:<14} {kind:<13} {outcome:<10} {n:>4}")
    print(f"  slowest {worst_ms:.2f} ms of CPU, largest rise {worst_kb / 1024:.1f} MB "
          f"(limits {LIMIT_MS} ms, {LIMIT_MB} MB)")
    for f in failures:
        print("FAIL " + f)
    print(f"picture corpus: {len(failures)} of {total} files fail")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

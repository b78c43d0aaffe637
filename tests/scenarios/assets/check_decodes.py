#!/usr/bin/env python3
"""Every picture of the asset tree decoded by the engine and by stb_image
(an independent decoder, through picture_corpus_check) gives the same pixels:
the palette pictures with transparency of 1 to 8 bits the art tool stores
come out of the engine as the RGBA they were drawn as.

    check_decodes.py CHECKER SOURCE_DIR
"""
import subprocess
import sys
from pathlib import Path


def main():
    checker, root = sys.argv[1], Path(sys.argv[2])
    pictures = sorted(str(p) for p in (root / "Images").rglob("*.png"))
    out = subprocess.run([checker] + pictures, capture_output=True, text=True, check=True).stdout
    faults = []
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) < 4 or fields[3] != "same":
            faults.append(line)
    for f in faults:
        print("decode check:", f)
    print("decode check: %d pictures, %s" % (len(pictures), "%d differ" % len(faults) if faults else
                                             "the engine's pixels are stb_image's"))
    return 1 if faults or not pictures else 0


if __name__ == "__main__":
    sys.exit(main())

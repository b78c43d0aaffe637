"""The game's fonts: free Debian faces under the names the game uses, each
cut down to the characters of CHARACTERS (fontTools' subsetter, Debian's
python3-fonttools) with its licence beside it.

    python3 art/build.py fonts

What is kept draws exactly as in the Debian file: the outlines, the hinting
(bytecode, or none, so FreeType's auto-hinter sees the same glyphs), the
metrics and the 'kern' table the engine's rasterizer reads. The text of the
game is plain ASCII; the rest of Latin-1, Latin Extended-A and the common
punctuation stay for what comes from outside (a game's name in the cross
promotion document, a message box's text from the host). A character
outside them draws as the font's empty box, as one missing from the Debian
font always did. The OFL forbids a modified font to keep a Reserved Font
Name, so those faces are renamed inside (their file names are the game's).

tests/unit/engine/render/AssetRenderTest.cpp draws every kept character
from both files and compares the pixels.
"""
import os

# file below Images/, the Debian file, its package, the family name inside
# the stored font (None: the Debian one, which no licence reserves).
FONTS = [
    ("Fonts/GROBOLD.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa",
     "Silkora Round"),
    ("fonts/Roboto-Bold.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
     "fonts-roboto-unhinted", None),
    ("fonts/Arial.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2",
     "Silkora Sans"),
    # The game asks for "Images/CrossPromoX/Vani.ttf": below the resource
    # directory that name is missing, and the engine then finds it from the
    # resource root, where it is this file.
    ("CrossPromoX/Vani.ttf", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
     "fonts-leckerli-one", None),
]

# Code points kept in every font (those a face lacks stay missing). The
# modifier letters and the superscripts and subscripts are there for the
# auto-hinter: it measures a face's superscript glyphs (the ordinals, the
# superscript digits) on them.
CHARACTERS = [(0x20, 0x7E), (0xA0, 0x17F), (0x2B0, 0x2E4), (0x1D2C, 0x1D6A), (0x1D9C, 0x1DBF), (0x2010, 0x2027),
              (0x2030, 0x203A), (0x2070, 0x209F), (0x20AC, 0x20AC), (0x2122, 0x2122)]


def code_points():
    return [c for first, last in CHARACTERS for c in range(first, last + 1)]


def subset(src, dest, family):
    try:
        from fontTools import subset as ftsubset
        from fontTools.ttLib import TTFont
    except ImportError:
        raise SystemExit("fonts: needs fontTools (Debian's python3-fonttools; run with /usr/bin/python3)")
    options = ftsubset.Options()
    options.layout_features = ["*"]   # GSUB tells the auto-hinter which glyphs are Latin
    options.legacy_kern = True        # the rasterizer's kerning
    options.notdef_outline = True     # a missing character keeps its box
    options.name_IDs = ["*"]
    options.name_legacy = True
    options.name_languages = ["*"]
    # The glyphs' stored boxes place them when hinted: kept as they are, and
    # the same bytes on every run.
    font = TTFont(src, recalcBBoxes=False, recalcTimestamp=False)
    sub = ftsubset.Subsetter(options)
    sub.populate(unicodes=code_points())
    sub.subset(font)
    if family:
        rename(font, family)
    font.save(dest)


def rename(font, family):
    """The family, full and PostScript names of a font under `family`."""
    name = font["name"]
    old = name.getDebugName(1)
    style = name.getDebugName(2) or "Regular"
    for record in name.names:
        text = record.toUnicode()
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = family + ("" if style == "Regular" else " " + style)
        elif record.nameID == 6:
            record.string = (family + "-" + style).replace(" ", "")
        elif record.nameID == 3:
            record.string = text.replace(old, family)
    return font


def write_all(out):
    for dest, src, pkg, family in FONTS:
        d = os.path.join(out, dest)
        os.makedirs(os.path.dirname(d), exist_ok=True)
        subset(src, d, family)
        lic = os.path.splitext(d)[0] + ".LICENSE.txt"
        renamed = " and renamed %s inside" % family if family else ""
        with open(lic, "w") as f:
            f.write("%s is %s from the Debian package %s, cut down to the characters the game draws%s\n"
                    "(art/fonts.py). Its copyright and licence follow.\n\n"
                    % (os.path.basename(dest), os.path.basename(src), pkg, renamed))
            f.write(open("/usr/share/doc/%s/copyright" % pkg, encoding="utf-8").read())
        print("font", dest, "from", pkg, os.path.getsize(src), "->", os.path.getsize(d), "bytes")

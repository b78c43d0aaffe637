#!/usr/bin/env python3
"""Puts the web build's page together, ready to serve:

    scripts/web-site.py PAGE_DIR BUILT_DIR IMAGES_DIR SITE_DIR

The asset tree (Images/) is split into packs (PACKS, in the order a visit
needs them): the first holds what the home screen, the HUD, the menus, the
popups and the selection show, and the page waits for it alone; the others
download in the background, one at a time, and a screen built from a folder
of a later pack waits for it behind the loading bar. Each pack is a data
file and its loader (emscripten's file packager), with a marker file
/game/.packs/NAME that tells the game the pack is in. Files of no pack of
the table go to the last one.

Every file the page loads gets a content-hashed name (silkora.1a2b3c4d5e.wasm),
so a server may let browsers keep it for good; index.html, the manifest and
the service worker keep their names and name the hashed files. The service
worker's cache is named after the build (a hash of every hashed name), so a
new build replaces the old cache. Beside each file but the pictures go
precompressed copies: .gz (gzip -9), and .br when Debian's `brotli` is
installed. Prints what a cold visit downloads.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The files the page loads, from the page's folder or the build's.
PAGE_FILES = ["silkora.css", "host.js", "page.js", "icons/icon-192.png", "icons/icon-512.png"]
BUILT_FILES = ["silkora.js", "silkora.wasm"]
# Packs of the asset tree, in the order a visit needs them: folders and files
# below Images/ (a sound by its name without the extension, so a pack
# holds it whatever its name ends in). A screen's folder arrives with every pack before its own.
PACKS = [
    # The strips' small pictures: the home screen's bonus board shows them.
    ("base", ["0_HUD", "1_MainMenu", "2_CharacterSelection", "DailyBonus", "Grid/GridItems", "Fonts",
              "Particles", "VorloParentalControls", "VorloHouseAds", "Sounds/Pointer", "Sounds/camera_shutter",
              "Sounds/Sfx/Click", "Sounds/Sfx/Panel_Close", "Sounds/Sfx/Shimmer", "trims.txt",
              "SampleJson.txt"]),
    # The first treatment before the music: a tap on the arms is answered
    # sooner on a slow link; the music starts when its pack is in.
    ("arms", ["3_ArmsScene", "Tools", "Sounds/Sfx/trimmer_cutting", "Sounds/Sfx/wax_removing"]),
    ("music", ["Sounds/BGM"]),
    # The parental gate's and the privacy panel's fonts: only a parent opens
    # them (the gate waits for its fonts, as a screen for its folder).
    ("parents", ["fonts"]),
    ("legs", ["4_LegsScene"]),
    ("back", ["5_BackScene", "Grid", "Sounds/Sfx/Strip_Pick"]),
    ("face", ["6_FaceScene", "Icons", "Sounds/Sfx/tweezer_hair_0", "Sounds/Sfx/tweezer_hair_1",
              "Sounds/Sfx/tweezer_hair_2", "Sounds/Sfx/Mask_Rub"]),
    ("bath", ["7_BathroomScene", "Sounds/Sfx/Shower", "Sounds/Sfx/Shampoo_Pour",
              "Sounds/Sfx/Soap_Rubbing", "Sounds/Sfx/Towel_Rub", "Sounds/Sfx/Comb"]),
    ("end", ["8_EndScene", "Sounds/Sfx/Applause_Audiance"]),
    ("extras", []),  # the rest
]
GAME_ROOT = "/game/Images"
TEMPLATES = ["index.html", "manifest.webmanifest", "sw.js"]
UNCOMPRESSED = (".png",)  # compressed already


def hashed_name(path, data):
    stem, ext = os.path.splitext(path)
    return "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:10], ext)


def fill(text, names):
    for plain, hashed in names.items():
        text = text.replace("{{%s}}" % plain, hashed)
    if "{{" in text:
        raise SystemExit("web-site: a template names a file it was not given: " + text[text.index("{{"):][:40])
    return text


def file_packager():
    emcc = shutil.which("emcc")
    if not emcc:
        raise SystemExit("web-site: emscripten's emcc is not installed")
    tool = os.path.join(os.path.dirname(os.path.realpath(emcc)), "tools", "file_packager.py")
    if not os.path.isfile(tool):
        raise SystemExit("web-site: no file packager at " + tool)
    return tool


def names_file(entry, path):
    return path == entry or path.startswith(entry + "/") or os.path.splitext(path)[0] == entry


def pack_members(images):
    """PACKS with every file of the tree in one pack: (name, [relative paths])."""
    every = []
    for dirpath, _, filenames in os.walk(images):
        for name in filenames:
            every.append(os.path.relpath(os.path.join(dirpath, name), images).replace(os.sep, "/"))
    every.sort()
    taken, packs = set(), []
    for name, entries in PACKS:
        members = [f for f in every if f not in taken and any(names_file(e, f) for e in entries)]
        if not entries:
            members = [f for f in every if f not in taken]
        for e in entries:
            if not any(names_file(e, f) for f in every):
                raise SystemExit("web-site: pack %s names %s, which is not in %s" % (name, e, images))
        taken.update(members)
        packs.append((name, members))
    return packs


def build_packs(images, site, names):
    """Each pack's data file and loader, hashed; returns the page's table."""
    tool = file_packager()
    table = []
    with tempfile.TemporaryDirectory() as work:
        markers = os.path.join(work, "markers")
        os.makedirs(markers)
        for name, members in pack_members(images):
            marker = os.path.join(markers, name)
            with open(marker, "w") as f:
                f.write(name + "\n")
            args = [sys.executable, tool, os.path.join(work, "pack-%s.data" % name), "--preload"]
            def at(path):  # the packager's own escape for an @ in a name
                return path.replace("@", "@@")
            args += ["%s@%s/%s" % (at(os.path.join(images, m)), GAME_ROOT, at(m)) for m in members]
            args += ["%s@/game/.packs/%s" % (marker, name), "--js-output=" + os.path.join(work, "pack-%s.js" % name)]
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
            # What the page looks folders and files up by: the table's entries
            # (the last pack's: the top folders of what it holds).
            entries = dict(PACKS)[name] or sorted({m.split("/")[0] for m in members})
            entry = {"name": name, "holds": entries}
            for ext in ("data", "js"):
                rel = "pack-%s.%s" % (name, ext)
                with open(os.path.join(work, rel), "rb") as f:
                    data = f.read()
                names[rel] = hashed_name(rel, data)
                with open(os.path.join(site, names[rel]), "wb") as f:
                    f.write(data)
                entry[ext] = names[rel]
            entry["dataName"] = "pack-%s.data" % name
            entry["bytes"] = os.path.getsize(os.path.join(site, entry["data"]))
            entry["files"] = len(members)
            table.append(entry)
    return table


def compress(path, brotli):
    if path.endswith(UNCOMPRESSED):
        return
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        # mtime 0: the same build gives the same bytes.
        with gzip.GzipFile(fileobj=f, mode="wb", compresslevel=9, mtime=0, filename="") as z:
            z.write(data)
    if brotli:
        subprocess.run([brotli, "--force", "--best", "--output=" + path + ".br", path], check=True)


def main(argv):
    if len(argv) != 5:
        print(__doc__)
        return 2
    page, built, images, site = argv[1:]
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(os.path.join(site, "icons"))
    names = {}
    for rel, root in [(p, page) for p in PAGE_FILES] + [(b, built) for b in BUILT_FILES]:
        with open(os.path.join(root, rel), "rb") as f:
            data = f.read()
        names[rel] = hashed_name(rel, data)
        with open(os.path.join(site, names[rel]), "wb") as f:
            f.write(data)
    packs = build_packs(images, site, names)
    build = hashlib.sha256(json.dumps(sorted(names.values())).encode()).hexdigest()[:10]
    precache = ["./"] + sorted(names.values()) + ["manifest.webmanifest"]
    for rel in TEMPLATES:
        with open(os.path.join(page, rel)) as f:
            text = f.read()
        text = text.replace("{{build}}", build).replace("{{files}}", json.dumps(precache))
        text = text.replace("{{packs}}", json.dumps(packs).replace("<", "\\u003c"))
        with open(os.path.join(site, rel), "w") as f:
            f.write(fill(text, names))
    brotli = shutil.which("brotli")
    for dirpath, _, filenames in os.walk(site):
        for name in filenames:
            compress(os.path.join(dirpath, name), brotli)

    def size(rel, ext=""):
        path = os.path.join(site, rel + ext)
        return os.path.getsize(path) if os.path.exists(path) else None

    def encoded(rel, ext):
        return size(rel, ext) or size(rel)

    visit = ["index.html", "manifest.webmanifest", "sw.js"] + list(names.values())
    first = ["index.html", "manifest.webmanifest"] + [names[p] for p in PAGE_FILES if not p.endswith(".png")] + \
        [names[b] for b in BUILT_FILES] + [packs[0]["js"], packs[0]["data"]]
    for ext, label in (("", "raw"), (".gz", "gzip"), (".br", "brotli")):
        if ext == ".br" and not brotli:
            continue
        total = sum(encoded(rel, ext) for rel in visit)
        home = sum(encoded(rel, ext) for rel in first)
        parts = ", ".join("%s %d" % (p["name"], encoded(p["data"], ext)) for p in packs)
        print("web-site: %s: the whole game %d bytes, the home screen %d (wasm %d, js %d; packs: %s)" %
              (label, total, home, encoded(names["silkora.wasm"], ext), encoded(names["silkora.js"], ext), parts))
    print("web-site: build %s in %s" % (build, site))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

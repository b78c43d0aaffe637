#!/usr/bin/env python3
"""Puts the web build's page together, ready to serve:

    scripts/web-site.py PAGE_DIR BUILT_DIR SITE_DIR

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

# The files the page loads, from the page's folder or the build's.
PAGE_FILES = ["silkora.css", "host.js", "page.js", "icons/icon-192.png", "icons/icon-512.png"]
BUILT_FILES = ["silkora.js", "silkora.wasm", "silkora.data"]
TEMPLATES = ["index.html", "manifest.webmanifest", "sw.js"]
UNCOMPRESSED = (".png",)  # compressed already


def hashed_name(path, data):
    stem, ext = os.path.splitext(path)
    return "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:10], ext)


def fill(text, names):
    for plain, hashed in names.items():
        text = text.replace("{{%s}}" % plain, hashed)
    if "{{" in text.replace("{{build}}", "").replace("{{files}}", ""):
        raise SystemExit("web-site: a template names a file it was not given: " + text[text.index("{{"):][:40])
    return text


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
    if len(argv) != 4:
        print(__doc__)
        return 2
    page, built, site = argv[1:]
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
    build = hashlib.sha256(json.dumps(sorted(names.values())).encode()).hexdigest()[:10]
    precache = ["./"] + sorted(names.values()) + ["manifest.webmanifest"]
    for rel in TEMPLATES:
        with open(os.path.join(page, rel)) as f:
            text = f.read()
        text = text.replace("{{build}}", build).replace("{{files}}", json.dumps(precache))
        with open(os.path.join(site, rel), "w") as f:
            f.write(fill(text, names))
    brotli = shutil.which("brotli")
    for dirpath, _, filenames in os.walk(site):
        for name in filenames:
            compress(os.path.join(dirpath, name), brotli)

    def size(rel, ext=""):
        path = os.path.join(site, rel + ext)
        return os.path.getsize(path) if os.path.exists(path) else None

    visit = ["index.html", "manifest.webmanifest", "sw.js"] + list(names.values())
    for ext, label in (("", "raw"), (".gz", "gzip"), (".br", "brotli")):
        if ext == ".br" and not brotli:
            continue
        total = sum(size(rel, ext) or size(rel) for rel in visit)
        parts = ", ".join("%s %d" % (b.split(".")[-1], size(names[b], ext) or size(names[b]))
                          for b in BUILT_FILES)
        print("web-site: a cold visit moves %d bytes %s (%s)" % (total, label, parts))
    print("web-site: build %s in %s" % (build, site))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Shared pieces of the scenario checks: play a script through the headless
runner, read what it recorded (the events file and the dumps), and find
nodes in a dump.

    from scenario import Runner, check, find_one
    runner = Runner(silkora, workdir)
    run = runner.run(script_text, name="arms")
    ok_status(run)
    tool = find_one(layer(run.dump("step0.json")), file="Tools/shaver.png")
"""

import json
import shutil
import sys
import subprocess
from pathlib import Path

import picture_trims

SOURCE = Path(__file__).resolve().parents[2]
IMAGES = SOURCE / "Images"

# The art's own frame: on it window points are the pictures' pixels.
FRAME = (768, 1024)
# A fixed wall clock at launch (ms since 1970), so runs are repeatable.
T0 = 1766448000000


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def picture_size(rel):
    """Pixel size of a picture below Images (its points on the art's frame;
    a trimmed picture's whole frame)."""
    try:
        w, h = picture_trims.frame_size(IMAGES, rel)
    except ValueError as error:
        check(False, f"{rel}: {error}")
    return float(w), float(h)


# ---------------------------------------------------------------- the runner

class Run:
    """One headless run: its exit status, events and dumps."""

    def __init__(self, status, events, folder):
        self.status = status
        self.events = events
        self.folder = folder

    def dump(self, name):
        path = self.folder / name
        check(path.exists(), f"the dump {name} was not written")
        with open(path) as f:
            return json.load(f)

    def has_dump(self, name):
        return (self.folder / name).exists()

    def host(self, method, since=None, until=None):
        return [e for e in self.window(since, until) if e["ev"] == "host" and e["method"] == method]

    def of(self, kind, since=None, until=None):
        return [e for e in self.window(since, until) if e["ev"] == kind]

    def window(self, since=None, until=None):
        return [e for e in self.events
                if (since is None or e["t"] >= since) and (until is None or e["t"] <= until)]

    def scene_start(self, name):
        starts = [e["t"] for e in self.events if e["ev"] == "scene" and e["name"] == name]
        check(starts, f"{name} never started; scenes: "
              f"{[e['name'] for e in self.events if e['ev'] == 'scene']}")
        return starts[0]


class Runner:
    """Plays scripts through `silkora --headless` in folders below `work`.
    What an earlier check left there is never read as this one's: each run
    folder starts empty, and so does each writable folder the first time
    this runner hands it out (later runs of the same check get it as the
    game left it, as a second launch would)."""

    def __init__(self, silkora, work, frame=FRAME):
        self.silkora = silkora
        self.work = Path(work)
        self.frame = frame
        self.count = 0
        self.handed_out = set()

    def writable(self, name):
        path = self.work / ("writable-" + name)
        if name not in self.handed_out:
            shutil.rmtree(path, ignore_errors=True)
            self.handed_out.add(name)
        path.mkdir(parents=True, exist_ok=True)
        return path

    def run(self, text, name="play", writable=None, clock_ms=T0, network=None, shots=None,
            extra=(), timeout=240):
        self.count += 1
        folder = self.work / f"run{self.count}-{name}"
        # A dump or shot this run fails to write must not be found from the last.
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "play.script").write_text(text)
        events = folder / "events.jsonl"
        args = [str(self.silkora), "--headless", "--size", f"{self.frame[0]}x{self.frame[1]}",
                "--script", "play.script", "--events", str(events),
                "--writable", str(writable or self.writable(name)), "--clock-ms", str(clock_ms),
                "--shots", str(shots or folder / "shots")]
        if network is not None:
            args += ["--network", str(network)]
        args += list(extra)
        proc = subprocess.run(args, cwd=folder, capture_output=True, text=True, timeout=timeout)
        (folder / "stdout.txt").write_text(proc.stdout)
        (folder / "stderr.txt").write_text(proc.stderr)
        check(events.exists(), f"{name}: no events file (status {proc.returncode}):\n{proc.stderr[-2000:]}")
        with open(events) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        return Run(proc.returncode, lines, folder)


def ok_status(run):
    check(run.status == 0, f"{run.folder.name}: exit status {run.status}:\n"
          f"{(run.folder / 'stderr.txt').read_text()[-2000:]}")


# ---------------------------------------------------------------- dumps

def walk(node, path=()):
    yield node, path
    for child in node.get("children") or []:
        yield from walk(child, path + (node,))


def find_all(root, **want):
    return [node for node, _ in walk(root) if all(node.get(k) == v for k, v in want.items())]


def find_one(root, **want):
    found = find_all(root, **want)
    check(len(found) == 1, f"expected one node with {want}, found {len(found)}")
    return found[0]


def find_class(root, name):
    return [n for n, _ in walk(root) if n.get("class") == name]


def texts(node):
    return [n["text"] for n, _ in walk(node) if n.get("text") is not None]


def files(node):
    return [n["file"] for n, _ in walk(node) if n.get("file")]


def layer(dump):
    """The game layer of the running scene (the scene node may wrap it)."""
    scene = dump["scene"]
    for node, _ in walk(scene):
        if node["class"].endswith("Scene") and node["class"] != "Scene":
            return node
    return scene


def no_missing_files(run):
    missing = run.of("missing")
    check(not missing, f"missing files: {[e['file'] for e in missing]}")


def report(checks, passed_message):
    """Runs a check function; prints the outcome and returns the exit status."""
    try:
        checks()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(passed_message)
    return 0


def run_named_scenario(argv, scenarios, make_runner, usage, passed_word="passed"):
    """The command line of a check file with several scenarios:
    `CHECK SILKORA WORKDIR NAME` runs scenarios[NAME](make_runner(silkora, work))."""
    if len(argv) != 4 or argv[3] not in scenarios:
        print(usage, "scenarios:", ", ".join(scenarios), file=sys.stderr)
        return 2
    silkora, work, name = Path(argv[1]), Path(argv[2]), argv[3]
    try:
        scenarios[name](make_runner(silkora, work))
    except Failure as failure:
        print(f"{name}: FAILED: {failure}\n(runs kept in {work})", file=sys.stderr)
        return 1
    print(f"{name}: {passed_word}")
    return 0

"""The Android host and the library agree on the JNI boundary.

The host's JNI-facing declarations (its natives, and its static methods
whose types JNI can pass) are compiled with `javac -h` from the host's own
sources, then
  - every native the host declares is exported by libsilkora.so, and every
    Java_* export of the library is declared by a host class;
  - every Java method the native side calls (class, name, signature: the
    ...JNI functions' calls and the Java backends' method tables) exists in
    the host with that signature.
The host's sources use Android's classes, which cannot be compiled here, so
only those declarations are copied into stand-in classes for javac.

  check_host_signatures.py JAVAC JAVAP LIBRARY SOURCE_DIR WORK_DIR
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "android"))
from java_calls import native_calls  # noqa: E402  (the table the app's keep rules come from)

JNI_TYPES = {"void", "boolean", "byte", "char", "short", "int", "long", "float", "double", "String"}
METHOD = re.compile(
    r"^\s*public\s+((?:static\s+|native\s+|final\s+|synchronized\s+)*)([\w\[\]]+)\s+(\w+)\s*\(([^)]*)\)\s*[;{]",
    re.M)


def host_sources(src):
    roots = [os.path.join(src, "android", "app", "src", "main", "java"),
             os.path.join(src, "engine", "platform", "android")]
    for root in roots:
        for d, _, files in os.walk(root):
            for f in files:
                if f.endswith(".java"):
                    yield os.path.join(d, f)


def jni_type(t):
    return t.replace("[]", "") in JNI_TYPES


def stand_in(path):
    """The JNI-facing part of one host class as Java source, or None."""
    text = open(path).read()
    package = re.search(r"^package\s+([\w.]+);", text, re.M).group(1)
    name = os.path.splitext(os.path.basename(path))[0]
    lines = []
    for m in METHOD.finditer(text):
        modifiers, ret, method, params = m.groups()
        is_native = "native" in modifiers
        if not is_native and "static" not in modifiers:
            continue
        plist = [p.strip().rsplit(None, 1) for p in params.split(",") if p.strip()]
        if not jni_type(ret) or any(not jni_type(p[0]) for p in plist):
            continue  # called from Java only (Android types)
        static = "static " if "static" in modifiers else ""
        decl = f"public {static}{'native ' if is_native else ''}{ret} {method}({', '.join(' '.join(p) for p in plist)})"
        lines.append(f"    {decl};" if is_native else f"    {decl} {{ throw new RuntimeException(); }}")
    if not lines:
        return None
    return package, name, f"package {package};\npublic class {name} {{\n" + "\n".join(lines) + "\n}\n"


def main():
    javac, javap, library, src, work = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    stubs, classes, headers = (os.path.join(work, d) for d in ("src", "classes", "headers"))
    files, class_names = [], []
    for path in host_sources(src):
        made = stand_in(path)
        if not made:
            continue
        package, name, text = made
        out = os.path.join(stubs, *package.split("."), name + ".java")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        open(out, "w").write(text)
        files.append(out)
        class_names.append(f"{package}.{name}")
    subprocess.run([javac, "-h", headers, "-d", classes, *files], check=True)

    declared = set()
    for h in os.listdir(headers):
        declared |= set(re.findall(r"JNICALL (Java_\w+)", open(os.path.join(headers, h)).read()))
    nm = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True, text=True, check=True).stdout
    exported = {l.split()[-1] for l in nm.splitlines() if " Java_" in l}

    javap_out = subprocess.run([javap, "-s", "-p", "-cp", classes, *class_names], capture_output=True, text=True,
                               check=True).stdout
    host_methods = set()
    current = None
    pending = None
    for line in javap_out.splitlines():
        m = re.match(r"^public class ([\w.]+)", line)
        if m:
            current = m.group(1).replace(".", "/")
            continue
        m = re.match(r"^\s+public .*?(\w+)\(.*\);$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^\s+descriptor: (.+)$", line)
        if m and pending:
            host_methods.add((current, pending, m.group(1)))
            pending = None

    calls = native_calls(src)
    failures = []
    for name in sorted(declared - exported):
        failures.append(f"the host declares native {name}, the library does not export it")
    for name in sorted(exported - declared):
        failures.append(f"the library exports {name}, no host class declares it")
    for cls, method, sig in sorted(calls - host_methods):
        failures.append(f"native code calls {cls}.{method}{sig}, the host has no such method")
    print(f"host natives: {len(declared)}, library exports: {len(exported)}, "
          f"Java methods called from native code: {len(calls)} (found in the host: {len(calls & host_methods)})")
    for f in failures:
        print("MISMATCH: " + f)
    if len(calls) < 30 or not declared:
        failures.append("too little found: the parser no longer matches the sources")
        print("MISMATCH: too little found: the parser no longer matches the sources")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

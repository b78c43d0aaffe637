#!/usr/bin/env python3
"""Stub libraries for linking libsilkora.so as Android would load it.

  stubs.py system LIST TRIPLE OUTDIR     one stub .so per [library] of LIST
  stubs.py cxx TRIPLE OUTDIR SYMBOL...   libc++_shared.so with these symbols
  stubs.py report LIB STUBDIR           symbols LIB takes from each stub
  stubs.py sort LINK_OUTPUT LIST         undefined symbols of a failed link:
                                         prints "cxx NAME" (the C++ runtime,
                                         shipped with the app) or "other NAME"

A stub defines each name as an empty function: enough for the linker to
know which library provides it, which is all --no-undefined asks.
"""
import os
import re
import subprocess
import sys

# The C++ runtime the app ships beside the library (the NDK's
# libc++_shared.so): libc++'s std::__1 namespace, the C++ ABI
# (exceptions, RTTI, guards), operator new/delete, the unwinder; and on
# 32-bit ARM the compiler's run-time helpers (__aeabi_*) and the 128-bit
# long double arithmetic of arm64 (__addtf3, ...), which the NDK links in
# statically.
CXX_RUNTIME = re.compile(
    r"^(_ZN?K?St3__1|_ZN?K?S[tiaobsd]|_ZT[VIS]N?St3__1|_ZT[VIS]N10__cxxabiv1|_ZT[VIS]S[tiaobsd]|_ZT[IS][a-zA-Z]$|"
    r"_ZT[IS]P[a-zA-Z]$|_ZT[IS]PK[a-zA-Z]$|_Zn[wa][mj]|_Zd[la]Pv|__cxa_|__gxx_personality_v0$|_Unwind_|"
    r"_ZT[vch]|__dynamic_cast$|__aeabi_|__(add|sub|mul|div)tf3$|__(float|floatun)[sdt]itf$|__fix(uns)?tf[sdt]i$|"
    r"__(trunc|extend)[sdt]f[sdt]f2$|__(eq|ne|lt|le|gt|ge|unord)tf2$|_ZSt9terminatev$|_ZSt7nothrow$)")


def read_list(path):
    libs, current = {}, None
    with open(path) as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.match(r"^\[(.+)\]$", line)
            if m:
                current = libs.setdefault(m.group(1), [])
            elif current is None:
                sys.exit(f"{path}: symbol {line} before any [library]")
            else:
                current.append(line)
    return libs


def build_stub(triple, outdir, soname, names):
    os.makedirs(outdir, exist_ok=True)
    src = os.path.join(outdir, soname + ".c")
    with open(src, "w") as f:
        for n in sorted(set(names)):
            f.write(f"void {n}(void) {{}}\n")
    subprocess.run(["clang-14", f"--target={triple}", "-shared", "-nostdlib", "-fuse-ld=lld",
                    "-fno-builtin", "-w", f"-Wl,-soname,{soname}", "-o", os.path.join(outdir, soname), src],
                   check=True)


def main():
    cmd = sys.argv[1]
    if cmd == "system":
        listfile, triple, outdir = sys.argv[2:5]
        for soname, names in read_list(listfile).items():
            build_stub(triple, outdir, soname, names)
    elif cmd == "cxx":
        triple, outdir = sys.argv[2:4]
        build_stub(triple, outdir, "libc++_shared.so", sys.argv[4:])
    elif cmd == "sort":
        with open(sys.argv[2], errors="replace") as f:
            text = f.read()
        known = {n for names in read_list(sys.argv[3]).values() for n in names}
        for name in sorted(set(re.findall(r"undefined symbol: (\S+)", text))):
            if name in known:
                continue
            print(("cxx " if CXX_RUNTIME.match(name) else "other ") + name)
    elif cmd == "report":
        lib, stubdir = sys.argv[2:4]
        nm = lambda *a: subprocess.run(["llvm-nm-14", "-D", *a], capture_output=True, text=True, check=True).stdout
        needed = {l.split()[-1] for l in nm("--undefined-only", lib).splitlines() if l.strip()}
        for so in sorted(os.listdir(stubdir)):
            if so.endswith(".so"):
                have = {l.split()[-1] for l in nm("--defined-only", os.path.join(stubdir, so)).splitlines() if l.strip()}
                print(f"  {so}: {len(needed & have)} symbols")
        print(f"  {len(needed)} symbols needed in all")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

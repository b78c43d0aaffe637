#!/usr/bin/env python3
"""The Android check's sysroot: what the NDK gives a build, for one ABI at
one API level, without the NDK.

  sysroot.py make ABI API SYSROOT ZLIB_SOURCES   headers and stub libraries
  sysroot.py sort ABI API LINK_OUTPUT            undefined symbols of a failed
                                                 link, one "KIND NAME [WHY]" a line
  sysroot.py fill ABI SYSROOT SORTED             the C++ runtime and builtins stubs
                                                 with the names sort accepted
  sysroot.py report ABI LIB SYSROOT SORTED       what LIB takes from where

The system libraries' stubs hold what bionic's libc, libm and libdl export
at the API level (ndk-symbols.tsv, from the platform's symbol maps) and the
rest of the platform's libraries the game may use (system-symbols.txt). A
stub defines each name as an empty function: enough for the linker to know
which library provides it, which is all --no-undefined asks.

The kinds sort gives: "cxx" (the C++ runtime the app ships, libc++_shared.so:
libc++ in the NDK's std::__ndk1 namespace, the C++ ABI, the unwinder),
"builtins" (a helper of the compiler's builtins library, which the NDK's
clang links in statically; only those it has for the ABI, builtins.tsv),
"later" (an Android library has it, from a later API level), "absent" (an
Android library has it, on another ABI only) and "other" (no Android library
offers it). Only the first two are accepted.
"""
import functools
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ABIS = {
    # ABI: (the NDK's library folder name, clang's target without the level)
    "arm64-v8a": ("aarch64-linux-android", "aarch64-linux-android"),
    "armeabi-v7a": ("arm-linux-androideabi", "armv7a-linux-androideabi"),
}
HEADERS = {  # in the sysroot's usr/include: the platform headers the build includes
    "jni.h": "/usr/include/android/nativehelper/jni.h",
    "android": "/usr/include/android/android",
    "GLES2": "/usr/include/GLES2",
    "KHR": "/usr/include/KHR",
    "EGL": "/usr/include/EGL",
}

# The C++ runtime: libc++ (its ABI namespace, and the few std:: names it
# keeps outside it: exceptions, type_info, terminate, nothrow), the C++ ABI
# (exceptions, RTTI, guards), operator new/delete and the unwinder.
CXX_RUNTIME = re.compile(
    r"^(_ZN?K?St6__ndk1|_ZT[VIS]N?St6__ndk1|_ZN?K?S[tiaobsd]\d|_ZT[VIS]N10__cxxabiv1|_ZT[VIS]S[tiaobsd]\d|"
    r"_ZT[IS][a-zA-Z]$|_ZT[IS]P[a-zA-Z]$|_ZT[IS]PK[a-zA-Z]$|_Zn[wa][mj]|_Zd[la]Pv|__cxa_|__gxx_personality_v0$|"
    r"_Unwind_|__gnu_unwind_frame$|__aeabi_unwind_cpp_pr[012]$|_ZT[vch]|__dynamic_cast$|_ZSt9terminatev$|"
    r"_ZSt7nothrow$)")


@functools.lru_cache(maxsize=None)
def read_table(path):
    """{name: (library, {abi: level or None})} from a tab-separated table."""
    table = {}
    with open(path) as f:
        header = None
        for raw in f:
            if raw.startswith("#") or not raw.strip():
                continue
            cols = raw.rstrip("\n").split("\t")
            if header is None:
                header = cols
                continue
            row = dict(zip(header, cols))
            levels = {abi: None if row[abi] == "-" else int(row[abi]) if row[abi].isdigit() else row[abi]
                      for abi in ABIS}
            table[row["symbol"]] = (row.get("library"), levels)
    return table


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


def system_libraries(abi, api):
    """{soname: [names]} of what the phone offers at API level api."""
    libs = {}
    for name, (lib, levels) in read_table(os.path.join(HERE, "ndk-symbols.tsv")).items():
        level = levels[abi]
        if name != "*" and level is not None and level <= api:
            libs.setdefault(lib, []).append(name)
    for lib, names in read_list(os.path.join(HERE, "system-symbols.txt")).items():
        libs.setdefault(lib, []).extend(names)
    return libs


def compile_stub(abi, path, names, shared=True):
    target = ABIS[abi][1] + "21"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    src = path + ".c"
    with open(src, "w") as f:
        for n in sorted(set(names)):
            # Static helpers stay inside the library, as the builtins do.
            f.write(("" if shared else '__attribute__((visibility("hidden"))) ') + f"void {n}(void) {{}}\n")
    if shared:
        cmd = ["clang-14", f"--target={target}", "-shared", "-nostdlib", "-fuse-ld=lld", "-fno-builtin", "-w",
               f"-Wl,-soname,{os.path.basename(path)}", "-o", path, src]
        subprocess.run(cmd, check=True)
    else:
        obj = path + ".o"
        subprocess.run(["clang-14", f"--target={target}", "-c", "-fPIC", "-fno-builtin", "-w", "-o", obj, src],
                       check=True)
        if os.path.exists(path):
            os.remove(path)
        subprocess.run(["llvm-ar-14", "rcs", path, obj], check=True)


def lib_dir(sysroot, abi):
    return os.path.join(sysroot, "usr", "lib", ABIS[abi][0])


def make(abi, api, sysroot, zlib):
    api = int(api)
    shutil.rmtree(os.path.join(sysroot, "usr", "lib"), ignore_errors=True)
    include = os.path.join(sysroot, "usr", "include")
    os.makedirs(os.path.join(include, "gnu"), exist_ok=True)
    for name, source in HEADERS.items():
        dest = os.path.join(include, name)
        if not os.path.lexists(dest):
            os.symlink(source, dest)
    for h in ("zlib.h", "zconf.h"):
        shutil.copy(os.path.join(zlib, h), include)
    # glibc's 32-bit ARM headers ask for the soft-float variant's stubs
    # header under the NDK's calling convention; it has nothing to say.
    open(os.path.join(include, "gnu", "stubs-soft.h"), "w").close()
    level_dir = os.path.join(lib_dir(sysroot, abi), str(api))
    for soname, names in system_libraries(abi, api).items():
        compile_stub(abi, os.path.join(level_dir, soname), names)
    compile_stub(abi, os.path.join(lib_dir(sysroot, abi), "libc++_shared.so"), [])
    compile_stub(abi, os.path.join(lib_dir(sysroot, abi), "libbuiltins.a"), ["__silkora_no_builtins"], shared=False)


def classify(abi, api, name):
    """(kind, why) of one undefined symbol."""
    if "St3__1" in name:
        return "other", "libc++'s std::__1 namespace; the NDK's libc++ is std::__ndk1"
    if CXX_RUNTIME.match(name):
        return "cxx", ""
    builtins = read_table(os.path.join(HERE, "builtins.tsv"))
    if name in builtins and builtins[name][1][abi] == "yes":
        return "builtins", ""
    table = read_table(os.path.join(HERE, "ndk-symbols.tsv"))
    if name in table:
        lib, levels = table[name]
        level = levels[abi]
        if level is not None and level > api:
            return "later", f"{lib} has it from API {level} (the minimum is {api})"
        if level is None:
            others = [a for a, lv in levels.items() if lv is not None]
            return "absent", f"{lib} has it on {', '.join(others)} only"
    if name in builtins:
        return "absent", "the compiler's builtins have it on other ABIs only"
    return "other", "no Android library offers it"


def sort(abi, api, log):
    with open(log, errors="replace") as f:
        text = f.read()
    for name in sorted(set(re.findall(r"undefined symbol: (\S+)", text))):
        kind, why = classify(abi, int(api), name)
        print(f"{kind} {name} {why}".rstrip())


def sorted_names(path, kind):
    with open(path) as f:
        return [l.split()[1] for l in f if l.split()[0] == kind]


def fill(abi, sysroot, sorted_file):
    compile_stub(abi, os.path.join(lib_dir(sysroot, abi), "libc++_shared.so"), sorted_names(sorted_file, "cxx"))
    compile_stub(abi, os.path.join(lib_dir(sysroot, abi), "libbuiltins.a"),
                 sorted_names(sorted_file, "builtins") or ["__silkora_no_builtins"], shared=False)


def dynamic_symbols(path, *flags):
    out = subprocess.run(["llvm-nm-14", "-D", *flags, path], capture_output=True, text=True, check=True).stdout
    return {l.split()[-1] for l in out.splitlines() if l.strip()}


def report(abi, lib, sysroot, sorted_file):
    needed = dynamic_symbols(lib, "--undefined-only")
    libdir = lib_dir(sysroot, abi)
    stubs = [os.path.join(root, f) for root, _, files in os.walk(libdir) for f in files if f.endswith(".so")]
    for so in sorted(stubs, key=os.path.basename):
        have = dynamic_symbols(so, "--defined-only")
        print(f"  {os.path.basename(so)}: {len(needed & have)} symbols")
    builtins = sorted_names(sorted_file, "builtins") if os.path.exists(sorted_file) else []
    print(f"  {len(needed)} symbols needed in all, and {len(builtins)} helpers of the compiler's builtins linked in")
    ndk1 = [n for n in needed if "St6__ndk1" in n]
    v1 = [n for n in needed if "St3__1" in n]
    streams = sorted(n for n in needed if n in ("stdin", "stdout", "stderr", "__sF"))
    print(f"  figures: std::__ndk1 names {len(ndk1)}, std::__1 names {len(v1)}, "
          f"standard streams through {', '.join(streams) or 'nothing'}; builtins: {' '.join(builtins) or 'none'}")


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "make":
        make(*args)
    elif cmd == "sort":
        sort(*args)
    elif cmd == "fill":
        fill(*args)
    elif cmd == "report":
        report(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

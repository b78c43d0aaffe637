#!/usr/bin/env bash
# The ARM run: cross-builds everything for 64-bit ARM Linux with Debian's
# cross compiler and runs the unit tests under qemu-user-static. Not part of
# CI (about 10 minutes on 8 cores); see the README.
#
# The arm64 libraries come from Debian's arm64 packages, downloaded by an
# apt of its own (configuration, lists and status under build/arm/apt) and
# unpacked into build/arm/sysroot; nothing is installed for arm64 and the
# machine's apt and dpkg configuration is not touched.
#   scripts/arm-run.sh [CTEST_ARGS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/arm"
sysroot="$out/sysroot"

# The host's part: the cross compiler and the emulator.
need=()
for p in g++-aarch64-linux-gnu qemu-user-static; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The target's part: the same -dev packages the desktop build uses, for arm64.
packages=(libc6-dev libstdc++-12-dev libgtest-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
          libsdl2-dev libsdl2-mixer-dev libfreetype-dev libcurl4-openssl-dev libjansson-dev libpugixml-dev
          libpng-dev libjpeg62-turbo-dev libtiff-dev zlib1g-dev)
stamp="$sysroot/.unpacked-$(echo "${packages[*]}" | md5sum | cut -c1-8)"
if [ ! -f "$stamp" ]; then
  apt="$out/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts.d" "$apt/prefs.d" "$apt/state"
  : > "$apt/state/status"  # nothing counts as installed: apt fetches the whole closure
  echo "deb [arch=arm64] http://deb.debian.org/debian bookworm main" > "$apt/sources.list"
  cat > "$apt/apt.conf" <<CONF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "0";
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/parts.d";
Dir::Etc::Preferences "$apt/prefs";
Dir::Etc::PreferencesParts "$apt/prefs.d";
Dir::State "$apt/state";
Dir::State::Lists "$apt/lists";
Dir::State::status "$apt/state/status";
Dir::Cache "$apt/cache";
Debug::NoLocking "1";
CONF
  export APT_CONFIG="$apt/apt.conf"
  apt-get update -qq
  apt-get install -y -qq --download-only "${packages[@]}" >/dev/null
  unset APT_CONFIG
  rm -rf "$sysroot" && mkdir -p "$sysroot"
  for deb in "$apt/cache/archives/"*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  # Links that point at /usr/... must point into the sysroot.
  python3 - "$sysroot" <<'PY'
import os, sys
root = os.path.abspath(sys.argv[1])
for d, dirs, files in os.walk(root):
    for f in files + dirs:
        p = os.path.join(d, f)
        if os.path.islink(p) and os.readlink(p).startswith("/"):
            target = root + os.readlink(p)
            os.unlink(p)
            os.symlink(os.path.relpath(target, d), p)
PY
  touch "$stamp"
fi

build="$out/silkora"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/LinuxAarch64.cmake" -DSILKORA_ARM_SYSROOT="$sysroot" \
  -DJNI_HEADER_DIR=/usr/lib/jvm/java-17-openjdk-amd64/include -DSILKORA_BENCH=OFF -DSILKORA_FUZZ=OFF >/dev/null
cmake --build "$build"
# The unit tests, each under qemu-aarch64 (the toolchain's emulator). Left
# out: checks that drive the runner from Python, load the library into the
# host's Java VM, need an X server, or build the web version.
cd "$build"
ctest -j "$(nproc)" --timeout 900 --output-on-failure \
  -E '^(services_jni_probe|jvm_|jni_host|parental\.|ads\.|assets_|runner\.|screens\.|treatments\.|web\.|render\.sdl)' "$@"

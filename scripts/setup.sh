#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Silkora need.
# Skips what is installed already; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config make ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libsdl2-mixer-dev xvfb xauth xdotool
  libpng-dev libjpeg62-turbo-dev libtiff-dev libstb-dev
  clang-14 libclang-rt-14-dev
  openjdk-17-jdk-headless
  libfreetype-dev libcurl4-openssl-dev libjansson-dev libpugixml-dev
  zlib1g-dev
  python3 ca-certificates
  fonts-liberation2 fonts-comfortaa fonts-roboto-unhinted fonts-leckerli-one python3-fonttools
  emscripten chromium dpkg-dev brotli
  lld-14 llvm-14 libc++-14-dev libc++abi-14-dev xz-utils
  android-libnativehelper-dev android-liblog-dev libc6-dev-arm64-cross libc6-dev-armhf-cross
  libsfml-dev
  lame pngquant optipng
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries libsilkora.so links
# statically on Android, into DIR/sources (once). apt-get works from a
# source list of its own under DIR; the machine's apt configuration is
# neither read for sources nor changed.
set -euo pipefail
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
packages=(freetype pugixml jansson zlib libpng1.6 libjpeg-turbo tiff)
stamp="$dir/sources/.fetched-${#packages[@]}-$(echo "${packages[*]}" | md5sum | cut -c1-8)"
[ -f "$stamp" ] && exit 0

apt_dir="$dir/apt"
mkdir -p "$apt_dir/parts.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dir/sources"
echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
          -o APT::Get::Only-Source=true -qq)
apt-get "${apt_opts[@]}" update
cd "$dir/sources"
apt-get "${apt_opts[@]}" source --download-only "${packages[@]}" >/dev/null 2>&1 ||
  apt-get "${apt_opts[@]}" source --download-only "${packages[@]}"
# The upstream trees are all the build needs (the main orig tarball of each).
for p in "${packages[@]}"; do
  tarball=$(ls "${p}"_*.orig.tar.* | grep -v -- '-ft2\|\.asc$' | head -n1)
  rm -rf "$p" && mkdir -p "$p"
  tar -xf "$tarball" -C "$p" --strip-components=1
done
touch "$stamp"

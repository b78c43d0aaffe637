#!/usr/bin/env bash
# Fetches the pinned source releases of the libraries libsilkora.so links
# statically on Android (scripts/android/sources.tsv: Debian's upstream
# tarballs, checked by SHA-256) and unpacks each into DIR/<package> (once).
# With apt-get (Debian, Ubuntu) they come through `apt-get source`, from a
# source list and apt state of its own under DIR/apt (the machine's apt
# configuration is neither read for sources nor changed); elsewhere (a
# studio's macOS or Windows machine) with curl from Debian's archive.
#   fetch-sources.sh DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
pins="$here/sources.tsv"
stamp="$dir/.fetched-$( (sha256sum "$pins" 2>/dev/null || shasum -a 256 "$pins") | cut -c1-12)"
[ -f "$stamp" ] && exit 0

rows=()
while IFS= read -r line; do rows+=("$line"); done < <(grep -v '^#' "$pins" | tail -n +2)
sha256() { if command -v sha256sum >/dev/null; then sha256sum "$1"; else shasum -a 256 "$1"; fi | cut -d' ' -f1; }
cd "$dir"
if command -v apt-get >/dev/null; then
  apt_dir="$dir/apt"
  mkdir -p "$apt_dir/parts.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
            -o APT::Get::Only-Source=true -qq)
  apt-get "${apt_opts[@]}" update
  packages=()
  for row in "${rows[@]}"; do packages+=("${row%%$'\t'*}"); done
  apt-get "${apt_opts[@]}" source --download-only "${packages[@]}" >/dev/null 2>&1 ||
    apt-get "${apt_opts[@]}" source --download-only "${packages[@]}"
fi
for row in "${rows[@]}"; do
  IFS=$'\t' read -r package tarball sum <<<"$row"
  if [ ! -f "$tarball" ]; then
    case "$package" in lib*) letter="${package:0:4}" ;; *) letter="${package:0:1}" ;; esac
    curl -fsSL -o "$tarball" "https://deb.debian.org/debian/pool/main/$letter/$package/$tarball"
  fi
  if [ "$(sha256 "$tarball")" != "$sum" ]; then
    echo "fetch-sources: $tarball is not the pinned release (SHA-256 differs)"; exit 1
  fi
  # The upstream tree is all the build needs.
  rm -rf "$package" && mkdir -p "$package"
  tar -xf "$tarball" -C "$package" --strip-components=1
done
touch "$stamp"

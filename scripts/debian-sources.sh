#!/usr/bin/env bash
# Fetches and unpacks Debian source packages with `apt-get source`, through a
# deb-src list and apt state of our own under build/web-deps/apt (the
# machine's apt sources are left alone; dpkg-dev unpacks them). A package
# already unpacked in DEST is not fetched again. Prints each package's
# source folder, one a line, in the order given.
#
#     scripts/debian-sources.sh DEST PACKAGE...
#
# Used by the web build (scripts/web-deps.sh) and by the picture corpus test.
# Fails with a line saying why when the sources cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=$1
shift
APT=$PWD/build/web-deps/apt
mkdir -p "$dest" "$APT/lists/partial" "$APT/cache/archives/partial"
# One fetch at a time: the web build and the corpus test may run together.
exec 9>"$APT/fetch.lock"
flock 9
cat > "$APT/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
LIST
APTOPT=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/none"
        -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "APT::Sandbox::User=$(id -un)")
srcdir() { find "$dest" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }
updated=0
for pkg in "$@"; do
  [ -n "$(srcdir "$pkg")" ] && continue
  if [ $updated -eq 0 ]; then
    apt-get "${APTOPT[@]}" -qq update >&2 || { echo "debian-sources: cannot read the source lists" >&2; exit 1; }
    updated=1
  fi
  (cd "$dest" && apt-get "${APTOPT[@]}" -qq source "$pkg" >/dev/null) ||
    { echo "debian-sources: cannot fetch the source of $pkg" >&2; exit 1; }
done
for pkg in "$@"; do
  dir=$(srcdir "$pkg")
  [ -n "$dir" ] || { echo "debian-sources: $pkg is not unpacked in $dest" >&2; exit 1; }
  echo "$dir"
done

#!/usr/bin/env bash
# package.sh <install-tree> <out-dir> <version>: makes the two Windows
# downloads from the folder the CMake install step filled:
#
#   <out-dir>/mav-edit-<version>-windows-x64.zip  the tree in a folder mav-edit-<version>
#   <out-dir>/mav-edit-<version>-setup.exe        setup from packaging/windows/installer.nsi
#
# Both are built from a copy of the tree with sorted entries, plain
# permissions and one file time (SOURCE_DATE_EPOCH, else the time of the last
# commit), so the same tree gives the same bytes. Installs zip and nsis with
# apt-get when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [ $# -ne 3 ]; then
  echo "usage: $0 <install-tree> <out-dir> <version>" >&2
  exit 2
fi
tree="$1"
version="$3"
[ -f "$tree/mav-edit.exe" ] || { echo "$tree holds no mav-edit.exe" >&2; exit 1; }
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version must be x.y.z, got '$version'" >&2; exit 1; }
mkdir -p "$2"
out="$(cd "$2" && pwd)"

for pkg in zip nsis; do
  if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
    apt-get install -y -q --no-install-recommends "$pkg"
  fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
name="mav-edit-$version"
stage="$scratch/$name"
# -L: a link in the tree becomes the file it points to, as on Windows.
cp -rL "$tree" "$stage"
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 946684800)}"
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$epoch" {} +

zipfile="$out/$name-windows-x64.zip"
setup="$out/$name-setup.exe"
# zip would add to an existing archive; start from nothing.
rm -f "$zipfile" "$setup"

# DOS times in a zip are local time; UTC keeps them the same everywhere.
(cd "$scratch" && find "$name" | LC_ALL=C sort | TZ=UTC zip -X -q -@ "$zipfile")

start=$SECONDS
makensis -V2 -DSOURCE_DIR="$stage" -DVERSION="$version" -DOUTFILE="$setup" \
  "$root/packaging/windows/installer.nsi"
echo "makensis took $((SECONDS - start)) s"

for f in "$zipfile" "$setup"; do
  printf '%s  %s bytes (%s)\n' "$f" "$(stat -c %s "$f")" "$(numfmt --to=iec-i --suffix=B "$(stat -c %s "$f")")"
done

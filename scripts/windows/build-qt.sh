#!/usr/bin/env bash
# build-qt.sh: makes sure the Windows Qt is built and prints its folder.
#
# Qt for 64-bit Windows is cross-built from Debian's own qt6-base source
# package (with Debian's patches applied), with the options in qt-options.txt,
# against the build machine's Qt of the same version for moc, rcc and uic.
# The result is cached outside the clone, under a key made of the Qt version
# and a digest of the options and the toolchain file, so later runs reuse it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
digest="$(cat "$here/qt-options.txt" "$toolchain" | sha256sum | cut -c1-12)"
cache="${MAV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/mav-edit}"
prefix="$cache/qt-${version//[^A-Za-z0-9.]/_}-windows-x64-$digest"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work="$(mktemp -d "$cache/qt-build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# The source of exactly the host's version; apt-get source needs a deb-src entry.
if ! apt-get source --download-only --print-uris "qt6-base=$version" 2>/dev/null | grep "\.dsc'" >/dev/null; then
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
    | "${as_root[@]}" tee /etc/apt/sources.list.d/mav-edit-src.sources >/dev/null
  "${as_root[@]}" apt-get update -q >&2
fi
(cd "$work" && apt-get source --download-only "qt6-base=$version" >&2)
dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >&2

options=()
while IFS= read -r line; do
  line="${line%%#*}"
  line="$(echo "$line" | xargs)"
  [ -n "$line" ] && options+=("$line")
done < "$here/qt-options.txt"

echo "Building Qt $version for Windows (about 20 minutes on 2 cores) ..." >&2
cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$work/install" \
  "${options[@]}" >"$work/configure.log" 2>&1 || { tail -50 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || { grep -B5 -A20 'FAILED\|error:' "$work/build.log" | head -80 >&2; exit 1; }
cmake --install "$work/build" >/dev/null

# Into place only when complete, so an interrupted build is never taken.
rm -rf "$prefix"
mv "$work/install" "$prefix"
echo "$version $digest built in $((SECONDS - started)) s" > "$prefix/.complete"
echo "Qt for Windows built in $((SECONDS - started)) s: $prefix" >&2
echo "$prefix"

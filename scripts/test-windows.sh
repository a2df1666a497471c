#!/usr/bin/env bash
# test-windows.sh: builds the Windows program (scripts/build-windows.sh) and
# tests it under Wine: the test programs through CTest in a fresh Wine prefix,
# then the installer, the installed program end to end and the uninstaller in
# another fresh prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build-windows"
# The Linux tests' window system is no platform of the Windows Qt; each
# Windows test names its own.
unset QT_QPA_PLATFORM

bash scripts/build-windows.sh
bash scripts/install-deps.sh wine fonts-wine xvfb xauth xdotool

scratch="$(mktemp -d)"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
source scripts/windows/wine-prefix.sh
mav_fresh_wine_prefix "$scratch/prefix"
# Wine's services write to standard output now and then; CTest must not wait on them.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" </dev/null
wineserver -k
wineserver -w 2>/dev/null || true

version="$(sed -n 's/^project(MavEdit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
bash scripts/windows/installer-test.sh "$build/mav-edit-$version-setup.exe" "bash $root/scripts/windows/end-to-end.sh"

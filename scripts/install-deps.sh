#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need,
# skipping those already present (without calling apt-get when none is missing). Runs as root (or through sudo when available).
set -euo pipefail

# Build: compiler, CMake, Qt and GoogleTest; python3 runs the generators'
# checks; the package test needs dpkg-dev and file (cpack), desktop-file-utils
# and lintian; the package's font and Qt translation dependencies are
# installed so the program runs (and speaks German) as packaged; clang and
# its runtime (libFuzzer, the sanitizers) build the fuzz targets.
packages=(
  cmake g++ make
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libgtest-dev
  python3
  fonts-crosextra-carlito
  clang-14 libclang-rt-14-dev
  desktop-file-utils dpkg-dev file lintian
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

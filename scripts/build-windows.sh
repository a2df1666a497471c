#!/usr/bin/env bash
# build-windows.sh: builds MAV Edit for 64-bit Windows on this Debian machine
# and leaves build-windows/mav-edit-<version>-setup.exe (the installer) and
# build-windows/mav-edit-<version>-windows-x64.zip (the portable program).
#
# Installs what is missing with apt-get, builds (or takes from the cache) Qt
# for Windows from Debian's own qt6-base source, then cross-builds the program
# and its tests with MinGW-w64. MAV_WINDOWS_TESTS=0 leaves the tests out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build-windows"

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix mingw-w64-tools nsis wine fonts-wine ninja-build \
  qt6-base-private-dev dpkg-dev zip
started=$SECONDS

qt="$(bash scripts/windows/build-qt.sh)"
echo "Qt für Windows: $qt"
# Qt's German texts where the Windows Qt looks for them, for the tests; the
# program itself carries its own copy.
if [ ! -f "$qt/translations/qtbase_de.qm" ]; then
  install -D -m 644 /usr/share/qt6/translations/qtbase_de.qm "$qt/translations/qtbase_de.qm"
fi

# The manual is typeset during the build by a program of this machine.
cmake -S tools/manual -B "$build/host-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/host-tools" >/dev/null

tests="${MAV_WINDOWS_TESTS:-1}"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING="$([ "$tests" = 0 ] && echo OFF || echo ON)" -DMAV_BUILD_BENCHES=OFF \
  -DMAV_HOST_MANUAL_TOOL="$build/host-tools/mav_manual_tool" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The tree the installer and the zip are made of, stripped of symbols.
tree="$build/install-tree"
rm -rf "$tree"
cmake --install "$build" --prefix "$tree" >/dev/null
find "$tree" -name '*.exe' -o -name '*.dll' | while read -r binary; do
  x86_64-w64-mingw32-strip --strip-unneeded "$binary"
done

version="$(sed -n 's/^project(MavEdit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
bash scripts/windows/package.sh "$tree" "$build" "$version"
echo "Windows-Programm gebaut in $((SECONDS - started)) s."

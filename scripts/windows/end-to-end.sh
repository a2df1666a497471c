#!/usr/bin/env bash
# end-to-end.sh: the installed Windows program under Wine and Xvfb, as a
# player uses it. Needs WINEPREFIX (with the program installed) and
# MAV_INSTALLED_EXE (its Linux path); installer-test.sh sets both.
#
# A game registered with "wine reg add" as its 32-bit setup would; the editor
# must find it, make the backup, refuse a second start on the same folder,
# and store "Arbeiter" 22 -> 30 of the Bauernhaus into line 200 of the model
# file. Screenshots go to
# MAV_SCREENSHOT_DIR when it is set.
set -euo pipefail
: "${WINEPREFIX:?}" "${MAV_INSTALLED_EXE:?}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="${MAV_SCREENSHOT_DIR:-}"

game="$WINEPREFIX/drive_c/Games/Der erste Kaiser"
mkdir -p "$game/Model"
: > "$game/Emperor.exe"
cp "$root/resources/model/EmperorBuildingModels.txt" "$game/Model/EmperorBuildingModels.txt"
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\Emperor.exe' \
  /v Path /t REG_SZ /d 'C:\Games\Der erste Kaiser\' /f /reg:32 >/dev/null 2>&1
echo "ok: game registered with wine reg add (32-bit view)"

# The command line answers on the caller's standard handles, though the
# program has no console of its own.
version="$(wine "$MAV_INSTALLED_EXE" --version 2>/dev/null | tr -d '\r')"
[ "$version" = "mav-edit $(sed -n 's/^project(MavEdit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ] \
  || { echo "FAIL: --version printed \"$version\""; exit 1; }
status=0
complaint="$(wine "$MAV_INSTALLED_EXE" --prefix C:\\ 2>&1 >/dev/null)" || status=$?
[ "$status" -eq 2 ] && grep -q 'Unbekannte Option "--prefix"' <<<"$complaint" \
  || { echo "FAIL: --prefix ended with status $status: $complaint"; exit 1; }
echo "ok: --version prints \"$version\"; --prefix is refused in German with status 2"

# A display of our own, so nothing on the machine's screen is touched.
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
export DISPLAY="$display"
# The program draws on its real Windows platform, whatever the Linux tests chose.
unset QT_QPA_PLATFORM
sleep 1

wine "$MAV_INSTALLED_EXE" >/dev/null 2>&1 &
program=$!

window=""
for _ in $(seq 1 120); do
  window="$(xdotool search --name '^MAV Edit$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && [ -f "$game/Model/EmperorBuildingModels.bak" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "FAIL: the editor's window did not appear"; exit 1; }
echo "ok: the window \"MAV Edit\" is shown"
cmp -s "$game/Model/EmperorBuildingModels.bak" "$root/resources/model/EmperorBuildingModels.txt" \
  || { echo "FAIL: the backup differs from the game's file"; exit 1; }
echo "ok: EmperorBuildingModels.bak is the game's file byte for byte"
manual="$(find -L "$WINEPREFIX/drive_c/users" -name 'Sierra Modell Dateien.pdf' 2>/dev/null | head -1)"
[ -n "$manual" ] || { echo "FAIL: the manual was not placed in the documents folder"; exit 1; }
echo "ok: the manual is in the documents folder (${manual#"$WINEPREFIX/"})"
sleep 2
[ -n "$shots" ] && import -window root "$shots/windows-start.png"

# A second start on the same game folder says so and ends without a window.
# The lock lies in ProgramData, where every user's editor meets it.
lock="$(find "$WINEPREFIX/drive_c" -ipath '*/ProgramData/mav-edit/locks/game-*.lock' 2>/dev/null | head -1)"
[ -n "$lock" ] || { echo "FAIL: no lock of the game folder in ProgramData"; exit 1; }
[ -z "$(find "$game" -name '*.lock')" ] || { echo "FAIL: a lock file landed in the game's folder"; exit 1; }
wine "$MAV_INSTALLED_EXE" >/dev/null 2>&1 &
second=$!
box=""
for _ in $(seq 1 120); do
  box="$(xdotool search --name '^Spielordner bereits ge' 2>/dev/null | head -1 || true)"
  [ -n "$box" ] && break
  sleep 0.5
done
[ -n "$box" ] || { echo "FAIL: the second start showed no box"; kill "$second" 2>/dev/null; exit 1; }
sleep 1
[ -n "$shots" ] && import -window root "$shots/windows-second-start.png"
xdotool key --window "$box" Return 2>/dev/null
for _ in $(seq 1 60); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$second" 2>/dev/null; then
  echo "FAIL: the second start did not end after its box"
  kill "$second" 2>/dev/null
  exit 1
fi
echo "ok: a second start on the game folder shows \"Spielordner bereits geöffnet\" and ends"

# The client area's top left corner on the screen; the layout is fixed at 96 dpi.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; sleep 0.5; }
# Xvfb without a window manager makes xdotool complain about the focus; harmless.
key() { xdotool key --window "$window" "$@" 2>/dev/null; sleep 0.3; }

# The tree: Landwirtschaft > Farmen > Bauernhaus, by keyboard from the first node.
click 40 124
key Down Right Down Right Down
sleep 1
# "Arbeiter" in the first panel, right column; "Speichern" below the panels.
click 793 149
key ctrl+a
xdotool type --window "$window" --delay 100 30 2>/dev/null
sleep 0.5
[ -n "$shots" ] && import -window root "$shots/windows-edited.png"
# Meanwhile another program changes the "Brunnen" row; the store must keep it.
sed -i '80s/^72,Brunnen,{,25,/72,Brunnen,{,31,/' "$game/Model/EmperorBuildingModels.txt"
click 619 508
sleep 2
[ -n "$shots" ] && import -window root "$shots/windows-stored.png"

line="$(sed -n 201p "$game/Model/EmperorBuildingModels.txt" | tr -d '\r')"
# Only the typed field changes; the rest of the row keeps the game's bytes.
expected="$(sed -n 201p "$game/Model/EmperorBuildingModels.bak" | tr -d '\r' \
  | sed 's/^193,Bauernhaus,{,50,-3,1,1,3,22,/193,Bauernhaus,{,50,-3,1,1,3,30,/')"
[[ "$expected" == "193,Bauernhaus,{,50,-3,1,1,3,30,"* ]] || { echo "FAIL: the backup's line 200 is not Bauernhaus"; exit 1; }
if [ "$line" != "$expected" ]; then
  echo "FAIL: line 200 is \"$line\", expected \"$expected\""
  exit 1
fi
echo "ok: \"Speichern\" stored line 200 as $expected"
brunnen="$(sed -n 80p "$game/Model/EmperorBuildingModels.txt" | tr -d '\r')"
[[ "$brunnen" == "72,Brunnen,{,31,"* ]] \
  || { echo "FAIL: the store lost another program's change of the Brunnen row (line 80): \"$brunnen\""; exit 1; }
echo "ok: the change another program made to the Brunnen row meanwhile survived the store"
kill "$program" 2>/dev/null || true
wineserver -k 2>/dev/null || true

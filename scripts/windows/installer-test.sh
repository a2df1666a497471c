#!/usr/bin/env bash
# installer-test.sh <setup.exe> [command]: installs MAV Edit silently into a
# fresh 64-bit Wine prefix and checks what setup and uninstaller leave behind.
#
#  1. "setup.exe /S" ends with status 0; the program files, uninstall.exe, the
#     Start-menu shortcut "MAV Edit" (all users) and the uninstall key in the
#     64-bit registry view (and not in the 32-bit one) are there.
#  2. [command] runs now, through bash -c, with WINEPREFIX exported and
#     MAV_INSTALLED_EXE set to the installed mav-edit.exe's host path (and the
#     caller's HOME); a non-zero status fails the test. Wine processes it
#     leaves running are ended afterwards. Example:
#       installer-test.sh setup.exe 'wine "$MAV_INSTALLED_EXE" --version'
#  3. While the installed mav-edit.exe runs, the uninstaller, started as
#     Windows would start it (QuietUninstallString), refuses with status 2 and
#     removes nothing. Once the program has ended, it ends with status 0 and
#     removes program folder, shortcut and key, and changes nothing in the
#     game's folder (C:\Games\Der erste Kaiser) or the user's documents.
#  4. Installed again, then installed over itself (an update), with a file of
#     the user's in the program folder and one in a subfolder: after the
#     uninstall only those two files and their folders are left.
#
# With MAV_INSTALL_TREE=<dir> every file of that install tree must be installed
# byte for byte and nothing else (but uninstall.exe); without it a fixed list
# of the files the program needs is checked.
#
# Prints one line per check and stops with status 1 at the first failure. The
# prefix is removed at the end. Runs without a display: the silent setup and
# uninstaller open no window. No "wineserver -p": with a persistent server
# "wineserver -w" would never return.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 <setup.exe> [command]" >&2
  exit 2
fi
setup="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
hook="${2:-}"
[ -f "$setup" ] || { echo "no such file: $1" >&2; exit 2; }
for tool in wine wineserver; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install wine)" >&2; exit 2; }
done

scratch="$(mktemp -d)"
export WINEPREFIX="$scratch/pfx"
# A home of its own with a Documents folder named in user-dirs.dirs: Wine
# links the prefix's Documents to it (without one, to the whole home), and
# the test writes there.
caller_home="${HOME:-}"
export HOME="$scratch/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR XDG_DESKTOP_DIR
mkdir -p "$HOME/Documents" "$HOME/.config"
# shellcheck disable=SC2016 # $HOME is for the reader of user-dirs.dirs
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$HOME/.config/user-dirs.dirs"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offers to download Mono or Gecko into the fresh prefix, and no menu
# entries on the Linux side for the Start-menu shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

drive_c="$WINEPREFIX/drive_c"
instdir="$drive_c/Program Files/MAV Edit"
win_instdir='C:\Program Files\MAV Edit'
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/MAV Edit.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\MAV Edit'
required=(mav-edit.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll
  libwinpthread-1.dll translations/qtbase_de.qm uninstall.exe)
# Qt plugins, in the program folder or in its "plugins" folder (qt.conf).
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll)
game="$drive_c/Games/Der erste Kaiser"

ok() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; exit 1; }
elapsed() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f s", e - s }'; }
# Waits for every Wine process of the prefix; the uninstaller's copy in the
# temp folder outlives the process that was started.
settle() { timeout 300 wineserver -w || fail "Wine processes still running after 300 s"; }

# Value of one registry value in the 64-bit view, "" when missing.
reg_value() {
  { wine reg query "$key" /v "$1" /reg:64 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$1" '$1 == name { sub("^[ ]*" name "[ ]+REG_[A-Z_]+[ ]+", ""); print }'
}
key_exists() { wine reg query "$key" "/reg:$1" >/dev/null 2>&1; }

# check_installed <what> [file of the user's]...
check_installed() {
  local what="$1" f extra
  shift
  for f in "${required[@]}"; do
    [ -f "$instdir/$f" ] || fail "$what: $f is not installed"
  done
  for f in "${plugins[@]}"; do
    [ -f "$instdir/$f" ] || [ -f "$instdir/plugins/$f" ] || fail "$what: the Qt plugin $f is not installed"
  done
  if [ -n "${MAV_INSTALL_TREE:-}" ]; then
    while IFS= read -r -d '' f; do
      cmp -s "$MAV_INSTALL_TREE/$f" "$instdir/$f" || fail "$what: $f is missing or differs from the install tree"
    done < <(cd "$MAV_INSTALL_TREE" && find . -type f -printf '%P\0')
    extra="$(comm -13 <(cd "$MAV_INSTALL_TREE" && { find . -type f -printf '%P\n'; printf '%s\n' uninstall.exe "$@"; } | LC_ALL=C sort) \
                      <(cd "$instdir" && find . -type f -printf '%P\n' | LC_ALL=C sort) | tr '\n' ' ')"
    [ -z "$extra" ] || fail "$what: installed, but not in the install tree: $extra"
    ok "$what: all $(cd "$MAV_INSTALL_TREE" && find . -type f | wc -l) files of the install tree are installed unchanged"
  else
    ok "$what: $((${#required[@]} + ${#plugins[@]})) program files are installed"
  fi
  [ -f "$shortcut" ] || fail "$what: no Start-menu shortcut at ${shortcut#"$drive_c/"}"
  # The link keeps its target in UTF-16; without the NULs it reads as text.
  tr -d '\000' < "$shortcut" | grep -aqF "$win_instdir\\mav-edit.exe" \
    || fail "$what: the shortcut does not point at $win_instdir\\mav-edit.exe"
  ok "$what: Start-menu shortcut points at mav-edit.exe"
}

check_registration() {
  key_exists 64 || fail "no uninstall key in the 64-bit registry view"
  key_exists 32 && fail "the uninstall key is in the 32-bit registry view"
  local name want version size
  declare -A expect=(
    [DisplayName]='MAV Edit'
    [Publisher]='MAV Edit'
    [InstallLocation]="$win_instdir"
    [DisplayIcon]="$win_instdir\\mav-edit.exe,0"
    [UninstallString]="\"$win_instdir\\uninstall.exe\" _?=$win_instdir"
    [QuietUninstallString]="\"$win_instdir\\uninstall.exe\" /S _?=$win_instdir"
    [NoModify]=0x1
    [NoRepair]=0x1
  )
  for name in "${!expect[@]}"; do
    want="${expect[$name]}"
    [ "$(reg_value "$name")" = "$want" ] || fail "uninstall key: $name is '$(reg_value "$name")', expected '$want'"
  done
  version="$(reg_value DisplayVersion)"
  [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "uninstall key: DisplayVersion '$version' is no version"
  size="$(reg_value EstimatedSize)"
  if [ -z "$size" ] || [ $((size)) -le 0 ]; then
    fail "uninstall key: EstimatedSize '$size' is not positive"
  fi
  ok "uninstall key in the 64-bit view, version $version, $((size)) KiB; none in the 32-bit view"
}

run_setup() {
  local what="$1" start status=0
  start="$(date +%s.%N)"
  timeout 600 wine "$setup" /S >/dev/null 2>&1 || status=$?
  settle
  [ "$status" -eq 0 ] || fail "$what: setup.exe /S ended with status $status"
  ok "$what: setup.exe /S ended with status 0 ($(elapsed "$start"))"
}

# Starts the uninstaller the way Windows does, the registered command line,
# and expects the given status (default 0) from it.
run_uninstaller() {
  local what="$1" want="${2:-0}" quiet exe args start status=0
  quiet="$(reg_value QuietUninstallString)"
  [[ "$quiet" =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "$what: cannot read QuietUninstallString '$quiet'"
  exe="${BASH_REMATCH[1]}"
  # The registered arguments, split at blanks; Wine joins them again with one
  # blank each, which gives the registered command line.
  read -r -a args <<<"${BASH_REMATCH[2]}"
  start="$(date +%s.%N)"
  timeout 300 wine "$exe" "${args[@]}" >/dev/null 2>&1 || status=$?
  # The status is the uninstaller's only when nothing of it runs on; the
  # running program keeps "wineserver -w" from returning.
  [ -n "$program" ] || settle
  [ "$status" -eq "$want" ] || fail "$what: the uninstaller ended with status $status, expected $want"
  ok "$what: uninstaller ($quiet) ended with status $status ($(elapsed "$start"))"
}

check_removed() {
  local what="$1"
  [ ! -e "$shortcut" ] || fail "$what: the Start-menu shortcut is still there"
  key_exists 64 && fail "$what: the uninstall key is still there"
  ok "$what: shortcut and uninstall key removed"
}

# Starts the installed program (no display needed: Wine draws nowhere) and
# waits until its file is held as a running program's, which is what the
# uninstaller's check meets: opening it for writing is a sharing violation.
program=""
start_program() {
  local probe="$scratch/probe.txt"
  wine "$win_instdir\\mav-edit.exe" >/dev/null 2>&1 </dev/null &
  program=$!
  for _ in $(seq 1 120); do
    # Into a file, not a pipe: a Wine helper the probe happens to start
    # (services.exe, a console host) keeps its output open long after it
    # ended, and reading a pipe would wait for it.
    (cd "$instdir" && LC_ALL=C wine cmd /c 'type nul >> mav-edit.exe') >"$probe" 2>&1 </dev/null || true
    grep -qi 'sharing violation' "$probe" && return 0
    kill -0 "$program" 2>/dev/null || fail "mav-edit.exe ended right after its start"
    sleep 0.5
  done
  fail "mav-edit.exe did not get running within 60 s"
}
stop_program() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
  settle
}

# What the uninstaller must never touch: a game installation and the user's
# documents. Their state right before an uninstall is compared with the state
# after it (the command of step 2 may change them on purpose).
documents() {
  local docs
  docs="$(find "$drive_c/users" -mindepth 2 -maxdepth 2 -name Documents ! -path '*/Public/*' | head -n 1)"
  if [ -z "$docs" ] || [[ "$(realpath "$docs")" != "$scratch"/* ]]; then
    fail "the prefix has no Documents folder inside the scratch folder"
  fi
  echo "$docs"
}
make_user_data() {
  mkdir -p "$game/Model"
  echo "game" > "$game/Emperor.exe"
  echo "model" > "$game/Model/EmperorBuildingModels.txt"
  echo "mine" > "$(documents)/Gebäude.txt"
}
user_data_state() {
  (cd "$game" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
  (cd "$(documents)/" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}

echo "Testing $setup"
start="$(date +%s.%N)"
wineboot --init >/dev/null 2>&1 || fail "wineboot could not create the prefix"
settle
# Wine's own fonts where the fonts-wine package put them, so that the
# command of step 2 sees a prefix with fonts, as on Windows.
mkdir -p "$drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$drive_c/windows/Fonts/" 2>/dev/null || true
ok "fresh 64-bit prefix ($(elapsed "$start"))"
make_user_data

# 1. Fresh install.
run_setup "install"
check_installed "install"
check_registration

# 2. The caller's check of the installed program.
if [ -n "$hook" ]; then
  start="$(date +%s.%N)"
  status=0
  HOME="$caller_home" MAV_INSTALLED_EXE="$instdir/mav-edit.exe" bash -c "$hook" || status=$?
  [ "$status" -eq 0 ] || fail "the command for the installed program ended with status $status"
  ok "command for the installed program succeeded ($(elapsed "$start"))"
  # A program still running would keep the uninstaller from its work.
  wineserver -k >/dev/null 2>&1 || true
  settle
fi

# 3. Uninstall, refused while the program runs.
start_program
run_uninstaller "uninstall while the program runs" 2
check_installed "uninstall while the program runs"
check_registration
stop_program
before="$(user_data_state)"
run_uninstaller "uninstall"
[ ! -e "$instdir" ] || fail "uninstall: left behind: $(cd "$instdir" && find . -mindepth 1 | tr '\n' ' ')"
ok "uninstall: program folder removed"
check_removed "uninstall"
[ "$(user_data_state)" = "$before" ] || fail "uninstall: the game's folder or the user's documents changed"
ok "uninstall: game folder and documents untouched"

# 4. Update over an installation that holds files of the user's.
run_setup "second install"
echo "notes" > "$instdir/Notizen.txt"
echo "extra" > "$instdir/translations/extra.txt"
run_setup "update"
check_installed "update" Notizen.txt translations/extra.txt
if [ ! -f "$instdir/Notizen.txt" ] || [ ! -f "$instdir/translations/extra.txt" ]; then
  fail "update: the user's files in the program folder are gone"
fi
ok "update: the user's files are kept"
before="$(user_data_state)"
run_uninstaller "uninstall after update"
left="$(cd "$instdir" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')"
[ "$left" = "./Notizen.txt ./translations ./translations/extra.txt " ] \
  || fail "uninstall after update: expected only the user's two files to stay, found: ${left:-nothing}"
ok "uninstall after update: only the user's files stay"
check_removed "uninstall after update"
[ "$(user_data_state)" = "$before" ] || fail "uninstall after update: the game's folder or the user's documents changed"
ok "uninstall after update: game folder and documents untouched"

echo "Installer test passed."

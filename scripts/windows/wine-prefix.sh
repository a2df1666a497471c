# Sourced: makes a fresh Wine prefix in "$1" for tests and exports WINEPREFIX.
# Debian's 64-bit Wine leaves the new prefix without fonts, so Wine's own are
# copied in, and the wineserver is started to stay until `wineserver -k`:
# otherwise background processes hold CTest's output pipe open.
mav_fresh_wine_prefix() {
  export WINEPREFIX="$1"
  export WINEDEBUG="${WINEDEBUG:--all}"
  # No Mono or Gecko installers asking questions.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # A crash ends the program at once instead of waiting in Wine's debugger.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 0 /f >/dev/null 2>&1
  wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
  # The server of the steps above ends first; then one that stays is started.
  wineserver -w
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
}

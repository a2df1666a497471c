; Setup program of MAV Edit for 64-bit Windows.
;
;   makensis -DSOURCE_DIR=<install tree> -DVERSION=1.2.3 -DOUTFILE=<setup.exe> installer.nsi
;
; SOURCE_DIR is the folder the CMake install step filled; everything in it is
; installed into "Program Files\MAV Edit" for all users. The uninstaller
; removes exactly the files and folders listed here at build time, never a
; whole folder, so files the user put next to the program (or a folder chosen
; by mistake, such as the game's own) are left alone.
;
; Both setup and uninstaller are 64-bit programs: they see the real Program
; Files and the 64-bit registry without redirection, and they run on Wine
; builds that have no 32-bit support.

Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!ifndef SOURCE_DIR
  !error "SOURCE_DIR (the install tree) must be given: makensis -DSOURCE_DIR=..."
!endif
!ifndef VERSION
  !error "VERSION (for example 1.0.0) must be given: makensis -DVERSION=..."
!endif
!ifndef OUTFILE
  !define OUTFILE "mav-edit-${VERSION}-setup.exe"
!endif
!if ! /FileExists "${SOURCE_DIR}/mav-edit.exe"
  !error "${SOURCE_DIR} holds no mav-edit.exe"
!endif

; The version resource wants four numbers; a VERSION that is not x.y.z stops
; the build here instead of giving a setup with a wrong version.
!searchparse "${VERSION}" "" VERSION_MAJOR "." VERSION_MINOR "." VERSION_PATCH
!define /math VERSION_MAJOR_N "${VERSION_MAJOR}" + 0
!define /math VERSION_MINOR_N "${VERSION_MINOR}" + 0
!define /math VERSION_PATCH_N "${VERSION_PATCH}" + 0
!if "${VERSION_MAJOR_N}.${VERSION_MINOR_N}.${VERSION_PATCH_N}" != "${VERSION}"
  !error "VERSION must be three numbers, x.y.z; got ${VERSION}"
!endif

!define PRODUCT "MAV Edit"
!define PROGRAM "mav-edit.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

; The install and uninstall lists, made from the install tree: one File per
; file under the right SetOutPath, one Delete per file and one RMDir per
; folder, deepest first. Names NSIS or Windows cannot take stop the build.
; makensis turns every backslash of a !system command into a slash, so the
; command has none: awk makes the backslash and the quote with sprintf.
!tempfile INSTALL_LIST
!tempfile UNINSTALL_LIST
!system `cd "${SOURCE_DIR}" && { find -L . -mindepth 1 -type d | sed "s|^[.]/|d |"; find -L . -mindepth 1 -type f | sed "s|^[.]/|f |"; } | LC_ALL=C sort -k2 | LC_ALL=C awk -v src="${SOURCE_DIR}" -v inst="${INSTALL_LIST}" -v uninst="${UNINSTALL_LIST}" ' \
  BEGIN { bs = sprintf("%c", 92); q = sprintf("%c", 34); forbidden = q "$*?<>|:" bs sprintf("%c", 96) } \
  function win(p,   n, i, parts, out) { n = split(p, parts, "/"); out = parts[1]; for (i = 2; i <= n; i++) out = out bs parts[i]; return out } \
  function unusable(p,   i) { for (i = 1; i <= length(forbidden); i++) if (index(p, substr(forbidden, i, 1))) return 1; return p ~ /[[:cntrl:]]/ } \
  function fail(text) { print "installer: " text > "/dev/stderr"; bad = 1 } \
  { kind = substr($0, 1, 1); path = substr($0, 3) } \
  unusable(path) { fail("unusable file name: " path); next } \
  tolower(path) in seen { fail("names differ only in case: " path); next } \
  { seen[tolower(path)] = 1 } \
  tolower(path) == "uninstall.exe" { fail("the install tree must not hold uninstall.exe"); next } \
  kind == "d" { print "CreateDirectory " q "$INSTDIR" bs win(path) q > inst; dirs[++ndirs] = path; next } \
  { dir = path; if (!sub("/[^/]*$", "", dir)) dir = "" } \
  !started || dir != outdir { print "SetOutPath " q "$INSTDIR" (dir == "" ? "" : bs win(dir)) q > inst; outdir = dir; started = 1 } \
  { print "File " q src "/" path q > inst; print "!insertmacro RemoveInstalled " q "$INSTDIR" bs win(path) q > uninst } \
  END { for (i = ndirs; i > 0; i--) print "RMDir " q "$INSTDIR" bs win(dirs[i]) q > uninst; if (bad || !started) exit 1 }'` = 0

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An update goes where the last version went.
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show
; A file that cannot be written (a running program holds it) must not be
; skipped: the silent default would then report success with an old file.
AllowSkipFiles off

!define MUI_ICON "${__FILEDIR__}\mav-edit.ico"
!define MUI_UNICON "${__FILEDIR__}\mav-edit.ico"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; No "start now" box: setup runs elevated, possibly as another account, and
; the program would then use that account's documents folder.
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Einrichtung von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "© ${PRODUCT}"

Var Failures

; Deletes one installed file and counts it when it is still there afterwards.
!macro RemoveInstalled path
  Delete "${path}"
  ${If} ${FileExists} "${path}"
    DetailPrint "Nicht entfernt: ${path}"
    IntOp $Failures $Failures + 1
  ${EndIf}
!macroend

; Stops while mav-edit.exe in the given folder is running: its files could
; not be replaced or removed. Windows refuses write access to a running
; program's file, which is what the FileOpen tries.
!macro DefineWaitForProgram prefix
Function ${prefix}WaitForProgram
  Exch $0
  Push $1
  ${Do}
    ${IfNot} ${FileExists} "$0\${PROGRAM}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $1 "$0\${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $1
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} läuft noch. Bitte beenden Sie das Programm und wählen Sie dann „Wiederholen“." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "${PRODUCT} läuft noch."
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DefineWaitForProgram ""
!insertmacro DefineWaitForProgram "un."

; Started in place (_?=, as the registered commands do), the uninstaller runs
; from its own file, which it holds open without letting it be deleted or
; moved: Windows frees it only when the uninstaller has ended. So a copy in
; the temp folder is started that waits for that end, then removes the file
; and the then empty program folder; the copy itself goes at the next
; restart. A setup that runs the uninstaller before an update (/UPDATE)
; removes the file itself. Any other uninstall.exe that stays is a failure.
Function un.RemoveRunningUninstallerLater
  Push $0
  Push $1
  GetFullPathName $0 "$INSTDIR\${UNINSTALLER}"
  GetFullPathName $1 "$EXEPATH"
  ${If} $0 != $1
    DetailPrint "Nicht entfernt: $INSTDIR\${UNINSTALLER}"
    IntOp $Failures $Failures + 1
  ${Else}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/UPDATE" $1
    ${If} ${Errors}
      GetTempFileName $1
      ClearErrors
      CopyFiles /SILENT "$EXEPATH" "$1"
      ${IfNot} ${Errors}
        Exec '"$1" /S /CLEANUP _?=$INSTDIR'
      ${EndIf}
      ${If} ${Errors}
        Delete "$1"
        Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
        RMDir /REBOOTOK "$INSTDIR"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; The copy's work (/CLEANUP): waits up to a minute for the uninstaller to end
; (until then its file cannot be opened for writing), then removes it.
Function un.RemoveUninstallerWhenEnded
  ${For} $0 1 600
    ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $1 "$INSTDIR\${UNINSTALLER}" a
    ${IfNot} ${Errors}
      FileClose $1
      Delete "$INSTDIR\${UNINSTALLER}"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  ; Only when empty: what the user keeps there stays.
  RMDir "$INSTDIR"
  Delete /REBOOTOK "$EXEPATH"
FunctionEnd

!macro RequireAdmin
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "Für diesen Schritt sind Administratorrechte nötig." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  SetShellVarContext all
  !insertmacro RequireAdmin
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CLEANUP" $1
  ${IfNot} ${Errors}
    Call un.RemoveUninstallerWhenEnded
    Quit
  ${EndIf}
  !insertmacro RequireAdmin
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO

  ; An earlier version is removed with its own uninstaller first, so files
  ; that this version no longer has do not stay behind unlisted.
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    Push $0
    Call WaitForProgram
    DetailPrint "Entferne die vorhandene Installation in $0"
    ClearErrors
    ExecWait '"$0\${UNINSTALLER}" /S /UPDATE _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      MessageBox MB_OK|MB_ICONSTOP "Die vorhandene Installation in $0 konnte nicht entfernt werden." /SD IDOK
      SetErrorLevel 2
      Abort "Die vorhandene Installation konnte nicht entfernt werden."
    ${EndIf}
    ; Run in place, the old uninstaller could not delete itself.
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  Push $INSTDIR
  Call WaitForProgram

  ; Uninstaller and registration first: a setup that stops half-way leaves
  ; something that can be removed again.
  SetOutPath "$INSTDIR"
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  ; With _?= the uninstaller runs in place instead of from a copy in the temp
  ; folder, so its caller waits for it and gets its status (2 when it refused
  ; because the program runs). _?= must come last and stays unquoted.
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" _?=$INSTDIR'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Das Deinstallationsprogramm konnte nicht eingerichtet werden." /SD IDOK
    SetErrorLevel 2
    Abort "Das Deinstallationsprogramm konnte nicht eingerichtet werden."
  ${EndIf}

  SetOverwrite on
  !include "${INSTALL_LIST}"

  ; The shortcut's working folder is the program folder.
  SetOutPath "$INSTDIR"
  ClearErrors
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Die Verknüpfung im Startmenü konnte nicht angelegt werden." /SD IDOK
    SetErrorLevel 2
    Abort "Die Verknüpfung im Startmenü konnte nicht angelegt werden."
  ${EndIf}

  SectionGetSize ${SecProgram} $0
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Push $INSTDIR
  Call un.WaitForProgram

  StrCpy $Failures 0
  !include "${UNINSTALL_LIST}"

  ; Out of the program folder: as the current folder it could not be removed.
  SetOutPath "$TEMP"
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    Call un.RemoveRunningUninstallerLater
  ${EndIf}
  ; Only when empty: what the user keeps there stays.
  RMDir "$INSTDIR"

  !insertmacro RemoveInstalled "${SHORTCUT}"

  ; With files left behind the registration stays, so the uninstaller can be
  ; run again once whatever held them is gone.
  ${If} $Failures != 0
    MessageBox MB_OK|MB_ICONSTOP "$Failures Dateien konnten nicht entfernt werden." /SD IDOK
    SetErrorLevel 2
    Abort "$Failures Dateien konnten nicht entfernt werden."
  ${EndIf}
  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd

!delfile "${INSTALL_LIST}"
!delfile "${UNINSTALL_LIST}"

; The Windows installer of Kovara, made by scripts/windows:
;   makensis -DVERSION=1.25 -DSTAGE=<folder with the program> -DOUTFILE=<setup.exe> kovara.nsi
; The program goes into Program Files\Kovara; it keeps its data in the
; user's own folder (%LOCALAPPDATA%\Kovara) since Program Files cannot be
; written. An office that keeps its data elsewhere (a shared drive) chooses
; that folder on the installer's data page: the program is then installed
; into it, with its Data folder beside it, as the earlier releases were.
; Silent install (/S) takes Program Files.

; A 64-bit installer for the 64-bit program (Debian's NSIS carries the
; amd64 stubs); it also runs under a 64-bit-only Wine.
Target amd64-unicode
!include "MUI2.nsh"

Name "Kovara ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kovara"
InstallDirRegKey HKLM "Software\Kovara" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovara"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Romanian"

Function .onInit
  SetRegView 64
FunctionEnd

Section "Kovara"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteRegStr HKLM "Software\Kovara" "InstallDir" "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Kovara"
  CreateShortCut "$SMPROGRAMS\Kovara\Kovara.lnk" "$INSTDIR\kovara.exe"
  CreateShortCut "$SMPROGRAMS\Kovara\Dezinstalare Kovara.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kovara ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kovara"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program's files only: the data (Data, the user's folder) stays.
Section "Uninstall"
  SetRegView 64
  Delete "$SMPROGRAMS\Kovara\Kovara.lnk"
  Delete "$SMPROGRAMS\Kovara\Dezinstalare Kovara.lnk"
  RMDir "$SMPROGRAMS\Kovara"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\fonts"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Kovara"
SectionEnd

# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The packages CPack makes in the build folder: a Debian package (cpack -G DEB), and for
# Windows an installer and a zip of the same folder (cpack -G "NSIS;ZIP").
set(CPACK_PACKAGE_NAME neltneuro)
set(CPACK_PACKAGE_VENDOR "The neltneuro developers")
set(CPACK_PACKAGE_CONTACT "The neltneuro developers <neltneuro@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hamming-network recognizer for black-and-white patterns")
set(CPACK_PACKAGE_DESCRIPTION
    "Neltneuro trains a two-layer Hamming network on six reference images of\n"
    "100 x 100 pixels and tells which of them a pattern drawn with the mouse,\n"
    "or loaded from a BMP file, is closest to. It plots the network's outputs\n"
    "and shows the winner's number and picture. The command-line tool\n"
    "neltneuro-cli recognizes image files in batches and prints one JSON line\n"
    "for each.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
if(WIN32)
  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY neltneuro)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY neltneuro)
  set(CPACK_PACKAGE_EXECUTABLES "")  # the shortcut is made below, with its working folder
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
  set(CPACK_NSIS_PACKAGE_NAME neltneuro)
  set(CPACK_NSIS_DISPLAY_NAME neltneuro)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/${NELT_APP_ID}.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/icons/${NELT_APP_ID}.ico)
  # The pages' pictures, drawn from the icon (data/icons/render-installer-bmps.sh).
  set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/data/icons/installer-side.bmp)
  set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP})
  set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/data/icons/installer-header.bmp)
  # The program in the installed folder, in Windows' terms; its working files lie beside it.
  cmake_path(APPEND CMAKE_INSTALL_BINDIR neltneuro.exe OUTPUT_VARIABLE program)
  cmake_path(NORMAL_PATH program)
  string(REPLACE "/" "\\\\" program "${program}")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "${program}")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # A 64-bit installer for the 64-bit program. It installs for the user who runs it, asking no
  # administrator's rights, into the user's own programs folder (as Windows' per-user
  # installations do), so that the working folder is the user's to add samples to.
  set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
  # The program's own name at the foot of every page, where NSIS puts its own (CPack's
  # BRANDING_TEXT would trim it, which makensis refuses off Windows). The finish page says where
  # samples go, in English or Russian as the other pages speak, and offers to start the program
  # in its working folder. The installer's Properties > Details carry what the programs' do
  # (cmake/WindowsResource.cmake). CPack writes these values into its configuration file
  # unescaped: the backslashes and double quotes that are to reach NSIS are escaped twice.
  set(CPACK_NSIS_DEFINES "
    Target amd64-unicode
    BrandingText 'neltneuro ${PROJECT_VERSION}'
    VIProductVersion ${PROJECT_VERSION}.0
    VIFileVersion ${PROJECT_VERSION}.0
    VIAddVersionKey /LANG=1033 ProductName '${PROJECT_NAME}'
    VIAddVersionKey /LANG=1033 ProductVersion '${PROJECT_VERSION}'
    VIAddVersionKey /LANG=1033 FileVersion '${PROJECT_VERSION}'
    VIAddVersionKey /LANG=1033 FileDescription '${PROJECT_DESCRIPTION}, installer'
    VIAddVersionKey /LANG=1033 CompanyName '${NELT_VERSION_COMPANY}'
    VIAddVersionKey /LANG=1033 LegalCopyright '${NELT_VERSION_COPYRIGHT}'
    !define MUI_HEADERIMAGE_RIGHT
    !include FileFunc.nsh
    !include WordFunc.nsh
    Var NELT_FOLDER
    !define MUI_FINISHPAGE_TEXT '$(NELT_FINISH_TEXT)'
    !define MUI_FINISHPAGE_TEXT_LARGE
    !define MUI_FINISHPAGE_RUN
    !define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
    Function StartProgram
      SetOutPath '$INSTDIR'
      Exec '\\\"$INSTDIR\\\\${program}\\\"'
    FunctionEnd")
  # The program reads Picture/ from the folder it starts in: the shortcut starts it in the
  # working folder (NSIS gives a shortcut the output folder as it is when it is made). Beside it
  # one that opens that Picture folder, which Explorer would hide under AppData, named in the
  # user's language; uninstalling removes it under either name.
  set(NELT_SAMPLES_EN Samples)
  set(NELT_SAMPLES_RU Образцы)
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "
    SetOutPath '$INSTDIR'
    CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\neltneuro.lnk' '$INSTDIR\\\\${program}'
    CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\$(NELT_SAMPLES).lnk' '$INSTDIR\\\\Picture'")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
    Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\neltneuro.lnk'
    Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${NELT_SAMPLES_EN}.lnk'
    Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${NELT_SAMPLES_RU}.lnk'")
  # The folder for the finish page, whose text takes backslashes for escapes; the size the list
  # of programs shows, in KB.
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
    \\\${WordReplace} '$INSTDIR' '\\\\' '\\\\\\\\' '+' $NELT_FOLDER
    \\\${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
    IntFmt $0 '0x%08X' $0
    WriteRegDWORD SHCTX 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}' 'EstimatedSize' '$0'")
  # CPack's own script installs for all users whenever the user may (under Wine always), and
  # leaves the publisher's registry key behind: these lines of it say otherwise. The uninstaller
  # ends on a page saying whether its folder is kept, and why: what the user put there stays;
  # that page reads its text from an INI file, where backslashes are escapes, so the text is
  # made before the page writes it there. The pages' texts follow the script's languages. Each
  # line must be found, so that a CMake whose script differs stops here instead of making
  # another installer.
  file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_script)
  set(nsis_changes
    [=[RequestExecutionLevel admin]=] [=[RequestExecutionLevel user]=]
    [=[SetShellVarContext all]=] [=[SetShellVarContext current]=]
    [=[StrCpy $INSTDIR "$DOCUMENTS\@CPACK_PACKAGE_INSTALL_DIRECTORY@"]=]
    [=[StrCpy $INSTDIR "@CPACK_NSIS_INSTALL_ROOT@\@CPACK_PACKAGE_INSTALL_DIRECTORY@"]=]
    [=[HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@]=]
    [=[SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@]=]
    [=[  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"]=]
    [=[  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"
  DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@"]=]
    [=[  @CPACK_NSIS_LICENSE_PAGE@]=]
    [=[  !define MUI_PAGE_CUSTOMFUNCTION_SHOW NeltCaption
  @CPACK_NSIS_LICENSE_PAGE@]=]
    [=[  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES]=]
    [=[  Function NeltCaption
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
  FunctionEnd
  Function un.NeltCaption
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
  FunctionEnd
  Var NELT_UNFINISH_TEXT
  Function un.NeltFinishText
    ${WordReplace} "$INSTDIR" "\" "\\" "+" $NELT_FOLDER
    StrCpy $NELT_UNFINISH_TEXT "$(NELT_UNFINISH_GONE)"
    IfFileExists "$INSTDIR\*.*" 0 +2
      StrCpy $NELT_UNFINISH_TEXT "$(NELT_UNFINISH_KEPT)"
  FunctionEnd
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
  !define MUI_WELCOMEFINISHPAGE_CUSTOMFUNCTION_INIT un.NeltFinishText
  !define MUI_FINISHPAGE_TEXT "$NELT_UNFINISH_TEXT"
  !define MUI_FINISHPAGE_TEXT_LARGE
  !insertmacro MUI_UNPAGE_FINISH]=])
  # The texts in each language, after the languages are loaded.
  set(lang_strings [=[  LangString NELT_FINISH_TEXT ${LANG_ENGLISH} "neltneuro has been installed in $NELT_FOLDER, which is also its working folder: put the samples for Загрузить into its Picture folder, each as <name>.bmp."
  LangString NELT_FINISH_TEXT ${LANG_RUSSIAN} "Программа neltneuro установлена в папку $NELT_FOLDER, она же её рабочая папка: образцы для кнопки «Загрузить» кладите в её папку Picture, каждый как <имя>.bmp."
  LangString NELT_UNFINISH_KEPT ${LANG_ENGLISH} "neltneuro has been removed from your computer. Its folder $NELT_FOLDER is kept, with what you added to it, such as the samples in its Picture folder, so that nothing of yours is lost: delete it yourself once you no longer need them."
  LangString NELT_UNFINISH_KEPT ${LANG_RUSSIAN} "Программа neltneuro удалена с компьютера. Её папка $NELT_FOLDER оставлена с тем, что вы в неё добавили, например с образцами в её папке Picture, чтобы ничего вашего не пропало: удалите её сами, когда они станут не нужны."
  LangString NELT_UNFINISH_GONE ${LANG_ENGLISH} "neltneuro has been removed from your computer, with its folder $NELT_FOLDER."
  LangString NELT_UNFINISH_GONE ${LANG_RUSSIAN} "Программа neltneuro удалена с компьютера вместе с её папкой $NELT_FOLDER."
  LangString NELT_SAMPLES ${LANG_ENGLISH} "@NELT_SAMPLES_EN@"
  LangString NELT_SAMPLES ${LANG_RUSSIAN} "@NELT_SAMPLES_RU@"
  ReserveFile "NSIS.InstallOptions.ini"]=])
  string(CONFIGURE "${lang_strings}" lang_strings @ONLY)
  list(APPEND nsis_changes [=[  ReserveFile "NSIS.InstallOptions.ini"]=] "${lang_strings}")
  while(nsis_changes)
    list(POP_FRONT nsis_changes old new)
    string(FIND "${nsis_script}" "${old}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "CPack's NSIS script has no line '${old}'")
    endif()
    string(REPLACE "${old}" "${new}" nsis_script "${nsis_script}")
  endwhile()
  # Each of Modern UI's pages adds " " to the window's caption: each page, once shown, sets it
  # back to the caption alone.
  string(REPLACE "  !insertmacro MUI_PAGE_"
                 "  !define MUI_PAGE_CUSTOMFUNCTION_SHOW NeltCaption\n  !insertmacro MUI_PAGE_"
                 nsis_script "${nsis_script}")
  string(REPLACE "  !insertmacro MUI_UNPAGE_"
                 "  !define MUI_PAGE_CUSTOMFUNCTION_SHOW un.NeltCaption\n  !insertmacro MUI_UNPAGE_"
                 nsis_script "${nsis_script}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_script}")
  set(CPACK_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (context menus, standard buttons) in Russian, like the rest of the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

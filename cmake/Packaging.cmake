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
  set(CPACK_PACKAGE_EXECUTABLES "")  # the shortcut is made below, with its working folder
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
  set(CPACK_NSIS_PACKAGE_NAME neltneuro)
  set(CPACK_NSIS_DISPLAY_NAME neltneuro)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/${NELT_APP_ID}.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/icons/${NELT_APP_ID}.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\neltneuro.exe")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # A 64-bit installer for the 64-bit program, installing into the 64-bit Program Files.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  # The program reads Picture/ from the folder it starts in: the shortcut starts it in the
  # working folder (NSIS gives a shortcut the output folder as it is when it is made).
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "
    SetOutPath '$INSTDIR\\\\patterns'
    CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\neltneuro.lnk' '$INSTDIR\\\\${CMAKE_INSTALL_BINDIR}\\\\neltneuro.exe'
    SetOutPath '$INSTDIR'")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
    Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\neltneuro.lnk'")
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

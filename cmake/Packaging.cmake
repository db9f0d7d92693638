# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package made by CPack: cpack -G DEB in the build folder.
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
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (context menus, standard buttons) in Russian, like the rest of the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows installer and zip: the programs cross-compiled with mingw-w64 against the
# prebuilt Qt for Windows in ../shared/qt6-mingw, then CPack's NSIS and ZIP generators (NSIS's
# makensis runs here). Prints the path of each package on a line of its own.
#   windows-package.sh [BUILD_DIR]   (default build/windows-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows-package}
qt=$(bash scripts/qt-mingw.sh)
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNELT_WITH_UI=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/neltneuro-*.exe "$build"/neltneuro-*.zip
(cd "$build" && cpack -G "NSIS;ZIP" >/dev/null)
ls -1 "$PWD/$build"/neltneuro-*.exe "$PWD/$build"/neltneuro-*.zip

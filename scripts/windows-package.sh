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
qt_mingw=${NELT_QT_MINGW_ARCHIVE:-$(cd .. && pwd)/shared/qt6-mingw/qt6-mingw.tar.xz}
[ -f "$qt_mingw" ] || { echo "Qt for mingw-w64 not found at $qt_mingw" >&2; exit 1; }
if [ ! -f build/qt6-mingw/.unpacked ] || [ "$qt_mingw" -nt build/qt6-mingw/.unpacked ]; then
  rm -rf build/qt6-mingw && mkdir -p build/qt6-mingw
  tar -C build/qt6-mingw -xJf "$qt_mingw" --strip-components=1
  touch build/qt6-mingw/.unpacked
fi
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/build/qt6-mingw/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNELT_WITH_UI=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/neltneuro-*.exe "$build"/neltneuro-*.zip
(cd "$build" && cpack -G "NSIS;ZIP" >/dev/null)
ls -1 "$PWD/$build"/neltneuro-*.exe "$PWD/$build"/neltneuro-*.zip

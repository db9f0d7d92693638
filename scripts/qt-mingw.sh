#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the prebuilt Qt for Windows (../shared/qt6-mingw/qt6-mingw.tar.xz, or the archive
# NELT_QT_MINGW_ARCHIVE names) into build/qt6-mingw, once for each archive, and prints the
# folder. Qt is never built here. With --archive it prints only the archive's path.
set -euo pipefail
cd "$(dirname "$0")/.."
archive=${NELT_QT_MINGW_ARCHIVE:-$(cd .. && pwd)/shared/qt6-mingw/qt6-mingw.tar.xz}
[ "${1:-}" = --archive ] && { echo "$archive"; exit 0; }
[ -f "$archive" ] || { echo "Qt for mingw-w64 not found at $archive" >&2; exit 1; }
if [ ! -f build/qt6-mingw/.unpacked ] || [ "$archive" -nt build/qt6-mingw/.unpacked ]; then
  rm -rf build/qt6-mingw && mkdir -p build/qt6-mingw
  tar -C build/qt6-mingw -xJf "$archive" --strip-components=1
  touch build/qt6-mingw/.unpacked
fi
echo "$PWD/build/qt6-mingw"

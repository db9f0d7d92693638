#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, as root or through sudo otherwise:
#   install-deps.sh program   what building and running the program needs (the run command)
#   install-deps.sh tests     that and every tool the tests use (the test command)
set -euo pipefail

program=(
  cmake ninja-build g++                           # the build
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-qpa-plugins libgl-dev
  libxcb1-dev                                     # what only the X window manager is told
  qt6-translations-l10n                           # Qt's own texts in Russian
  fonts-dejavu-core                               # a font with Cyrillic letters
)
tests=(
  clang libclang-rt-14-dev clang-format           # the fuzzer; the formatting check
  libgtest-dev googletest libbenchmark-dev        # tests (and GoogleTest's source) and benchmark
  g++-aarch64-linux-gnu qemu-user                 # the aarch64 build and running its tests
  g++-i686-linux-gnu                              # the i386 build (the x87, no SSE2), run by qemu-user
  g++-mingw-w64-x86-64-posix wine64               # the Windows build and running its tests
  xvfb xauth openbox                              # the tests under X: the server, a window manager,
  xdotool xclip wmctrl x11-utils imagemagick      # input, clipboard, closing, properties, screenshots
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-rus  # reading texts off the screen
  nsis unzip locales                              # the Windows installer and zip, in Russian too
  tmux                                            # a terminal the Windows console shows in
  libxcb-damage0-dev libxcb-xtest0-dev pkgconf     # the window comparison's timing of pixels
  dbus at-spi2-core python3-pyatspi               # what a screen reader sees, through AT-SPI
  dpkg-dev lintian desktop-file-utils appstream   # the Debian package and its validators
  groff-base gzip
  reuse                                           # the licensing check
  python3-numpy python3-pil util-linux            # the batch comparison's peer; taskset pins it
)

case "${1:-}" in
  program) packages=("${program[@]}") ;;
  tests) packages=("${program[@]}" "${tests[@]}") ;;
  *) echo "usage: install-deps.sh program|tests" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"

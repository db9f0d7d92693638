#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The project built, tested and installed as Debian's debhelper does it: the source alone,
# exported with nothing beside it; dpkg-buildflags' flags; -DCMAKE_INSTALL_PREFIX=/usr and
# -DCMAKE_BUILD_TYPE=None; ctest with no display; installed into DESTDIR. Then the installed
# tree is checked. The tests under a real X server ran in the release build; a package build
# has no X server to give them, so they are left out here.
#
#   packager_build.sh SOURCE_DIR
set -uo pipefail

source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$(realpath "$0")")/checks.sh"

# The files the project tracks, and nothing else: no ../shared, no build folders.
mkdir -p "$work/neltneuro"
(cd "$source_dir" && git ls-files -z | tar -c --null -T - -f -) | tar -x -C "$work/neltneuro"
cd "$work/neltneuro" || exit 1
unset DISPLAY WAYLAND_DISPLAY
eval "$(dpkg-buildflags --export=sh)"
build() {
  cmake -S . -B obj -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_SYSCONFDIR=/etc -DCMAKE_INSTALL_LOCALSTATEDIR=/var \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
    -DCMAKE_INSTALL_LIBDIR=lib/x86_64-linux-gnu -DNELT_PACKAGE_DOCS=OFF &&
    cmake --build obj
}
check "configured and built with debhelper's options and dpkg-buildflags' flags" build
tests() {
  local out
  out=$(ctest --test-dir obj --output-on-failure -LE 'e2e|random' 2>&1) || { echo "$out"; return 1; }
  # The corpus is not beside this tree and was not named: its tests say so and skip.
  grep -q 'CorpusManifest.ListsEveryFolder .*Skipped' <<<"$out" || { echo "$out"; return 1; }
  tail -n 3 <<<"$out"
}
check "ctest passes with no display and the corpus absent" tests
check "installed into DESTDIR" env DESTDIR="$work/tmp" cmake --install obj
tree=$work/tmp
check "nothing under /usr/local" bash -c "[ ! -e '$tree/usr/local' ]"
check "no unfilled @VARIABLES@ and no /usr/local in any installed file" \
  bash -c "! grep -rIl -e '@[A-Z_]*@' -e '/usr/local' '$tree'"
check "the menu entry starts the program in the installed patterns folder" bash -c "
  grep -qx 'Path=/usr/share/neltneuro/patterns' '$tree'/usr/share/applications/*.desktop &&
  [ -f '$tree/usr/share/neltneuro/patterns/Picture/0.bmp' ]"
check "the manual pages, uncompressed for dh_compress, naming the installed folder" bash -c "
  [ -f '$tree/usr/share/man/man1/neltneuro.1' ] && [ -f '$tree/usr/share/man/man1/neltneuro-cli.1' ] &&
  grep -q '/usr/share/neltneuro/patterns' '$tree/usr/share/man/man1/neltneuro-cli.1'"
check "no copyright or changelog in DOCDIR: dh_installdocs and dh_installchangelogs do that" \
  bash -c "[ ! -e '$tree/usr/share/doc/neltneuro' ]"
echo "packager: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

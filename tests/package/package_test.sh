#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: unpacked into a temporary folder, its command-line tool
# recognizes the installed references from another folder, its program starts in the
# installed working folder (as the desktop entry's Path= has it) and trains, and the
# desktop entry, the metadata, the manuals and the package itself pass their validators.
#
#   package_test.sh PACKAGE.deb VERSION SCREENSHOT_DIR
set -uo pipefail

deb=$(realpath "$1") version=$2 shots=$3
here=$(dirname "$(realpath "$0")")
mkdir -p "$shots"
source "$here/checks.sh"

root=$(mktemp -d)
elsewhere=$(mktemp -d)
dpkg-deb -x "$deb" "$root" || { echo "package: 0 passed, 1 failed"; exit 1; }
id=io.github.neltneuro.Neltneuro
patterns=$root/usr/share/neltneuro/patterns
cli=$root/usr/bin/neltneuro-cli

check "neltneuro-cli --version" bash -c "[ \"\$('$cli' --version | head -n 1)\" = 'neltneuro-cli $version' ]"
# Every installed file that names an installed path names the one it is installed under.
filled_in() {
  local pages
  pages=$(zcat "$root"/usr/share/man/man1/*.1.gz) || return 1
  ! grep -rIl -e '@[A-Z_]*@' -e '/usr/local' "$root" || return 1
  ! grep -e '@[A-Z_]*@' -e '/usr/local' <<<"$pages" || return 1
  grep -q "/usr/share/neltneuro/patterns" <<<"$pages"
}
check "no unfilled variables, no /usr/local, the manual names the installed folder" filled_in

# Each reference recognized as itself, trained with --patterns from another folder.
recognize_references() {
  cd "$elsewhere" || return 1
  local lines n=0
  lines=$("$cli" --patterns "$patterns" "$patterns"/Picture/{0,1,2,3,4,5}.bmp) || return 1
  while read -r line; do
    [[ $line == *"\"winner\": $n}" ]] || { echo "reference $n: $line"; return 1; }
    n=$((n + 1))
  done <<<"$lines"
  [ "$n" -eq 6 ]
}
check "neltneuro-cli --patterns recognizes the installed references" recognize_references

check "the desktop entry starts the program in the installed patterns folder" \
  grep -qx "Path=/usr/share/neltneuro/patterns" "$root/usr/share/applications/$id.desktop"
# Hints are advice; errors and warnings fail.
validate_desktop() {
  local out
  out=$(desktop-file-validate "$root/usr/share/applications/$id.desktop") || { echo "$out"; return 1; }
  ! grep -E 'error:|warning:' <<<"$out"
}
check "desktop-file-validate" validate_desktop
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
manual_pages() {
  local page warnings
  for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -ww -z -man -Tutf8 2>&1)
    [ -z "$warnings" ] || { echo "$page: $warnings"; return 1; }
  done
}
check "manual pages render without warnings" manual_pages
lintian_clean() {
  local out
  out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges')
  ! grep -E '^[EW]: ' <<<"$out" || { echo "$out"; return 1; }
}
check "lintian: no errors or warnings" lintian_clean

# Installed and purged again by dpkg in a folder of its own: nothing stays behind.
install_and_remove() {
  local target
  target=$(mktemp -d)
  mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
  touch "$target/var/lib/dpkg/status"
  dpkg --root="$target" --force-depends --force-not-root --log=/dev/null -i "$deb" >/dev/null || return 1
  [ -x "$target/usr/bin/neltneuro" ] || { echo "not installed"; return 1; }
  dpkg --root="$target" --force-depends --force-not-root --log=/dev/null -P neltneuro >/dev/null || return 1
  local left
  left=$(find "$target" -mindepth 1 -not -path "$target/var" -not -path "$target/var/lib" -not -path "$target/var/lib/dpkg*")
  rm -rf "$target"
  [ -z "$left" ] || { echo "left behind: $left"; return 1; }
}
check "installing and purging leaves nothing behind" install_and_remove

# The program, from the installed folder, under a real X server: it comes up and trains.
program_trains() {
  source "$here/../e2e/x_session.sh"  # its cleanup runs when this check's subshell ends
  start_x_session
  start_program_in "$patterns" "$root/usr/bin/neltneuro"
  local host recognizer
  host=$(window_named fmMain)
  click "$host" 45 20  # "Nelt"
  recognizer=$(window_named "Распознавание образов")
  click "$recognizer" 45 20  # "Обучить"
  sleep 0.5
  import -window root "$shots/package-trained.png"
  [ -z "$(xdotool search --onlyvisible --name '^neltneuro$' 2>/dev/null)" ] ||
    fail "an error box after training"
  local pixel
  pixel=$(area_pixel "$recognizer" 50 50)
  [ "$pixel" = "ffffff" ] || fail "the drawing area is $pixel after training, not white"
  kill -0 "$app" || fail "the program died"
}
check "the installed program starts in its folder and trains" program_trains

rm -rf "$root" "$elsewhere"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

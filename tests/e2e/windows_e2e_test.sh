#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer as a Windows user meets it, under Wine on a real X server with a window
# manager: installed silently into a fresh Wine prefix, the program started through its
# Start-menu shortcut with nothing but the installed files to find its DLLs in, driven by real
# pointer and keyboard input (xdotool), then uninstalled silently, leaving nothing behind.
#
# The zip must hold the same files as the installed folder.
#
#   windows_e2e_test.sh INSTALLER ZIP SCREENSHOT_DIR
set -euo pipefail

installer=$(realpath "$1") zip=$(realpath "$2") shots=$3
recognizer_caption="Распознавание образов"
mkdir -p "$shots"
rm -f "$shots"/windows-*.png

source "$(dirname "$0")/x_session.sh"
command -v /usr/lib/wine/wine64 >/dev/null || { echo "skipped, not installed here: wine64"; exit 77; }
start_x_session

shot_prefix=windows-

# A prefix of the test's own, as a new Windows has it: the fonts every Windows has that Wine
# brings (Tahoma, MS Sans Serif) registered, and no path to any DLL but the system's.
export WINEPREFIX=$x_work/prefix WINEDEBUG=-all
unset WINEPATH
wine() { /usr/lib/wine/wine64 "$@"; }
wine wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver --wait
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# The prefix's Wine processes end before the session's folder goes.
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; x_cleanup' EXIT

wine "$installer" /S
/usr/lib/wine/wineserver --wait
folder="$WINEPREFIX/drive_c/Program Files/neltneuro"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/neltneuro"
for file in bin/neltneuro.exe bin/neltneuro-cli.exe bin/Qt6Core.dll bin/Qt6Gui.dll \
  bin/Qt6Widgets.dll bin/Qt6Charts.dll bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll \
  bin/libwinpthread-1.dll bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll \
  bin/translations/qtbase_ru.qm bin/qt.conf LICENSE.txt patterns/Picture/{0,1,2,3,4,5}.bmp \
  patterns/{0,1,2,3,4,5}.bmp Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "the installer left out $file"
done
[ -f "$menu/neltneuro.lnk" ] || fail "no Start-menu shortcut: $(ls "$menu" 2>&1)"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\neltneuro' >/dev/null ||
  fail "no uninstaller registered"
installed=$(cd "$folder" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort)
zipped=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
[ "$installed" = "$zipped" ] ||
  fail "the zip and the installed folder differ: $(diff <(echo "$installed") <(echo "$zipped"))"

# Started as the Start menu starts it: the shortcut's own working folder and program.
(cd "$x_work" && exec /usr/lib/wine/wine64 start /wait /unix "$menu/neltneuro.lnk") \
  >"$x_work/program.log" 2>&1 &
app=$!
x_pids+=("$app")

host=$(window_named fmMain)
shot host
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
shot recognizer-opened
# Modal: the host takes no click while the recognizer is open.
click "$host" 45 20
sleep 0.5
count=$(xdotool search --onlyvisible --name "^$recognizer_caption\$" | wc -l)
[ "$count" -eq 1 ] || fail "$count recognizer windows after clicking the host while one is open"

click "$recognizer" 45 20  # "Обучить"
shot trained
[ "$(area_pixel "$recognizer" 50 50)" = ffffff ] || fail "training did not clear the area"

# The digit 1 as its reference shows it.
draw_digit_one "$recognizer"
# Dragged out of the area with the button held: drawn up to its edge, nothing beyond.
drag "$recognizer" "$((8 + 96)),$((144 + 40))" "$((8 + 98)),$((144 + 40))" "$((8 + 140)),$((144 + 40))"
[ "$(area_pixel "$recognizer" 99 40)" = 000000 ] || fail "the drag did not draw at the edge"
shot drawn

click "$recognizer" 45 52  # "Распознать"
caption=$(xdotool getwindowname "$recognizer")
shot recognized-drawing
[ "$caption" = "1" ] || fail "caption after recognizing the drawing: '$caption'"

# A sample loaded and recognized; its picture is shown beside the area.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 3
click "$recognizer" 56 124  # "Загрузить"
click "$recognizer" 45 52   # "Распознать"
caption=$(xdotool getwindowname "$recognizer")
shot recognized-sample-3
[ "$caption" = "3" ] || fail "caption after recognizing sample 3: '$caption'"
[ "$(area_pixel "$recognizer" 50 200)" != "$(area_pixel "$recognizer" 50 240)" ] ||
  fail "no result picture below the area"

# A sample that is not there: Windows' own text in a message box, the window usable after it.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 nosuch
click "$recognizer" 56 124  # "Загрузить"
message=$(window_named neltneuro)
shot missing-sample-message
expect_move_and_close_only "$message" "the message box"
expect_screen_text "$message" \
  'Cannot open file "C:\Program Files\neltneuro\patterns\Picture\nosuch.bmp". File not found.' \
  "the message box for a missing sample"
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^neltneuro$' 2>/dev/null)" ] || fail "message box still open"
click "$recognizer" 56 260  # "Очистить"
[ "$(area_pixel "$recognizer" 50 50)" = ffffff ] || fail "the window did not go on after the box"

# Qt's own texts in Russian, from the installed translation: the edit box's context menu, read
# off the screen where it opens, below and to the right of the pointer.
xdotool mousemove --window "$recognizer" 44 82 click 3
sleep 0.5
shot russian-context-menu
eval "$(xdotool getmouselocation --shell)"
menu_text=$(screen_region_text "$X" "$Y" 220 260 rus)
xdotool key --clearmodifiers Escape
[[ $menu_text == *Отменить* && $menu_text == *Выделить* ]] ||
  fail "the edit box's context menu is not in Russian: '$menu_text'"

# Closed and opened again: the network is kept, and training may be done again.
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^$recognizer_caption\$|^3\$" 2>/dev/null)" ] ||
  fail "recognizer still open"
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
click "$recognizer" 45 52  # "Распознать", on the window's background: all not black
caption=$(xdotool getwindowname "$recognizer")
shot reopened-and-recognized
# An area with no black pixel scores each pattern by its pixels that are not black, and the
# trained network gives pattern 2 (an untrained one would give 0).
[ "$caption" = 2 ] || fail "caption after reopening, on the trained network: '$caption'"
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its host window closed"

# Uninstalled silently: nothing of it is left.
wine "$folder/Uninstall.exe" /S
/usr/lib/wine/wineserver --wait
for _ in $(seq 50); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "left after uninstalling: $(find "$folder" | head -n 5)"
[ ! -e "$menu" ] || fail "the Start-menu folder is left: $(ls "$menu")"
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\neltneuro' >/dev/null 2>&1 ||
  fail "the uninstaller is still registered"

echo "windows package: 1 passed, 0 failed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer and zip as a Windows user meets them, under Wine on a real X server with
# a window manager, in a fresh Wine prefix with nothing but the installed or unpacked files to
# find the DLLs in: the version details Explorer shows of the installer and the programs; the
# installer's pages, their captions and pictures, gone through with the keyboard, its finish page
# starting the program; the shortcuts and README.txt it installs; the command line in a console (a terminal, tmux, that Wine gives the
# program as its console), a pipe and a file; the program started through its Start-menu
# shortcut and driven by real pointer and keyboard input (xdotool); the zip unpacked and its
# program started in its own folder as Explorer starts it; then uninstalled, leaving nothing of
# its own behind and keeping the user's sample, as its last page says; at last installed and
# uninstalled silently in Russian, leaving nothing.
#
#   windows_e2e_test.sh INSTALLER ZIP SCREENSHOT_DIR
set -euo pipefail

installer=$(realpath "$1") zip=$(realpath "$2") shots=$3
recognizer_caption="Распознавание образов"
mkdir -p "$shots"
rm -f "$shots"/windows-*.png

source "$(dirname "$0")/x_session.sh"
command -v /usr/lib/wine/wine64 >/dev/null || { echo "skipped, not installed here: wine64"; exit 77; }
command -v tmux >/dev/null || { echo "skipped, not installed here: tmux"; exit 77; }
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
console="tmux -S $x_work/tmux.socket"
# The prefix's Wine processes and the console's terminal end before the session's folder goes.
trap '$console kill-server 2>/dev/null || true; /usr/lib/wine/wineserver -k 2>/dev/null || true
  x_cleanup' EXIT

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\neltneuro'
publisher_key='Software\The neltneuro developers'

# The OCR'd text of a window, in lowercase with its spaces gone: the small grey letters of the
# installer's pages are read with and without gaps.
squeezed_text() { screen_text "$1" | tr -d ' ' | tr 'A-Z' 'a-z'; }

# The geometry of a window's inside: x y width height on the screen.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# The colour of a pixel of a window, as the screen shows it.
window_pixel() {
  local X Y SCREEN WINDOW
  xdotool mousemove --window "$1" 0 0
  eval "$(xdotool getmouselocation --shell)"
  xdotool mousemove 0 0
  import -window root -crop "1x1+$((X + $2))+$((Y + $3))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# What Explorer's Properties > Details show of the installer and of each program: the product,
# the version the installer is named with, the file's own description and the copyright.
version=$(basename "$installer" | sed -n 's/^neltneuro-\(.*\)-win64\.exe$/\1/p')
# windres fails on a file with no resources: then there are none to show.
details() { x86_64-w64-mingw32-windres -i "$1" -J coff -O rc 2>/dev/null || true; }
expect_details() { # file, its description
  local shown
  shown=$(details "$1")
  for value in "ProductName\", \"neltneuro\"" "ProductVersion\", \"$version\"" \
    "FileVersion\", \"$version\"" "FileDescription\", \"$2\"" \
    "LegalCopyright\", \"Copyright 2026 The neltneuro developers, GPL-3.0-or-later\""; do
    grep -qF "VALUE \"$value" <<<"$shown" || fail "$(basename "$1")'s details lack $value: $shown"
  done
}
expect_details "$installer" "Hamming-network pattern recognizer, installer"

# Installed as a user installs it: Enter on each page takes its default (Next, I Agree, Next,
# Install), then the finish page, whose Finish starts the program as its box, ticked, offers.
(cd "$x_work" && exec /usr/lib/wine/wine64 "$installer") >"$x_work/program.log" 2>&1 &
x_pids+=($!)
setup=$(window_named "neltneuro Setup")
# Each page captioned with the installer's name alone, nothing after it.
expect_caption() { # window, caption, the page
  local shown
  shown=$(xdotool getwindowname "$1")
  [ "$shown" = "$2" ] || fail "$3 is captioned '$shown'"
}
for page in welcome licence folder start-menu-folder; do
  shot "installer-$page"
  expect_caption "$setup" "neltneuro Setup" "the installer's $page page"
  # The pages' pictures are the program's icon: a black cell of its pattern and the white one
  # beside it, where NSIS's stock pictures are blue or grey.
  read -r x y width height < <(window_geometry "$setup")
  if [ "$page" = welcome ]; then
    black=50 white=82 row=72 picture="the welcome page's picture"  # the icon at 128 pixels
  else
    black=$((width - 41)) white=$((width - 29)) row=17 picture="the $page page's header"  # at 48
  fi
  [ "$(window_pixel "$setup" "$black" "$row")$(window_pixel "$setup" "$white" "$row")" = 000000ffffff ] ||
    fail "$picture does not show the icon"
  if [ "$page" = folder ]; then
    # The foot of the page, below the header's picture, which OCR would read as letters.
    text=$(screen_region_text "$x" $((y + height / 2)) "$width" $((height / 2)) | tr -d ' ' | tr 'A-Z' 'a-z')
    [[ $text == *neltneuro1.0.0* && $text != *nullsoft* ]] ||
      fail "the installer's pages do not carry the program's name: '$text'"
  fi
  xdotool windowactivate --sync "$setup" key --clearmodifiers Return
  sleep 1
done
profile=$(echo "$WINEPREFIX"/drive_c/users/*/AppData)  # the user's own, named as the Unix user
menu="$profile/Roaming/Microsoft/Windows/Start Menu/Programs/neltneuro"
folder=$profile/Local/Programs/neltneuro
# The finish page once the files are in, saying where samples go.
for _ in $(seq 20); do
  text=$(squeezed_text "$setup")
  [[ $text == *workingfolder* && $text == *picturefolder* ]] && break
  sleep 1
done
shot installer-finish
expect_caption "$setup" "neltneuro Setup" "the installer's finish page"
[[ $text == *workingfolder* && $text == *picturefolder* ]] ||
  fail "the finish page does not say where samples go: '$text'"
xdotool windowactivate --sync "$setup" key --clearmodifiers Return
# Started by the finish page in its working folder: it trains.
host=$(window_named fmMain)
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
click "$recognizer" 45 20  # "Обучить"
shot started-by-the-installer-and-trained
[ "$(area_pixel "$recognizer" 50 50)" = ffffff ] || fail "the program the installer started did not train"
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
/usr/lib/wine/wineserver --wait

# For this user alone, where the user may write, asking no administrator's rights.
for file in neltneuro.exe neltneuro-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Charts.dll \
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf LICENSE.txt \
  Picture/{0,1,2,3,4,5}.bmp {0,1,2,3,4,5}.bmp Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "the installer left out $file"
done
[ -f "$menu/neltneuro.lnk" ] || fail "no Start-menu shortcut: $(ls "$menu" 2>&1)"
# The shortcut to the samples' folder, named in the installer's language, opens Picture.
win_picture="$(wine winepath -w "$folder" | tr -d '\r')\\Picture"
[ -f "$menu/Samples.lnk" ] || fail "no Start-menu shortcut to the samples: $(ls "$menu" 2>&1)"
strings -a "$menu/Samples.lnk" | grep -qixF "$win_picture" ||
  fail "the samples' shortcut does not open $win_picture: $(strings -a "$menu/Samples.lnk")"
expect_details "$folder/neltneuro.exe" "Hamming-network pattern recognizer"
expect_details "$folder/neltneuro-cli.exe" "Hamming-network pattern recognizer, command line"
# Where samples go, as Notepad shows it: UTF-8 with a byte order mark and Windows' line ends.
readme=$folder/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no byte order mark"
! grep -qv $'\r$' "$readme" || fail "README.txt has a line not ended by CR LF"
for words in "Образцы для кнопки «Загрузить» кладите в папку Picture" \
  "Put the samples for Загрузить into the Picture folder" "started in"; do
  grep -qF "$words" "$readme" || fail "README.txt does not say: $words"
done
size=$(wine reg query "HKCU\\$uninstall_key" /v EstimatedSize | sed -n 's/.*REG_DWORD *0x\([0-9a-f]*\).*/\1/p')
[ -n "$size" ] && [ $((16#$size)) -gt 20000 ] || fail "the list of programs shows no size: '$size'"
! wine reg query "HKLM\\$uninstall_key" >/dev/null 2>&1 || fail "installed for all users"
# The MinGW runtime is the compiler's that linked the program: the same code.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  x86_64-w64-mingw32-objcopy -O binary -j .text "$folder/$dll" "$x_work/shipped.text"
  x86_64-w64-mingw32-objcopy -O binary -j .text \
    "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$x_work/compiler.text"
  cmp -s "$x_work/shipped.text" "$x_work/compiler.text" || fail "$dll is not the compiler's"
done
installed=$(cd "$folder" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort)
zipped=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
[ "$installed" = "$zipped" ] ||
  fail "the zip and the installed folder differ: $(diff <(echo "$installed") <(echo "$zipped"))"

# A sample of the user's own, with a Cyrillic name, beside the shipped ones.
cp "$folder/Picture/2.bmp" "$folder/Picture/два.bmp"

# The command line in a console, as cmd runs it there: Cyrillic names on the output and the
# error output as they are, wildcards expanded by the program, Windows' own reasons, the
# help's paths in Windows' terms.
cat >"$x_work/console.sh" <<'SH'
/usr/lib/wine/wine64 cmd /c 'neltneuro-cli.exe --untrained Picture\два.bmp Picture\*.bmp *.gif & neltneuro-cli.exe -C нет x.bmp & neltneuro-cli.exe --help'
echo "console done"
sleep 600
SH
(cd "$folder" && $console new-session -d -x 300 -y 100 "bash '$x_work/console.sh'")
for _ in $(seq 150); do
  shown=$($console capture-pane -p -J -S - 2>/dev/null || true)
  [[ $shown == *"console done"* ]] && break
  sleep 0.2
done
echo "$shown" >"$x_work/console.txt"
untrained='"scores": [0, 0, 0, 0, 0, 0], "outputs": [0, 0, 0, 0, 0, 0], "winner": 0}'
win_folder=$(wine winepath -w "$folder" | tr -d '\r')
for line in "{\"image\": \"Picture\\\\два.bmp\", $untrained" \
  "{\"image\": \"Picture\\\\5.bmp\", $untrained" \
  "{\"image\": \"*.gif\", \"error\": \"Cannot open file \\\"${win_folder//\\/\\\\}\\\\*.gif\\\". Invalid name.\"}" \
  "neltneuro-cli: cannot change to нет: File not found." \
  "reference images Picture\\0.bmp .. Picture\\5.bmp of the current directory."; do
  grep -qxF -- "$line" "$x_work/console.txt" || fail "the console does not show: $line
it shows: $shown"
done
names=$(grep -o '^{"image": "[^"]*' "$x_work/console.txt" | sed 's/^{"image": "//' | tr '\n' ' ')
[ "$names" = 'Picture\\два.bmp Picture\\0.bmp Picture\\1.bmp Picture\\2.bmp Picture\\3.bmp Picture\\4.bmp Picture\\5.bmp Picture\\два.bmp *.gif ' ] ||
  fail "the wildcard's names, in their order: $names"
$console kill-server
# A pipe and a file get the UTF-8 bytes, lines ended as before: "\n" on the output, "\r\n" on
# the error output.
(cd "$folder" && wine cmd /c 'neltneuro-cli.exe --untrained Picture\два.bmp > output.txt')
(cd "$folder" && ! wine cmd /c 'neltneuro-cli.exe -C нет x 2> error.txt')
(cd "$folder" && wine neltneuro-cli.exe --untrained 'Picture\два.bmp' >piped.txt)
for file in output.txt piped.txt; do
  printf '%s\n' "{\"image\": \"Picture\\\\два.bmp\", $untrained" | cmp - "$folder/$file" ||
    fail "$file got other bytes: $(od -c "$folder/$file" | head -n 5)"
done
printf 'neltneuro-cli: cannot change to нет: File not found.\r\n' | cmp - "$folder/error.txt" ||
  fail "the error output's file got other bytes: $(od -c "$folder/error.txt" | head -n 5)"
rm "$folder"/{piped,output,error}.txt "$folder/Picture/два.bmp"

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
  "Cannot open file \"$win_folder\\Picture\\nosuch.bmp\". File not found." \
  "the message box for a missing sample"
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^neltneuro$' 2>/dev/null)" ] || fail "message box still open"
# A name of 180 characters: the box's text is broken to the screen's width, and its whole frame,
# the close button at its right, stays on the screen, whatever frame Wine takes openbox's for.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 5 "$(head -c 180 /dev/zero | tr '\0' x)"
click "$recognizer" 56 124  # "Загрузить"
message=$(window_named neltneuro)
shot long-name-message
expect_frame_on_screen "$message" "$x_screen" "the message box for a name of 180 characters"
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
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

# The zip unpacked, and its program started in its own folder as Explorer starts a
# double-clicked one, from elsewhere: it trains and recognizes a shipped sample.
mkdir -p "$WINEPREFIX/drive_c/portable"
unzip -q "$zip" -d "$WINEPREFIX/drive_c/portable"
unpacked=$(echo "$WINEPREFIX"/drive_c/portable/*)
(cd "$x_work" && exec /usr/lib/wine/wine64 start /wait /d "$(wine winepath -w "$unpacked" | tr -d '\r')" \
  /unix "$unpacked/neltneuro.exe") >"$x_work/program.log" 2>&1 &
app=$!
x_pids+=("$app")
host=$(window_named fmMain)
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
click "$recognizer" 45 20  # "Обучить"
[ "$(area_pixel "$recognizer" 50 50)" = ffffff ] || fail "the unpacked program did not train"
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 4
click "$recognizer" 56 124  # "Загрузить"
click "$recognizer" 45 52   # "Распознать"
caption=$(xdotool getwindowname "$recognizer")
shot unpacked-zip-recognized-sample-4
[ "$caption" = "4" ] || fail "caption after recognizing sample 4 in the unpacked zip: '$caption'"
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the unpacked program still runs after its host window closed"

# Uninstalled as a user uninstalls it, with a sample of the user's own in Picture: Enter on the
# confirmation page, then the last page, whose caption and text are read. Nothing the installer
# put there is left, in the folders or in the registry; the sample is kept, and the last page
# says so and where.
cp "$folder/Picture/3.bmp" "$folder/Picture/mine.bmp"
# The samples' shortcut as an installer run in Russian names it goes too, whatever language the
# uninstaller speaks.
cp "$menu/Samples.lnk" "$menu/Образцы.lnk"
(cd "$x_work" && exec /usr/lib/wine/wine64 "$folder/Uninstall.exe") >"$x_work/program.log" 2>&1 &
x_pids+=($!)
uninstaller=$(window_named "neltneuro Uninstall")
shot uninstaller-confirm
xdotool windowactivate --sync "$uninstaller" key --clearmodifiers Return
for _ in $(seq 20); do
  text=$(squeezed_text "$uninstaller")
  [[ $text == *iskept* ]] && break
  sleep 1
done
shot uninstaller-finish
[[ $text == *iskept* && $text == *picturefolder* && $text == *appdata\\local\\programs\\* ]] ||
  fail "the uninstaller's last page does not say which folder is kept: '$text'"
expect_caption "$uninstaller" "neltneuro Uninstall" "the uninstaller's last page"
xdotool windowactivate --sync "$uninstaller" key --clearmodifiers Return
/usr/lib/wine/wineserver --wait
left=$(cd "$folder" && find . -type f | sed 's|^\./||')
[ "$left" = Picture/mine.bmp ] || fail "left after uninstalling: $(head -n 5 <<<"$left")"
[ ! -e "$menu" ] || fail "the Start-menu folder is left: $(ls "$menu")"
for key in "$uninstall_key" "$publisher_key"; do
  ! wine reg query "HKCU\\$key" >/dev/null 2>&1 || fail "left in the registry: $key"
done

# Installed and uninstalled again silently, the user's sample gone first, by a user whose
# Windows speaks Russian (Wine takes the language from the locale, made here as the system may
# have none): the samples' shortcut is named «Образцы»; nothing is left at all.
locales=$x_work/locales
mkdir -p "$locales"
localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" || fail "no Russian locale could be made"
russian() { LOCPATH=$locales LC_ALL=ru_RU.UTF-8 "$@"; }
rm -r "$folder"
russian wine "$installer" /S
/usr/lib/wine/wineserver --wait
[ -f "$folder/neltneuro.exe" ] && [ -f "$menu/neltneuro.lnk" ] || fail "the silent install left out the program"
[ -f "$menu/Образцы.lnk" ] || fail "no Russian shortcut to the samples: $(ls "$menu")"
strings -a "$menu/Образцы.lnk" | grep -qixF "$win_picture" ||
  fail "the Russian samples' shortcut does not open $win_picture: $(strings -a "$menu/Образцы.lnk")"
russian wine "$folder/Uninstall.exe" /S
/usr/lib/wine/wineserver --wait
for _ in $(seq 50); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "left after uninstalling silently: $(find "$folder" | head -n 5)"
[ ! -e "$menu" ] || fail "the Start-menu folder is left after uninstalling silently: $(ls "$menu")"

echo "windows package: 1 passed, 0 failed"

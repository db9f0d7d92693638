#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3
box_title=$(basename "$program")
mkdir -p "$shots"
rm -f "$shots"/fit-*.png
x_screen=1280x1024
source "$(dirname "$0")/x_session.sh"
start_x_session

shot() {
  sleep 0.3
  import -window root "$shots/fit-$1.png"
  echo "screenshot: $shots/fit-$1.png"
}

# Types the sample name $2 into the recognizer $1 through the clipboard, presses "Загрузить" and
# waits for the error box; sets `message` to it. The recognizer's points are scaled by $3.
open_error_box() {
  local recognizer=$1 name=$2 scale=$3
  printf '%s' "$name" | xclip -selection clipboard
  xdotool mousemove --window "$recognizer" $((44 * scale)) $((82 * scale)) click --repeat 2 1
  xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
  sleep 0.5
  click "$recognizer" $((56 * scale)) $((124 * scale))  # "Загрузить"
  message=$(window_named "$box_title")
  sleep 0.5
}

close_error_box() {
  xdotool windowactivate --sync "$message" key --clearmodifiers Return
  sleep 0.5
}

close_program() {
  xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
  sleep 0.5
  xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  wait "$app" || fail "the program exited with status $?"
}

export QT_SCALE_FACTOR=2
start_program "$program" "$patterns"
host=$(window_named fmMain)
expect_frame_on_screen "$host" "$x_screen" "the host"

click "$host" 90 40  # "Nelt", in the screen's pixels
recognizer=$(window_named "Распознавание образов")
sleep 0.5
shot recognizer
expect_frame_on_screen "$recognizer" "$x_screen" "the recognizer"
read -r _ _ width _ < <(frame_geometry "$recognizer")
[ "$width" -lt $((2 * 688)) ] || fail "the recognizer was not made smaller: $width wide"

# Error boxes for long sample names, the longest one a file system allows: the path is broken
# to the screen's width, and the box's frame, its close button at the right, stays on it.
for length in 130 180 32767; do
  open_error_box "$recognizer" "$(head -c "$length" /dev/zero | tr '\0' x)" 2
  shot "message-$length"
  expect_frame_on_screen "$message" "$x_screen" "the message box for a name of $length characters"
  expect_caption_whole "$message" "$box_title" "the message box for a name of $length characters"
  close_error_box
done
close_program

# A short error at normal density: the box is made wide enough for openbox to show its caption
# whole beside its icon and three buttons.
export QT_SCALE_FACTOR=1
start_program "$program" "$patterns"
head -c 100 "$x_work/run/Picture/0.bmp" >"$x_work/run/Picture/cut.bmp"
host=$(window_named fmMain)
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "Распознавание образов")
open_error_box "$recognizer" cut 1
shot message-short
expect_screen_text "$message" "Stream read error" "the box of a file cut short"
expect_caption_whole "$message" "$box_title" "the box of a file cut short"
close_error_box
close_program
echo "screen fit: 1 passed, 0 failed"

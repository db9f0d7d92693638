#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3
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

# Error boxes for a long sample name and for one of the longest a file system allows.
for length in 130 32767; do
  head -c "$length" /dev/zero | tr '\0' x | xclip -selection clipboard
  xdotool mousemove --window "$recognizer" 88 164 click --repeat 2 1
  xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
  sleep 0.5
  click "$recognizer" 112 248  # "Загрузить"
  message=$(window_named "$(basename "$program")")
  sleep 0.5
  shot "message-$length"
  expect_frame_on_screen "$message" "$x_screen" "the message box for a name of $length characters"
  xdotool windowactivate --sync "$message" key --clearmodifiers Return
  sleep 0.5
done

xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || fail "the program exited with status $?"
echo "screen fit: 1 passed, 0 failed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole program as a user meets it: a real X server (Xvfb) with a window manager, real
# pointer and keyboard input (xdotool), and a screenshot of every step.
#
#   e2e_test.sh NELTNEURO PATTERNS_DIR SCREENSHOT_DIR
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3
recognizer_caption="Распознавание образов"
mkdir -p "$shots"
rm -f "$shots"/*.png

source "$(dirname "$0")/x_session.sh"
start_x_session


# The left button pressed, and held, on the drawing area's pixel (20, 20).
hold_left_button_on_area() {
  xdotool mousemove --window "$recognizer" $((8 + 20)) $((144 + 20)) mousedown 1
  sleep 0.2
}

# Moves with no button across the drawing area's row 50, each one a reported position.
hover_across_area() {
  for x in 30 50 70; do
    xdotool mousemove --window "$recognizer" $((8 + x)) $((144 + 50))
    sleep 0.05
  done
}

expect_pixel() {
  local got
  got=$(area_pixel "$recognizer" "$1" "$2")
  [ "$got" = "$3" ] || fail "drawing area pixel ($1, $2) is $got, expected $3 ($4)"
}

start_program "$program" "$patterns"

host=$(window_named fmMain)
shot host

alive() { kill -0 "$app" 2>/dev/null || fail "the program died $1: $(tail -n 5 "$x_work/program.log")"; }

# What a text box holds, read back through the clipboard: select all, copy, and ask for it.
box_text() {
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# Every paste there is (both keys and the middle button) into a text box at client (x, y) of
# a window: with nothing on the clipboard, then with a clipboard whose owner has exited, then
# with text on it, which must arrive.
paste_cases() {
  local window=$1 x=$2 y=$3 what=$4
  xdotool mousemove --window "$window" "$x" "$y" click 1
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool key --clearmodifiers ctrl+v shift+Insert click 2
  sleep 0.5
  alive "pasting an empty clipboard into $what"
  printf 'gone' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
  local owner=$!
  sleep 0.3
  kill "$owner"
  wait "$owner" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+v shift+Insert
  sleep 0.5
  alive "pasting after the clipboard's owner exited into $what"
  printf 'вставка 7' | xclip -selection clipboard
  xdotool mousemove --window "$window" "$x" "$y" click 1 key --clearmodifiers ctrl+a BackSpace ctrl+v
  sleep 0.5
  local got
  got=$(box_text)
  [ "$got" = "вставка 7" ] || fail "pasted into $what: '$got'"
  xdotool key --clearmodifiers BackSpace
}
paste_cases "$host" 100 250 "the log"
shot pasted-into-the-log

click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
shot recognizer-opened
# Where to draw shows before anything is drawn: a frame on the screen in the few pixels beside
# the area, which itself still shows the window's background.
background=$(area_pixel "$recognizer" -5 50)
[ "$(area_pixel "$recognizer" 0 50)" = "$background" ] || fail "the new area is not the background"
framed=0
for x in -1 -2 -3; do [ "$(area_pixel "$recognizer" $x 50)" != "$background" ] && framed=1; done
[ $framed = 1 ] || fail "no frame on the screen beside the drawing area"

# Modal: a click on the host's button opens no second recognizer.
click "$host" 45 20
sleep 0.5
count=$(xdotool search --onlyvisible --name "^$recognizer_caption\$" | wc -l)
[ "$count" -eq 1 ] || fail "$count recognizer windows after clicking the host while one is open"

paste_cases "$recognizer" 44 82 "the sample name"
xdotool type --delay 50 1

# Buttons pressed on the chart in a chord, held across onto the drawing area: harmless, and
# nothing is drawn.
xdotool mousemove --window "$recognizer" 400 150 mousedown 1 sleep 0.2 \
  mousemove --window "$recognizer" 58 194 sleep 0.2 mousedown 2 sleep 0.2 mouseup 2 \
  mousedown 3 sleep 0.2 mouseup 3 mouseup 1
sleep 0.5
alive "after a button chord on the chart"
shot chart-chord

click "$recognizer" 45 20  # "Обучить"
shot trained
expect_pixel 50 50 ffffff "training clears the area"

# The area keeps the pointer while the button is held: a drag out of it and back in goes on
# drawing; released outside, the drawing stops.
drag "$recognizer" "$((8 + 90)),$((144 + 10))" "$((8 + 92)),$((144 + 10))" "$((8 + 130)),$((144 + 10))" \
  "$((8 + 90)),$((144 + 20))" "$((8 + 130)),$((144 + 20))"
xdotool mousemove --window "$recognizer" $((8 + 50)) $((144 + 50)) mousemove --window "$recognizer" $((8 + 52)) $((144 + 50))
shot dragged-across-the-edge
expect_pixel 88 10 ffffff "a press draws nothing"
expect_pixel 92 10 000000 "moved here"
expect_pixel 90 20 000000 "moved back in with the button held"
expect_pixel 99 15 ffffff "no line is drawn between positions"
expect_pixel 50 50 ffffff "a move after the release draws nothing"
click "$recognizer" 56 260  # "Очистить"
expect_pixel 92 10 ffffff "cleared"

# The drawing area's top-left is at (8, 144): draw the digit 1 as its reference shows it,
# a flag, a stem and a base.
draw_digit_one "$recognizer"
shot drawn

click "$recognizer" 45 52  # "Распознать"
[ "$(xdotool getwindowname "$recognizer")" = "1" ] || fail "caption after recognizing the drawing: '$(xdotool getwindowname "$recognizer")'"
shot recognized-drawing

# Sample 2: replace the edit text, load it, recognize.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 2
click "$recognizer" 56 124  # "Загрузить"
shot sample-2-loaded

# Enter in the edit box presses nothing; on the focused "Распознать" (two back from the edit
# box in the tab order) it recognizes.
xdotool mousemove --window "$recognizer" 44 82 click 1 key --clearmodifiers Return
sleep 0.3
[ "$(xdotool getwindowname "$recognizer")" = "1" ] || fail "Enter in the edit box changed the caption"
xdotool key --clearmodifiers shift+Tab shift+Tab Return
sleep 0.3
caption=$(xdotool getwindowname "$recognizer")
shot recognized-sample-2
[ "$caption" = "2" ] || fail "caption after Enter on Распознать with sample 2: '$caption'"

# The competition step by step, under the chart. The slider comes last in the tab order, five
# Tabs on from Распознать; the keys move it, and its label, the chart and the tips follow.
read -r client_x client_y < <(
  xdotool mousemove --window "$recognizer" 0 0
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y")
# The chart's pixels as they are on the screen, and the text in a rectangle of the client area
# read in Russian; neither moves the pointer.
chart_crop() {
  import -window root -crop "553x337+$((client_x + 120))+$((client_y + 8))" -depth 8 "$@"
}
chart_pixels() { chart_crop "rgb:$x_work/chart-$1.rgb"; }
client_text() { screen_region_text $((client_x + $1)) $((client_y + $2)) "$3" "$4" rus; }
# The label names the iteration and who leads there, or at the last one who won.
expect_iteration() {
  local shown leads="лидирует образ "
  [ "$1" = 50 ] && leads="победил образ 2, отрыв "
  sleep 0.3
  shown=$(client_text 120 352 553 16)
  [[ $shown == "Итерация $1 из 50: $leads"* ]] || fail "the slider's label after $2: '$shown'"
}
slider_y=373      # the slider's middle, below its label
expect_iteration 50 "the recognition"
chart_pixels outputs
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Home
expect_iteration 0 "Tab to the slider and Home"
xdotool key --clearmodifiers Right Right Page_Up
expect_iteration 12 "Right, Right, Page Up"
chart_pixels 12
! cmp -s "$x_work/chart-12.rgb" "$x_work/chart-outputs.rgb" || fail "the chart at iteration 12 is the outputs'"
# Pattern 0's tip at iteration 12: its point is the line's left end, the leftmost red pixel.
read -r tip_x tip_y < <(
  chart_crop txt:- |
    awk -F'[,: ]+' '/#FF0000/ && (x == "" || $1 < x) {x = $1; y = $2} END {print x + 120, y + 8}')
xdotool mousemove --window "$recognizer" "$tip_x" "$tip_y"
sleep 1.5
tip=$(client_text $((tip_x - 20)) "$tip_y" 240 80)
shot tip-at-iteration-12
for words in "Образ 0" "Сходство:" "Итерация 12:"; do
  [[ $tip == *"$words"* ]] || fail "pattern 0's tip at iteration 12 lacks '$words': '$tip'"
done
# The competition's course: Tab from the slider to the button after it and Return open it above
# the slider; the slider moved from the recognizer moves the view's mark and its numbers; Escape
# closes it and leaves the recognizer with the focus on its slider.
xdotool key --clearmodifiers Tab Return
course=$(window_named "Ход конкуренции")
shot course-opened
xdotool windowactivate --sync "$recognizer" key --clearmodifiers shift+Tab Right
expect_iteration 13 "Right from the course's button"
sleep 0.5
shot course-at-iteration-13
course_text=$(
  eval "$(xdotool getwindowgeometry --shell "$course")"
  screen_region_text "$X" "$Y" "$WIDTH" "$HEIGHT" rus)
for words in "Итерация 13" "сумма" "Образ 0" "Образ 5" "Копировать таблицу"; do
  [[ $course_text == *"$words"* ]] || fail "the course at iteration 13 lacks '$words': '$course_text'"
done
# The third scale from the view's keys: Tab from its chart to the scales, the arrows to the last.
xdotool windowactivate --sync "$course" key --clearmodifiers Tab Right Right
sleep 0.5
shot course-sum-and-spread
course_text=$(
  eval "$(xdotool getwindowgeometry --shell "$course")"
  screen_region_text "$X" "$Y" "$WIDTH" "$HEIGHT" rus)
[[ $course_text == *"разброс"* && $course_text != *"Образ 5"* ]] ||
  fail "the course's third scale shows the sum and the spread alone: '$course_text'"
xdotool key --clearmodifiers Escape
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^Ход конкуренции\$" 2>/dev/null)" ] || fail "the course is still open after Escape"
xdotool key --clearmodifiers Left
expect_iteration 12 "closing the course and Left"
# The mouse: a click on the groove left of the handle pages back, to iteration 2; the handle
# dragged past the right end comes to the last iteration.
xdotool mousemove --window "$recognizer" 125 "$slider_y" click 1
expect_iteration 2 "a click on the groove"
xdotool mousemove --window "$recognizer" 400 440
shot iteration-2
drag "$recognizer" "148,$slider_y" "300,$slider_y" "500,$slider_y" "700,$slider_y"
expect_iteration 50 "dragging the handle to the right end"
xdotool mousemove --window "$recognizer" 400 440
chart_pixels 50
# The chart at the last iteration is the one a new recognition of the same drawing draws (the
# first one may lie a pixel apart, as the chart lays out each new set of axis labels anew).
click "$recognizer" 45 52  # "Распознать"
xdotool mousemove --window "$recognizer" 400 440
expect_iteration 50 "a new recognition"
chart_pixels recognized-again
cmp -s "$x_work/chart-50.rgb" "$x_work/chart-recognized-again.rgb" ||
  fail "the chart at iteration 50 differs from a new recognition's"

# A Cyrillic sample name, whatever the program's locale.
cp "$x_work/run/Picture/4.bmp" "$x_work/run/Picture/четыре.bmp"
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
printf 'четыре' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+a BackSpace ctrl+v
click "$recognizer" 56 124  # "Загрузить"
click "$recognizer" 45 52  # "Распознать"
caption=$(xdotool getwindowname "$recognizer")
shot recognized-cyrillic-sample
[ "$caption" = "4" ] || fail "caption after recognizing the sample 'четыре': '$caption'"

# A sample that is not there: a message box titled with the program's name, then the window
# goes on with its area unchanged.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 "no such sample"
click "$recognizer" 56 124  # "Загрузить"
message=$(window_named "$(basename "$program")")
shot missing-sample-message
# The whole text in sight at once, as read off the screen, the reason at its end included.
expect_screen_text "$message" \
  "Cannot open file \"$x_work/run/Picture/no such sample.bmp\". No such file or directory" \
  "the message box for a missing sample"
expect_move_and_close_only "$message" "the message box"
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^$(basename "$program")\$" 2>/dev/null)" ] || fail "message box still open"
expect_pixel 43 33 000000 "the loaded sample stays"
[ "$(xdotool getwindowname "$recognizer")" = "4" ] || fail "caption changed by a failed load"

# The same box opened from the keyboard while the left button is held on the area: the release
# goes to the box, and once it is closed, moving over the area draws nothing.
click "$recognizer" 56 260  # "Очистить"
click "$recognizer" 56 124  # "Загрузить": the focus, and the box again, closed by Enter
xdotool windowactivate --sync "$(window_named "$(basename "$program")")" key --clearmodifiers Return
sleep 0.5
hold_left_button_on_area
xdotool key --clearmodifiers space
message=$(window_named "$(basename "$program")")
xdotool mouseup 1
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
hover_across_area
expect_pixel 50 50 ffffff "a move after the box took the release draws nothing"
expect_pixel 70 50 ffffff "a move after the box took the release draws nothing"
shot no-drawing-after-the-box

# Qt's own texts are Russian: its translation is loaded (the desktop's own view of the process),
# and the edit box's context menu shows it.
grep -q '/qtbase_ru\.qm$' "/proc/$app/maps" || fail "Qt's Russian translation is not loaded"
xdotool mousemove --window "$recognizer" 44 82 click 3
sleep 0.5
shot russian-context-menu
xdotool key --clearmodifiers Escape

# The close box ends the recognizer, here while the left button is held on the area; the
# host stays, and the next recognizer does not draw on a move without a button.
hold_left_button_on_area
xdotool key --clearmodifiers alt+F4
sleep 0.5
xdotool mouseup 1
[ -z "$(xdotool search --onlyvisible --name "^$recognizer_caption\$|^4\$" 2>/dev/null)" ] || fail "recognizer still open"
shot closed
# Enter on the focused "Nelt" opens the next one.
xdotool windowactivate --sync "$host" key --clearmodifiers Return
recognizer=$(window_named "$recognizer_caption")
hover_across_area
[ "$(area_pixel "$recognizer" 50 50)" != 000000 ] || fail "a move in the next recognizer drew"
shot next-recognizer-draws-nothing
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^$recognizer_caption\$" 2>/dev/null)" ] || fail "second recognizer still open"
xdotool search --onlyvisible --name "^fmMain\$" >/dev/null || fail "host window gone"

xdotool mousemove --window "$host" 100 250 click 3
sleep 0.5
shot russian-context-menu-of-the-log
xdotool key --clearmodifiers Escape

# Closing the host ends the program.
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its host window closed"
wait "$app" || fail "the program exited with status $?: $(cat "$x_work/program.log")"

echo "end to end: 1 passed, 0 failed"

#!/usr/bin/env bash
# The whole program as a user meets it: a real X server (Xvfb) with a window manager, real
# pointer and keyboard input (xdotool), and a screenshot of every step.
#
#   e2e_test.sh NELTNEURO PATTERNS_DIR SCREENSHOT_DIR
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3
recognizer_caption="Распознавание образов"
mkdir -p "$shots"
rm -f "$shots"/*.png

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null && echo "screenshot: $shots/failure.png" >&2
  exit 1
}

# A display no other X server uses.
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
export DISPLAY=$display

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

step=0
shot() {
  step=$((step + 1))
  sleep 0.3
  local file
  file=$(printf '%s/%02d-%s.png' "$shots" "$step" "$1")
  import -window root "$file"
  echo "screenshot: $file"
}

# The one window whose whole name is $1, waiting for it to appear.
window_named() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window named '$1'"
  echo "$id"
}

# Clicks at client coordinates (x, y) of a window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# Drags with the left button held through the points "x,y x,y ..." of a window's client area,
# slowly enough that the window system reports every point (it merges moves that queue up).
drag() {
  local window=$1 first=$2
  shift 2
  xdotool mousemove --window "$window" "${first%,*}" "${first#*,}" mousedown 1
  for point in "$@"; do
    sleep 0.03
    xdotool mousemove --window "$window" "${point%,*}" "${point#*,}"
  done
  sleep 0.03
  xdotool mouseup 1
  sleep 0.2
}

# The colour, as rrggbb, of the drawing area's pixel (x, y) on the screen right now. The
# window's client origin is where the pointer lands when moved to (0, 0) in it.
area_pixel() {
  local X Y SCREEN WINDOW
  xdotool mousemove --window "$recognizer" 0 0
  eval "$(xdotool getmouselocation --shell)"
  import -window root -crop "1x1+$((X + 8 + $1))+$((Y + 144 + $2))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}
expect_pixel() {
  local got
  got=$(area_pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "drawing area pixel ($1, $2) is $got, expected $3 ($4)"
}

cp -r "$patterns"/. "$work/"
(cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

host=$(window_named fmMain)
shot host

click "$host" 45 20  # "Nelt"
recognizer=$(window_named "$recognizer_caption")
shot recognizer-opened

# Modal: a click on the host's button opens no second recognizer.
click "$host" 45 20
sleep 0.5
count=$(xdotool search --onlyvisible --name "^$recognizer_caption\$" | wc -l)
[ "$count" -eq 1 ] || fail "$count recognizer windows after clicking the host while one is open"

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
stem=()
for y in $(seq 14 3 86); do stem+=("$((8 + 53)),$((144 + y))"); done
flag=()
for i in $(seq 0 15); do flag+=("$((8 + 38 + i)),$((144 + 28 - i * 14 / 15))"); done
drag "$recognizer" "${flag[@]}" "${stem[@]}"
base=()
for x in $(seq 38 3 68); do base+=("$((8 + x)),$((144 + 86))"); done
drag "$recognizer" "${base[@]}"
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

click "$recognizer" 45 52  # "Распознать"
caption=$(xdotool getwindowname "$recognizer")
shot recognized-sample-2
[ "$caption" = "2" ] || fail "caption after recognizing sample 2: '$caption'"

# A sample that is not there: a message box titled with the program's name, then the window
# goes on with its area unchanged.
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 50 "no such sample"
click "$recognizer" 56 124  # "Загрузить"
message=$(window_named "$(basename "$program")")
shot missing-sample-message
xdotool windowactivate --sync "$message" key --clearmodifiers Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^$(basename "$program")\$" 2>/dev/null)" ] || fail "message box still open"
expect_pixel 50 15 000000 "the loaded sample stays"
[ "$(xdotool getwindowname "$recognizer")" = "2" ] || fail "caption changed by a failed load"

# The close box ends the recognizer; the host stays.
xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name "^$recognizer_caption\$|^2\$" 2>/dev/null)" ] || fail "recognizer still open"
shot closed
xdotool search --onlyvisible --name "^fmMain\$" >/dev/null || fail "host window gone"

# Closing the host ends the program.
xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its host window closed"
wait "$app" || fail "the program exited with status $?: $(cat "$work/program.log")"

echo "end to end: 1 passed, 0 failed"

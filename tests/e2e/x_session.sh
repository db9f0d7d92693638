# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the program under a real X server: starts Xvfb with a window
# manager on a free display and gives the helpers they share. The caller sets `shots`, the
# folder for screenshots.

# The tools these tests drive the desktop with. Where one is missing the test is skipped (status
# 77, which ctest counts as skipped) with a line saying which; the test command, which installs
# them, fails on such a line.
x_missing=()
for tool in Xvfb openbox xdotool xclip xprop xwininfo wmctrl import tesseract; do
  command -v "$tool" >/dev/null || x_missing+=("$tool")
done
if [ ${#x_missing[@]} -gt 0 ]; then
  echo "skipped, not installed here: ${x_missing[*]}"
  exit 77
fi

# Our own tools need a UTF-8 locale to match the Cyrillic captions; the program keeps the
# locale the test was started in.
program_locale=$(env | grep -E '^(LANG|LC_[A-Z]+)=' | tr '\n' ' ' || true)
export LC_ALL=C.UTF-8

x_work=$(mktemp -d)
x_pids=()
x_cleanup() {
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$x_work"
}
trap x_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "the program said: $(tail -n 20 "$x_work/program.log")" >&2
  import -window root "$shots/failure.png" 2>/dev/null && echo "screenshot: $shots/failure.png" >&2
  exit 1
}

# A display no other X server uses.
start_x_session() {
  local display=""
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display"
  export DISPLAY=$display
  x_screen=${x_screen:-1024x768}  # the screen's size, as the caller may have set it
  Xvfb "$DISPLAY" -screen 0 "${x_screen}x24" -nolisten tcp >"$x_work/xvfb.log" 2>&1 &
  x_pids+=($!)
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$x_work/xvfb.log")"
  # One desktop: the wheel on the root window switches between openbox's four otherwise, and
  # the program's windows would be out of sight for the rest of a test.
  sed 's|<number>4</number>|<number>1</number>|' /etc/xdg/openbox/rc.xml >"$x_work/openbox.xml"
  openbox --config-file "$x_work/openbox.xml" >"$x_work/openbox.log" 2>&1 &
  x_pids+=($!)
  sleep 1
}

# Starts the program in the folder, in the locale the test was started in, with its output in
# $x_work/program.log; sets `app` to its process id.
start_program_in() {
  local folder=$1 program=$2
  (cd "$folder" && exec env -u LC_ALL -u LANG $program_locale "$program") \
    >"$x_work/program.log" 2>&1 &
  app=$!
  x_pids+=("$app")
}

# The same in a copy of the patterns folder, which the test may change.
start_program() {
  local program=$1 patterns=$2
  mkdir -p "$x_work/run"
  cp -r "$patterns"/. "$x_work/run/"
  start_program_in "$x_work/run" "$program"
}

# The one visible window whose whole name is $1, waiting for it to appear.
window_named() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window named '$1'"
  echo "$id"
}

# The colour, as rrggbb, of the recognizer's drawing-area pixel (x, y) on the screen right now.
# The window's client origin is where the pointer lands when moved to (0, 0) in it; the area
# is at (8, 144).
area_pixel() {
  local window=$1 x=$2 y=$3 X Y SCREEN WINDOW
  xdotool mousemove --window "$window" 0 0
  eval "$(xdotool getmouselocation --shell)"
  import -window root -crop "1x1+$((X + 8 + x))+$((Y + 144 + y))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# The window manager's frame around a client window, as "x y width height" on the screen:
# the client's place and size, and the frame's extents as the window manager gives them.
frame_geometry() {
  local left right top bottom
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  xwininfo -id "$1" | awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
    END {print x - l, y - t, w + l + r, h + t + b}'
}

# Fails unless the whole frame of the window lies on the screen of size $2 ("WxH").
expect_frame_on_screen() {
  local x y w h
  read -r x y w h < <(frame_geometry "$1")
  local sw=${2%x*} sh=${2#*x}
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "$3: frame at $x,$y of $w x $h is not inside the screen of $2"
}

# The text in the screen's rectangle x y w h, as OCR reads it from the pixels, in the
# language $5 (eng unless given), read as a page or, with $6 line, as one line: enlarged three
# times and in grey for the reader, its lines joined by single spaces, typographic quotes read
# as plain ones.
screen_region_text() {
  import -window root -crop "${3}x${4}+${1}+${2}" +repage -resize 300% -colorspace Gray \
    "$x_work/ocr.png"
  local layout=3
  [ "${6:-}" = line ] && layout=7
  tesseract -l "${5:-eng}" --psm "$layout" "$x_work/ocr.png" - 2>/dev/null | tr '\n' ' ' |
    sed 's/[“”„]/"/g; s/  */ /g; s/ $//'
}

# Fails unless the window manager's title bar of the window $1 shows its caption $2 whole, as
# OCR reads the title bar's rows of the frame: all its letters in a row, where one without room
# is elided in the middle ("ne...ro"). A small bold l is often read as i, I, 1 or |: these count
# as one letter.
expect_caption_whole() {
  local x y w top shown
  read -r x y w _ < <(frame_geometry "$1")
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
  shown=$(screen_region_text "$x" "$y" "$w" "$top" eng line)
  [[ $(tr 'iI1|' l <<<"$shown") == *"$(tr 'iI1|' l <<<"$2")"* ]] ||
    fail "$3: the title bar reads '$shown', not '$2'"
}

# The text a window shows on the screen, read as screen_region_text reads it.
screen_text() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
  screen_region_text "$x" "$y" "$w" "$h"
}

# Fails unless the window shows the text $2 whole on the screen, as far as OCR reads small
# screen fonts: from its first word on, nine in ten of its characters as they stand, and its
# last word exactly (a text cut short ends elsewhere).
expect_screen_text() {
  local shown
  shown=$(screen_text "$1")
  python3 - "$2" "$shown" <<'PY' || fail "$3: the screen shows '$shown', not '$2'"
import difflib, re, sys
expected, shown = sys.argv[1], sys.argv[2]
start = shown.find(expected.split()[0])
shown = shown[start:] if start >= 0 else shown
last = lambda text: re.sub(r"\W", "", text.split()[-1]) if text.split() else ""
ratio = difflib.SequenceMatcher(None, expected, shown).ratio()
sys.exit(0 if ratio >= 0.9 and last(expected) == last(shown) else 1)
PY
}

# A screenshot of the whole screen for the step $1 in $shots, numbered in the order taken and
# named after $shot_prefix.
shot_step=0
shot() {
  shot_step=$((shot_step + 1))
  sleep 0.3
  local file
  file=$(printf '%s/%s%02d-%s.png' "$shots" "${shot_prefix:-}" "$shot_step" "$1")
  import -window root "$file"
  echo "screenshot: $file"
}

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

# Draws the digit 1 as its reference shows it, a flag, a stem and a base, on the drawing area
# of the recognizer $1 (at (8, 144) of its client area).
draw_digit_one() {
  local stem=() flag=() base=() x y i
  for y in $(seq 14 3 86); do stem+=("$((8 + 53)),$((144 + y))"); done
  for i in $(seq 0 15); do flag+=("$((8 + 38 + i)),$((144 + 28 - i * 14 / 15))"); done
  for x in $(seq 38 3 68); do base+=("$((8 + x)),$((144 + 86))"); done
  drag "$1" "${flag[@]}" "${stem[@]}"
  drag "$1" "${base[@]}"
}

# Clicks at client coordinates (x, y) of a window.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }

# Whether the window manager stacks window $1 above window $2 (xdotool's decimal ids), both
# among the windows it manages.
stacked_above() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g' | xargs -n 1 printf '%d\n' |
    awk -v above="$1" -v below="$2" '$1 == below {b = NR} $1 == above {a = NR}
      END {exit !(a && b && a > b)}'
}

# Fails unless the window manager offers moving and closing the window $1 and neither
# maximizing nor resizing it (openbox offers minimizing, and full screen to pagers, for every
# dialog).
expect_move_and_close_only() {
  local actions action
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  for action in MOVE CLOSE; do
    [[ $actions == *"_NET_WM_ACTION_$action"* ]] || fail "$2 cannot be ${action,,}d: $actions"
  done
  for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    [[ $actions != *"_NET_WM_ACTION_$action,"* && $actions != *"_NET_WM_ACTION_$action" ]] ||
      fail "the window manager offers $action for $2: $actions"
  done
}

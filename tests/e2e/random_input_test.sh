#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under random input on a real X server with a window manager: clicks on every
# control and anywhere, drags in and out of the drawing area with any button, random text in
# both text boxes, keys, pastes from every kind of clipboard, button chords on the chart,
# closing and reopening the recognizer, resizing. It fails on a crash, a sanitizer report or
# a window that does not answer for 15 s. The same seed gives the same events.
#
#   random_input_test.sh NELTNEURO PATTERNS_DIR SCREENSHOT_DIR X_PING SEED EVENTS
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3 x_ping=$4 seed=$5 events=$6
name=$(basename "$program")
recognizer_caption="Распознавание образов"
time_limit=300  # seconds; the run stops by itself after this many, whatever the count
mkdir -p "$shots"
rm -f "$shots"/random-*.png

source "$(dirname "$0")/x_session.sh"
start_x_session
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$(realpath "$(dirname "$0")")/lsan.supp:print_suppressions=0"
start_program "$program" "$patterns"
host=$(window_named fmMain)

echo "random input: seed $seed, $events events (replay: $0 $* )"
RANDOM=$seed

pick() { local options=("$@"); echo "${options[RANDOM % ${#options[@]}]}"; }

# Client positions of the controls: the host's button and memo; the recognizer's buttons, edit
# box, drawing area, picture and chart.
host_controls=("45 20" "250 250" "400 100")
recognizer_controls=("45 20" "45 52" "44 82" "56 124" "58 194" "56 260" "60 356" "400 170")
letters=(a b z Q 0 7 . / _ - ' ' ж Ё я Щ ß é Ω 中 € '!' '%' '"' "'" '\' '*')
keys=(Tab shift+Tab space Return Escape ctrl+v shift+Insert ctrl+a ctrl+c ctrl+x ctrl+z
      BackSpace Delete Left Right Home End Up Down)

random_text() {
  local text="" n=$((1 + RANDOM % 8))
  for ((c = 0; c < n; c++)); do text+=$(pick "${letters[@]}"); done
  printf '%s' "$text"
}

# Sets `message` and `recognizer` to the visible message box and recognizer, or to nothing.
read_windows() {
  message="" recognizer=""
  local id
  for id in $(xdotool search --onlyvisible --name "^($name|$recognizer_caption|[0-5])\$" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id")" = "$name" ]; then message=$id; else recognizer=$id; fi
  done
}

# A paste from a clipboard owner that vanishes mid-transfer holds Qt itself for up to 5 s per
# request it makes (its X11 clipboard timeout; a paste asks for the formats, then the text),
# and the random clipboards make that happen; a program silent for longer than that is hung.
answer_limit_ms=15000
check_alive() {
  kill -0 "$app" 2>/dev/null || fail "the program died after event $1 (seed $seed)"
  # Still in sight: the one desktop there is, the one shown.
  [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS _NET_CURRENT_DESKTOP | sed 's/.* = //' | tr '\n' ' ')" = "1 0 " ] ||
    fail "the desktop shown changed after event $1 (seed $seed): $(xprop -root _NET_CURRENT_DESKTOP)"
  "$x_ping" "$host" 45 20 "$answer_limit_ms" ||
    fail "the program did not answer for $((answer_limit_ms / 1000)) s after event $1 (seed $seed)"
  # An error box is kept above the recognizer it blocks (once the window manager has it).
  read_windows
  if [ -n "$message" ] && [ -n "$recognizer" ] && stacked_above "$recognizer" "$message"; then
    fail "the error box is below the recognizer after event $1 (seed $seed)"
  fi
}

clipboard_owner=""
random_clipboard() {
  [ -n "$clipboard_owner" ] && { kill "$clipboard_owner" 2>/dev/null || true; clipboard_owner=""; }
  case $((RANDOM % 3)) in
    0) random_text | xclip -selection "$(pick clipboard primary)" ;;
    1) # an owner that then exits, leaving no owner
       random_text | xclip -selection "$(pick clipboard primary)" -quiet >/dev/null 2>&1 &
       clipboard_owner=$!
       sleep 0.1 ;;
    2) ;;  # whatever is there, or nothing
  esac
}

started=$SECONDS
for ((i = 1; i <= events; i++)); do
  ((i % 25 == 0)) && check_alive "$i"
  ((SECONDS - started > time_limit)) && { echo "time limit reached after $i events"; break; }
  ((i % 1000 == 0)) && import -window root "$shots/random-$i.png"

  read_windows
  if [ -n "$message" ] && ((RANDOM % 4 != 0)); then
    xdotool mousemove --window "$message" 20 20 click --delay 10 1 key "$(pick Return Escape space)" 2>/dev/null || true
    continue
  fi
  window=$host controls=("${host_controls[@]}")
  if [ -n "$recognizer" ]; then window=$recognizer controls=("${recognizer_controls[@]}"); fi

  case $((RANDOM % 12)) in
    0 | 1) read -r x y <<<"$(pick "${controls[@]}")"
           xdotool mousemove --window "$window" "$x" "$y" click --delay 10 "$(pick 1 1 1 2 3)" ;;
    2) xdotool mousemove --window "$window" $((RANDOM % 700)) $((RANDOM % 460)) click --delay 10 "$(pick 1 2 3)" ;;
    3) # a drag that starts in the drawing area and wanders in and out of it
       button=$(pick 1 1 2 3)
       args=(mousemove --window "$window" $((8 + RANDOM % 100)) $((144 + RANDOM % 100)) mousedown "$button")
       for ((m = 0; m < 2 + RANDOM % 6; m++)); do
         args+=(mousemove --window "$window" $((RANDOM % 200)) $((120 + RANDOM % 150)))
       done
       xdotool "${args[@]}" mouseup "$button" ;;
    4) read -r x y <<<"$(pick "44 82" "250 250")"
       xdotool mousemove --window "$window" "$x" "$y" click --delay 10 1 type --delay 5 -- "$(random_text)" ;;
    5 | 6) xdotool key --clearmodifiers "$(pick "${keys[@]}")" ;;
    7) random_clipboard
       read -r x y <<<"$(pick "44 82" "250 250")"
       xdotool mousemove --window "$window" "$x" "$y" click --delay 10 1 key --clearmodifiers "$(pick ctrl+v shift+Insert)" click --delay 10 2 ;;
    8) # a chord of buttons pressed on the chart and held across onto the drawing area
       first=$(pick 1 2 3) second=$(pick 1 2 3)
       xdotool mousemove --window "$window" $((130 + RANDOM % 540)) $((10 + RANDOM % 330)) mousedown "$first" \
         mousemove --window "$window" $((8 + RANDOM % 100)) $((144 + RANDOM % 100)) mousedown "$second" \
         mouseup "$second" mouseup "$first" 2>/dev/null || true ;;
    9) if [ -n "$recognizer" ]; then
         # The close box, never on the host: a close request sent to this very window. Alt+F4
         # would close whichever window the window manager has active when it gets the key,
         # which on a loaded machine can already be the host again.
         wmctrl -i -c "$recognizer"
       else
         xdotool mousemove --window "$host" 45 20 click --delay 10 1
       fi ;;
    10) xdotool windowsize "$window" $((150 + RANDOM % 750)) $((100 + RANDOM % 600)) ;;
    11) xdotool mousemove --window "$window" $((8 + RANDOM % 660)) $((10 + RANDOM % 330)) click --delay 10 "$(pick 4 5)" ;;
  esac 2>/dev/null || true
  sleep 0.02
done
check_alive "$i"
[ -n "$clipboard_owner" ] && kill "$clipboard_owner" 2>/dev/null
import -window root "$shots/random-end.png"

# Close everything as a user would and let the program end: message boxes first, then the
# recognizer (also when a click minimized it), then the host.
for _ in $(seq 30); do
  kill -0 "$app" 2>/dev/null || break
  read_windows
  [ -n "$recognizer" ] ||
    recognizer=$(xdotool search --name "^($recognizer_caption|[0-5])\$" 2>/dev/null | head -n 1 || true)
  if [ -n "$message" ]; then
    xdotool windowactivate --sync "$message" key --clearmodifiers Return 2>/dev/null || true
  elif [ -n "$recognizer" ]; then
    timeout 3 xdotool windowactivate --sync "$recognizer" key --clearmodifiers alt+F4 2>/dev/null || true
  else
    timeout 3 xdotool windowactivate --sync "$host" key --clearmodifiers alt+F4 2>/dev/null || true
  fi
  sleep 0.5
done
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app" 2>/dev/null && fail "the program still runs after its windows were closed (seed $seed)"
status=0
wait "$app" || status=$?
grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$x_work/program.log" &&
  fail "sanitizer report (seed $seed)"
[ "$status" -eq 0 ] || fail "the program exited with status $status (seed $seed)"
echo "random input: 1 passed, 0 failed"

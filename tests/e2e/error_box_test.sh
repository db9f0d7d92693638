#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The error box stays above the recognizer it blocks while input keeps coming fast: each round
# opens the box of a missing sample and, a few milliseconds apart, clicks inside the recognizer,
# resizes it, clicks in its edit box and presses keys there; then the window manager is asked
# where the box stands, what it takes the box for, and to activate it.
#
#   error_box_test.sh NELTNEURO PATTERNS_DIR SCREENSHOT_DIR [ROUNDS]
set -euo pipefail

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3 rounds=${4:-30}
box_title=$(basename "$program")
mkdir -p "$shots"
rm -f "$shots"/box-*.png
source "$(dirname "$0")/x_session.sh"
start_x_session
start_program "$program" "$patterns"
host=$(window_named fmMain)
click "$host" 45 20  # "Nelt"
recognizer=$(window_named "Распознавание образов")
xdotool mousemove --window "$recognizer" 44 82 click --repeat 2 1 key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 "no such sample"

# Fails unless the box stands above the recognizer and the host, is a modal dialog transient
# for the recognizer, and is made the active window when asked.
expect_box_on_top() {
  local box=$1 round=$2 type transient state
  stacked_above "$box" "$recognizer" && stacked_above "$box" "$host" ||
    fail "round $round: the box is not above the recognizer and the host: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  type=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
  [[ $type == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "round $round: the box is typed $type"
  transient=$(xprop -id "$box" WM_TRANSIENT_FOR | sed 's/.*# //')
  [ "$((transient))" = "$recognizer" ] || fail "round $round: the box is transient for $transient"
  state=$(xprop -id "$box" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MODAL* ]] || fail "round $round: the box is not modal: $state"
  timeout 5 xdotool windowactivate --sync "$box" ||
    fail "round $round: the window manager did not activate the box"
}

# Clicks inside the recognizer, resizes of it to the sizes $1 x $2 and $3 x $4, a click in its
# edit box, Left and Alt+A, a few milliseconds apart.
burst() {
  xdotool mousemove --window "$recognizer" 400 170 click 1 sleep 0.005 \
    mousemove --window "$recognizer" 58 194 click 1 sleep 0.005 \
    windowsize "$recognizer" "$1" "$2" sleep 0.005 \
    mousemove --window "$recognizer" 44 82 click 1 sleep 0.005 \
    key --clearmodifiers Left sleep 0.005 key --clearmodifiers alt+a sleep 0.005 \
    windowsize "$recognizer" "$3" "$4" 2>/dev/null || true
}

sizes=("468 214" "398 199" "688 453" "300 150" "900 600")
for ((round = 1; round <= rounds; round++)); do
  read -r w1 h1 <<<"${sizes[round % ${#sizes[@]}]}"
  read -r w2 h2 <<<"${sizes[(round + 2) % ${#sizes[@]}]}"
  # "Загрузить" and a burst while the box is being made and mapped, another once it is there.
  xdotool mousemove --window "$recognizer" 56 124 click 1
  burst "$w1" "$h1" "$w2" "$h2"
  box=$(window_named "$box_title")
  burst "$w2" "$h2" "$w1" "$h1"
  sleep 0.3
  ((round == 1)) && import -window root "$shots/box-first-round.png"
  expect_box_on_top "$box" "$round"
  xdotool key --clearmodifiers Return
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -z "$(xdotool search --onlyvisible --name "^$box_title\$" 2>/dev/null)" ] ||
    fail "round $round: the box did not close on Return"
done
kill -0 "$app" 2>/dev/null || fail "the program died"
echo "error box: 1 passed, 0 failed"

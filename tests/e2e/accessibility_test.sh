#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees: the program under Xvfb with a private D-Bus session and its own
# accessibility bus, driven and read through AT-SPI alone (accessibility_check.py, with
# pyatspi): no pointer, no coordinates.
#
#   accessibility_test.sh NELTNEURO PATTERNS_DIR SCREENSHOT_DIR
set -euo pipefail

if [ -z "${NELT_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped, not installed here: dbus"; exit 77; }
  NELT_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

program=$(realpath "$1") patterns=$(realpath "$2") shots=$3
here=$(dirname "$(realpath "$0")")
mkdir -p "$shots"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "skipped, not installed here: at-spi2-core or python3-pyatspi"; exit 77; }
source "$here/x_session.sh"
start_x_session

"$launcher" --launch-immediately >"$x_work/at-spi.log" 2>&1 &
x_pids+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The checker listens before the program starts (accessibility_check.py says why).
mkdir -p "$x_work/run"
/usr/bin/python3 "$here/accessibility_check.py" "$x_work/run" "$x_work/listening" &
checker=$!
x_pids+=("$checker")
for _ in $(seq 300); do [ -e "$x_work/listening" ] || ! kill -0 "$checker" 2>/dev/null && break; sleep 0.1; done
[ -e "$x_work/listening" ] || fail "the checker never started listening"
start_program "$program" "$patterns"
wait "$checker" || fail "what a screen reader sees (above)"
import -window root "$shots/accessibility.png"
kill "$app" 2>/dev/null || true
echo "accessibility: 1 passed, 0 failed"

# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package's tests: `check NAME COMMAND...` runs the command, counts it in
# `passed` or `failed` and reports it, with the command's output (its last 30 lines) on failure.
passed=0 failed=0
check() {
  local name=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAIL: $name"
    printf '%s\n' "$output" | tail -n 30 | sed 's/^/    /'
  fi
}

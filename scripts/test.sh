#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: the licensing and the formatting checked, the release build's
# whole suite (core, command line, windows offscreen, end to end under Xvfb), the core and the
# command line again for aarch64 and i386 Linux under qemu and with the windows for Windows
# under Wine, the Windows installer and zip installed and used under Wine, the Debian package
# built, unpacked, run and validated, the core's and the windows' tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer with the program under random input, and the BMP fuzzer for a
# minute. doc/testing.md describes each stage.
#
# Every stage runs, whatever the stages before it gave; the last line counts every failing test,
# and a stage that fails before its tests say so as one failure. The exit status is 0 only when
# nothing failed. What lies outside the repository (the BMP conformance corpus, Qt for
# mingw-w64) is looked for beside it, in ../shared; where it is missing, the tests or stages
# that need it are left out with a line saying how to provide it, and under CI, or where its
# variable named it, that is a failure.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
suite=${NELT_BMPSUITE_DIR:-$(cd .. && pwd)/shared/bmpsuite}
qt_archive=$(bash scripts/qt-mingw.sh --archive)
ci=false
case ${CI:-} in '' | false | 0) ;; *) ci=true ;; esac
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

passed=0 failed=0 skipped=0
outcomes=() # each stage's result and time, for the summary
absences=() # what was left out for want of something outside the repository

# Each stage says when it starts, in minutes and seconds from the start of the command.
step() { printf '\n==== %s (at %d:%02d)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

# Something outside the repository is missing: says what it leaves out and how to provide it.
absent() { # what is missing, what goes without it, how to provide it, the variable that names it
  local verdict=skipped
  if [ "$ci" = true ] || [ -n "${!4:-}" ]; then
    verdict=failed
    failed=$((failed + 1))
  fi
  absences+=("$verdict: $2: $1; $3")
  echo "${absences[-1]}" >&2
}

# ctest's own summaries and the package tests' in one stage's log, added to the tally; ctest
# counts a skipped test among those that did not fail, so the skipped ones are taken out and
# told apart. A stage that failed with no failing test in its log counts as one failure.
count() { # the stage's log, its exit status
  local bad total good stage_failed=0 stage_skipped
  while read -r bad total; do
    stage_failed=$((stage_failed + bad))
    passed=$((passed + total - bad))
  done < <(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$1")
  stage_skipped=$(grep -c ' (Skipped)$' "$1")
  skipped=$((skipped + stage_skipped))
  passed=$((passed - stage_skipped))
  while read -r good bad; do
    passed=$((passed + good))
    stage_failed=$((stage_failed + bad))
  done < <(sed -n 's/^\(package\|packager\|windows package\): \([0-9]*\) passed, \([0-9]*\) failed$/\2 \3/p' "$1")
  [ "$2" -ne 0 ] && [ "$stage_failed" -eq 0 ] && stage_failed=1
  failed=$((failed + stage_failed))
}

# Runs one stage in a shell of its own that stops at the stage's first failing command; what
# its tests print goes to $log (through tee), to be counted.
stage() { # title, the function that runs it and its arguments
  local start=$SECONDS status result=passed
  step "$1"
  log="$logs/${#outcomes[@]}"
  : >"$log"
  (
    set -e
    "${@:2}"
  )
  status=$?
  count "$log" "$status"
  [ "$status" -eq 0 ] || result="FAILED (exit status $status)"
  outcomes+=("$(printf '%3d:%02d  %s: %s' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)) "$1" "$result")")
}

# Configures with the corpus where it is there; without it its tests skip, saying so.
suite_flag=()
[ -f "$suite/MANIFEST.tsv" ] && suite_flag=(-DNELT_BMPSUITE_DIR="$suite")

packages() { bash scripts/install-deps.sh tests; }

licensing() { reuse lint | tail -n 2; }

formatting() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
  echo "all formatted"
}

release() {
  # BUILD_TESTING said, as the run command may have configured this folder without the tests.
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=ON -DNELT_WERROR=ON \
    -DBUILD_TESTING=ON -DNELT_WITH_BENCH=ON "${suite_flag[@]}"
  cmake --build build/release -j "$jobs"
  step "all tests"
  ctest --test-dir build/release --output-on-failure -j "$jobs" | tee -a "$log"
  echo "End-to-end screenshots:"
  ls -1 "$PWD"/build/release/screenshots/*.png
}

# The core and the command line for another Linux: built with its cross compiler, the tests run
# through qemu as the toolchain file's emulator.
linux_cross() { # the target, as the toolchain file and the build folder name it
  cmake -S . -B "build/$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/$1-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=OFF -DNELT_WITH_BENCH=OFF -DNELT_GTEST_FROM_SOURCE=ON \
    -DNELT_WERROR=ON "${suite_flag[@]}"
  cmake --build "build/$1" -j "$jobs"
  ctest --test-dir "build/$1" --output-on-failure -j "$jobs" -L core | tee -a "$log"
}

windows() {
  # Wine maps Windows file names to the host's through the host's locale: with none set it
  # cannot name a Cyrillic file at all. Whatever locale the caller has, this stage runs in UTF-8.
  export LC_ALL=C.UTF-8
  qt=$(bash scripts/qt-mingw.sh)
  mkdir -p build/windows
  # The build's own Wine prefix, made before anything runs in it (the test discovery of two
  # targets at once would otherwise both set it up), with the fonts every Windows has that Wine
  # brings (Tahoma, MS Sans Serif), which a new prefix does not register.
  export WINEPREFIX="$PWD/build/windows/wine-prefix"
  WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init
  /usr/lib/wine/wineserver --wait
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  cmake -S . -B build/windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=ON -DNELT_WITH_BENCH=OFF -DNELT_GTEST_FROM_SOURCE=ON \
    -DNELT_WERROR=ON "${suite_flag[@]}"
  cmake --build build/windows -j "$jobs"
  # A test whose Wine process dies before the program starts (it prints nothing at all; seen once
  # in several thousand starts) runs once more; a test that fails in the program fails twice.
  # Wine's windows, the offscreen ones of the window tests too, need an X display.
  xvfb-run -a ctest --test-dir build/windows --output-on-failure -j "$jobs" -L 'core|ui' \
    --repeat until-pass:2 | tee -a "$log"
}

windows_package() {
  made=$(bash scripts/windows-package.sh)
  echo "$made"
  mkdir -p build/release/screenshots
  LC_ALL=C.UTF-8 bash tests/e2e/windows_e2e_test.sh "$(grep '\.exe$' <<<"$made")" \
    "$(grep '\.zip$' <<<"$made")" build/release/screenshots | tee -a "$log"
}

debian_package() {
  # The default configuration: CPack installs under /usr, and so must every path the package names.
  cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNELT_WERROR=ON
  cmake --build build/package -j "$jobs"
  rm -f build/package/neltneuro_*.deb
  (cd build/package && cpack -G DEB)
  deb=$(ls build/package/neltneuro_*.deb)
  mkdir -p build/release/screenshots
  # The version the package carries must be the one --version prints.
  bash tests/package/package_test.sh "$deb" "$(dpkg-deb -f "$deb" Version)" build/release/screenshots |
    tee -a "$log"
}

packager() { bash tests/package/packager_build.sh . | tee -a "$log"; }

sanitize() {
  cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELT_SANITIZE=ON -DNELT_WITH_UI=ON \
    -DNELT_WERROR=ON "${suite_flag[@]}"
  cmake --build build/sanitize -j "$jobs"
  step "core and window tests, and the program under random input, with ASan and UBSan"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L 'core|ui|random' | tee -a "$log"
}

fuzz() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DNELT_FUZZ=ON -DNELT_WERROR=ON
  cmake --build build/fuzz -j "$jobs"
  found=$(mktemp -d) seeds=$(mktemp -d)
  trap 'rm -rf "$found" "$seeds"' EXIT
  build/fuzz/tests/fuzz/make_seeds "$seeds"
  local suite_seeds=()
  [ -f "$suite/MANIFEST.tsv" ] && suite_seeds=("$suite/g" "$suite/q" "$suite/b")
  # New inputs go to the first folder; the read-only corpus folders only seed. Inputs may grow
  # to a few MB, so that files claiming far more than they hold are within reach.
  build/fuzz/tests/fuzz/fuzz_bmp -max_total_time=60 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len=4194304 -print_final_stats=1 "$found" "$seeds" "${suite_seeds[@]}" 2>&1 | tail -n 12
}

stage "the Debian packages the tests use" packages
stage "licensing: REUSE" licensing
stage "formatting: every C++ file as .clang-format has it" formatting
[ "${#suite_flag[@]}" -gt 0 ] ||
  absent "the BMP conformance corpus is not at $suite" \
    "its tests in every build and its files as the fuzzer's seeds" \
    "name its folder with NELT_BMPSUITE_DIR" NELT_BMPSUITE_DIR
stage "release build and all its tests" release
stage "the core and the command line for aarch64 Linux, run through qemu-aarch64" linux_cross aarch64
stage "the core and the command line for i386 Linux (i686: the x87, no SSE2), run through qemu-i386" linux_cross i686
if [ -f "$qt_archive" ]; then
  stage "the core, the command line and the windows for Windows x86-64 (mingw-w64), run under Wine" windows
  stage "the Windows installer and zip: made, installed under Wine, started from the shortcut, removed" \
    windows_package
else
  for left_out in "the Windows build and its tests under Wine" "the Windows installer and zip"; do
    absent "Qt for mingw-w64 is not at $qt_archive" "$left_out" \
      "name the archive with NELT_QT_MINGW_ARCHIVE" NELT_QT_MINGW_ARCHIVE
  done
fi
stage "Debian package: built, unpacked, run and validated" debian_package
stage "as a distribution's packager builds it: debhelper's options, no display, the tree alone" packager
stage "sanitizer build and its tests" sanitize
stage "fuzzing the BMP reader for 60 s, seeded with its seeds and the corpus" fuzz

# This command installs every tool the tests use: the tests under X, which skip only for want
# of one, may not have been skipped here.
if cat "$logs"/* | grep -E '(end_to_end|random_input|accessibility)[^ ]* \.+\*+Skipped' >&2; then
  echo "tests under X skipped although this command installs their tools" >&2
  failed=$((failed + 1))
fi

step "summary"
printf '%s\n' "${outcomes[@]}" "${absences[@]}"
echo "tests skipped: $skipped, each with its reason above"
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: the licensing and the formatting checked, the release build's
# whole suite (core, command line, windows offscreen, end to end under Xvfb), the core and the
# command line again for aarch64 Linux under qemu and with the windows for Windows under Wine,
# the Windows installer and zip installed and used under Wine, the Debian package built,
# unpacked, run and validated, the core's and the windows' tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer with the program under random input, and the BMP fuzzer for a
# minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests

jobs=$(nproc)
suite=${NELT_BMPSUITE_DIR:-$(cd .. && pwd)/shared/bmpsuite}
[ -f "$suite/MANIFEST.tsv" ] || { echo "BMP conformance corpus not found at $suite" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Each stage says when it starts, in minutes and seconds from the start of the command.
step() { printf '\n==== %s (at %d:%02d)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

step "licensing: REUSE"
reuse lint | tail -n 2

step "formatting: every C++ file as .clang-format has it"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "all formatted"

step "release build"
# BUILD_TESTING said, as the run command may have configured this folder without the tests.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=ON -DNELT_WERROR=ON \
  -DBUILD_TESTING=ON -DNELT_WITH_BENCH=ON \
  -DNELT_BMPSUITE_DIR="$suite"
cmake --build build/release -j "$jobs"

step "all tests"
ctest --test-dir build/release --output-on-failure -j "$jobs" | tee -a "$log"
echo "End-to-end screenshots:"
ls -1 "$PWD"/build/release/screenshots/*.png

step "the core and the command line for aarch64 Linux, run through qemu-aarch64"
cmake -S . -B build/aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=OFF -DNELT_WITH_BENCH=OFF -DNELT_GTEST_FROM_SOURCE=ON \
  -DNELT_WERROR=ON -DNELT_BMPSUITE_DIR="$suite"
cmake --build build/aarch64 -j "$jobs"
ctest --test-dir build/aarch64 --output-on-failure -j "$jobs" -L core | tee -a "$log"

step "the core and the command line for i386 Linux (i686: the x87, no SSE2), run through qemu-i386"
cmake -S . -B build/i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=OFF -DNELT_WITH_BENCH=OFF -DNELT_GTEST_FROM_SOURCE=ON \
  -DNELT_WERROR=ON -DNELT_BMPSUITE_DIR="$suite"
cmake --build build/i686 -j "$jobs"
ctest --test-dir build/i686 --output-on-failure -j "$jobs" -L core | tee -a "$log"

step "the core, the command line and the windows for Windows x86-64 (mingw-w64), run under Wine"
# Wine maps Windows file names to the host's through the host's locale: with none set it
# cannot name a Cyrillic file at all. Whatever locale the caller has, this stage runs in UTF-8.
(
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
  -DNELT_WERROR=ON -DNELT_BMPSUITE_DIR="$suite"
cmake --build build/windows -j "$jobs"
# A test whose Wine process dies before the program starts (it prints nothing at all; seen once
# in several thousand starts) runs once more; a test that fails in the program fails twice.
# Wine's windows, the offscreen ones of the window tests too, need an X display.
xvfb-run -a ctest --test-dir build/windows --output-on-failure -j "$jobs" -L 'core|ui' \
  --repeat until-pass:2 | tee -a "$log"
)

step "the Windows installer and zip: made, installed under Wine, started from the shortcut, removed"
packages=$(bash scripts/windows-package.sh)
echo "$packages"
LC_ALL=C.UTF-8 bash tests/e2e/windows_e2e_test.sh "$(grep '\.exe$' <<<"$packages")" \
  "$(grep '\.zip$' <<<"$packages")" build/release/screenshots | tee -a "$log"

step "Debian package: built, unpacked, run and validated"
# The default configuration: CPack installs under /usr, and so must every path the package names.
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DNELT_WERROR=ON
cmake --build build/package -j "$jobs"
rm -f build/package/neltneuro_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/neltneuro_*.deb)
# The version the package carries must be the one --version prints.
bash tests/package/package_test.sh "$deb" "$(dpkg-deb -f "$deb" Version)" build/release/screenshots |
  tee -a "$log"

step "as a distribution's packager builds it: debhelper's options, no display, the tree alone"
bash tests/package/packager_build.sh . | tee -a "$log"

step "sanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNELT_SANITIZE=ON -DNELT_WITH_UI=ON \
  -DNELT_WERROR=ON \
  -DNELT_BMPSUITE_DIR="$suite"
cmake --build build/sanitize -j "$jobs"

step "core and window tests, and the program under random input, with ASan and UBSan"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L 'core|ui|random' | tee -a "$log"

step "fuzzing the BMP reader for 60 s, seeded with the corpus"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNELT_FUZZ=ON -DNELT_WERROR=ON
cmake --build build/fuzz -j "$jobs"
corpus=$(mktemp -d) seeds=$(mktemp -d)
build/fuzz/tests/fuzz/make_seeds "$seeds"
# New inputs go to the first folder; the read-only corpus folders only seed. Inputs may grow
# to a few MB, so that files claiming far more than they hold are within reach.
build/fuzz/tests/fuzz/fuzz_bmp -max_total_time=60 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -max_len=4194304 -print_final_stats=1 "$corpus" "$seeds" "$suite/g" "$suite/q" "$suite/b" 2>&1 |
  tail -n 12
rm -rf "$corpus" "$seeds"

# ctest's own summaries and the package test's, added up; ctest counts a skipped test among
# those that did not fail, so the skipped ones are taken out and told apart.
passed=0 failed=0
while read -r bad total; do
  failed=$((failed + bad))
  passed=$((passed + total - bad))
done < <(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$log")
skipped=$(grep -c ' (Skipped)$' "$log" || true)
# This command installs every tool the tests use: the tests under a real X server, which skip
# only for want of one, may not have been skipped here.
if grep -E '(end_to_end|random_input|accessibility)[^ ]* \.+\*+Skipped' "$log" >&2; then
  echo "tests under X skipped although this command installs their tools" >&2
  failed=$((failed + 1))
fi
passed=$((passed - skipped))
while read -r good bad; do
  passed=$((passed + good))
  failed=$((failed + bad))
done < <(sed -n 's/^\(package\|packager\|windows package\): \([0-9]*\) passed, \([0-9]*\) failed$/\2 \3/p' "$log")
echo
echo "skipped: $skipped (POSIX-only tests in the Windows build, each with its reason above)"
echo "tests: $passed passed, $failed failed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it in the shipped working folder patterns/, where the six
# reference images and the result pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh program
# The program alone: the tests and their tools are the test command's.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNELT_WITH_UI=ON -DBUILD_TESTING=OFF
cmake --build build/release -j "$(nproc)" --target neltneuro
# Without a display the program itself says so and exits with status 1.
cd patterns
exec ../build/release/neltneuro

# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for aarch64 Linux with Debian's g++-aarch64-linux-gnu; programs built here
# (the tests, and GoogleTest's discovery of them) run through qemu-aarch64 from qemu-user,
# whether or not the system registers it for aarch64 binaries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(NELT_TARGET_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${NELT_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${NELT_TARGET_ROOT})

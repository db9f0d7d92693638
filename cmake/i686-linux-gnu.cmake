# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 32-bit x86 Linux as Debian's i386 port builds it (i686: the x87 and no
# SSE2) with Debian's g++-i686-linux-gnu; programs built here (the tests, and GoogleTest's
# discovery of them) run through qemu-i386 from qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(NELT_TARGET_ROOT /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${NELT_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The target's loader also reads this system's library cache, which names the system's own 32-bit
# x86 libraries (libc6-i386, where installed): another build of the C library than the loader's,
# and with them threads never start. The target's libraries are named first.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L ${NELT_TARGET_ROOT}
    -E LD_LIBRARY_PATH=${NELT_TARGET_ROOT}/lib)

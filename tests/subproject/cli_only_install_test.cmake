# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the project without the window program in a fresh folder, builds it and installs it
# under a prefix there: the install holds the command line's files and nothing of the window
# program's (its menu entry, icons, metadata and manual page).
#   cmake -DNELT_SOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... -P cli_only_install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_checks.cmake)
unset(ENV{DESTDIR})
file(REMOVE_RECURSE ${BINARY_DIR})
set(prefix ${BINARY_DIR}/installed)
nelt_run("the project without the window program did not configure"
         ${CMAKE_COMMAND} -S ${NELT_SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_INSTALL_PREFIX=${prefix} -DNELT_WITH_UI=OFF
         -DBUILD_TESTING=OFF -DNELT_WITH_BENCH=OFF)
nelt_run("the command line did not build"
         ${CMAKE_COMMAND} --build ${BINARY_DIR} --target neltneuro-cli -j 2)
nelt_run("the project without the window program did not install"
         ${CMAKE_COMMAND} --install ${BINARY_DIR})
nelt_expect_installed(${prefix} "installing without the window program" ${nelt_cli_files})

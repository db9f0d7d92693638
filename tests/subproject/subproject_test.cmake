# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the parent project in tests/subproject in a fresh folder, with no build type from
# the command line or the environment, builds our command line in it and installs the parent:
# nothing of ours unless the parent asks with NELT_INSTALL, then the command line's files alone,
# as the parent builds no window program.
#   cmake -DNELT_SOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... -P subproject_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_checks.cmake)
unset(ENV{CMAKE_BUILD_TYPE})
unset(ENV{DESTDIR})
file(REMOVE_RECURSE ${BINARY_DIR})
set(prefix ${BINARY_DIR}/installed)
function(configure_and_install_parent)
  nelt_run("the parent project did not configure"
           ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
           -DCMAKE_CXX_COMPILER=${CXX} -DNELT_SOURCE_DIR=${NELT_SOURCE_DIR}
           -DCMAKE_INSTALL_PREFIX=${prefix} ${ARGN})
  nelt_run("our command line did not build inside the parent"
           ${CMAKE_COMMAND} --build ${BINARY_DIR} --target neltneuro-cli -j 2)
  file(REMOVE_RECURSE ${prefix})
  nelt_run("the parent project did not install" ${CMAKE_COMMAND} --install ${BINARY_DIR})
endfunction()

configure_and_install_parent()
nelt_expect_installed(${prefix} "installing the parent, which did not ask for ours")

configure_and_install_parent(-DNELT_INSTALL=ON)
nelt_expect_installed(${prefix} "installing the parent that asked for ours" ${nelt_cli_files})

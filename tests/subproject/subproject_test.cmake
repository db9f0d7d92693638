# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the parent project in tests/subproject in a fresh folder, with no build type from
# the command line or the environment, builds our command line in it and installs the parent:
# nothing of ours unless the parent asks with NELT_INSTALL, then the command line's files alone,
# as the parent builds no window program.
#   cmake -DNELT_SOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... -P subproject_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
unset(ENV{CMAKE_BUILD_TYPE})
unset(ENV{DESTDIR})
file(REMOVE_RECURSE ${BINARY_DIR})
set(prefix ${BINARY_DIR}/installed)
function(configure_parent)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} -DNELT_SOURCE_DIR=${NELT_SOURCE_DIR}
            -DCMAKE_INSTALL_PREFIX=${prefix} ${ARGN}
    RESULT_VARIABLE configured)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the parent project did not configure")
  endif()
endfunction()
function(install_parent)
  file(REMOVE_RECURSE ${prefix})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} RESULT_VARIABLE installed)
  if(NOT installed EQUAL 0)
    message(FATAL_ERROR "the parent project did not install")
  endif()
endfunction()

configure_parent()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target neltneuro-cli -j 2
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "our command line did not build inside the parent")
endif()
install_parent()
nelt_expect_installed(${prefix} "installing the parent, which did not ask for ours")

configure_parent(-DNELT_INSTALL=ON)
install_parent()
nelt_expect_installed(${prefix} "installing the parent that asked for ours" ${nelt_cli_files})

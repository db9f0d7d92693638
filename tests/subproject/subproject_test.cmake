# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the parent project in tests/subproject in a fresh folder, with no build type from
# the command line or the environment, and builds our command line in it.
#   cmake -DNELT_SOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... -P subproject_test.cmake
unset(ENV{CMAKE_BUILD_TYPE})
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX} -DNELT_SOURCE_DIR=${NELT_SOURCE_DIR}
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the parent project did not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target neltneuro-cli -j 2
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "our command line did not build inside the parent")
endif()

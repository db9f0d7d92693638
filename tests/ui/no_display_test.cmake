# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
foreach(display "" ":nonexistent.0")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=DISPLAY "DISPLAY=${display}" ${PROGRAM}
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output TIMEOUT 20)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "DISPLAY='${display}': status ${status}, expected 1: ${errors}")
  endif()
  if(NOT errors MATCHES "(^|\n)No display to open the window on\n$")
    message(FATAL_ERROR "DISPLAY='${display}': stderr does not end with the message: ${errors}")
  endif()
endforeach()
message(STATUS "no display: 2 cases passed")

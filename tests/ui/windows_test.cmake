# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test program on Windows, under Wine where it was cross-compiled, in Windows' own
# command interpreter: that sets the QT_ variables (Wine passes none on from the Unix side) and
# puts the Qt DLLs on the path, and the log goes to a file that is then printed, since Wine
# shows nothing a program started this way writes to its console.
#   cmake -DNAME=test -DEMULATOR=a|b|c -DPROGRAM=x.exe -DQT_BIN=dir [-DSCREEN=file.json] -DSCALE=n
#         [-DFUNCTIONS=f|g] -P windows_test.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" " " functions "${FUNCTIONS}")
set(log "${CMAKE_CURRENT_BINARY_DIR}/${NAME}.log")
# Wine shows the Unix root as drive Z:.
function(windows_path unix out)
  string(REPLACE "/" "\\" path "${unix}")
  if(emulator AND NOT path MATCHES "^[A-Za-z]:")
    set(path "Z:${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
windows_path("${PROGRAM}" program)
windows_path("${QT_BIN}" qt_bin)
windows_path("${log}" log_file)
set(line "set PATH=${qt_bin};%PATH%&& set QT_SCALE_FACTOR=${SCALE}&& ")
# Without a screen file on the system's own platform, with its style; otherwise offscreen, which
# reads fonts from a folder of its own, not from the system's.
if(SCREEN)
  string(APPEND line "set QT_QPA_FONTDIR=%WINDIR%\\Fonts&& set QT_QPA_PLATFORM=offscreen:configfile=${SCREEN}&& ")
endif()
# Unquoted: Wine passes quotes inside an argument on escaped, which the interpreter does not read.
string(APPEND line "${program} -o ${log_file},txt ${functions}")
file(REMOVE "${log}")
execute_process(COMMAND ${emulator} cmd /c "${line}" RESULT_VARIABLE status)
if(EXISTS "${log}")
  file(READ "${log}" output)
  message("${output}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()

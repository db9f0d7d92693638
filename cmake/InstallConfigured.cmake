# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed patterns folder, as a path that may still hold @NELT_INSTALL_PREFIX@.
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(NELT_INSTALLED_PATTERNS_DIR "${CMAKE_INSTALL_DATADIR}/neltneuro/patterns")
else()
  set(NELT_INSTALLED_PATTERNS_DIR "@NELT_INSTALL_PREFIX@/${CMAKE_INSTALL_DATADIR}/neltneuro/patterns")
endif()

# nelt_install_configured(TEMPLATE NAME DESTINATION [GZIP]): installs TEMPLATE, filled in, as
# NAME in DESTINATION; compressed as NAME.gz with GZIP.
function(nelt_install_configured template name destination)
  cmake_parse_arguments(PARSE_ARGV 3 arg "GZIP" "" "")
  set(NELT_INSTALL_PREFIX "@NELT_INSTALL_PREFIX@")  # kept for the install step
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/installed)
  configure_file(${template} ${stage}/${name}.in @ONLY)
  set(installed ${stage}/${name})
  set(compress "")
  if(arg_GZIP)
    find_program(GZIP_EXECUTABLE gzip REQUIRED)
    set(compress "execute_process(COMMAND \"${GZIP_EXECUTABLE}\" -9nkf \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
    set(installed ${installed}.gz)
  endif()
  install(CODE "
    set(NELT_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${stage}/${name}.in\" \"${stage}/${name}\" @ONLY)
    ${compress}
  ")
  install(FILES ${installed} DESTINATION ${destination})
endfunction()

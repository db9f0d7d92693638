# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the install tests share. What an install without the window program holds under its
# prefix: the command line, its manual page, the working folder it reads and the package's
# copyright and changelog.
set(nelt_cli_files bin/neltneuro-cli share/man/man1/neltneuro-cli.1.gz
                   share/doc/neltneuro/copyright share/doc/neltneuro/changelog.gz)
foreach(number 0 1 2 3 4 5)
  list(APPEND nelt_cli_files share/neltneuro/patterns/${number}.bmp
                             share/neltneuro/patterns/Picture/${number}.bmp)
endforeach()

# nelt_expect_installed(PREFIX WHAT FILES...): fails, naming WHAT, unless the files under PREFIX
# are exactly FILES.
function(nelt_expect_installed prefix what)
  set(found "")
  if(IS_DIRECTORY ${prefix})
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
  endif()
  set(expected ${ARGN})
  list(SORT found)
  list(SORT expected)
  if(NOT "${found}" STREQUAL "${expected}")
    set(extra ${found})
    set(missing ${expected})
    if(expected)
      list(REMOVE_ITEM extra ${expected})
    endif()
    if(found)
      list(REMOVE_ITEM missing ${found})
    endif()
    message(FATAL_ERROR "${what}: installed beyond what was wanted: '${extra}'; missing: '${missing}'")
  endif()
endfunction()

# nelt_run(FAILURE COMMAND...): runs the command, failing with FAILURE unless it succeeds.
function(nelt_run failure)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${failure}")
  endif()
endfunction()

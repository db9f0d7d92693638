# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# At install time: installs into NELT_DESTINATION the DLLs that the files NELT_IMPORTERS
# import, and those that these import in turn, read from each file's import table by
# NELT_OBJDUMP; each from the first of the folders NELT_DLL_DIRS that holds it. Names are
# matched in any case, as Windows matches them; an imported name that is in none of the
# folders is the system's own and stays out. The DLLs installed are stripped by NELT_STRIP of
# the symbol tables a compiler's runtime carries (libstdc++-6.dll: 23 MB, 2 MB without).
set(available "")  # every DLL of the folders, in their order
foreach(folder IN LISTS NELT_DLL_DIRS)
  file(GLOB dlls "${folder}/*.dll")
  list(APPEND available ${dlls})
endforeach()
set(lowercase "")
foreach(dll IN LISTS available)
  get_filename_component(name "${dll}" NAME)
  string(TOLOWER "${name}" name)
  list(APPEND lowercase "${name}")
endforeach()
set(pending ${NELT_IMPORTERS})
set(found "")
while(pending)
  list(POP_FRONT pending importer)
  execute_process(COMMAND "${NELT_OBJDUMP}" -p "${importer}" OUTPUT_VARIABLE dump
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: *" "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" name)
    list(FIND lowercase "${name}" at)
    if(at EQUAL -1)
      continue()  # the system's
    endif()
    list(GET available ${at} dll)
    list(FIND found "${dll}" known)
    if(known EQUAL -1)
      list(APPEND found "${dll}")
      list(APPEND pending "${dll}")
    endif()
  endforeach()
endwhile()
file(INSTALL DESTINATION "${NELT_DESTINATION}" TYPE SHARED_LIBRARY FILES ${found})
foreach(dll IN LISTS found)
  get_filename_component(name "${dll}" NAME)
  execute_process(COMMAND "${NELT_STRIP}" --strip-unneeded "${NELT_DESTINATION}/${name}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

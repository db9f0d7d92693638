# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# At install time: installs into NELT_DESTINATION the DLLs of NELT_DLL_DIR that the files
# NELT_IMPORTERS import, and those that these import in turn, read from each file's import
# table by NELT_OBJDUMP. Names are matched in any case, as Windows matches them; an imported
# name that is not in the folder is the system's own and stays out.
file(GLOB available RELATIVE "${NELT_DLL_DIR}" "${NELT_DLL_DIR}/*.dll")
string(TOLOWER "${available}" lowercase)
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
      list(APPEND pending "${NELT_DLL_DIR}/${dll}")
    endif()
  endforeach()
endwhile()
list(TRANSFORM found PREPEND "${NELT_DLL_DIR}/")
file(INSTALL DESTINATION "${NELT_DESTINATION}" TYPE SHARED_LIBRARY FILES ${found})

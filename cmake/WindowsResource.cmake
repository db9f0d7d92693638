# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Explorer's Properties > Details shows of each program file and of the installer: the
# product, its version from project(), the file's description and the copyright.
set(NELT_VERSION_COMPANY "The neltneuro developers")
set(NELT_VERSION_COPYRIGHT "Copyright 2026 The neltneuro developers, GPL-3.0-or-later")
set(NELT_ICON_FILE ${PROJECT_SOURCE_DIR}/data/icons/${NELT_APP_ID}.ico)

# nelt_windows_resource(TARGET DESCRIPTION): links the program's icon and a version resource
# naming TARGET.exe and describing it as DESCRIPTION into TARGET.
function(nelt_windows_resource target description)
  set(NELT_RESOURCE_NAME ${target})
  set(NELT_RESOURCE_DESCRIPTION "${description}")
  configure_file(${PROJECT_SOURCE_DIR}/data/neltneuro.rc.in ${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

# SPDX-FileCopyrightText: 2026 The neltneuro developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On Windows the installed folder is a whole program on its own: beside the programs the Qt and
# MinGW DLLs they and the plugins import (read from their imports and those of the DLLs, so that
# exactly those are taken), the platform and style plugins, Qt's Russian texts and a qt.conf
# that has Qt look for them there; the working files and the licence beside them.
set(qt_prefix ${QT6_INSTALL_PREFIX})
set(plugins ${qt_prefix}/${QT6_INSTALL_PLUGINS}/platforms/qwindows.dll
            ${qt_prefix}/${QT6_INSTALL_PLUGINS}/styles/qwindowsvistastyle.dll)
# The MinGW runtime DLLs are those of the compiler that linked the programs, from the folders
# it links from, ahead of Qt's folder, whose copies came from the compiler that built Qt.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-search-dirs OUTPUT_VARIABLE search_dirs
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "(^|\n)libraries: =([^\n]*)" _ "${search_dirs}")
if(CMAKE_HOST_WIN32)
  set(runtime_dirs "${CMAKE_MATCH_2}")  # already a list: ";" parts its folders
else()
  string(REPLACE ":" ";" runtime_dirs "${CMAKE_MATCH_2}")
endif()
set(dll_dirs "")
foreach(folder IN LISTS runtime_dirs)
  if(IS_DIRECTORY "${folder}")
    file(REAL_PATH "${folder}" folder)
    list(APPEND dll_dirs "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
list(APPEND dll_dirs ${qt_prefix}/${QT6_INSTALL_BINS})
install(CODE "
  set(NELT_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(NELT_STRIP \"${CMAKE_STRIP}\")
  set(NELT_DLL_DIRS \"${dll_dirs}\")
  set(NELT_IMPORTERS \"$<TARGET_FILE:neltneuro>;$<TARGET_FILE:neltneuro-cli>;${plugins}\")
  set(NELT_DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/WindowsImports.cmake\")
")
# Each plugin in a folder named as Qt's own (platforms/, styles/).
foreach(plugin IN LISTS plugins)
  get_filename_component(kind ${plugin} DIRECTORY)
  get_filename_component(kind ${kind} NAME)
  install(FILES ${plugin} DESTINATION ${CMAKE_INSTALL_BINDIR}/${kind})
endforeach()
install(FILES ${qt_prefix}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm
        DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
# Plugins are looked for beside the program in any case; the translations under the prefix.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR})

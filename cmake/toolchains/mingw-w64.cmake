# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What the mingw-w64 toolchain files share. Each sets TEMPPATH_WINDOWS_BUILD, its row of
# tools/windows-builds.txt, and includes this, which takes the compiler and the processor from it.
#
# The compilers are those of the posix thread model, whose C++ runtime has std::mutex, which the
# Windows builds' unit tests need for GoogleTest. temppath.exe uses no threads: its code, data,
# imports and resources are the same bytes with the win32 thread model's, and only the compilers'
# name in it differs.
include("${CMAKE_CURRENT_LIST_DIR}/../WindowsBuilds.cmake")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TEMPPATH_${TEMPPATH_WINDOWS_BUILD}_PROCESSOR})

set(CMAKE_CXX_COMPILER ${TEMPPATH_${TEMPPATH_WINDOWS_BUILD}_COMPILER})
string(REGEX REPLACE "-g\\+\\+(-[a-z]+)?$" "" mingw_triplet "${CMAKE_CXX_COMPILER}")
string(REGEX REPLACE "g\\+\\+(-[a-z]+)?$" "gcc\\1" CMAKE_C_COMPILER "${CMAKE_CXX_COMPILER}")
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

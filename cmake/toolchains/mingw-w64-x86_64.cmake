# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Cross-builds temppath.exe for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64).
set(TEMPPATH_WINDOWS_BUILD win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

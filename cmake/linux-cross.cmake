# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Cross-builds temppath for another Linux architecture with Debian's cross compilers, and runs its
# tests under qemu-user-static. The cache variable TEMPPATH_ARCH names the architecture: its Debian
# name, a row of tools/architectures.txt (cmake/Architectures.cmake), for example
#   TEMPPATH_ARCH=s390x cmake --workflow --preset cross
#   cmake -S . -B build-s390x -G Ninja --toolchain cmake/linux-cross.cmake -DTEMPPATH_ARCH=s390x
# The program is linked statically, as everywhere. The test programs are dynamic, so that their
# allocator and write(2) can be wrapped and preloaded as on the host; qemu finds their libraries in
# Debian's cross sysroot, /usr/<triplet>.
include("${CMAKE_CURRENT_LIST_DIR}/Architectures.cmake")
set(TEMPPATH_ARCH "" CACHE STRING "The Debian name of the target, a row of tools/architectures.txt")
if(NOT TEMPPATH_ARCH IN_LIST TEMPPATH_ARCHITECTURES)
  list(JOIN TEMPPATH_ARCHITECTURES ", " known)
  message(FATAL_ERROR "TEMPPATH_ARCH is '${TEMPPATH_ARCH}': set it to one of the architectures of "
                      "tools/architectures.txt (${known}), for example "
                      "TEMPPATH_ARCH=s390x cmake --workflow --preset cross")
endif()
# try_compile runs this file again in a project of its own, which must see the architecture too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEMPPATH_ARCH)
set(triplet ${TEMPPATH_${TEMPPATH_ARCH}_TRIPLET})

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TEMPPATH_${TEMPPATH_ARCH}_EMULATOR})

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Cross-builds temppath for another Linux architecture with Debian's cross compilers, and runs its
# tests under qemu-user-static. The architecture is the GNU triplet of the cache variable
# TEMPPATH_TRIPLET (package g++-<triplet>), for example
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
#         -DTEMPPATH_TRIPLET=s390x-linux-gnu
# The program is linked statically, as everywhere. The test programs are dynamic, so that their
# allocator and write(2) can be wrapped and preloaded as on the host; qemu finds their libraries in
# Debian's cross sysroot, /usr/<triplet>.
set(TEMPPATH_TRIPLET "" CACHE STRING "GNU triplet of the target, e.g. s390x-linux-gnu")
if(NOT TEMPPATH_TRIPLET)
  message(FATAL_ERROR "Set TEMPPATH_TRIPLET, e.g. -DTEMPPATH_TRIPLET=s390x-linux-gnu")
endif()
# try_compile runs this file again in a project of its own, which must see the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEMPPATH_TRIPLET)

# The processor, and the name that qemu gives it.
string(REGEX MATCH "^[^-]+" TEMPPATH_CPU "${TEMPPATH_TRIPLET}")
set(qemu_names i686=i386 aarch64=aarch64 arm=arm powerpc64le=ppc64le s390x=s390x riscv64=riscv64)
set(qemu_cpu "")
foreach(pair IN LISTS qemu_names)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 cpu)
  if(cpu STREQUAL TEMPPATH_CPU)
    list(GET pair 1 qemu_cpu)
  endif()
endforeach()
if(NOT qemu_cpu)
  set(qemu_cpu "${TEMPPATH_CPU}")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${TEMPPATH_CPU})
set(CMAKE_C_COMPILER ${TEMPPATH_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TEMPPATH_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu}-static -L /usr/${TEMPPATH_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${TEMPPATH_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Cross-builds temppath for another Linux architecture with Debian's cross compilers, and runs its
# tests under qemu-user-static. The cache variable TEMPPATH_ARCH names the architecture: its Debian
# name, a row of tools/architectures.txt (cmake/Architectures.cmake), for example
#   TEMPPATH_ARCH=s390x cmake --workflow --preset cross
#   cmake -S . -B build/s390x -G Ninja --toolchain cmake/toolchains/linux-cross.cmake \
#         -DTEMPPATH_ARCH=s390x
# The program is linked statically, as everywhere. The test programs are dynamic, so that their
# allocator and write(2) can be wrapped and preloaded as on the host; qemu finds their libraries in
# Debian's cross sysroot, /usr/<triplet>.
#
# Where the table says that the architecture's C library comes from the archive, the build links
# against the C library and the GCC runtime that Debian's archive offers for it, with their
# security updates: tools/sysroot unpacks them into <TEMPPATH_CACHE>/sysroots/<arch>
# (cmake/CacheFolder.cmake; made here when it is missing). Debian's cross compilers search their own builds of both first, which Debian doesn't
# update (libc6-dev-<arch>-cross): the flags below put the sysroot's in their place, headers
# included, and keep only the compiler's own headers and C++ library from the cross toolchain.
include("${CMAKE_CURRENT_LIST_DIR}/../Architectures.cmake")
set(TEMPPATH_ARCH "" CACHE STRING "The Debian name of the target, a row of tools/architectures.txt")
if(NOT TEMPPATH_ARCH IN_LIST TEMPPATH_ARCHITECTURES)
  list(JOIN TEMPPATH_ARCHITECTURES ", " known)
  message(FATAL_ERROR "TEMPPATH_ARCH is '${TEMPPATH_ARCH}': set it to one of the architectures of "
                      "tools/architectures.txt (${known}), for example "
                      "TEMPPATH_ARCH=s390x cmake --workflow --preset cross")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../CacheFolder.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../SysrootRecord.cmake")
# try_compile runs this file again in a project of its own, which must see the same.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEMPPATH_ARCH TEMPPATH_CACHE)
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

if(TEMPPATH_${TEMPPATH_ARCH}_LIBC STREQUAL "archive")
  set(sysroot "${TEMPPATH_CACHE}/sysroots/${TEMPPATH_ARCH}")
  if(NOT EXISTS "${sysroot}/${temppath_sysroot_record}")
    execute_process(COMMAND ${temppath_cache_environment}
                            "${CMAKE_CURRENT_LIST_DIR}/../../tools/sysroot" ${TEMPPATH_ARCH}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  temppath_sysroot_value(layout "${sysroot}" multiarch)
  list(GET layout 0 multiarch)
  list(GET layout 2 gcc_version)
  set(CMAKE_SYSROOT "${sysroot}")
  # The compiler's own headers, then the sysroot's, in the order that the compiler searches its
  # defaults: all but /usr/<triplet>/include, where the cross C library's are.
  set(own "/usr/lib/gcc-cross/${triplet}/${gcc_version}/include")
  set(cxx "/usr/${triplet}/include/c++/${gcc_version}")
  set(libc_headers "-isystem ${sysroot}/usr/include/${multiarch} -isystem ${sysroot}/usr/include")
  # Where the cache folder is, which differs from one releaser to the next, is no part of what is
  # built: the sysroot's headers are named in the debug information as they are installed
  # (/usr/include/...), so the build ID of a program built with it is the same everywhere.
  string(APPEND libc_headers " -ffile-prefix-map=${sysroot}/=/")
  set(CMAKE_C_FLAGS_INIT "-nostdinc -isystem ${own} ${libc_headers}")
  set(CMAKE_CXX_FLAGS_INIT "-nostdinc -isystem ${cxx} -isystem ${cxx}/${triplet} "
                           "-isystem ${cxx}/backward -isystem ${own} ${libc_headers}")
  string(JOIN "" CMAKE_CXX_FLAGS_INIT ${CMAKE_CXX_FLAGS_INIT})
  # The start files and the archives, the C library's and the GCC runtime's, from the sysroot.
  set(gcc_runtime "${sysroot}/usr/lib/gcc/${triplet}/${gcc_version}")
  set(link_flags "-B${sysroot}/usr/lib/${multiarch}/ -B${gcc_runtime}/ "
                 "-L${sysroot}/usr/lib/${multiarch} -L${sysroot}/lib/${multiarch} -L${gcc_runtime}")
  string(JOIN "" link_flags ${link_flags})
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "${link_flags}")
  endforeach()
endif()

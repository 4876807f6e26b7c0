# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Cross-builds temppath.exe for Windows on ARM64 with Debian's clang and lld, of the project's one
# LLVM (tools/toolchain-sources.txt). Debian packages no mingw-w64 for aarch64:
# tools/win-arm64-toolchain builds its headers, its C runtime, the import libraries, compiler-rt's
# one builtin that the link needs and libc++'s headers from the pinned source packages into
# <TEMPPATH_CACHE>/win-arm64/toolchain (cmake/CacheFolder.cmake; made here when it is missing), and
# every flag that points the compiler there is below. The program links no C++ library: it uses
# none of its functions.
set(TEMPPATH_WINDOWS_BUILD win-arm64)
include("${CMAKE_CURRENT_LIST_DIR}/../WindowsBuilds.cmake")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TEMPPATH_${TEMPPATH_WINDOWS_BUILD}_PROCESSOR})
set(llvm ${TEMPPATH_LLVM_VERSION})
# try_compile runs this file again in a project of its own, which must see the same.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEMPPATH_CACHE)
set(toolchain "${TEMPPATH_CACHE}/win-arm64/toolchain")
if(NOT EXISTS "${toolchain}/temppath-toolchain.tsv")
  execute_process(COMMAND ${temppath_cache_environment}
                          "${CMAKE_CURRENT_LIST_DIR}/../../tools/win-arm64-toolchain"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

set(target aarch64-w64-mingw32)
set(CMAKE_C_COMPILER clang-${llvm})
set(CMAKE_CXX_COMPILER ${TEMPPATH_${TEMPPATH_WINDOWS_BUILD}_COMPILER})
set(CMAKE_C_COMPILER_TARGET ${target})
set(CMAKE_CXX_COMPILER_TARGET ${target})
# The mingw-w64 headers (include) and the C runtime (lib).
set(CMAKE_SYSROOT "${toolchain}")
# clang's own headers, and the builtins archive that --rtlib=compiler-rt links, from its resource
# folder there.
set(CMAKE_C_FLAGS_INIT "-resource-dir=${toolchain}/clang")
# libc++'s headers for the C++ sources, in the place of the C++ library's that the driver has none
# of (these flags reach the link too, which has no use for them).
set(CMAKE_CXX_FLAGS_INIT "-resource-dir=${toolchain}/clang --start-no-unused-arguments "
                         "-nostdinc++ -isystem ${toolchain}/c++/v1 --end-no-unused-arguments")
string(JOIN "" CMAKE_CXX_FLAGS_INIT ${CMAKE_CXX_FLAGS_INIT})
# The system libraries that CMake links for mingw-w64 by default: the driver links those of the C
# runtime, and the toolchain has only those.
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "Libraries linked into every C program")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "Libraries linked into every C++ program")
# lld, by the name of its version (ld.lld-<llvm>), which is all that lld-<llvm> installs; no C++
# library, and no unwinder, as nothing throws. lld stamps the time of the link into the PE header unless
# told not to, and reads no SOURCE_DATE_EPOCH: a program that wants a stamp names it
# (CMakeLists.txt).
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld-${llvm} --rtlib=compiler-rt --unwindlib=none "
                                      "-nostdlib++ -Wl,--no-insert-timestamp")
  string(JOIN "" CMAKE_${kind}_LINKER_FLAGS_INIT ${CMAKE_${kind}_LINKER_FLAGS_INIT})
endforeach()

# Nor is there a C++ library to link the unit tests with: only the Wine tests' case runner, which
# needs none, is built for the tests.
set(TEMPPATH_CXX_LIBRARY OFF CACHE BOOL "The target has a C++ library to link the unit tests with")

set(CMAKE_RC_COMPILER llvm-windres-${llvm})
set(CMAKE_RC_FLAGS_INIT "--target=${target} -I ${toolchain}/include")

set(CMAKE_FIND_ROOT_PATH "${toolchain}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

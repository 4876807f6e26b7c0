# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Windows builds, from the one table of them, tools/windows-builds.txt, which says what each
# column means. A build's toolchain file sets TEMPPATH_WINDOWS_BUILD, its name, and reads its row
# here. Sets
#   TEMPPATH_WINDOWS_BUILDS         their names, in the table's order
#   TEMPPATH_WINDOWS_OWN_TOOLCHAIN  the builds whose toolchain and Wine Debian doesn't package: made
#                                   by tools/win-arm64-toolchain and tools/win-arm64-wine, their
#                                   stages wait for those, and their Wine tests run apart from the
#                                   Linux suite's (label wine-arm64), as both take minutes to make
# and for each build, by its name:
#   TEMPPATH_<name>_TOOLCHAIN       its toolchain file, a full path
#   TEMPPATH_<name>_COMPILER        its C++ compiler, with the project's LLVM version
#                                   (cmake/ToolchainSources.cmake)
#   TEMPPATH_<name>_PROCESSOR       CMAKE_SYSTEM_PROCESSOR for it
#   TEMPPATH_<name>_MSI             its installer's architecture (x86, x64), or nothing for none
#   TEMPPATH_<name>_PURL_ARCH       the architecture of its program's package URL
#   TEMPPATH_<name>_WINE            the Wine loader that runs it here
#   TEMPPATH_<name>_UPGRADE_CODE    its installer's upgrade code
#   TEMPPATH_<name>_32BIT_X86       ON for a build that needs the machine's i386 binfmt entry here
#   TEMPPATH_<name>_UNUSED_PREFIX   the unused prefix of the Wine that runs it, which each of its
#                                   Wine tests copies one of its own from (test/wine/prefix.sh
#                                   makes it): one a Wine, in the cache folder, where every clone
#                                   finds it made
#   TEMPPATH_MACHINE_WINE           the loader of this machine's own Wine, the Wine of the build
#                                   for this machine's processor: it makes the one prefix of the
#                                   builds that it runs (32-bit ones by its WoW64 side) and
#                                   installs their installers
#   TEMPPATH_MACHINE_UNUSED_PREFIX  that Wine's unused prefix
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ToolchainSources.cmake")
set(TEMPPATH_WINDOWS_OWN_TOOLCHAIN win-arm64)
include("${CMAKE_CURRENT_LIST_DIR}/Table.cmake")
temppath_read_table(windows-builds.txt 8 temppath_windows)
set(temppath_windows_columns TOOLCHAIN COMPILER PROCESSOR MSI PURL_ARCH WINE UPGRADE_CODE)
set(TEMPPATH_WINDOWS_BUILDS "")
foreach(row IN LISTS temppath_windows_ROWS)
  set(fields ${temppath_windows_${row}})
  list(GET fields 0 name)
  set(index 0)
  foreach(column IN LISTS temppath_windows_columns)
    math(EXPR index "${index} + 1")
    list(GET fields ${index} value)
    if(value STREQUAL "-")
      set(value "")
    endif()
    string(REPLACE "<llvm>" "${TEMPPATH_LLVM_VERSION}" value "${value}")
    string(REPLACE "<cache>" "${TEMPPATH_CACHE}" value "${value}")
    set(TEMPPATH_${name}_${column} "${value}")
  endforeach()
  set(TEMPPATH_${name}_TOOLCHAIN
      "${CMAKE_CURRENT_LIST_DIR}/toolchains/${TEMPPATH_${name}_TOOLCHAIN}")
  if(NOT EXISTS "${TEMPPATH_${name}_TOOLCHAIN}")
    message(FATAL_ERROR "tools/windows-builds.txt: ${name}'s toolchain file "
                        "${TEMPPATH_${name}_TOOLCHAIN} doesn't exist")
  endif()
  if(TEMPPATH_${name}_MSI AND NOT TEMPPATH_${name}_UPGRADE_CODE)
    message(FATAL_ERROR "tools/windows-builds.txt: ${name} has an installer but no upgrade code")
  endif()
  if(TEMPPATH_${name}_PROCESSOR MATCHES "^i[3-6]86$")
    set(TEMPPATH_${name}_32BIT_X86 ON)
  else()
    set(TEMPPATH_${name}_32BIT_X86 OFF)
  endif()
  list(APPEND TEMPPATH_WINDOWS_BUILDS ${name})
  if(TEMPPATH_${name}_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
    set(TEMPPATH_MACHINE_WINE "${TEMPPATH_${name}_WINE}")
  endif()
endforeach()
set(TEMPPATH_MACHINE_UNUSED_PREFIX "${TEMPPATH_CACHE}/wine-prefixes/machine")
foreach(name IN LISTS TEMPPATH_WINDOWS_BUILDS)
  if(name IN_LIST TEMPPATH_WINDOWS_OWN_TOOLCHAIN)
    set(TEMPPATH_${name}_UNUSED_PREFIX "${TEMPPATH_CACHE}/wine-prefixes/${name}")
  else()
    set(TEMPPATH_${name}_UNUSED_PREFIX "${TEMPPATH_MACHINE_UNUSED_PREFIX}")
  endif()
endforeach()

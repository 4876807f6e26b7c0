# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What tools/toolchain-sources.txt pins, as tools/lib/toolchain-sources.sh reads it for the tools.
# Sets
#   TEMPPATH_LLVM_VERSION     LLVM's major version, on every Debian release: clang-<it>, lld-<it>
#   TEMPPATH_SOURCES_RELEASE  the Debian release whose source suites serve the ARM64 toolchain's
#                             sources
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/Table.cmake")
temppath_read_table(toolchain-sources.txt 4 temppath_toolchain_sources)
list(LENGTH temppath_toolchain_sources_ROWS temppath_toolchain_sources_count)
if(NOT temppath_toolchain_sources_count EQUAL 1)
  message(FATAL_ERROR "tools/toolchain-sources.txt has ${temppath_toolchain_sources_count} lines, "
                      "not one")
endif()
list(GET temppath_toolchain_sources_0 0 TEMPPATH_SOURCES_RELEASE)
list(GET temppath_toolchain_sources_0 2 TEMPPATH_LLVM_VERSION)

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What tools/debian-releases.txt says of this machine's Debian release, as
# tools/lib/debian-release.sh reads it for the tools. Sets
#   TEMPPATH_DEBIAN_RELEASE   its code name (VERSION_CODENAME of /etc/os-release)
#   TEMPPATH_LLVM_VERSION     the version of its clang, lld and LLVM tools: clang-<it>, lld-<it>
include("${CMAKE_CURRENT_LIST_DIR}/OsRelease.cmake")
temppath_os_release(VERSION_CODENAME TEMPPATH_DEBIAN_RELEASE)
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../tools/debian-releases.txt" temppath_release_lines
     REGEX "^${TEMPPATH_DEBIAN_RELEASE}[ \t]")
if(NOT temppath_release_lines OR TEMPPATH_DEBIAN_RELEASE STREQUAL "")
  message(FATAL_ERROR "This is Debian '${TEMPPATH_DEBIAN_RELEASE}', which "
                      "tools/debian-releases.txt doesn't have: add its line there")
endif()
string(REGEX REPLACE "[ \t]+" ";" temppath_release_fields "${temppath_release_lines}")
list(GET temppath_release_fields 1 TEMPPATH_LLVM_VERSION)

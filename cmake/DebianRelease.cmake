# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What tools/debian-releases.txt says of this machine's Debian release, as
# tools/lib/debian-release.sh reads it for the tools. Sets
#   TEMPPATH_DEBIAN_RELEASE             its code name (VERSION_CODENAME of /etc/os-release)
#   TEMPPATH_DEBIAN_VERSION             its number (12)
#   TEMPPATH_CROSS_LIBC_ARCHITECTURES   the architectures whose C library comes from its cross
#                                       toolchain
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/OsRelease.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/Table.cmake")
temppath_os_release(VERSION_CODENAME TEMPPATH_DEBIAN_RELEASE)
temppath_read_table(debian-releases.txt 5 temppath_debian_release)
set(TEMPPATH_DEBIAN_VERSION "")
foreach(row IN LISTS temppath_debian_release_ROWS)
  set(fields ${temppath_debian_release_${row}})
  list(GET fields 0 codename)
  if(codename STREQUAL TEMPPATH_DEBIAN_RELEASE AND NOT codename STREQUAL "")
    list(GET fields 1 TEMPPATH_DEBIAN_VERSION)
    list(GET fields 3 cross)
    string(REPLACE "," ";" TEMPPATH_CROSS_LIBC_ARCHITECTURES "${cross}")
    list(REMOVE_ITEM TEMPPATH_CROSS_LIBC_ARCHITECTURES "-")
  endif()
endforeach()
if(TEMPPATH_DEBIAN_VERSION STREQUAL "")
  message(FATAL_ERROR "This is Debian '${TEMPPATH_DEBIAN_RELEASE}', which "
                      "tools/debian-releases.txt doesn't have: add its line there")
endif()

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Linux architectures that temppath is built for, from the one table of them,
# tools/architectures.txt, which says what each column means. Sets
#   TEMPPATH_HOST_ARCHITECTURE      this machine's, by its Debian name (dpkg --print-architecture)
#   TEMPPATH_ARCHITECTURES          the Debian names of the others, which are cross-built, in the
#                                   table's order
# and for each row, the host's too, by its Debian name:
#   TEMPPATH_<arch>_TRIPLET         the GNU triplet of its cross compiler
#   TEMPPATH_<arch>_QEMU            qemu's program for it, qemu-<qemu>-static (not the host's)
#   TEMPPATH_<arch>_EMULATOR        how a program of it runs here, as a list: qemu, with the CPU and
#                                   the cross libraries; nothing for the host's, which runs natively
#   TEMPPATH_<arch>_WRAPPER         the same as one command line, for the scripts (TEMPPATH_WRAPPER)
#   TEMPPATH_<arch>_RPM             RPM's name for it, or nothing where there is no RPM package
#   TEMPPATH_<arch>_MACHINE         the name of its static tarball, temppath-<version>-linux-<it>
#   TEMPPATH_<arch>_LIBC            archive or cross: where its C library comes from on this
#                                   machine's Debian release (cmake/DebianRelease.cmake)
include("${CMAKE_CURRENT_LIST_DIR}/Table.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/DebianRelease.cmake")
temppath_read_table(architectures.txt 6 temppath_architecture)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TEMPPATH_HOST_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(TEMPPATH_ARCHITECTURES "")
foreach(row IN LISTS temppath_architecture_ROWS)
  set(fields ${temppath_architecture_${row}})
  list(GET fields 0 arch)
  list(GET fields 1 TEMPPATH_${arch}_TRIPLET)
  list(GET fields 2 qemu)
  list(GET fields 3 cpu)
  list(GET fields 4 TEMPPATH_${arch}_RPM)
  list(GET fields 5 TEMPPATH_${arch}_MACHINE)
  # (list(FIND), not IN_LIST: the release's scripts that include this set no policies.)
  list(FIND TEMPPATH_CROSS_LIBC_ARCHITECTURES ${arch} cross_index)
  if(cross_index GREATER -1)
    set(TEMPPATH_${arch}_LIBC cross)
  else()
    set(TEMPPATH_${arch}_LIBC archive)
  endif()
  set(TEMPPATH_${arch}_QEMU "")
  set(TEMPPATH_${arch}_EMULATOR "")
  if(NOT arch STREQUAL TEMPPATH_HOST_ARCHITECTURE)
    set(TEMPPATH_${arch}_QEMU qemu-${qemu}-static)
    set(TEMPPATH_${arch}_EMULATOR ${TEMPPATH_${arch}_QEMU})
    if(NOT cpu STREQUAL "-")
      list(APPEND TEMPPATH_${arch}_EMULATOR -cpu ${cpu})
    endif()
    list(APPEND TEMPPATH_${arch}_EMULATOR -L /usr/${TEMPPATH_${arch}_TRIPLET})
  endif()
  list(JOIN TEMPPATH_${arch}_EMULATOR " " TEMPPATH_${arch}_WRAPPER)
  if(TEMPPATH_${arch}_RPM STREQUAL "-")
    set(TEMPPATH_${arch}_RPM "")
  endif()
  if(NOT arch STREQUAL TEMPPATH_HOST_ARCHITECTURE)
    list(APPEND TEMPPATH_ARCHITECTURES ${arch})
  endif()
endforeach()

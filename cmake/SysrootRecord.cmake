# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The one reader of a sysroot's record, temppath-sysroot.tsv, which tools/lib/sysroot-record.sh
# defines and writes (for tools/sysroot's sysroots and tools/win-arm64-toolchain's toolchain): the
# cross builds read where its libraries lie, and the SBOMs which package each file came from.
#   temppath_sysroot_of(VARIABLE FILE)
#       VARIABLE: the sysroot that holds FILE, the nearest folder above it with a record, or
#       nothing; VARIABLE_PATH: FILE as its package installs it
#   temppath_sysroot_line(VARIABLE SYSROOT KIND NAME first|last)
#       the first line of KIND whose first field, or whose last, is NAME (taken literally), as a
#       list of its fields; nothing where there is none
#   temppath_sysroot_value(VARIABLE SYSROOT KIND)
#       the fields of the one line of KIND (multiarch, release), as a list; a fatal error where
#       there is none
include_guard(GLOBAL)
set(temppath_sysroot_record temppath-sysroot.tsv)

function(temppath_sysroot_of variable file)
  cmake_path(NORMAL_PATH file OUTPUT_VARIABLE path)
  set(${variable} "" PARENT_SCOPE)
  while(NOT path STREQUAL "/")
    cmake_path(GET path PARENT_PATH path)
    if(EXISTS "${path}/${temppath_sysroot_record}")
      cmake_path(NORMAL_PATH file OUTPUT_VARIABLE inside)
      string(LENGTH "${path}" length)
      string(SUBSTRING "${inside}" ${length} -1 inside)
      set(${variable} "${path}" PARENT_SCOPE)
      set(${variable}_PATH "${inside}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()

function(temppath_sysroot_line variable sysroot kind name field)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${name}")
  if(field STREQUAL "first")
    set(pattern "^${kind}\t${pattern}\t")
  else()
    set(pattern "^${kind}\t[^\t]*\t${pattern}$")
  endif()
  file(STRINGS "${sysroot}/${temppath_sysroot_record}" line REGEX "${pattern}" LIMIT_COUNT 1)
  string(REPLACE "\t" ";" line "${line}")
  list(POP_FRONT line)
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

function(temppath_sysroot_value variable sysroot kind)
  file(STRINGS "${sysroot}/${temppath_sysroot_record}" line REGEX "^${kind}\t" LIMIT_COUNT 1)
  if(NOT line)
    message(FATAL_ERROR "The record of the sysroot ${sysroot} has no ${kind} line")
  endif()
  string(REPLACE "\t" ";" line "${line}")
  list(POP_FRONT line)
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

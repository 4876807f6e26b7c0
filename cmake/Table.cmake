# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The project's tables of tools/ (architectures.txt, windows-builds.txt): a row a line, its columns
# separated by blanks, and # for a comment.
#   temppath_read_table(TABLE COLUMNS PREFIX)
# reads tools/TABLE, stops when a row has another number of columns than COLUMNS, and sets
# PREFIX_ROWS to the rows' indices (none for an empty table) and PREFIX_<index> to each row's fields,
# as a list.
include_guard(GLOBAL)
set(temppath_tables "${CMAKE_CURRENT_LIST_DIR}/../tools")
function(temppath_read_table table columns prefix)
  file(STRINGS "${temppath_tables}/${table}" lines REGEX "^[^#]")
  set(rows "")
  set(index 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL columns)
      message(FATAL_ERROR "tools/${table}: '${line}' has ${count} columns, not ${columns}")
    endif()
    set(${prefix}_${index} "${fields}" PARENT_SCOPE)
    list(APPEND rows ${index})
    math(EXPR index "${index} + 1")
  endforeach()
  set(${prefix}_ROWS "${rows}" PARENT_SCOPE)
endfunction()

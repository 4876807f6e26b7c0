# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Runs a command with its output, standard error included, in a log of its own: one package of a
# release, say. When the command fails, the end of the log is shown and this fails too.
#
#   cmake -DLOG=file -P RunLogged.cmake -- COMMAND [ARG...]
if(NOT DEFINED LOG)
  message(FATAL_ERROR "RunLogged.cmake needs -DLOG=...")
endif()

# The arguments after `--`.
set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "RunLogged.cmake: no command after --")
endif()

# The clock's time: string(TIMESTAMP) gives SOURCE_DATE_EPOCH instead when that is set.
macro(read_clock variable)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  unset(ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP ${variable} "%s")
  if(NOT epoch STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endmacro()

get_filename_component(log_dir "${LOG}" DIRECTORY)
file(MAKE_DIRECTORY "${log_dir}")
read_clock(start)
execute_process(COMMAND ${command} OUTPUT_FILE "${LOG}" ERROR_FILE "${LOG}" RESULT_VARIABLE status)
read_clock(end)
math(EXPR seconds "${end} - ${start}")
list(JOIN command " " shown)
if(NOT status EQUAL 0)
  execute_process(COMMAND tail -n 60 "${LOG}")
  message(FATAL_ERROR "FAILED after ${seconds} s, with status ${status}: ${shown}\n"
                      "Above is the end of its log, ${LOG}")
endif()
message("passed in ${seconds} s: ${shown}")

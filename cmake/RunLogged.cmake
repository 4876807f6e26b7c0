# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Runs a command with its output, standard error included, in a log of its own: a stage of the
# checks, say, or one package of a release. When the command fails, the end of the log is shown
# and this fails too. When a program that it NEEDS is missing, it says so and runs nothing; when
# the command exits with 77, having said "skipped: <why>", it passes that on. A stage's
# SKIP_REGULAR_EXPRESSION counts either as skipped.
#
#   cmake -DLOG=file [-DNEEDS=program,...] -P RunLogged.cmake -- COMMAND [ARG...]
if(NOT DEFINED LOG)
  message(FATAL_ERROR "RunLogged.cmake needs -DLOG=...")
endif()

string(REPLACE "," ";" NEEDS "${NEEDS}")
foreach(program IN LISTS NEEDS)
  find_program(found_${program} "${program}" NO_CACHE)
  if(NOT found_${program})
    message("stage skipped: ${program} is missing (as root, tools/install-missing installs it)")
    return()
  endif()
endforeach()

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
# A test script's way of saying that it could not run here, and why.
if(status EQUAL 77)
  file(STRINGS "${LOG}" reason REGEX "skipped: " LIMIT_COUNT 1)
  string(REGEX REPLACE ".*skipped: " "" reason "${reason}")
  message("stage skipped: ${reason}")
  return()
endif()
if(NOT status EQUAL 0)
  execute_process(COMMAND tail -n 60 "${LOG}")
  message(FATAL_ERROR "FAILED after ${seconds} s, with status ${status}: ${shown}\n"
                      "Above is the end of its log, ${LOG}")
endif()
# The end of what a stage that passed said (a test run's summary, say), for the verbose output and
# the JUnit report; the whole of it is in the log.
execute_process(COMMAND tail -n 5 "${LOG}")
message("passed in ${seconds} s: ${shown}")

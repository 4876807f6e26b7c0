# Runs one stage's command with its output, standard error included, in a log of the stage's own.
# When the command fails, the end of the log is shown and the stage fails. When a program that the
# stage needs is missing, the stage says so, and CTest counts it as skipped.
#
#   cmake -DLOG=file [-DNEEDS=program,...] -P run.cmake -- COMMAND [ARG...]
if(NOT DEFINED LOG)
  message(FATAL_ERROR "run.cmake needs -DLOG=...")
endif()

string(REPLACE "," ";" NEEDS "${NEEDS}")
foreach(program IN LISTS NEEDS)
  find_program(found_${program} "${program}" NO_CACHE)
  if(NOT found_${program})
    # The stages' SKIP_REGULAR_EXPRESSION.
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
  message(FATAL_ERROR "run.cmake: no command after --")
endif()

get_filename_component(log_dir "${LOG}" DIRECTORY)
file(MAKE_DIRECTORY "${log_dir}")
string(TIMESTAMP start "%s")
execute_process(COMMAND ${command} OUTPUT_FILE "${LOG}" ERROR_FILE "${LOG}" RESULT_VARIABLE status)
string(TIMESTAMP end "%s")
math(EXPR seconds "${end} - ${start}")
list(JOIN command " " shown)
if(NOT status EQUAL 0)
  execute_process(COMMAND tail -n 60 "${LOG}")
  message(FATAL_ERROR "FAILED after ${seconds} s, with status ${status}: ${shown}\n"
                      "Above is the end of its log, ${LOG}")
endif()
# The end of what a stage that passed said (a test run's summary, say), for the verbose output and
# the JUnit report; the whole of it is in the log.
execute_process(COMMAND tail -n 5 "${LOG}")
message("passed in ${seconds} s: ${shown}")

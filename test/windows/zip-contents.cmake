# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A Windows build's zip must hold the program, the README and the license, in that order, in a
# folder of the zip's own name, and nothing else.
#   cmake -DZIP=temppath-1.0.0-win64.zip -P zip-contents.cmake
if(NOT EXISTS "${ZIP}")
  # The test's SKIP_REGULAR_EXPRESSION.
  message("skipped: no zip at ${ZIP} (a build without Info-ZIP's zip)")
  return()
endif()
string(REGEX REPLACE "\\.zip$" "" folder "${ZIP}")
get_filename_component(folder "${folder}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${ZIP}" OUTPUT_VARIABLE entries
                COMMAND_ERROR_IS_FATAL ANY)
set(expected "${folder}/temppath.exe\n${folder}/README.md\n${folder}/LICENSE\n")
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${ZIP} should hold\n${expected}but holds\n${entries}")
endif()
message("${ZIP} holds ${folder}/: temppath.exe, README.md and LICENSE")

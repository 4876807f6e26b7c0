# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The time that every timestamp in the build stands for, in seconds since 1970 (UTC), so that two
# builds of the same sources give the same bytes. It is, in order of preference:
#   - SOURCE_DATE_EPOCH, when the environment sets it;
#   - the time of the last commit, in a git checkout;
#   - the time that git archive wrote into cmake/source-date-epoch.txt, in a source archive.
# Sets TEMPPATH_SOURCE_DATE_EPOCH, and SOURCE_DATE_EPOCH in CMake's own environment, where
# string(TIMESTAMP) takes it from.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit changes the time, so it reconfigures.
    if(EXISTS "${PROJECT_SOURCE_DIR}/.git/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                   "${PROJECT_SOURCE_DIR}/.git/logs/HEAD")
    endif()
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/source-date-epoch.txt" epoch LIMIT_COUNT 1)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No SOURCE_DATE_EPOCH, no git history and no archive time: set "
                      "SOURCE_DATE_EPOCH to the time, in seconds since 1970, that the build is of")
endif()
set(TEMPPATH_SOURCE_DATE_EPOCH "${epoch}")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

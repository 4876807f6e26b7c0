# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Who makes temppath, and where it lives: for the version information, the installers and the
# packages, and for the tests that check them.
set(TEMPPATH_AUTHORS "the temppath authors")
# Who answers for the packages, and where: debian/control's Maintainer, and the copyright files'
# Upstream-Contact, say it in their own formats, and the docs stage holds them to it.
set(TEMPPATH_MAINTAINER "${TEMPPATH_AUTHORS} <temppath@example.org>")
set(TEMPPATH_COPYRIGHT "Copyright (c) 2026 ${TEMPPATH_AUTHORS}. MIT License.")
# A placeholder until the project has a web address of its own.
set(TEMPPATH_WEB_ADDRESS "https://temppath.example.org/")

# The version, from the project() line of CMakeLists.txt, the one place that gives it (the release
# checks that debian/changelog and rpm/temppath.spec say the same): TEMPPATH_VERSION, and
# TEMPPATH_NEXT_VERSION, the next patch version, which the upgrade checks install over it. Read
# here for the stages' project and the scripts too, which don't run that line.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt" project_line
     REGEX "^project\\(temppath VERSION")
if(NOT project_line MATCHES "VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)")
  message(FATAL_ERROR "CMakeLists.txt has no line 'project(temppath VERSION x.y.z'")
endif()
set(TEMPPATH_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
math(EXPR next_patch "${CMAKE_MATCH_3} + 1")
set(TEMPPATH_NEXT_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_patch})

# The description, from the same project() call: rpm/temppath.spec's Summary says it as it stands;
# debian/control's synopsis and the man page's name line, with its first word as a command ("show").
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt" description_line
     REGEX "^ +DESCRIPTION \"")
if(NOT description_line MATCHES "DESCRIPTION \"([^\"]+)\"")
  message(FATAL_ERROR "CMakeLists.txt's project() has no DESCRIPTION \"...\"")
endif()
set(TEMPPATH_DESCRIPTION "${CMAKE_MATCH_1}")

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The last step of a release: the folder where it was made, MADE (build/release/dist), becomes
# PUBLISHED (dist/), whole.
#   cmake -DMADE=dir -DPUBLISHED=dir -P PlaceRelease.cmake
# A PUBLISHED that is there already holds an earlier release, which may not be published yet: it
# is the releaser's, and is never replaced. (tools/release refuses before it builds anything.)
foreach(variable MADE PUBLISHED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PlaceRelease.cmake needs -D${variable}=...")
  endif()
endforeach()
if(EXISTS "${PUBLISHED}" OR IS_SYMLINK "${PUBLISHED}")
  message(FATAL_ERROR "${PUBLISHED} holds an earlier release, which this one would replace: "
                      "publish it, or move it away, then make the release again. This one is in "
                      "${MADE}.")
endif()
file(RENAME "${MADE}" "${PUBLISHED}")

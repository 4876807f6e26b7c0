# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Where tools/sysroot keeps the sysroots of the other architectures, as it says too: the cache
# variable TEMPPATH_SYSROOTS, from the environment's, or else ~/.cache/temppath/sysroots.
set(default_sysroots "$ENV{TEMPPATH_SYSROOTS}")
if(NOT default_sysroots)
  set(default_sysroots "$ENV{HOME}/.cache/temppath/sysroots")
endif()
set(TEMPPATH_SYSROOTS "${default_sysroots}" CACHE PATH
    "Where tools/sysroot keeps the C libraries of the other architectures")

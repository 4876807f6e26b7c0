# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The folder where what is made once for every clone is kept: the other architectures' sysroots
# (tools/sysroot), the ARM64 toolchain and the ARM64 Wine. TEMPPATH_CACHE, else
# $XDG_CACHE_HOME/temppath, else ~/.cache/temppath, read from the environment of the first
# configure; tools/lib/cache-folder.sh says the same for the tools. A tool that CMake starts is
# handed the folder in TEMPPATH_CACHE (temppath_cache_environment), so that both always agree.
if(NOT "$ENV{TEMPPATH_CACHE}" STREQUAL "")
  set(default_cache "$ENV{TEMPPATH_CACHE}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(default_cache "$ENV{XDG_CACHE_HOME}/temppath")
else()
  set(default_cache "$ENV{HOME}/.cache/temppath")
endif()
# Links are followed, as the tools follow them.
file(REAL_PATH "${default_cache}" default_cache)
set(TEMPPATH_CACHE "${default_cache}" CACHE PATH
    "Where the sysroots, the ARM64 toolchain and the ARM64 Wine are kept")
set(temppath_cache_environment "${CMAKE_COMMAND}" -E env "TEMPPATH_CACHE=${TEMPPATH_CACHE}")

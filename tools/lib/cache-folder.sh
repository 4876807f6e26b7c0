# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: the folder where what is made once for every clone is kept (the other architectures'
# sysroots, the ARM64 toolchain and the ARM64 Wine). TEMPPATH_CACHE, else $XDG_CACHE_HOME/temppath,
# else ~/.cache/temppath; cmake/CacheFolder.cmake says the same for CMake, and hands its own to the
# tools that it starts in TEMPPATH_CACHE.
temppath_cache=${TEMPPATH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/temppath}

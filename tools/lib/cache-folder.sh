# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: the folder where what is made once for every clone is kept (the other architectures'
# sysroots, the ARM64 toolchain and the ARM64 Wine). TEMPPATH_CACHE, else $XDG_CACHE_HOME/temppath,
# else ~/.cache/temppath; cmake/CacheFolder.cmake says the same for CMake, and hands its own to the
# tools that it starts in TEMPPATH_CACHE. Links are followed: what the tools write there names
# files by the folder's own path, the same whichever way it was reached (the ARM64 Wine's scripts
# name its root, say), so that a run that reaches it by another way changes nothing under one in
# progress.
temppath_cache=$(realpath -m "${TEMPPATH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/temppath}")

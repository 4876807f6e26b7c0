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

# making_folder VARIABLE PARENT NAME: sets VARIABLE to a new folder to make NAME in,
# PARENT/.making-NAME.XXXXXX, which the shell's end removes, whether it fails or is stopped by a
# signal. SIGKILL (a stage's limit, after TERM) can't be caught: whatever a maker of NAME that was
# killed left there is removed first, or each would be left in the cache for good, a gigabyte and
# more for the toolchain. Call it under the lock that keeps the other makers of NAME away, in the
# shell or subshell that makes it.
making_folder() {
  local -n making=$1
  rm -rf "${2:?}"/.making-"${3:?}".*
  making=$(mktemp -d "$2/.making-$3.XXXXXX")
  # shellcheck disable=SC2064 # the folder's name, now
  trap "rm -rf '$making'" EXIT
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Wine prefix that one test run shares between both bitnesses, or the ARM64 Wine's.
#
#   prefix.sh setup PREFIX WINE64 [UNUSED]   make it anew from UNUSED (default PREFIX-unused),
#                                             making that first if needed
#   prefix.sh cleanup PREFIX [WINE64]        end its wineserver
#
# WINE64 is the 64-bit loader; its Wine's server is the wineserver beside it.
#
# UNUSED is a prefix that wineboot made and nothing ever runs in. PREFIX, and the prefixes of
# the tests that change one (the installers), are each made from it by copy-prefix.sh, which shares
# Wine's own libraries with it rather than writing them again: that costs a copy rather than a new
# prefix each. It stays from one run to the next, for as long as the same Wine serves the same user
# in the same way (UNUSED.stamp says which) and nothing in it has changed: wineboot takes a minute
# or more beside the rest of a run, a copy seconds, and gives the same files. The ARM64 Wine's, a
# minute under qemu, is kept beside that Wine, which runs from any clone: a lock lets one run at a
# time make it or copy it.
#
# Without Wine there is nothing to create: it says so, as skipped (77), and so do the Wine tests.
set -u
action=${1:?setup or cleanup} prefix=${2:?prefix} wine64=${3:-/usr/lib/wine/wine64}
export WINEPREFIX=$prefix WINEDEBUG=-all
wineserver=$(dirname "$wine64")/wineserver

case $action in
  setup)
    if [[ ! -x $wine64 ]]; then
      echo "skipped: no Wine loader at $wine64 (tools/test installs Wine)"
      exit 77
    fi
    "$wineserver" -k 2>/dev/null
    rm -rf "$prefix"
    unused=${4:-$prefix-unused} start=$SECONDS
    mkdir -p "$(dirname "$unused")"
    exec 8>"$unused.lock"
    flock 8
    # What the prefix is made of: Wine's packages, the user, and whether i386 programs run through
    # qemu, without which wineboot lays out no 32-bit side.
    stamp=$(
      echo "loader: $wine64, $(env -u WINEPREFIX "$wine64" --version)"
      dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' 'wine*' 'libwine*' 2>/dev/null
      echo "user: $(id -un), HOME=$HOME"
      if [[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]]; then
        echo "i386: through qemu"
      else
        echo "i386: natively or not at all"
      fi
    )
    copy=$(dirname "$0")/copy-prefix.sh
    if [[ $(cat "$unused.stamp" 2>/dev/null) == "$stamp" ]] && "$copy" "$unused" "$prefix"; then
      echo "copied $unused, made by this same Wine, in $((SECONDS - start)) s"
    else
      rm -rf "$unused" "$unused.stamp"
      # When the 32-bit loader can run, this also lays out the 32-bit side: most of the time.
      WINEPREFIX=$unused "$wine64" wineboot --init || exit 1
      WINEPREFIX=$unused "$wineserver" -w
      # The stamp last, so that a prefix cut short is made again.
      printf '%s\n' "$stamp" >"$unused.stamp"
      "$copy" "$unused" "$prefix" || exit 1
      echo "created $unused, and $prefix from it, in $((SECONDS - start)) s"
    fi
    ;;
  cleanup)
    [[ -d $prefix && -x $wineserver ]] && "$wineserver" -k 2>/dev/null
    echo "ended the wineserver of $prefix"
    ;;
  *)
    echo "usage: $0 setup PREFIX WINE64 | cleanup PREFIX [WINE64]" >&2
    exit 2
    ;;
esac
exit 0

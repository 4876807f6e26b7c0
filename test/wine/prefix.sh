#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Wine prefix that one test run shares between both bitnesses.
#
#   prefix.sh setup PREFIX WINE64     create it afresh, and a copy of it, PREFIX-unused
#   prefix.sh cleanup PREFIX          end its wineserver
#
# The tests that change a prefix (the installers) each start from a copy of PREFIX-unused, which
# nothing ever runs in: that costs a copy rather than a new prefix each.
#
# Without Wine there is nothing to create, and the Wine tests report themselves as skipped.
set -u
action=${1:?setup or cleanup} prefix=${2:?prefix}
export WINEPREFIX=$prefix WINEDEBUG=-all

case $action in
  setup)
    wine64=${3:?64-bit Wine loader}
    if [[ ! -x $wine64 ]]; then
      echo "no Wine loader at $wine64: nothing to set up, the Wine tests will be skipped"
      exit 0
    fi
    wineserver -k 2>/dev/null
    rm -rf "$prefix" "$prefix-unused"
    start=$SECONDS
    # When the 32-bit loader can run, this also lays out the 32-bit side, which is most of the time.
    "$wine64" wineboot --init || exit 1
    wineserver -w
    cp -a "$prefix" "$prefix-unused"
    echo "created $prefix in $((SECONDS - start)) s"
    ;;
  cleanup)
    [[ -d $prefix ]] && wineserver -k 2>/dev/null
    echo "ended the wineserver of $prefix"
    ;;
  *)
    echo "usage: $0 setup PREFIX WINE64 | cleanup PREFIX" >&2
    exit 2
    ;;
esac
exit 0

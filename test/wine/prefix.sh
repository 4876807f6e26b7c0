#!/usr/bin/env bash
# The Wine prefix that one test run shares between both bitnesses.
#
#   prefix.sh setup PREFIX WINE64     create it afresh
#   prefix.sh cleanup PREFIX          end its wineserver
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
    rm -rf "$prefix"
    start=$SECONDS
    # When the 32-bit loader can run, this also lays out the 32-bit side, which is most of the time.
    "$wine64" wineboot --init || exit 1
    wineserver -w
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

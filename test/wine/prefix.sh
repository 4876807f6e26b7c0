#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The unused Wine prefix that every Wine test copies its own from, for both bitnesses, or the ARM64
# Wine's.
#
#   prefix.sh setup UNUSED WINE64    makes UNUSED, unless it is there from the same Wine already
#   prefix.sh cleanup RUNS WINE64    ends what the tests left in their own prefixes in RUNS
#
# WINE64 is the 64-bit loader; its Wine's server is the wineserver beside it. RUNS is the folder
# of a build where own-prefix.sh makes each test's prefix.
#
# UNUSED is a prefix that wineboot made and nothing ever runs in. Each test runs in a prefix of its
# own, which own-prefix.sh makes from it with copy-prefix.sh: that shares Wine's own libraries with
# it rather than writing them again, which costs a copy rather than a new prefix each. It stays
# from one run to the next, for as long as the same Wine serves the same user in the same way
# (UNUSED.stamp says which) and nothing in it has changed: wineboot takes a minute or more beside
# the rest of a run, a copy a fraction of a second, and gives the same files. Each Wine's is kept in
# the cache folder (cmake/WindowsBuilds.cmake says where), where every clone finds it made. A lock
# lets one run at a time make it, and no copy be made of it meanwhile.
#
# Without Wine there is nothing to make: it says so, as skipped (77), and so do the Wine tests.
set -u
action=${1:?setup or cleanup} folder=${2:?unused prefix or runs} wine64=${3:-/usr/lib/wine/wine64}
export WINEDEBUG=-all
wineserver=$(dirname "$wine64")/wineserver
source "$(dirname "$0")/../lib/wine-server.sh"
run_wine_at_fixed_addresses "$@"
pin_wine_server_folder
# Stopped (a time limit's TERM), it still ends what it started.
trap 'exit 143' TERM
trap 'exit 130' INT

case $action in
  setup)
    unused=$folder
    if [[ ! -x $wine64 ]]; then
      echo "skipped: no Wine loader at $wine64 (tools/test installs Wine)"
      exit 77
    fi
    start=$SECONDS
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
    changed=""
    [[ -e $unused.stamp ]] &&
      changed=$(find "$unused" -newer "$unused.stamp" ! -type d -print -quit 2>/dev/null)
    if [[ $(cat "$unused.stamp" 2>/dev/null) == "$stamp" && -z $changed ]]; then
      echo "$unused, made by this same Wine, serves as it is"
      exit 0
    fi
    [[ -n $changed ]] && echo "$unused changed after it was made ($changed): making it anew"
    rm -rf "$unused" "$unused.stamp"
    # When the 32-bit loader can run, this also lays out the 32-bit side: most of the time.
    boot_log=$(mktemp)
    trap 'stop_wine_prefix "$unused" "$wineserver"; rm -f "$boot_log"' EXIT
    status=0
    WINEPREFIX=$unused "$wine64" wineboot --init 2>"$boot_log" || status=$?
    cat "$boot_log"
    # A wineboot killed as it ended (lib/wine-server.sh says why) has made the prefix where its
    # last word, once the prefix is laid out, is that it has been updated.
    if ((status == 128 + 9)) && grep -q '^wine: configuration in .* has been updated\.$' "$boot_log"
    then
      echo "wineboot was killed as it ended, after it had made the prefix"
    elif ((status != 0)); then
      echo "FAILED: wineboot --init exited with status $status"
      exit 1
    fi
    WINEPREFIX=$unused "$wineserver" -w
    # The stamp last, so that a prefix cut short is made again.
    printf '%s\n' "$stamp" >"$unused.stamp"
    echo "made $unused in $((SECONDS - start)) s"
    ;;
  cleanup)
    for prefix in "$folder"/*; do
      [[ -d $prefix ]] || continue
      stop_wine_prefix "$prefix" "$wineserver"
      rm -rf "$prefix"
      echo "removed $prefix, which a test left"
    done
    ;;
  *)
    echo "usage: $0 setup UNUSED WINE64 | cleanup RUNS WINE64" >&2
    exit 2
    ;;
esac
exit 0

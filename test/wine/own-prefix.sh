#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Runs a Wine test in a prefix of its own, with a wineserver of its own: no program of another test
# can hold this one up, or see what it changes. The prefix is a copy of the unused one
# (copy-prefix.sh), in RUNS; its wineserver is ended and the prefix removed afterwards.
#
#   own-prefix.sh RUNS UNUSED WINE64 COMMAND [ARG...]
#
# COMMAND runs with WINEPREFIX set to the new prefix. WINE64 is the Wine's 64-bit loader, whose
# wineserver is beside it. Exits with COMMAND's status, or 77 (skipped), saying why, where there is
# no Wine or no unused prefix to copy.
set -u
source "$(dirname "$0")/../lib/wine-server.sh"
run_wine_at_fixed_addresses "$@"
runs=${1:?runs folder} unused=${2:?unused prefix} wine64=${3:?Wine loader}
shift 3
(($#)) || { echo "usage: $0 RUNS UNUSED WINE64 COMMAND [ARG...]" >&2; exit 2; }
[[ -x $wine64 ]] || { echo "skipped: no Wine loader at $wine64"; exit 77; }
[[ -e $unused.stamp ]] ||
  { echo "skipped: no unused Wine prefix at $unused (its CTest fixture makes it)"; exit 77; }

pin_wine_server_folder
mkdir -p "$runs"
prefix=$(mktemp -d "$runs/XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all
finish() {
  stop_wine_prefix "$prefix" "$(dirname "$wine64")/wineserver"
  rm -rf "$prefix"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
"$(dirname "$0")/copy-prefix.sh" "$unused" "$prefix" || exit 1
status=0
"$@" || status=$?
exit $status

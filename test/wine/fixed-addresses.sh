#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A Windows program that a Wine test starts runs with address randomization off, and its loader's
# heap lies far from 0x7ffe0000, the page that Wine maps every process's shared user data at
# (lib/wine-server.sh says why). It reads what the kernel says of a cmd that waits for its input.
#
#   own-prefix.sh RUNS UNUSED WINE64 fixed-addresses.sh WINE64
set -u
wine64=${1:?the Wine loader}
source "$(dirname "$0")/../lib/wine-server.sh"
setarch -R true 2>/dev/null || { echo "skipped: the kernel refuses setarch -R here"; exit 77; }

# cmd reads its commands from fd 3's pipe until that closes: it runs for as long as this needs.
exec 3> >(exec "$wine64" cmd >/dev/null 2>&1)
cmd=""
for ((tries = 0; tries < 600; tries++)); do
  for pid in $(wine_prefix_processes "$WINEPREFIX"); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == cmd.exe ]] && cmd=$pid
  done
  [[ -n $cmd ]] && break
  sleep 0.1
done
[[ -n $cmd ]] || { echo "FAILED: cmd did not start within a minute"; exit 1; }
personality=$(cat "/proc/$cmd/personality")
heap=$(awk '$NF == "[heap]" { print $1; exit }' "/proc/$cmd/maps")
exec 3>&-
echo "cmd (pid $cmd): personality $personality, heap ${heap:-none}"
failed=0
if ! ((0x$personality & 0x0040000)); then
  echo "FAILED: address randomization is on (no ADDR_NO_RANDOMIZE)"
  failed=1
fi
# Within 16 MB of that page, a heap can grow over it as Wine starts.
if [[ -n $heap ]] && ((0x${heap%-*} < 0x7fff0000 + 0x1000000 &&
  0x${heap#*-} + 0x1000000 > 0x7ffe0000)); then
  echo "FAILED: the heap starts within 16 MB of 0x7ffe0000"
  failed=1
fi
exit $failed

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A Wine loader answers --version itself, as Wine's own does, and starts nothing: prefix.sh's stamp
# asks it, outside any prefix. Under qemu, a loader that took the option for a program to start made
# a whole prefix in the user's home for it, which costs a minute there.
#
#   loader-version.sh WINE64
set -u
wine64=${1:?the Wine loader}
if [[ ! -x $wine64 ]]; then
  echo "skipped: no Wine loader at $wine64 (tools/win-arm64-wine makes the ARM64 one)"
  exit 77
fi
source "$(dirname "$0")/../lib/wine-server.sh"
run_wine_at_fixed_addresses "$@"
pin_wine_server_folder
home=$(mktemp -d)
# Whatever the loader started in that home ends with it.
trap 'stop_wine_prefix "$home/.wine" "$(dirname "$wine64")/wineserver"; rm -rf "$home"' EXIT
trap 'exit 143' TERM
answer=$(env -u WINEPREFIX HOME="$home" WINEDEBUG=-all timeout 120 "$wine64" --version 2>&1)
echo "$answer"
if [[ ! $answer =~ ^wine-[0-9][^$'\n']*$ ]]; then
  echo "FAILED: the loader did not answer with its version alone"
  exit 1
fi
if [[ -n $(ls -A "$home") ]]; then
  echo "FAILED: --version left files in the home: $(ls -A "$home")"
  exit 1
fi

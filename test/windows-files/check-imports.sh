#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Each Windows build must load on a bare Windows: it may import only DLLs that every Windows has.
#   check-imports.sh EXE...
# Exits 77 (skipped) when there is no build or no objdump to read it with.
set -u
source "$(dirname "$0")/../../tools/lib/toolchain-sources.sh"
allowed='^(KERNEL32|msvcrt|ntdll)\.dll$'
objdump=$(command -v x86_64-w64-mingw32-objdump || command -v objdump) ||
  { echo "skipped: no objdump"; exit 77; }
status=0 checked=0
for exe in "$@"; do
  [[ -e $exe ]] || { echo "no build at $exe"; continue; }
  checked=$((checked + 1))
  dlls=$("$objdump" -p "$exe" 2>/dev/null | sed -n 's/^\tDLL Name: //p')
  # binutils reads no ARM64 program; LLVM's objdump does.
  if [[ -z $dlls ]] && command -v "llvm-objdump-$llvm_version" >/dev/null; then
    dlls=$("llvm-objdump-$llvm_version" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  fi
  echo "$exe imports: $(echo $dlls)"
  while read -r dll; do
    [[ $dll =~ $allowed ]] || { echo "  not a system DLL: $dll"; status=1; }
  done <<<"$dlls"
done
((checked)) || { echo "skipped: no Windows build to check"; exit 77; }
exit $status

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Runs one of a Windows build's unit-test programs (test/windows/) under Wine, in the prefix that
# WINEPREFIX names (own-prefix.sh makes each test one of its own).
#
#   unit-tests.sh EXE LOADER [I386_STATE_DIR]
#
# LOADER is Wine's loader of the program's bitness. For a 32-bit program, I386_STATE_DIR is where
# the i386 step says why this machine can't run it. Exits 77 (skipped), with the reason, when the
# program can't be run here; otherwise with its status.
set -u
exe=${1:?program} loader=${2:?Wine loader} i386_state=${3:-}
source "$(dirname "$0")/../lib/fail.sh"
[[ -x $loader ]] || skip "no Wine loader at $loader (tools/test installs Wine)"
if [[ -n $i386_state && -s $i386_state/skip-reason ]]; then
  skip "$(cat "$i386_state/skip-reason")"
fi
[[ -e ${WINEPREFIX:-}/system.reg ]] || skip "no Wine prefix at '${WINEPREFIX:-}' (own-prefix.sh makes one)"
[[ -e $exe ]] || skip "no $exe (the Windows build makes it when GoogleTest's sources are there)"
WINEDEBUG=-all exec "$loader" "$exe" --gtest_color=no

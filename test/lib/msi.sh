# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What the installer tests share: how they end, and the report that an ASCII path gives. Each step
# of theirs stands on the one before it, so the first fault ends them.
source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"
fail_fast=1

pass() { echo "  ok: $1"; }

expect_equal() {  # WHAT ACTUAL EXPECTED
  [[ $2 == "$3" ]] || fail "$1: expected '$3', got '$2'"
}

# MSI TABLE KEY: the row of an installer's table whose first column is KEY, its columns separated by
# tabs, as msiinfo reads it (after three lines of column names, types and the table's name).
msi_row() {
  msiinfo export "$1" "$2" | tr -d '\r' | awk -F '\t' -v key="$3" 'NR > 3 && $1 == key'
}
msi_property() { msi_row "$1" Property "$2" | cut -f 2; }  # MSI NAME

# The report for PATH, plain ASCII: its size with the terminator, its UTF-16LE bytes, the two-byte
# terminator and one more zero byte; then the same for its UTF-8 form.
expected_report() {
  local path=$1 i
  printf 'Temp Path Length: %d\r\nRaw temp path is: ' $((${#path} + 1))
  for ((i = 0; i < ${#path}; i++)); do printf '%s\0' "${path:i:1}"; done
  printf '\0\0\0\r\nWide String Length: %d\r\nConverted temp path is: %s\0\0\r\n' \
    $((${#path} + 1)) "$path"
}

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks that damage a copy of a signed file: flip_byte FILE OFFSET inverts every
# bit of the byte at OFFSET, so that the copy differs whatever the byte was. (Writing a fixed value
# changes nothing where the byte holds that value already, and the bytes change with every commit.)
flip_byte() {
  local file=$1 offset=$2 byte
  byte=$(od -An -tu1 -j "$offset" -N 1 "$file" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 0xFF)))" |
    dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

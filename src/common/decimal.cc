// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/decimal.h"

ByteString DecimalForm(int64_t value) {
  // 19 digits hold any int64_t magnitude, and one more place holds the sign.
  char digits[20];
  char* first = digits + sizeof digits;
  // Work on the magnitude as unsigned, so that INT64_MIN has one too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  return ByteString::Copy(first, static_cast<size_t>(digits + sizeof digits - first));
}

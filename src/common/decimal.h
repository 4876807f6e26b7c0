// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_COMMON_DECIMAL_H_
#define TEMPPATH_COMMON_DECIMAL_H_

#include <cstdint>

#include "common/byte_string.h"

// Base 10 in ASCII digits, "-" before a negative value, no leading zeros or blanks. Empty only when
// the storage for the digits can't be had.
ByteString DecimalForm(int64_t value);

#endif  // TEMPPATH_COMMON_DECIMAL_H_

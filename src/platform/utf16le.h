// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_PLATFORM_UTF16LE_H_
#define TEMPPATH_PLATFORM_UTF16LE_H_

// The system's text operations hand over UTF-16LE: each code unit in storage holds its low byte
// first, whatever the host's own byte order. On a little-endian host a unit in storage is the unit
// itself; on a big-endian one, its two bytes are swapped. Swapping is its own inverse, so the one
// function goes both ways: from a unit to its storage, and from storage to the unit.

#include <bit>

constexpr char16_t Utf16LeUnit(char16_t unit) {
  if constexpr (std::endian::native == std::endian::little) {
    return unit;
  } else {
    return static_cast<char16_t>((unit >> 8) | (unit << 8));
  }
}

#endif  // TEMPPATH_PLATFORM_UTF16LE_H_

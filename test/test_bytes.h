// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_TEST_BYTES_H_
#define TEMPPATH_TEST_TEST_BYTES_H_

// Byte strings as std::string in the tests, where comparing and printing them is what matters.

#include <string>

#include "common/byte_string.h"
#include "platform/utf16le.h"

inline std::string ToStd(const ByteString& bytes) {
  return std::string(bytes.data(), bytes.size());
}

inline ByteString FromStd(const std::string& bytes) {
  return ByteString::Copy(bytes.data(), bytes.size());
}

// Code units as the UTF-16LE storage that the system's text operations use, or that storage as code
// units: the same on a little-endian host, each unit's bytes swapped on a big-endian one.
inline std::u16string Utf16LeUnits(std::u16string units) {
  for (char16_t& unit : units) unit = Utf16LeUnit(unit);
  return units;
}

// UTF-16 code units as their UTF-16LE bytes.
inline std::string Utf16Le(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

#endif  // TEMPPATH_TEST_TEST_BYTES_H_

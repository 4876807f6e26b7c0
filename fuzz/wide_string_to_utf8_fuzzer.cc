// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// WideStringToUtf8 on any byte string at all: odd lengths, no terminator, empty. Under
// AddressSanitizer, nothing may be read past the string's own bytes.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/byte_string.h"
#include "platform/unicode.h"
#include "queries/text_queries.h"
#include "test_bytes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The query prints its size line; the fuzzer's own output is on standard error.
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that ASan sees the end of the text where the text ends.
  const ByteString text = ByteString::Copy(data, size);
  const ByteString utf8 = WideStringToUtf8(text);
  if (size == 0) {
    if (!utf8.empty()) std::abort();
    return 0;
  }

  // The whole units of the text, read up to the first zero unit, then a terminator and one zero.
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0) break;
    units += unit;
  }
  const std::u16string storage = Utf16LeUnits(units);
  std::string expected(Utf16LeToUtf8(storage.data(), storage.size(), nullptr), '\0');
  Utf16LeToUtf8(storage.data(), storage.size(), expected.data());
  expected += std::string(2, '\0');
  if (std::string(utf8.data(), utf8.size()) != expected) std::abort();
  return 0;
}

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// The UTF-8 decoding behind our GetTempPathW, on any bytes at all, and GetTempPathW itself on any
// TMPDIR that an environment can hold.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/unicode.h"
#include "test_bytes.h"
#include "utf_reference.h"

namespace {

// The code units, from the UTF-16LE storage that the decoder writes.
std::u16string Decode(const std::string& bytes) {
  std::u16string storage(Utf8ToUtf16Le(bytes.data(), bytes.size(), nullptr), u'\0');
  if (Utf8ToUtf16Le(bytes.data(), bytes.size(), storage.data()) != storage.size()) std::abort();
  return Utf16LeUnits(storage);
}

bool IsWellFormed(const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    size_t length = 1;
    while (length <= 4 && at + length <= bytes.size() &&
           !reference::WellFormed(bytes.substr(at, length))) {
      ++length;
    }
    if (length > 4 || at + length > bytes.size()) return false;
    at += length;
  }
  return true;
}

void CheckTempPath(const std::string& tmpdir, const std::u16string& decoded) {
  setenv("TMPDIR", tmpdir.c_str(), 1);
  std::u16string expected = tmpdir.empty() ? u"/tmp/" : decoded;
  if (!tmpdir.empty() && tmpdir.back() != '/') expected += u'/';
  const DWORD needed = GetTempPathW(0, nullptr);
  if (needed != expected.size() + 1) std::abort();
  std::u16string buffer(needed + 1, u'#');
  if (GetTempPathW(needed - 1, buffer.data()) != needed) std::abort();
  if (buffer != std::u16string(needed + 1, u'#')) std::abort();  // too small: nothing written
  if (GetTempPathW(needed, buffer.data()) != expected.size()) std::abort();
  if (buffer != Utf16LeUnits(expected) + u'\0' + u'#') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units = Decode(bytes);

  if (reference::HasUnpairedSurrogate(units)) std::abort();
  if (units != reference::DecodeUtf8(bytes)) std::abort();

  if (IsWellFormed(bytes)) {
    const auto utf16 = reference::Iconv("UTF-8", "UTF-16LE", bytes);
    if (!utf16 || *utf16 != Utf16Le(units)) std::abort();
    const std::u16string storage = Utf16LeUnits(units);
    std::string back(Utf16LeToUtf8(storage.data(), storage.size(), nullptr), '\0');
    Utf16LeToUtf8(storage.data(), storage.size(), back.data());
    if (back != bytes) std::abort();
  }

  // An environment value ends at its first zero byte.
  if (bytes.find('\0') == std::string::npos) CheckTempPath(bytes, units);
  return 0;
}

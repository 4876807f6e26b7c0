// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "queries/text_queries.h"

#include <cstdint>
#include <cstring>

#include "bytes/byte_buffer.h"
#include "common/decimal.h"
#include "common/print_line.h"
#include "platform/platform.h"

namespace {

// The system writes and reads UTF-16LE on every host, so the buffer's bytes go to it as they are.
Utf16Unit* AsUtf16(ByteBuffer& buffer) {
  return reinterpret_cast<Utf16Unit*>(buffer.Element0Address());
}

// The text as a zero-terminated UTF-16 source, for a conversion that reads through the first zero
// unit. The copy holds the text's whole code units followed by a zero unit of our own, so the
// reading stops inside it whether or not the text holds a terminator, and the units are aligned. An
// empty text has nothing to hand over, and neither does a copy that can't be had: both give null,
// which the conversion answers with 0.
const Utf16Unit* TerminatedUtf16Source(const ByteString& text, ByteString& copy) {
  if (text.empty()) return nullptr;
  static constexpr char kZeroUnit[2] = {0, 0};
  copy = ByteString::Join(text.data(), text.size() / 2 * 2, kZeroUnit, sizeof kZeroUnit);
  if (copy.empty()) return nullptr;
  return reinterpret_cast<const Utf16Unit*>(copy.data());
}

}  // namespace

ByteString GetTempPathString() {
  ByteBuffer buffer;
  ByteString result;
  // The count is kept as a signed 32-bit value: a count of 2^31 or more turns negative and is
  // refused like a failure.
  const int32_t n = static_cast<int32_t>(GetTempPathW(0, nullptr));
  if (n > 0) {
    const int64_t upper = 2 * int64_t{n};
    buffer.Resize(upper);
    PrintLabelledLine("Temp Path Length: ", DecimalForm(n));
    // A buffer that could not be had gets no fill call: the system must never be told of more room
    // than there is.
    if (buffer.UpperIndex() == upper) {
      GetTempPathW(static_cast<DWORD>(n), AsUtf16(buffer));
      result = BytesToString(buffer);
    }
  }
  buffer.Release();
  return result;
}

ByteString WideStringToUtf8(const ByteString& text) {
  ByteString source_copy;
  ByteBuffer buffer;
  ByteString result;
  const Utf16Unit* source = TerminatedUtf16Source(text, source_copy);
  const int32_t n = WideCharToMultiByte(CP_UTF8, 0, source, -1, nullptr, 0, nullptr, nullptr);
  if (n > 0) {
    buffer.Resize(n);
    PrintLabelledLine("Wide String Length: ", DecimalForm(n));
    if (buffer.UpperIndex() == n) {
      WideCharToMultiByte(CP_UTF8, 0, source, -1, reinterpret_cast<char*>(buffer.Element0Address()),
                          n, nullptr, nullptr);
      result = BytesToString(buffer);
    }
  }
  buffer.Release();
  source_copy.Release();
  return result;
}

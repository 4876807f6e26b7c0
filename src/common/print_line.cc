// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/print_line.h"

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace {

void WriteAll(const char* bytes, size_t count) {
  while (count > 0) {
    const int64_t written = WriteStandardOutput(bytes, count);
    // Anything but progress ends the piece: a failure, or a write that claims to have taken nothing
    // (and would be asked again forever) or more than it was given.
    if (written <= 0 || static_cast<uint64_t>(written) > count) return;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
}

}  // namespace

void PrintLine(const ByteString& line) {
  WriteAll(line.data(), line.size());
  WriteAll("\r\n", 2);
}

void PrintLabelledLine(const char* label, const ByteString& value) {
  if (value.empty()) return;
  const ByteString line = ByteString::Join(label, std::strlen(label), value.data(), value.size());
  if (line.empty()) return;
  PrintLine(line);
}

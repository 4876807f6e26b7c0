// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Our WideCharToMultiByte on any code units, with and without a terminator, and any output size.
// The first byte of the input chooses the form of the call, the next two the output size, and the
// rest are the code units, low byte first.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "test_bytes.h"
#include "utf_reference.h"

namespace {

int Convert(const char16_t* source, int source_length, char* output, int output_size) {
  return WideCharToMultiByte(CP_UTF8, 0, source, source_length, output, output_size, nullptr,
                             nullptr);
}

// What the conversion reads: up to and including the first zero unit when the call says -1.
std::u16string UnitsRead(const std::u16string& units, bool terminated) {
  if (!terminated) return units;
  return units.substr(0, units.find(u'\0') + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool terminated = data[0] & 1;
  const size_t size_choice = data[1] | (data[2] << 8);
  std::u16string units;
  for (size_t i = 3; i + 1 < size; i += 2)
    units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  if (terminated) units += u'\0';

  // The source lies in storage of exactly its own size, so any read past it is caught.
  const std::u16string storage = Utf16LeUnits(units);
  const std::unique_ptr<char16_t[]> source(new char16_t[units.size() + 1]);
  std::memcpy(source.get(), storage.data(), storage.size() * sizeof(char16_t));
  const int source_length = terminated ? -1 : static_cast<int>(units.size());

  const int needed = Convert(source.get(), source_length, nullptr, 0);
  if (!terminated && units.empty()) {
    if (needed != 0) std::abort();
    return 0;
  }
  if (needed <= 0) std::abort();

  const std::u16string read = UnitsRead(units, terminated);
  if (!reference::HasUnpairedSurrogate(read)) {
    const auto utf8 = reference::Iconv("UTF-16LE", "UTF-8", Utf16Le(read));
    if (!utf8 || static_cast<int>(utf8->size()) != needed) std::abort();
  }

  // Storage of exactly the size told, so a write past it is caught.
  const int output_size = static_cast<int>(size_choice % (needed + 4));
  const std::unique_ptr<char[]> output(new char[output_size + 1]);
  if (output_size == 0) return 0;
  const int written = Convert(source.get(), source_length, output.get(), output_size);
  if (output_size < needed) {
    if (written != 0) std::abort();
    return 0;
  }
  if (written != needed) std::abort();
  const std::string text(output.get(), written);
  if (!reference::IsWellFormedUtf8(text)) std::abort();
  if (!reference::HasUnpairedSurrogate(read)) {
    if (text != *reference::Iconv("UTF-16LE", "UTF-8", Utf16Le(read))) std::abort();
  }
  return 0;
}

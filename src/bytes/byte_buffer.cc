// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "bytes/byte_buffer.h"

#include <cstdlib>
#include <cstring>

void ByteBuffer::Resize(int64_t upper) {
  Release();
  if (upper < 0 || upper > INT32_MAX) return;
  elements_ = static_cast<int8_t*>(std::calloc(static_cast<size_t>(upper) + 1, 1));
  if (elements_ != nullptr) upper_ = static_cast<int32_t>(upper);
}

int8_t ByteBuffer::At(int32_t index) const {
  return index >= 0 && index <= upper_ ? elements_[index] : int8_t{0};
}

void ByteBuffer::Store(int32_t index, int8_t value) {
  if (index >= 0 && index <= upper_) elements_[index] = value;
}

void ByteBuffer::Release() {
  std::free(elements_);
  elements_ = nullptr;
  upper_ = -1;
}

ByteString BytesToString(const ByteBuffer& buffer) {
  // The whole buffer, 0..U, whatever part of it the system wrote: one byte of the string for each
  // element, copied in one piece.
  const int32_t upper = buffer.UpperIndex();
  if (upper < 0) return ByteString();
  return ByteString::Copy(buffer.Element0Address(), static_cast<size_t>(upper) + 1);
}

void StringToBytes(const ByteString& text, ByteBuffer& buffer) {
  const int64_t n = static_cast<int64_t>(text.size()) - 1;
  if (n < 0) return;
  buffer.Resize(n);
  if (buffer.UpperIndex() != n) return;
  std::memcpy(buffer.Element0Address(), text.data(), text.size());
}

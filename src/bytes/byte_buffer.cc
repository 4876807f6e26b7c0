#include "bytes/byte_buffer.h"

#include <cstdlib>

void ByteBuffer::Resize(int64_t upper) {
  Release();
  if (upper < 0 || upper > INT32_MAX) return;
  elements_ = static_cast<int8_t*>(std::calloc(static_cast<size_t>(upper) + 1, 1));
  if (elements_ != nullptr) upper_ = static_cast<int32_t>(upper);
}

int8_t ByteBuffer::At(int32_t index) const {
  return index >= 0 && index <= upper_ ? elements_[index] : 0;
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
  const int32_t upper = buffer.UpperIndex();
  ByteString text = ByteString::OfZeros(static_cast<size_t>(int64_t{upper} + 1));
  if (text.empty()) return text;
  // The index runs in 64 bits, since an int32_t could never pass an upper index of INT32_MAX.
  for (int64_t i = 0; i <= upper; ++i) {
    text[static_cast<size_t>(i)] = static_cast<char>(buffer.At(static_cast<int32_t>(i)));
  }
  return text;
}

void StringToBytes(const ByteString& text, ByteBuffer& buffer) {
  const int64_t n = static_cast<int64_t>(text.size()) - 1;
  if (n < 0) return;
  buffer.Resize(n);
  if (buffer.UpperIndex() != n) return;
  for (int64_t i = 0; i <= n; ++i) {
    buffer.Store(static_cast<int32_t>(i), static_cast<int8_t>(text[static_cast<size_t>(i)]));
  }
}

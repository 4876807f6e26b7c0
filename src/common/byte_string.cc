// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/byte_string.h"

#include <cstdlib>
#include <cstring>

ByteString::ByteString(ByteString&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
  other.bytes_ = nullptr;
  other.size_ = 0;
}

ByteString& ByteString::operator=(ByteString&& other) noexcept {
  if (this != &other) {
    Release();
    bytes_ = other.bytes_;
    size_ = other.size_;
    other.bytes_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

ByteString ByteString::Copy(const void* bytes, size_t size) {
  return Join(bytes, size, nullptr, 0);
}

ByteString ByteString::Join(const void* first, size_t first_size, const void* second,
                            size_t second_size) {
  ByteString joined;
  const size_t size = first_size + second_size;
  if (size == 0 || size < first_size) return joined;
  // Every byte is written below, so the storage needs no zeroing first.
  joined.bytes_ = static_cast<char*>(std::malloc(size));
  if (joined.bytes_ == nullptr) return joined;
  joined.size_ = size;
  // An empty piece may come without storage, and memcpy must not be handed a null pointer.
  if (first_size != 0) std::memcpy(joined.bytes_, first, first_size);
  if (second_size != 0) std::memcpy(joined.bytes_ + first_size, second, second_size);
  return joined;
}

void ByteString::Release() {
  std::free(bytes_);
  bytes_ = nullptr;
  size_ = 0;
}

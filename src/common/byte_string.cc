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

ByteString ByteString::OfZeros(size_t size) {
  ByteString zeros;
  if (size == 0) return zeros;
  zeros.bytes_ = static_cast<char*>(std::calloc(size, 1));
  if (zeros.bytes_ != nullptr) zeros.size_ = size;
  return zeros;
}

ByteString ByteString::Copy(const void* bytes, size_t size) {
  ByteString copy = OfZeros(size);
  if (!copy.empty()) std::memcpy(copy.bytes_, bytes, size);
  return copy;
}

void ByteString::Release() {
  std::free(bytes_);
  bytes_ = nullptr;
  size_ = 0;
}

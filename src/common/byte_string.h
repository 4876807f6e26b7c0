// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_COMMON_BYTE_STRING_H_
#define TEMPPATH_COMMON_BYTE_STRING_H_

#include <cstddef>

// A run of bytes with an explicit length. Zero bytes may stand anywhere in it, so nothing here ever
// looks for a terminator. The storage comes from malloc and never from operator new: when it can't
// be had, the string is simply empty, which is the one sign of "nothing" that the program knows.
class ByteString {
 public:
  ByteString() = default;
  ByteString(ByteString&& other) noexcept;
  ByteString& operator=(ByteString&& other) noexcept;
  ByteString(const ByteString&) = delete;
  ByteString& operator=(const ByteString&) = delete;
  ~ByteString() { Release(); }

  // A copy of `size` bytes from `bytes`, or the empty string when the storage can't be had.
  static ByteString Copy(const void* bytes, size_t size);
  // The bytes of `first` followed by those of `second`, or the empty string when the storage can't
  // be had.
  static ByteString Join(const void* first, size_t first_size, const void* second,
                         size_t second_size);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_; }

  // Frees the storage; the string is empty afterwards.
  void Release();

 private:
  char* bytes_ = nullptr;
  size_t size_ = 0;
};

#endif  // TEMPPATH_COMMON_BYTE_STRING_H_

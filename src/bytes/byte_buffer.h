// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_BYTES_BYTE_BUFFER_H_
#define TEMPPATH_BYTES_BYTE_BUFFER_H_

#include <cstdint>

#include "common/byte_string.h"

// A zero-filled array of bytes with indices 0..U, into which the system writes its answers. A
// buffer is either empty (no storage, upper index -1) or sized. Its owner hands the system U bytes
// at element 0, one less than it holds, so element U is never written and stays zero.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer() { Release(); }

  // Throws the contents away and provides indices 0..`upper`, every byte zero. When the storage
  // can't be had, or `upper` lies outside 0..INT32_MAX, the buffer is left empty instead.
  void Resize(int64_t upper);
  // U when sized, -1 when empty.
  int32_t UpperIndex() const { return upper_; }
  // Element access. An index outside 0..U reads as 0, and a write there is dropped.
  int8_t At(int32_t index) const;
  void Store(int32_t index, int8_t value);
  // The start of the storage, or null when the buffer is empty.
  int8_t* Element0Address() { return elements_; }
  const int8_t* Element0Address() const { return elements_; }
  // Frees the storage. Releasing an empty buffer does nothing.
  void Release();

 private:
  int8_t* elements_ = nullptr;
  int32_t upper_ = -1;
};

// Every byte of the buffer, 0..U, as a string of U + 1 bytes; the empty string for an empty buffer,
// or when the string's storage can't be had.
ByteString BytesToString(const ByteBuffer& buffer);

// Sizes the buffer to the text and copies every byte into it. An empty text leaves the buffer as it
// was; a text whose storage can't be had leaves it empty.
void StringToBytes(const ByteString& text, ByteBuffer& buffer);

#endif  // TEMPPATH_BYTES_BYTE_BUFFER_H_

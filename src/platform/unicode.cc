// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "platform/unicode.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/utf16le.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The well-formed UTF-8 sequences, by their first byte: the length, the bits that the first byte
// carries, and the range that the second byte must fall in. The ranges are what keep out overlong
// forms, surrogates and values above U+10FFFF. A first byte that is not listed starts no sequence.
struct Lead {
  int length;
  char32_t bits;
  unsigned char second_low;
  unsigned char second_high;
};

bool ReadLead(unsigned char byte, Lead* lead) {
  if (byte < 0x80) {
    *lead = {1, byte, 0, 0};
    return true;
  }
  if (byte < 0xC2 || byte > 0xF4) return false;
  if (byte < 0xE0) {
    *lead = {2, byte & 0x1Fu, 0x80, 0xBF};
  } else if (byte < 0xF0) {
    const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
    *lead = {3, byte & 0x0Fu, low, high};
  } else {
    const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
    *lead = {4, byte & 0x07u, low, high};
  }
  return true;
}

// Decodes one code point from the front of `bytes`, or U+FFFD for the maximal subpart of a
// well-formed sequence (at least one byte) when what stands there is ill-formed.
char32_t DecodeOne(const unsigned char* bytes, size_t size, size_t* consumed) {
  Lead lead;
  *consumed = 1;
  if (!ReadLead(bytes[0], &lead)) return kReplacement;
  char32_t code_point = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    if (static_cast<size_t>(i) >= size) return kReplacement;
    const unsigned char byte = bytes[i];
    const bool fits =
        i == 1 ? byte >= lead.second_low && byte <= lead.second_high : IsContinuation(byte);
    if (!fits) return kReplacement;
    code_point = (code_point << 6) | (byte & 0x3Fu);
    *consumed = static_cast<size_t>(i) + 1;
  }
  return code_point;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

size_t EncodeOne(char32_t code_point, char* out) {
  unsigned char bytes[4];
  size_t length;
  if (code_point < 0x80) {
    bytes[0] = static_cast<unsigned char>(code_point);
    length = 1;
  } else if (code_point < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (code_point >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    length = 2;
  } else if (code_point < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (code_point >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    length = 3;
  } else {
    bytes[0] = static_cast<unsigned char>(0xF0 | (code_point >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code_point >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    length = 4;
  }
  if (out != nullptr) {
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(bytes[i]);
  }
  return length;
}

// Paths are mostly ASCII, and a long one should cost little more than a copy: runs of ASCII are
// taken sixteen bytes, or eight units, at a time. The loads go through memcpy, so alignment doesn't
// matter. A word is tested against a mask laid out byte by byte, as the bytes lie in storage, so
// the test holds for a word loaded in either byte order.
uint64_t LoadWord(const void* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

constexpr size_t kRunBytes = 16;
constexpr size_t kRunUnits = 8;

constexpr uint64_t MaskOfBytes(unsigned char even, unsigned char odd) {
  return std::bit_cast<uint64_t>(
      std::array<unsigned char, 8>{even, odd, even, odd, even, odd, even, odd});
}

// A byte is ASCII when its top bit is clear.
constexpr uint64_t kNotAsciiBytes = MaskOfBytes(0x80, 0x80);
// A UTF-16LE unit is ASCII when its low byte, the first in storage, has its top bit clear, and its
// high byte is zero.
constexpr uint64_t kNotAsciiUnits = MaskOfBytes(0x80, 0xFF);

bool IsAsciiRun(const unsigned char* bytes) {
  return ((LoadWord(bytes) | LoadWord(bytes + 8)) & kNotAsciiBytes) == 0;
}

bool IsAsciiRun(const char16_t* units) {
  return ((LoadWord(units) | LoadWord(units + 4)) & kNotAsciiUnits) == 0;
}

template <bool kWrite>
size_t DecodeUtf8(const unsigned char* in, size_t size, char16_t* out) {
  size_t units = 0;
  size_t at = 0;
  while (at < size) {
    if (size - at >= kRunBytes && IsAsciiRun(in + at)) {
      if constexpr (kWrite) {
#pragma GCC unroll 16
        for (size_t k = 0; k < kRunBytes; ++k) out[units + k] = Utf16LeUnit(in[at + k]);
      }
      units += kRunBytes;
      at += kRunBytes;
      continue;
    }
    size_t consumed;
    const char32_t code_point = DecodeOne(in + at, size - at, &consumed);
    at += consumed;
    if (code_point < 0x10000) {
      if constexpr (kWrite) out[units] = Utf16LeUnit(static_cast<char16_t>(code_point));
      units += 1;
    } else {
      if constexpr (kWrite) {
        out[units] = Utf16LeUnit(static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)));
        out[units + 1] =
            Utf16LeUnit(static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF)));
      }
      units += 2;
    }
  }
  return units;
}

template <bool kWrite>
size_t EncodeUtf8(const char16_t* units, size_t count, char* out) {
  size_t length = 0;
  size_t at = 0;
  while (at < count) {
    if (count - at >= kRunUnits && IsAsciiRun(units + at)) {
      if constexpr (kWrite) {
#pragma GCC unroll 8
        for (size_t k = 0; k < kRunUnits; ++k) {
          out[length + k] = static_cast<char>(Utf16LeUnit(units[at + k]));
        }
      }
      length += kRunUnits;
      at += kRunUnits;
      continue;
    }
    const char16_t unit = Utf16LeUnit(units[at]);
    const char16_t next = at + 1 < count ? Utf16LeUnit(units[at + 1]) : char16_t{0};
    char32_t code_point = unit;
    if (IsHighSurrogate(unit) && IsLowSurrogate(next)) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (next - 0xDC00u);
      ++at;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      code_point = kReplacement;
    }
    ++at;
    length += EncodeOne(code_point, kWrite ? out + length : nullptr);
  }
  return length;
}

}  // namespace

size_t Utf8ToUtf16Le(const char* bytes, size_t size, char16_t* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  return out == nullptr ? DecodeUtf8<false>(in, size, out) : DecodeUtf8<true>(in, size, out);
}

size_t Utf16LeToUtf8(const char16_t* units, size_t count, char* out) {
  return out == nullptr ? EncodeUtf8<false>(units, count, out)
                        : EncodeUtf8<true>(units, count, out);
}

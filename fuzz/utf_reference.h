// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_FUZZ_UTF_REFERENCE_H_
#define TEMPPATH_FUZZ_UTF_REFERENCE_H_

// What the fuzzers hold our conversions to: glibc's iconv for well-formed text, and for UTF-8 that
// is not, the maximal-subpart rule worked out in the slowest, plainest way: a sequence is
// well-formed when it is exactly the UTF-8 encoding of a Unicode scalar value, and a prefix is one
// that some well-formed sequence starts with.

#include <iconv.h>

#include <optional>
#include <string>

namespace reference {

// iconv from one encoding to another; nothing when the input is not well-formed in `from`.
inline std::optional<std::string> Iconv(const char* from, const char* to, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(in.size() * 4 + 16, '\0');
  char* in_at = const_cast<char*>(in.data());
  size_t in_left = in.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || in_left != 0) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

inline std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

inline bool IsScalarValue(char32_t cp) {
  return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// The scalar value that `bytes` is exactly the encoding of, if there is one.
inline std::optional<char32_t> WellFormed(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > 4) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t cp = bytes.size() == 1 ? lead : lead & (0x7F >> bytes.size());
  for (size_t i = 1; i < bytes.size(); ++i) cp = (cp << 6) | (bytes[i] & 0x3F);
  if (!IsScalarValue(cp) || Encode(cp) != bytes) return std::nullopt;
  return cp;
}

// Whether some well-formed sequence starts with `bytes`. Only the second byte of a sequence has a
// range narrower than 80..BF, so trying each edge of those ranges there, and 80 after it, is
// enough.
inline bool IsPrefix(const std::string& bytes) {
  for (size_t length = bytes.size(); length <= 4; ++length) {
    for (unsigned char second : {0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF}) {
      std::string completed = bytes;
      while (completed.size() < length) {
        completed += static_cast<char>(completed.size() == 1 ? second : 0x80);
      }
      if (WellFormed(completed)) return true;
    }
  }
  return false;
}

// UTF-8 to UTF-16, each maximal subpart of an ill-formed sequence giving one U+FFFD.
inline std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string units;
  for (size_t at = 0; at < bytes.size();) {
    size_t taken = 0;
    std::optional<char32_t> cp;
    for (size_t length = 1; length <= 4 && at + length <= bytes.size(); ++length) {
      const std::string piece = bytes.substr(at, length);
      if ((cp = WellFormed(piece))) {
        taken = length;
        break;
      }
      if (!IsPrefix(piece)) break;
      taken = length;
    }
    at += taken == 0 ? 1 : taken;
    const char32_t value = cp ? *cp : 0xFFFD;
    if (value < 0x10000) {
      units += static_cast<char16_t>(value);
    } else {
      units += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    }
  }
  return units;
}

inline bool IsWellFormedUtf8(const std::string& bytes) {
  return Iconv("UTF-8", "UTF-32LE", bytes).has_value();
}

inline bool HasUnpairedSurrogate(const std::u16string& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        ++i;
        continue;
      }
      return true;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) return true;
  }
  return false;
}

}  // namespace reference

#endif  // TEMPPATH_FUZZ_UTF_REFERENCE_H_

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_PLATFORM_UNICODE_H_
#define TEMPPATH_PLATFORM_UNICODE_H_

// The two UTF conversions behind our own stand-ins for the Windows text operations. Both are total:
// any input gives well-formed output. Each counts first when `out` is null, and writes when it is
// not, so a caller can size its storage with one call and fill it with a second that agrees.
//
// Their UTF-16 side is UTF-16LE in storage, as the system's operations hand it over, on hosts of
// either byte order (see utf16le.h).

#include <cstddef>

// UTF-8 to UTF-16. Each ill-formed subsequence becomes a single U+FFFD, taking the maximal subpart
// of a well-formed sequence as the unit of replacement, so no unpaired surrogate can ever come out.
// Returns the code units; writes them to `out` when it is not null.
size_t Utf8ToUtf16Le(const char* bytes, size_t size, char16_t* out);

// UTF-16 to UTF-8. A surrogate pair becomes one 4-byte sequence, and an unpaired surrogate becomes
// U+FFFD (EF BF BD). Returns the bytes; writes them to `out` when it is not null.
size_t Utf16LeToUtf8(const char16_t* units, size_t count, char* out);

#endif  // TEMPPATH_PLATFORM_UNICODE_H_

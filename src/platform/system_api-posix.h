// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_PLATFORM_SYSTEM_API_POSIX_H_
#define TEMPPATH_PLATFORM_SYSTEM_API_POSIX_H_

// Where there is no Windows, these stand in for its two text operations. They keep the Windows
// names, parameter order and meaning, so that the code that calls them is the same everywhere. Like
// Windows, they speak UTF-16LE on every host: each `Utf16Unit` in storage holds its low byte first,
// so on a big-endian host its value is the unit's bytes swapped (see utf16le.h).

#include <cstdint>

using DWORD = uint32_t;
using UINT = unsigned int;
using BOOL = int;
using Utf16Unit = char16_t;

constexpr UINT CP_UTF8 = 65001;

// The temporary-files directory as UTF-16LE, always ending in "/". When `buffer_length` (in code
// units) is too small for the path and its zero terminator, writes nothing and returns the units
// needed, terminator included. Otherwise writes both and returns the path's length without the
// terminator.
DWORD GetTempPathW(DWORD buffer_length, Utf16Unit* buffer);

// Converts UTF-16LE to UTF-8. Only `CP_UTF8` with flags 0 is supported, and the last two parameters
// must be null. A `source_length` of -1 reads through the first zero unit, that unit included. With
// `output_size` 0, returns the bytes needed; otherwise writes them and returns their count, or
// writes nothing and returns 0 when they don't fit. Unpaired surrogates become U+FFFD.
int WideCharToMultiByte(UINT code_page, DWORD flags, const Utf16Unit* source, int source_length,
                        char* output, int output_size, const char* default_char,
                        BOOL* used_default_char);

#endif  // TEMPPATH_PLATFORM_SYSTEM_API_POSIX_H_

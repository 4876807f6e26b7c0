// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_PLATFORM_PLATFORM_H_
#define TEMPPATH_PLATFORM_PLATFORM_H_

// Everything the program needs from the system. On Windows these are KERNEL32's own functions; on
// other systems our own layer provides the same two text operations, with the same parameters and
// contract. `Utf16Unit` is the system's UTF-16 code unit type, so the callers never have to know
// which one it is.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#include "platform/system_api-win32.h"
#else
#include "platform/system_api-posix.h"
#endif

// Gets standard output ready to take raw bytes. Called once, before anything is written.
void PrepareStandardOutput();

// Hands `count` bytes to standard output in a single write. Returns how many were taken, which may
// be fewer than `count`, or -1 when the write failed.
int64_t WriteStandardOutput(const char* bytes, size_t count);

#endif  // TEMPPATH_PLATFORM_PLATFORM_H_

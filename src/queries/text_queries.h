// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_QUERIES_TEXT_QUERIES_H_
#define TEMPPATH_QUERIES_TEXT_QUERIES_H_

#include "common/byte_string.h"

// Each query asks the system for a size, prints that size as a line of the report, lets the system
// fill a zero-filled buffer of that size, and returns the whole buffer. Both return the empty
// string when the size call gives nothing, and then print nothing.

// The temporary-files directory exactly as the system gives it: 2·n + 1 bytes of UTF-16LE, which
// hold the path, its zero terminator, and one extra zero byte. Prints "Temp Path Length: n".
ByteString GetTempPathString();

// The UTF-8 form of UTF-16LE text, read up to its first zero code unit and never past its own
// bytes: n + 1 bytes, which hold the text, its zero terminator, and one extra zero byte. Prints
// "Wide String Length: n".
ByteString WideStringToUtf8(const ByteString& text);

#endif  // TEMPPATH_QUERIES_TEXT_QUERIES_H_

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_COMMON_PRINT_LINE_H_
#define TEMPPATH_COMMON_PRINT_LINE_H_

#include "common/byte_string.h"

// Writes the line's bytes to standard output exactly as they are, then CR LF. Nothing is
// translated: zero bytes, and any CR or LF inside the line, go out as single bytes. A write that
// comes back short goes on with the rest; a write that fails silently ends that piece, and the
// caller never hears.
void PrintLine(const ByteString& line);

// Prints one line of the report: the fixed ASCII label joined with the value. Every report line has
// a value, so an empty value, or a line whose storage can't be had, prints nothing at all rather
// than a line that is cut short.
void PrintLabelledLine(const char* label, const ByteString& value);

#endif  // TEMPPATH_COMMON_PRINT_LINE_H_

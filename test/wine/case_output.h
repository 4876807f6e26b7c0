// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_WINE_CASE_OUTPUT_H_
#define TEMPPATH_TEST_WINE_CASE_OUTPUT_H_

// How the Windows case runner gives temppath.exe its standard output. Shared by the runner, which
// is built for Windows, and by the tests that write its cases.

#include <cstdint>

enum class CaseOutput : uint32_t {
  kFile = 0,
  kNone = 1,        // no standard output handle at all
  kFullDevice = 2,  // a device that takes nothing: /dev/full
  kClosedPipe = 3,  // a pipe whose reading end is already closed
  // A pipe in PIPE_NOWAIT mode with a small buffer, read from only half a second after the start.
  kNonBlockingPipeLateReader = 4,
  // The same with no buffer at all, read one byte at a time, 10 ms apart: each write finds room
  // for a byte, or none, and every byte is first met by a full pipe.
  kNonBlockingPipeLateByteReader = 5,
};

#endif  // TEMPPATH_TEST_WINE_CASE_OUTPUT_H_

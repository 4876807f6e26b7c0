// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "platform/platform.h"

// GetTempPathW and WideCharToMultiByte come straight from KERNEL32; only standard output is ours.

namespace {

// A pipe in PIPE_NOWAIT mode answers a write while it is full by taking nothing, and calls that a
// success. Such a pipe is waited for, as a blocking one would be; from anything else, taking
// nothing is a failure.
bool IsNonBlockingPipe(HANDLE handle) {
  DWORD state = 0;
  return GetFileType(handle) == FILE_TYPE_PIPE &&
         GetNamedPipeHandleStateW(handle, &state, nullptr, nullptr, nullptr, nullptr, 0) &&
         (state & PIPE_NOWAIT) != 0;
}

}  // namespace

void PrepareStandardOutput() {}

int64_t WriteStandardOutput(const char* bytes, size_t count) {
  // WriteFile on the handle itself: the C runtime's text mode would turn each 0x0A into 0D 0A.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return -1;
  // One WriteFile takes a DWORD count; the caller goes on with whatever is left.
  const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
  for (;;) {
    DWORD written = 0;
    if (!WriteFile(output, bytes, chunk, &written, nullptr)) return -1;
    if (written != 0 || chunk == 0 || !IsNonBlockingPipe(output)) return written;
    // There is no way to wait for room in a pipe, so look again shortly. A reader that goes away
    // makes the next write fail.
    Sleep(1);
  }
}

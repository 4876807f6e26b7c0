// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/unicode.h"
#include "platform/utf16le.h"

namespace {

// The directory as the environment gives it: TMPDIR when it is set and not empty, else /tmp. Like
// Windows, we always end the path with a separator. Whether it exists is not our concern.
struct TempDirectory {
  const char* bytes;
  size_t size;
  bool needs_separator;
};

TempDirectory FindTempDirectory() {
  const char* directory = std::getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0') directory = "/tmp";
  const size_t size = std::strlen(directory);
  return {directory, size, directory[size - 1] != '/'};
}

// Never reads a unit past the terminator, which may be the last one that the caller owns. Unrolled
// by hand, since a long path is scanned twice for every conversion.
size_t TerminatedLength(const char16_t* units) {
  for (size_t length = 0;; length += 4) {
    if (units[length] == 0) return length;
    if (units[length + 1] == 0) return length + 1;
    if (units[length + 2] == 0) return length + 2;
    if (units[length + 3] == 0) return length + 3;
  }
}

// Standard output may come to us non-blocking: a parent can hand over such a pipe, and a terminal
// can be left that way by another program. Then a full pipe answers "not now", not "failed", so we
// wait until it can take bytes again. Whether it ever will is the reader's affair, as it is for a
// blocking pipe. A descriptor that errs or loses its reader while we wait has failed.
bool WaitUntilWritable() {
  pollfd output = {STDOUT_FILENO, POLLOUT, 0};
  for (;;) {
    const int ready = poll(&output, 1, -1);
    if (ready > 0) return (output.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

DWORD GetTempPathW(DWORD buffer_length, Utf16Unit* buffer) {
  const TempDirectory directory = FindTempDirectory();
  // No byte of UTF-8 ever gives more than one unit, so a buffer with room for every byte, the
  // separator and the terminator can be filled without counting first.
  const bool surely_fits = buffer != nullptr && buffer_length >= uint64_t{directory.size} + 2;
  if (!surely_fits) {
    const size_t units = Utf8ToUtf16Le(directory.bytes, directory.size, nullptr) +
                         (directory.needs_separator ? 1 : 0);
    // The count needed, terminator included, must be expressible as a DWORD.
    if (units >= UINT32_MAX) return 0;
    const DWORD needed = static_cast<DWORD>(units + 1);
    if (buffer_length < needed) return needed;
    if (buffer == nullptr) return 0;
  }
  size_t units = Utf8ToUtf16Le(directory.bytes, directory.size, buffer);
  if (directory.needs_separator) buffer[units++] = Utf16LeUnit(u'/');
  buffer[units] = 0;
  return static_cast<DWORD>(units);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, const Utf16Unit* source, int source_length,
                        char* output, int output_size, const char* default_char,
                        BOOL* used_default_char) {
  if (code_page != CP_UTF8 || flags != 0 || default_char != nullptr ||
      used_default_char != nullptr) {
    return 0;
  }
  if (source == nullptr || source_length == 0 || source_length < -1 || output_size < 0) return 0;
  const size_t count =
      source_length == -1 ? TerminatedLength(source) + 1 : static_cast<size_t>(source_length);
  const size_t needed = Utf16LeToUtf8(source, count, nullptr);
  if (needed > INT_MAX) return 0;
  if (output_size == 0) return static_cast<int>(needed);
  if (output == nullptr || needed > static_cast<size_t>(output_size)) return 0;
  Utf16LeToUtf8(source, count, output);
  return static_cast<int>(needed);
}

void PrepareStandardOutput() {
  // A reader that goes away must not kill us: the write just fails, and the run ends with status 0.
  signal(SIGPIPE, SIG_IGN);
}

int64_t WriteStandardOutput(const char* bytes, size_t count) {
  for (;;) {
    const ssize_t written = write(STDOUT_FILENO, bytes, count);
    if (written >= 0) return written;
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable()) continue;
    return -1;
  }
}

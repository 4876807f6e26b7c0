// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_FAKE_PLATFORM_H_
#define TEMPPATH_TEST_FAKE_PLATFORM_H_

// A platform that the tests control, linked in place of the real one. It answers the two text
// operations from the fields below, records every call, and keeps what is written to standard
// output.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct FakeSystem {
  // The temporary-files directory, without terminator.
  std::u16string temp_path = u"C:\\T\\";
  // Replaces the size call's answer (units needed) when set.
  std::optional<DWORD> temp_path_size;
  // How many units the fill call writes, terminator included; all of them when not set. 0 makes the
  // fill call fail without writing.
  std::optional<size_t> temp_path_units_written;

  // Replaces the conversion size call's answer when set.
  std::optional<int> conversion_size;
  // The conversion's fill call fails without writing.
  bool conversion_fill_fails = false;

  // Standard output: what it took, and how it takes it. A write takes at most `max_write` bytes; it
  // fails once `fail_after` bytes have been taken in all.
  std::string output;
  size_t max_write = SIZE_MAX;
  size_t fail_after = SIZE_MAX;
  // When set, each write takes nothing and answers this count, however many bytes it was given.
  std::optional<int64_t> write_claims;
  int writes = 0;
  // Past this many writes, every write fails, so that a caller that never stops can't hang a test.
  static constexpr int kMaxWrites = 10000;

  struct TempPathCall {
    DWORD buffer_length;
    bool has_buffer;
  };
  struct ConversionCall {
    UINT code_page;
    DWORD flags;
    std::u16string source;  // the units read, through the first zero unit
    int source_length;
    bool has_output;
    int output_size;
    bool has_default_char;
    bool has_used_default_char;
  };
  std::vector<TempPathCall> temp_path_calls;
  std::vector<ConversionCall> conversion_calls;

  // Within a test. On Windows the system's own text operations answer the calls of the rest of the
  // test program outside one.
  bool active = false;
};

// The fake's state, fresh for each test that takes a FakePlatformTest fixture.
FakeSystem& Fake();
void ResetFake();
void EndFake();

#endif  // TEMPPATH_TEST_FAKE_PLATFORM_H_

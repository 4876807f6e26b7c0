// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_WIN32_FAKE_OUTPUT_H_
#define TEMPPATH_TEST_WIN32_FAKE_OUTPUT_H_

// The system calls of our Windows standard output, as a test scripts them: GetStdHandle, WriteFile,
// GetFileType, GetNamedPipeHandleStateW and Sleep, linked in place of KERNEL32's own (see
// replace_import.h). Within a FakeOutputTest they answer from the fields below and record every
// call; outside one they pass the test program's own calls through to the system.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct FakeOutput {
  // WriteFile's answers, one for each call in turn: the bytes that it takes (never more than it is
  // asked for), or kFails. Once they run out, every write takes all that it is asked for.
  static constexpr int64_t kFails = -1;
  std::vector<int64_t> answers;
  // The error that a failing WriteFile leaves: a pipe whose reader has gone.
  DWORD write_error = ERROR_NO_DATA;
  // Whether what is written is kept in `output`. A test that asks for gigabytes points at far fewer
  // bytes, and only counts.
  bool keep_bytes = true;

  // GetStdHandle(STD_OUTPUT_HANDLE)'s answer, and what the other calls tell of it.
  HANDLE handle = kHandle;
  DWORD file_type = FILE_TYPE_PIPE;
  bool state_query_fails = false;
  DWORD pipe_mode = PIPE_NOWAIT;

  // What happened. `calls` has a letter for each call, in order: H GetStdHandle, W WriteFile,
  // T GetFileType, Q GetNamedPipeHandleStateW, S Sleep.
  std::string output;
  std::string calls;
  std::vector<DWORD> asked;  // the bytes that each WriteFile was asked to take
  std::vector<DWORD> slept;  // each Sleep's milliseconds
  // Calls that the code must never make: another handle, a missing count, overlapped I/O, or more
  // calls than any test needs, after which every call fails so that a loop can't hang the test.
  std::vector<std::string> misuses;

  static inline const HANDLE kHandle = reinterpret_cast<HANDLE>(uintptr_t{0x5170});
  static constexpr size_t kMaxCalls = 10000;
};

FakeOutput& Fake();

// Gives each test a fresh script, and the system's calls back afterwards.
class FakeOutputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeOutput& fake() { return Fake(); }
};

#endif  // TEMPPATH_TEST_WIN32_FAKE_OUTPUT_H_

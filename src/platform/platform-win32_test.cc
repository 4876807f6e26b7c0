// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/print_line.h"
#include "platform/platform.h"
#include "test_bytes.h"
#include "windows/fake_output.h"

// Our standard output on Windows, against every answer that its system calls can give: the
// handle, WriteFile taking all, part or none of the bytes, or failing, and what the output is when
// a write takes nothing. The calls are KERNEL32's own names, answered by the fake.

namespace {

using namespace std::string_literals;
using WriteStandardOutputTest = FakeOutputTest;
using PrintLineTest = FakeOutputTest;

constexpr int64_t kFails = FakeOutput::kFails;
constexpr DWORD kPipeWait = 0;  // PIPE_WAIT: its bit is clear

struct Output {
  HANDLE handle = FakeOutput::kHandle;
  DWORD file_type = FILE_TYPE_PIPE;
  DWORD pipe_mode = PIPE_NOWAIT;
  bool state_query_fails = false;
};

void Script(FakeOutput& fake, const Output& output, const std::vector<int64_t>& answers) {
  fake.handle = output.handle;
  fake.file_type = output.file_type;
  fake.pipe_mode = output.pipe_mode;
  fake.state_query_fails = output.state_query_fails;
  fake.answers = answers;
}

template <typename Sequence>
Sequence Repeat(const Sequence& part, int times) {
  Sequence whole;
  for (int i = 0; i < times; ++i) whole.insert(whole.end(), part.begin(), part.end());
  return whole;
}
std::string Repeat(const char* part, int times) {
  return Repeat(std::string(part), times);
}

const Output kNonBlockingPipe;
const Output kBlockingPipe{.pipe_mode = kPipeWait};
const Output kFile{.file_type = FILE_TYPE_DISK, .pipe_mode = 0};
const Output kConsole{.file_type = FILE_TYPE_CHAR, .pipe_mode = 0};

// One call: what the system answers, and what the call returns, writes and asks of the system.
// The calls are lettered as FakeOutput says: H GetStdHandle, W WriteFile, T GetFileType,
// Q GetNamedPipeHandleStateW, S Sleep.
TEST_F(WriteStandardOutputTest, EveryAnswerOfTheSystem) {
  const struct {
    const char* name;
    Output output;
    std::vector<int64_t> answers;
    std::string bytes;
    int64_t returns;
    std::string written;
    std::string calls;
  } cases[] = {
      {"no handle", {.handle = nullptr}, {}, "abcdef", -1, "", "H"},
      {"an invalid handle", {.handle = INVALID_HANDLE_VALUE}, {}, "abcdef", -1, "", "H"},
      {"all taken", kNonBlockingPipe, {}, "abcdef", 6, "abcdef", "HW"},
      {"part taken", kNonBlockingPipe, {2}, "abcdef", 2, "ab", "HW"},
      {"one byte taken", kNonBlockingPipe, {1}, "abcdef", 1, "a", "HW"},
      {"all but one taken", kFile, {5}, "abcdef", 5, "abcde", "HW"},
      {"the write fails", kNonBlockingPipe, {kFails}, "abcdef", -1, "", "HW"},
      {"nothing taken by a file", kFile, {0}, "abcdef", 0, "", "HWT"},
      {"nothing taken by a console", kConsole, {0}, "abcdef", 0, "", "HWT"},
      {"nothing taken by a blocking pipe", kBlockingPipe, {0}, "abcdef", 0, "", "HWTQ"},
      {"nothing taken, and the pipe's state can't be read",
       {.state_query_fails = true},
       {0},
       "abcdef",
       0,
       "",
       "HWTQ"},
      {"nothing taken by a PIPE_NOWAIT pipe, then room",
       kNonBlockingPipe,
       {0, 0, 6},
       "abcdef",
       6,
       "abcdef",
       "HWTQSWTQSW"},
      {"nothing taken by a PIPE_NOWAIT pipe, then room for part",
       kNonBlockingPipe,
       {0, 3},
       "abcdef",
       3,
       "abc",
       "HWTQSW"},
      {"one byte, nothing taken by a PIPE_NOWAIT pipe, then room",
       kNonBlockingPipe,
       {0, 0, 1},
       "a",
       1,
       "a",
       "HWTQSWTQSW"},
      {"its reader goes away while it waits",
       kNonBlockingPipe,
       {0, 0, kFails},
       "abcdef",
       -1,
       "",
       "HWTQSWTQSW"},
      {"nothing to write: no wait", kNonBlockingPipe, {0}, "", 0, "", "HW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Script(fake(), c.output, c.answers);
    EXPECT_EQ(WriteStandardOutput(c.bytes.data(), c.bytes.size()), c.returns);
    EXPECT_EQ(fake().output, c.written);
    EXPECT_EQ(fake().calls, c.calls);
    for (DWORD asked : fake().asked) EXPECT_EQ(asked, c.bytes.size());
    // Sleep(0) gives the core to no one when no other thread waits for it: the wait would spin.
    for (DWORD milliseconds : fake().slept) EXPECT_GE(milliseconds, 1u);
    EXPECT_EQ(fake().misuses, std::vector<std::string>{});
  }
}

// One WriteFile takes a 32-bit count, and is asked for at most 1 GiB; the caller goes on with the
// rest. Only the counts are real here: the fake keeps no bytes, and reads none.
TEST_F(WriteStandardOutputTest, AtMostOneGibibyteAWrite) {
  constexpr size_t kGiB = size_t{1} << 30;
  const struct {
    const char* name;
    size_t count;
    std::vector<int64_t> answers;
    std::vector<DWORD> asked;
  } cases[] = {
      {"1 GiB less a byte", kGiB - 1, {}, {kGiB - 1}},
      {"1 GiB", kGiB, {}, {kGiB}},
      {"1 GiB and a byte", kGiB + 1, {}, {kGiB, 1}},
      {"3 GiB and 5 bytes", 3 * kGiB + 5, {}, {kGiB, kGiB, kGiB, 5}},
      {"1 GiB and a byte, the first write taking part", kGiB + 1, {7}, {kGiB, kGiB - 6}},
      {"the most that a size can say", SIZE_MAX, {kFails}, {kGiB}},
  };
  static const char kBytes[1] = {'x'};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    fake().keep_bytes = false;
    fake().answers = c.answers;
    // As PrintLine's caller does: on with what is left, until all is taken or a write fails.
    size_t left = c.count;
    while (left > 0) {
      const int64_t written = WriteStandardOutput(kBytes, left);
      if (written <= 0) break;
      ASSERT_LE(static_cast<uint64_t>(written), left);
      left -= static_cast<size_t>(written);
    }
    EXPECT_EQ(fake().asked, c.asked);
    EXPECT_EQ(fake().misuses, std::vector<std::string>{});
  }
}

// A whole line through PrintLine: each piece goes on after a short write, ends at a failure or at a
// write that takes nothing, and the line end is tried on its own.
TEST_F(PrintLineTest, WhatReachesTheOutput) {
  const struct {
    const char* name;
    Output output;
    std::vector<int64_t> answers;
    std::string written;
    std::string calls;
  } cases[] = {
      {"all at once", kNonBlockingPipe, {}, "a\0\nb\r\xFF\r\n"s, "HWHW"},
      {"one byte at a time", kFile, std::vector<int64_t>(8, 1), "a\0\nb\r\xFF\r\n"s,
       Repeat("HW", 8)},
      {"part, then the rest", kBlockingPipe, {2}, "a\0\nb\r\xFF\r\n"s, "HWHWHW"},
      {"a PIPE_NOWAIT pipe that takes nothing each time before a byte", kNonBlockingPipe,
       Repeat(std::vector<int64_t>{0, 1}, 8), "a\0\nb\r\xFF\r\n"s, Repeat("HWTQSW", 8)},
      {"a failure part way ends the line, and the line end still goes",
       kNonBlockingPipe,
       {3, kFails},
       "a\0\n\r\n"s,
       "HWHWHW"},
      {"a file that takes nothing: the line is lost, no endless loop", kFile, {0, 0}, "", "HWTHWT"},
      {"a reader that goes away while it waits",
       kNonBlockingPipe,
       {0, kFails, kFails},
       "",
       "HWTQSWHW"},
      {"no handle", {.handle = nullptr}, {}, "", "HH"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Script(fake(), c.output, c.answers);
    PrintLine(FromStd(std::string("a\0\nb\r\xFF", 6)));
    EXPECT_EQ(fake().output, c.written);
    EXPECT_EQ(fake().calls, c.calls);
    EXPECT_EQ(fake().misuses, std::vector<std::string>{});
  }
}

}  // namespace

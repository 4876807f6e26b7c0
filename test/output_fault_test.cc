// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// The report through our own POSIX standard output, with write(2) misbehaving the ways a real one
// can: taking a little at a time, being interrupted, finding a non-blocking output full, and
// failing part way. The test links with --wrap=write and --wrap=poll, so the program's writes to
// descriptor 1, and its waits for it, come here.

#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/report.h"
#include "expected_report.h"
#include "platform/platform.h"

namespace {

// How standard output misbehaves. A write is first interrupted (EINTR), else finds the output full
// (EAGAIN), else fails (EPIPE), else takes what it may. A wait is first interrupted, else fails
// with wait_error, else reports poll_events. The reader is always late: a wait that may end before
// the output is ready (a timeout of 0 or more) times out with nothing ready.
struct Faults {
  size_t max_take = SIZE_MAX;     // bytes taken by one write at most
  int interrupt_every = 0;        // writes 1, n + 1, 2n + 1, ... are interrupted, taking nothing
  int block_every = 0;            // writes 1, n + 1, 2n + 1, ... find the output full
  short poll_events = POLLOUT;    // what a wait for the output reports
  size_t fail_after = SIZE_MAX;   // once this many bytes are in, every write fails
  int interrupt_waits_every = 0;  // waits 1, n + 1, 2n + 1, ... are interrupted
  int wait_error = 0;             // when not 0, every wait that isn't interrupted fails with it
};

struct FaultyStandardOutput {
  // Past this many writes and waits, the output fails for good, so that a caller that never stops
  // fails its test rather than hanging it.
  static constexpr int kMaxCalls = 100000;

  bool active = false;
  Faults faults;
  int calls = 0;
  int polls = 0;
  int timed_out_polls = 0;
  bool ran_away = false;
  std::string taken;

  bool RunAway() {
    ran_away = ran_away || calls + polls > kMaxCalls;
    return ran_away;
  }

  static bool Hits(int every, int call) { return every != 0 && (call - 1) % every == 0; }

  ssize_t Write(const void* bytes, size_t count) {
    ++calls;
    if (RunAway()) {
      errno = EIO;
      return -1;
    }
    if (Hits(faults.interrupt_every, calls)) {
      errno = EINTR;
      return -1;
    }
    if (Hits(faults.block_every, calls)) {
      errno = EAGAIN;
      return -1;
    }
    if (taken.size() >= faults.fail_after) {
      errno = EPIPE;
      return -1;
    }
    const size_t take = std::min({count, faults.max_take, faults.fail_after - taken.size()});
    taken.append(static_cast<const char*>(bytes), take);
    return static_cast<ssize_t>(take);
  }

  // poll(2)'s result for the one descriptor; `events` gets what it reports.
  int Poll(int timeout, short* events) {
    ++polls;
    *events = 0;
    if (RunAway()) {
      *events = POLLERR;
      return 1;
    }
    if (timeout >= 0) {
      ++timed_out_polls;
      return 0;
    }
    if (Hits(faults.interrupt_waits_every, polls)) {
      errno = EINTR;
      return -1;
    }
    if (faults.wait_error != 0) {
      errno = faults.wait_error;
      return -1;
    }
    *events = faults.poll_events;
    return 1;
  }
};

FaultyStandardOutput output;

}  // namespace

extern "C" {
ssize_t __real_write(int fd, const void* bytes, size_t count);

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  if (fd != STDOUT_FILENO || !output.active) return __real_write(fd, bytes, count);
  return output.Write(bytes, count);
}

int __real_poll(pollfd* fds, nfds_t count, int timeout);

int __wrap_poll(pollfd* fds, nfds_t count, int timeout) {
  if (count != 1 || fds[0].fd != STDOUT_FILENO || !output.active) {
    return __real_poll(fds, count, timeout);
  }
  EXPECT_EQ(fds[0].events, POLLOUT);
  return output.Poll(timeout, &fds[0].revents);
}
}

namespace {

// A path whose raw bytes hold LF, CR and zero bytes: 0A 01, 0A 0D, 0D 0A.
constexpr char kTmpdir[] = "/\xC4\x8A\xE0\xB4\x8A\xE0\xA8\x8D";
const std::string kReport =
    ExpectedReport(u"/\u010A\u0D0A\u0A0D/", "/\xC4\x8A\xE0\xB4\x8A\xE0\xA8\x8D/");

class OutputFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = getenv("TMPDIR");
    saved_ = saved == nullptr ? "" : saved;
    had_ = saved != nullptr;
    setenv("TMPDIR", kTmpdir, 1);
  }
  void TearDown() override {
    output = {};
    if (had_)
      setenv("TMPDIR", saved_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

// Runs `action` with standard output misbehaving as `faults` say.
template <typename Action>
void WithFaults(const Faults& faults, Action action) {
  output = FaultyStandardOutput();
  output.faults = faults;
  output.active = true;
  action();
  output.active = false;
  EXPECT_FALSE(output.ran_away) << "the writes never stopped";
  // A wait that comes back before the output is ready is asked again at once: a loop that spins,
  // burning a core for as long as the reader takes.
  EXPECT_EQ(output.timed_out_polls, 0) << "a wait for the output did not block until it was ready";
}

TEST_F(OutputFaultTest, TakenBytesAreTheReportInOrder) {
  const struct {
    const char* name;
    Faults faults;
    std::string taken;
  } cases[] = {
      {"well-behaved", {}, kReport},
      {"one byte at a time", {1}, kReport},
      {"interrupted now and then", {7, 3}, kReport},
      {"interrupted every other time, one byte at a time", {1, 2}, kReport},
      {"full now and then", {5, 0, 3}, kReport},
      {"full every other time, one byte at a time", {1, 0, 2}, kReport},
      {"full and interrupted", {4, 5, 3}, kReport},
      {"fails at once", {SIZE_MAX, 0, 0, POLLOUT, 0}, ""},
      {"fails inside line 2", {SIZE_MAX, 0, 0, POLLOUT, 30}, kReport.substr(0, 30)},
      {"fails inside a line end", {3, 0, 0, POLLOUT, 20}, kReport.substr(0, 20)},
      {"interrupted, then fails", {2, 4, 0, POLLOUT, 57}, kReport.substr(0, 57)},
      {"full, then fails", {3, 0, 4, POLLOUT, 41}, kReport.substr(0, 41)},
      // Each write finds the output full, waits, learns that it is gone, and ends its piece; the
      // next piece tries on its own.
      {"full, and the reader is gone", {SIZE_MAX, 0, 1, POLLOUT | POLLERR}, ""},
      {"full, and hung up", {SIZE_MAX, 0, 1, POLLHUP}, ""},
      {"full, and not an open descriptor", {SIZE_MAX, 0, 1, POLLNVAL}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WithFaults(c.faults, [] { RunReport(); });
    EXPECT_EQ(output.taken, c.taken);
    // A write is tried again on a full output only after a wait, and never waits otherwise.
    if (c.faults.block_every != 0) {
      EXPECT_GT(output.polls, 0);
    } else {
      EXPECT_EQ(output.polls, 0);
    }
  }
}

// What the printing hears from one write: how many bytes went, or -1 for a failure.
TEST_F(OutputFaultTest, OneWriteReportsWhatWasTaken) {
  const struct {
    const char* name;
    Faults faults;
    int64_t result;
    std::string taken;
  } cases[] = {
      {"all", {}, 6, "abcdef"},
      {"part", {4}, 4, "abcd"},
      {"nothing", {0}, 0, ""},
      {"interrupted, then all", {SIZE_MAX, 2}, 6, "abcdef"},
      {"full, then all", {SIZE_MAX, 0, 2}, 6, "abcdef"},
      {"full, the wait interrupted, then all", {SIZE_MAX, 0, 2, POLLOUT, SIZE_MAX, 2}, 6, "abcdef"},
      {"full, and the wait fails", {SIZE_MAX, 0, 1, POLLOUT, SIZE_MAX, 0, ENOMEM}, -1, ""},
      {"fails", {SIZE_MAX, 0, 0, POLLOUT, 0}, -1, ""},
      {"full, and the reader is gone", {SIZE_MAX, 0, 1, POLLERR}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t result = 0;
    WithFaults(c.faults, [&] { result = WriteStandardOutput("abcdef", 6); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(output.taken, c.taken);
  }
}

}  // namespace

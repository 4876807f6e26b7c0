// The report through our own POSIX standard output, with write(2) misbehaving the ways a real one
// can: taking a little at a time, being interrupted, and failing part way. The test links with
// --wrap=write, so the program's writes to descriptor 1 come here.

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/report.h"
#include "expected_report.h"

namespace {

struct FaultyStandardOutput {
  bool active = false;
  size_t max_take = SIZE_MAX;    // bytes taken by one write at most
  int interrupt_every = 0;       // every n-th write fails with EINTR, having taken nothing
  size_t fail_after = SIZE_MAX;  // once this many bytes are in, every write fails with EPIPE
  int calls = 0;
  std::string taken;

  ssize_t Write(const void* bytes, size_t count) {
    ++calls;
    if (interrupt_every != 0 && calls % interrupt_every == 0) {
      errno = EINTR;
      return -1;
    }
    if (taken.size() >= fail_after) {
      errno = EPIPE;
      return -1;
    }
    const size_t take = std::min({count, max_take, fail_after - taken.size()});
    taken.append(static_cast<const char*>(bytes), take);
    return static_cast<ssize_t>(take);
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

TEST_F(OutputFaultTest, TakenBytesAreTheReportInOrder) {
  const struct {
    const char* name;
    size_t max_take;
    int interrupt_every;
    size_t fail_after;
    std::string taken;
  } cases[] = {
      {"well-behaved", SIZE_MAX, 0, SIZE_MAX, kReport},
      {"one byte at a time", 1, 0, SIZE_MAX, kReport},
      {"interrupted now and then", 7, 3, SIZE_MAX, kReport},
      {"interrupted every other time, one byte at a time", 1, 2, SIZE_MAX, kReport},
      {"fails at once", SIZE_MAX, 0, 0, ""},
      {"fails inside line 2", SIZE_MAX, 0, 30, kReport.substr(0, 30)},
      {"fails inside a line end", 3, 0, 20, kReport.substr(0, 20)},
      {"interrupted, then fails", 2, 4, 57, kReport.substr(0, 57)},
  };
  for (const auto& c : cases) {
    output = {true, c.max_take, c.interrupt_every, c.fail_after, 0, ""};
    RunReport();
    output.active = false;
    EXPECT_EQ(output.taken, c.taken) << c.name;
  }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Runs the whole report again and again, making the first allocation fail, then the second, and so
// on, until a run needs no more than were allowed. Whatever storage runs out, the run must finish,
// free everything it took, and print only whole lines of the full report, in order. Done twice: in
// this process, where every block can be tracked, and in the real program, where the exit status
// and standard error can be seen.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_fake.h"
#include "app/report.h"
#include "expected_report.h"
#include "fake_platform_test.h"
#include "run_program.h"

namespace {

using namespace std::string_literals;

// Whether `output` is some of `lines`, whole and in their order.
bool IsWholeLinesInOrder(const std::string& output, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    if (output.compare(at, line.size(), line) == 0) at += line.size();
  }
  return at == output.size();
}

using AllocationFailureTest = FakePlatformTest;

TEST_F(AllocationFailureTest, EveryAllocationFailingInTurn) {
  const struct {
    const char* name;
    std::u16string path;
    std::string utf8;
  } cases[] = {
      {"worked example", u"C:\\T\\", "C:\\T\\"},
      {"non-ASCII", u"C:\\\u010A\u00E9\U0001F600\\", "C:\\\xC4\x8A\xC3\xA9\xF0\x9F\x98\x80\\"},
      {"long", u"C:\\" + std::u16string(5000, u'L'), "C:\\" + std::string(5000, 'L')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = ExpectedReportLines(c.path, c.utf8);
    int runs = 0;
    for (int fail_at = 0;; ++fail_at) {
      SCOPED_TRACE("allocation " + std::to_string(fail_at) + " fails");
      ResetFake();
      fake().temp_path = c.path;
      AllocationWatch settings;
      settings.fail_at = fail_at;
      StartWatch(settings);
      RunReport();
      EndWatch();
      ++runs;
      ASSERT_FALSE(Watch().overflowed);
      EXPECT_EQ(Watch().live, 0) << "blocks never freed";
      EXPECT_TRUE(IsWholeLinesInOrder(fake().output, lines)) << fake().output;
      if (!Watch().failed) {
        // The run needed no more allocations than it was allowed: it must be the full report.
        EXPECT_EQ(fake().output, ExpectedReport(c.path, c.utf8));
        break;
      }
      ASSERT_LT(fail_at, 100) << "the run never stops allocating";
    }
    // A report takes several allocations; fewer runs would mean the wrapping caught nothing.
    EXPECT_GT(runs, 5);
  }
}

// The real program, dynamically linked so that an allocator can be put in front of glibc's.
TEST(AllocationFailureProcessTest, EveryAllocationFailingInTurn) {
#if defined(TEMPPATH_DYNAMIC_BINARY)
  const std::string tmpdir = "/t\xC3\xA9mp";
  const std::string report = ExpectedReport(u"/t\u00E9mp/", "/t\xC3\xA9mp/");
  const std::vector<std::string> lines = ExpectedReportLines(u"/t\u00E9mp/", "/t\xC3\xA9mp/");
  const std::string mark = ::testing::TempDir() + "temppath-allocation-" + std::to_string(getpid());
  int runs = 0;
  for (int fail_at = 0;; ++fail_at) {
    SCOPED_TRACE("allocation " + std::to_string(fail_at) + " fails");
    unlink(mark.c_str());
    const ProgramResult result = RunProgram({Wrapped(TEMPPATH_DYNAMIC_BINARY),
                                             {{"LD_PRELOAD", FAIL_ALLOCATION_LIBRARY},
                                              {"TEMPPATH_FAIL_ALLOCATION", std::to_string(fail_at)},
                                              {"TEMPPATH_FAIL_ALLOCATION_MARK", mark},
                                              {"TMPDIR", tmpdir}}});
    ++runs;
    ExpectCleanExit(result);
    EXPECT_TRUE(IsWholeLinesInOrder(result.output, lines)) << result.output;
    struct stat info;
    if (stat(mark.c_str(), &info) != 0) {
      EXPECT_EQ(result.output, report);
      break;
    }
    ASSERT_LT(fail_at, 100) << "the run never stops allocating";
  }
  unlink(mark.c_str());
  EXPECT_GT(runs, 5);
#else
  GTEST_SKIP() << NO_PRELOADED_ALLOCATOR;
#endif
}

}  // namespace

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// The built program, run as a user runs it, with its output checked byte for byte.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "expected_report.h"
#include "run_program.h"

namespace {

using namespace std::string_literals;

// The program is the build's own, unless TEMPPATH_TEST_PROGRAM names another build of it: valgrind
// needs a dynamic one.
ProgramResult RunTemppath(std::optional<std::string> tmpdir,
                          std::vector<std::string> arguments = {},
                          StandardOutput output = StandardOutput::kFile) {
  const char* program = std::getenv("TEMPPATH_TEST_PROGRAM");
  ProgramRun run;
  run.argv = Wrapped(program != nullptr ? program : TEMPPATH_BINARY);
  run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
  run.environment["TMPDIR"] = std::move(tmpdir);
  run.output = output;
  return RunProgram(run);
}

// Where the TMPDIR values of a test lie. Nothing checks that a temp directory exists, so plain runs
// use the root (""). A wrapper such as valgrind keeps files of its own in TMPDIR, so under one they
// lie in a real directory, made here and removed when the test is done.
class BaseDirectory {
 public:
  BaseDirectory() {
    if (!UnderWrapper()) return;
    path_ = ::testing::TempDir() + "temppath-e2e-XXXXXX";
    if (mkdtemp(path_.data()) == nullptr) ADD_FAILURE() << "no directory at " << path_;
  }
  ~BaseDirectory() {
    if (!path_.empty()) rmdir(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct PathCase {
  const char* name;
  std::optional<std::string> tmpdir;
  std::u16string path;
  std::string utf8;
};

void ExpectReports(const PathCase& c) {
  const ProgramResult result = RunTemppath(c.tmpdir);
  ExpectCleanExit(result);
  EXPECT_EQ(result.output, ExpectedReport(c.path, c.utf8)) << c.name;
}

TEST(ReportEndToEndTest, DefaultAndPlainPaths) {
  const PathCase cases[] = {
      {"unset", std::nullopt, u"/tmp/", "/tmp/"},
      {"empty", "", u"/tmp/", "/tmp/"},
      {"/tmp", "/tmp", u"/tmp/", "/tmp/"},
      {"trailing slash kept", "/var/tmp/", u"/var/tmp/", "/var/tmp/"},
  };
  for (const PathCase& c : cases) ExpectReports(c);
}

// Each of these TMPDIR values is a directory below the base. Under a wrapper every directory is
// made for real, and the long path is only as long as a real path can be.
TEST(ReportEndToEndTest, PathsFromTheEnvironment) {
  const BaseDirectory base_directory;
  const std::string& base = base_directory.path();
  const std::u16string base16(base.begin(), base.end());  // ASCII
  const std::string slashes(UnderWrapper() ? 3000 : 100 * 1024, '/');
  const struct {
    const char* name;
    std::string directory;
    std::u16string path;
    std::string utf8;
  } rows[] = {
      {"U+00E9", "/t\xC3\xA9mp", u"/t\u00E9mp/", "/t\xC3\xA9mp/"},
      {"U+010A and U+0107", "/\xC4\x8A\xC4\x87", u"/\u010A\u0107/", "/\xC4\x8A\xC4\x87/"},
      {"U+0D0A", "/\xE0\xB4\x8A", u"/\u0D0A/", "/\xE0\xB4\x8A/"},
      {"CJK", "/\xE4\xB8\xB4\xE6\x97\xB6", u"/\u4E34\u65F6/", "/\xE4\xB8\xB4\xE6\x97\xB6/"},
      {"outside the BMP", "/\xF0\x9F\x98\x80", u"/\U0001F600/", "/\xF0\x9F\x98\x80/"},
      {"invalid UTF-8", "/\xFF\xED\xA0\x80\xF0\x9F\x98", u"/\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD/",
       "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD/"},
      {"long", slashes + "long", std::u16string(slashes.begin(), slashes.end()) + u"long/",
       slashes + "long/"},
  };
  for (const auto& row : rows) {
    const std::string directory = base + row.directory;
    if (UnderWrapper()) {
      ASSERT_EQ(mkdir(directory.c_str(), 0700), 0) << row.name;
    }
    ExpectReports({row.name, directory, base16 + row.path, base + row.utf8});
    if (UnderWrapper()) rmdir(directory.c_str());
  }
}

TEST(ReportEndToEndTest, WorkedExampleBytes) {
  const ProgramResult result = RunTemppath("/tmp");
  ExpectCleanExit(result);
  EXPECT_EQ(result.output,
            "Temp Path Length: 6\r\n"
            "Raw temp path is: /\0t\0m\0p\0/\0\0\0\0\r\n"
            "Wide String Length: 6\r\n"
            "Converted temp path is: /tmp/\0\0\r\n"s);
}

TEST(ReportEndToEndTest, ArgumentsAreIgnored) {
  const std::string plain = RunTemppath("/tmp").output;
  ASSERT_FALSE(plain.empty());
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-x", "y"}, {""}, {"--version", "/etc", "\xFF"}}) {
    const ProgramResult result = RunTemppath("/tmp", arguments);
    ExpectCleanExit(result);
    EXPECT_EQ(result.output, plain) << arguments[0];
  }
}

// A non-blocking pipe that fills up answers "not now", and the program must wait for its reader
// rather than drop the rest. The pipe is cut to one page, and the report is far larger than that.
// The path is "/." over and over: long, and still a directory that exists, which a wrapper such as
// valgrind needs for its own files. Under a wrapper it must also stay within PATH_MAX.
TEST(ReportEndToEndTest, NonBlockingPipeWithALateReaderGetsEveryByte) {
  const BaseDirectory base;
  std::string directory = base.path();
  while (directory.size() + 2 <= (UnderWrapper() ? 3000 : 100000)) directory += "/.";
  const std::u16string path(directory.begin(), directory.end());  // ASCII
  const std::string expected = ExpectedReport(path + u"/", directory + "/");

  const ProgramResult result =
      RunTemppath(directory, {}, StandardOutput::kNonBlockingPipeLateReader);
  ExpectCleanExit(result);
  std::printf("non-blocking pipe, reader 0.5 s late: received %zu of %zu bytes\n",
              result.output.size(), expected.size());
  EXPECT_EQ(result.output.size(), expected.size());
  EXPECT_TRUE(result.output == expected) << "the bytes differ";
}

TEST(ReportEndToEndTest, UnwritableOutputStillEndsWithStatusZero) {
  for (const auto& c : kUnwritableOutputs) {
    SCOPED_TRACE(c.name);
    ExpectCleanExit(RunTemppath("/tmp", {}, c.output));
  }
}

}  // namespace

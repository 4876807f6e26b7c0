// The built program, run as a user runs it, with its output checked byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "expected_report.h"
#include "run_program.h"

namespace {

using namespace std::string_literals;

ProgramResult RunTemppath(std::optional<std::string> tmpdir,
                          std::vector<std::string> arguments = {},
                          StandardOutput output = StandardOutput::kFile) {
  ProgramRun run;
  run.argv.push_back(TEMPPATH_BINARY);
  run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
  run.environment["TMPDIR"] = std::move(tmpdir);
  run.output = output;
  return RunProgram(run);
}

void ExpectCleanExit(const ProgramResult& result) {
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.error, "");
}

struct PathCase {
  const char* name;
  std::optional<std::string> tmpdir;
  std::u16string path;
  std::string utf8;
};

TEST(ReportEndToEndTest, PathsFromTheEnvironment) {
  const std::string long_name(100 * 1024, 'L');
  const PathCase cases[] = {
      {"unset", std::nullopt, u"/tmp/", "/tmp/"},
      {"empty", "", u"/tmp/", "/tmp/"},
      {"/tmp", "/tmp", u"/tmp/", "/tmp/"},
      {"trailing slash kept", "/var/tmp/", u"/var/tmp/", "/var/tmp/"},
      {"U+00E9", "/t\xC3\xA9mp", u"/t\u00E9mp/", "/t\xC3\xA9mp/"},
      {"U+010A and U+0107", "/\xC4\x8A\xC4\x87", u"/\u010A\u0107/", "/\xC4\x8A\xC4\x87/"},
      {"U+0D0A", "/\xE0\xB4\x8A", u"/\u0D0A/", "/\xE0\xB4\x8A/"},
      {"CJK", "/\xE4\xB8\xB4\xE6\x97\xB6", u"/\u4E34\u65F6/", "/\xE4\xB8\xB4\xE6\x97\xB6/"},
      {"outside the BMP", "/\xF0\x9F\x98\x80", u"/\U0001F600/", "/\xF0\x9F\x98\x80/"},
      {"invalid UTF-8", "/tmp/\xFF\xED\xA0\x80\xF0\x9F\x98",
       u"/tmp/\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD/",
       "/tmp/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD/"},
      {"100 KiB", "/" + long_name, u"/" + std::u16string(long_name.begin(), long_name.end()) + u"/",
       "/" + long_name + "/"},
  };
  for (const PathCase& c : cases) {
    const ProgramResult result = RunTemppath(c.tmpdir);
    ExpectCleanExit(result);
    EXPECT_EQ(result.output, ExpectedReport(c.path, c.utf8)) << c.name;
  }
}

TEST(ReportEndToEndTest, WorkedExampleBytes) {
  const ProgramResult result = RunTemppath("/T");
  ExpectCleanExit(result);
  EXPECT_EQ(result.output,
            "Temp Path Length: 4\r\n"
            "Raw temp path is: /\0T\0/\0\0\0\0\r\n"
            "Wide String Length: 4\r\n"
            "Converted temp path is: /T/\0\0\r\n"s);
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

TEST(ReportEndToEndTest, UnwritableOutputStillEndsWithStatusZero) {
  const struct {
    const char* name;
    StandardOutput output;
  } cases[] = {
      {"closed stdout", StandardOutput::kClosed},
      {"/dev/full", StandardOutput::kDevFull},
      {"closed pipe", StandardOutput::kClosedPipe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCleanExit(RunTemppath("/tmp", {}, c.output));
  }
}

}  // namespace

// The Windows builds, run under Wine, which implements GetTempPathW and WideCharToMultiByte on its
// own: the bytes that temppath.exe writes must be the ones that the report promises for the path
// that Wine gives it. TMP is set through the prefix's registry, since Wine takes it from there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expected_report.h"
#include "run_program.h"

namespace {

using namespace std::string_literals;

bool IsExecutable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Why a run of this build can't be made here, or "" when it can.
std::string WhyNot(const std::string& loader, const std::string& exe) {
  if (!IsExecutable(loader)) return "no Wine loader at " + loader + " (tools/test installs Wine)";
  if (!Exists(exe)) return "no Windows build at " + exe + " (tools/test builds it)";
  if (!Exists(std::string(WINE_PREFIX) + "/system.reg")) {
    return "no Wine prefix at " WINE_PREFIX " (its CTest fixture creates it)";
  }
  return "";
}

std::u16string Escaped(const std::u16string& value) {
  std::u16string escaped;
  for (char16_t unit : value) {
    if (unit == u'\\' || unit == u'"') escaped.push_back(u'\\');
    escaped.push_back(unit);
  }
  return escaped;
}

std::map<std::string, std::optional<std::string>> WineEnvironment() {
  return {{"WINEPREFIX", WINE_PREFIX}, {"WINEDEBUG", "-all"}};
}

// Any code units at all, unpaired surrogates included, reach the registry through a UTF-16LE .reg
// file; `reg add` would take them through the command line's conversions.
void SetTmp(const std::u16string& tmp) {
  const std::string reg_path = std::string(WINE_PREFIX) + "/tmp-value.reg";
  const std::u16string text =
      u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Environment]\r\n"
      u"\"TMP\"=\"" +
      Escaped(tmp) + u"\"\r\n";
  std::ofstream(reg_path, std::ios::binary) << Utf16Le(text);
  std::string windows_path = "Z:" + reg_path;
  for (char& c : windows_path) {
    if (c == '/') c = '\\';
  }
  ProgramRun run{{WINE64_LOADER, "reg", "import", windows_path}, WineEnvironment()};
  const ProgramResult result = RunProgram(run);
  ASSERT_TRUE(result.exited && result.status == 0) << "reg import failed: " << result.error;
}

struct WineCase {
  const char* name;
  std::u16string tmp;
  std::vector<std::string> arguments;
  std::string report;
};

void RunTable(const std::string& loader, const std::string& exe,
              const std::vector<WineCase>& cases) {
  for (const WineCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetTmp(c.tmp);
    ProgramRun run{{loader, exe}, WineEnvironment()};
    run.argv.insert(run.argv.end(), c.arguments.begin(), c.arguments.end());
    const ProgramResult result = RunProgram(run);
    ExpectCleanExit(result);
    EXPECT_EQ(result.output, c.report);
  }
}

const std::string kWorkedExample =
    "Temp Path Length: 6\r\n"
    "Raw temp path is: \x43\x00\x3A\x00\x5C\x00\x54\x00\x5C\x00\x00\x00\x00\r\n"
    "Wide String Length: 6\r\n"
    "Converted temp path is: \x43\x3A\x5C\x54\x5C\x00\x00\r\n"s;

// A row whose TMP comes back as the temp path unchanged, with `utf8` as its UTF-8 form.
WineCase Unchanged(const char* name, const std::u16string& tmp, const std::string& utf8) {
  return {name, tmp, {}, ExpectedReport(tmp, utf8)};
}

const std::u16string kHighSurrogate(1, char16_t{0xD800});
const std::u16string kLowSurrogate(1, char16_t{0xDC00});
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Wine64Test, ReportsMatchTheirPathsByteForByte) {
  const std::string why = WhyNot(WINE64_LOADER, WIN64_EXE);
  if (!why.empty()) GTEST_SKIP() << why;
  RunTable(
      WINE64_LOADER, WIN64_EXE,
      {
          {"worked example", u"C:\\T\\", {}, kWorkedExample},
          {"no trailing backslash", u"C:\\T", {}, kWorkedExample},
          {"arguments are ignored", u"C:\\T\\", {"--help", "-x", "C:\\other\\"}, kWorkedExample},
          Unchanged("U+010A and U+0107: control bytes in line 2", u"C:\\\u010A\u0107\\",
                    "C:\\\xC4\x8A\xC4\x87\\"),
          Unchanged("U+0D0A: raw bytes 0A 0D", u"C:\\\u0D0A\\", "C:\\\xE0\xB4\x8A\\"),
          Unchanged("CJK", u"C:\\\u4E34\u65F6\\", "C:\\\xE4\xB8\xB4\xE6\x97\xB6\\"),
          Unchanged("outside the BMP", u"C:\\\U0001F600\\", "C:\\\xF0\x9F\x98\x80\\"),
          Unchanged("unpaired high surrogate", u"C:\\a" + kHighSurrogate + u"b\\",
                    "C:\\a" + kReplacement + "b\\"),
          Unchanged("unpaired low surrogate", u"C:\\" + kLowSurrogate + u"\\",
                    "C:\\" + kReplacement + "\\"),
          {"longer than MAX_PATH: no temp path, no report",
           u"C:\\" + std::u16string(300, u'L'),
           {},
           ""},
      });
}

// WriteFile failing, or finding no handle at all, must not change the status or say a word.
TEST(Wine64Test, UnwritableOutputStillEndsWithStatusZero) {
  const std::string why = WhyNot(WINE64_LOADER, WIN64_EXE);
  if (!why.empty()) GTEST_SKIP() << why;
  SetTmp(u"C:\\T\\");
  for (const auto& c : kUnwritableOutputs) {
    SCOPED_TRACE(c.name);
    ExpectCleanExit(RunProgram({{WINE64_LOADER, WIN64_EXE}, WineEnvironment(), c.output}));
  }
}

// Each run of the 32-bit loader may be emulated and take a minute or more, so this table is short.
TEST(Wine32Test, ReportsMatchTheirPathsByteForByte) {
  std::string why = ReadFile(I386_STATE_DIR "/skip-reason");
  if (why.empty()) why = WhyNot(WINE32_LOADER, WIN32_EXE);
  if (!why.empty()) GTEST_SKIP() << why;
  RunTable(WINE32_LOADER, WIN32_EXE,
           {
               {"worked example", u"C:\\T\\", {}, kWorkedExample},
               Unchanged("U+010A and a character outside the BMP", u"C:\\\u010A\U0001F600\\",
                         "C:\\\xC4\x8A\xF0\x9F\x98\x80\\"),
           });
}

}  // namespace

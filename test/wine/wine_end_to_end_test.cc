// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// The Windows builds, run under Wine, which implements GetTempPathW and WideCharToMultiByte on its
// own: the bytes that temppath.exe writes must be the ones that the report promises for the path
// that Wine gives it.
//
// Every build of tools/windows-builds.txt runs the same table, under its own Wine loader: the x86
// ones under this machine's Wine, the ARM64 one under Debian's arm64 Wine through qemu. Each
// build's run is a test of its own, which names the build in its environment (TEMPPATH_WINE_LOADER,
// TEMPPATH_WINDOWS_EXE). A small Windows program, the case runner, starts temppath.exe
// once for each case, with the case's own environment block and standard output, so that a whole
// table costs one start of Wine and no case leaves anything behind that another could see. Each
// table runs in a prefix of its own, with a wineserver of its own (own-prefix.sh, which sets
// WINEPREFIX): no other test's program can hold it up.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expected_report.h"
#include "run_program.h"
#include "wine/case_output.h"

namespace {

using namespace std::string_literals;

bool IsExecutable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string DirectoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

std::string RunnerNextTo(const std::string& exe) {
  return DirectoryOf(exe) + "/case_runner.exe";
}

// Where a build runs: Wine's loader, the program, and the prefix that it runs in.
struct Wine {
  std::string loader;
  std::string exe;
  std::string prefix;
};

std::string Environment(const char* name) {
  const char* value = getenv(name);
  return value == nullptr ? "" : value;
}

// The build that this run is of, from its test's environment, in the prefix of its own.
Wine ThisBuild() {
  return {Environment("TEMPPATH_WINE_LOADER"), Environment("TEMPPATH_WINDOWS_EXE"),
          Environment("WINEPREFIX")};
}

// Why a run of this build can't be made here, or "" when it can.
std::string WhyNot(const Wine& wine) {
  const std::string& loader = wine.loader;
  const std::string& exe = wine.exe;
  if (!IsExecutable(loader)) return "no Wine loader at " + loader + " (tools/test installs Wine)";
  if (!Exists(exe)) return "no Windows build at " + exe + " (tools/test builds it)";
  if (!Exists(RunnerNextTo(exe))) return "no case runner next to " + exe;
  if (!Exists(wine.prefix + "/system.reg")) {
    return "no Wine prefix at '" + wine.prefix + "' (own-prefix.sh makes each test one)";
  }
  return "";
}

// The prefix's own user profile, C:\users\NAME: the one directory there besides the shared one.
std::u16string ProfileOfThePrefix(const std::string& prefix) {
  std::u16string profile;
  if (DIR* users = opendir((prefix + "/drive_c/users").c_str())) {
    while (const dirent* entry = readdir(users)) {
      const std::string name = entry->d_name;
      if (name == "." || name == ".." || name == "Public") continue;
      EXPECT_TRUE(profile.empty()) << "more than one user profile in the prefix";
      profile = u"C:\\users\\" + std::u16string(name.begin(), name.end());  // ASCII
    }
    closedir(users);
  }
  EXPECT_FALSE(profile.empty()) << "no user profile in the prefix";
  return profile;
}

// The Unix path as Wine's Z: drive shows it.
std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

struct WineCase {
  std::string name;
  // Changes to the runner's environment: "NAME=VALUE" sets, and "NAME" alone removes.
  std::vector<std::u16string> environment;
  std::u16string arguments;  // after the program's path on its command line
  CaseOutput output;
  std::string report;  // what standard output must receive; "" where it takes nothing
};

void AppendU32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

void AppendUnits(std::string& bytes, const std::u16string& units) {
  AppendU32(bytes, static_cast<uint32_t>(units.size()));
  bytes += Utf16Le(units);
}

std::string CaseFile(const std::vector<WineCase>& cases) {
  std::string bytes;
  for (const WineCase& c : cases) {
    AppendU32(bytes, static_cast<uint32_t>(c.output));
    std::u16string changes;
    for (const std::u16string& change : c.environment) changes += change + u'\0';
    AppendUnits(bytes, changes);
    AppendUnits(bytes, c.arguments);
  }
  return bytes;
}

void RunTable(const Wine& wine, const std::vector<WineCase>& cases) {
  const std::string& exe = wine.exe;
  std::string dir = ::testing::TempDir() + "temppath-wine-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string cases_path = dir + "/cases";
  std::ofstream(cases_path, std::ios::binary) << CaseFile(cases);

  const ProgramResult runner =
      RunProgram({{wine.loader, RunnerNextTo(exe), WindowsPath(exe), WindowsPath(cases_path),
                   WindowsPath(dir)},
                  {{"WINEPREFIX", wine.prefix}, {"WINEDEBUG", "-all,err+all"}}});
  // Under qemu, Wine's server may kill (SIGKILL) the runner as it ends, after its work is done
  // (test/lib/wine-server.sh says why). What it did is in the cases' files, each checked below.
  const bool killed_after_its_end = !runner.exited && runner.signal == SIGKILL;
  ASSERT_TRUE((runner.exited && runner.status == 0) || killed_after_its_end)
      << "the case runner failed with status " << runner.status << " (signal " << runner.signal
      << "): " << runner.output << runner.error;

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string base = dir + "/" + std::to_string(i);
    EXPECT_EQ(ReadFile(base + ".status"), "0");
    EXPECT_EQ(ReadFile(base + ".err"), "");
    EXPECT_TRUE(ReadFile(base + ".out") == cases[i].report)
        << "got:      " << ::testing::PrintToString(ReadFile(base + ".out"))
        << "\nexpected: " << ::testing::PrintToString(cases[i].report);
    for (const char* suffix : {".status", ".err", ".out"}) unlink((base + suffix).c_str());
  }
  unlink(cases_path.c_str());
  rmdir(dir.c_str());
}

const std::string kWorkedExample =
    "Temp Path Length: 6\r\n"
    "Raw temp path is: \x43\x00\x3A\x00\x5C\x00\x54\x00\x5C\x00\x00\x00\x00\r\n"
    "Wide String Length: 6\r\n"
    "Converted temp path is: \x43\x3A\x5C\x54\x5C\x00\x00\r\n"s;

// A case whose environment gives `path` as the temp path unchanged, with `utf8` as its UTF-8 form.
WineCase Unchanged(const std::string& name, std::vector<std::u16string> environment,
                   const std::u16string& path, const std::string& utf8) {
  return {name, std::move(environment), u"", CaseOutput::kFile, ExpectedReport(path, utf8)};
}

WineCase TmpUnchanged(const std::string& name, const std::u16string& tmp, const std::string& utf8) {
  return Unchanged(name, {u"TMP=" + tmp}, tmp, utf8);
}

// Every row, for every build.
std::vector<WineCase> Table(const std::string& prefix) {
  const std::u16string high_surrogate(1, char16_t{0xD800});
  const std::u16string low_surrogate(1, char16_t{0xDC00});
  const std::string replacement = "\xEF\xBF\xBD";
  const std::u16string profile = ProfileOfThePrefix(prefix);
  // As long as a temp path may be, and three bytes of UTF-8 to each unit: far more than the pipe
  // holds.
  const std::u16string long_path = u"C:\\" + std::u16string(250, u'\u0D0A') + u"\\";
  std::string long_utf8 = "C:\\";
  for (int i = 0; i < 250; ++i) long_utf8 += "\xE0\xB4\x8A";
  long_utf8 += "\\";

  return {
      {"worked example", {u"TMP=C:\\T\\"}, u"", CaseOutput::kFile, kWorkedExample},
      {"no trailing backslash", {u"TMP=C:\\T"}, u"", CaseOutput::kFile, kWorkedExample},
      {"arguments are ignored",
       {u"TMP=C:\\T\\"},
       u" --help -x C:\\other\\",
       CaseOutput::kFile,
       kWorkedExample},
      TmpUnchanged("U+010A and U+0107: control bytes in line 2", u"C:\\\u010A\u0107\\",
                   "C:\\\xC4\x8A\xC4\x87\\"),
      TmpUnchanged("U+0D0A: raw bytes 0A 0D", u"C:\\\u0D0A\\", "C:\\\xE0\xB4\x8A\\"),
      TmpUnchanged("CJK", u"C:\\\u4E34\u65F6\\", "C:\\\xE4\xB8\xB4\xE6\x97\xB6\\"),
      TmpUnchanged("outside the BMP", u"C:\\\U0001F600\\", "C:\\\xF0\x9F\x98\x80\\"),
      TmpUnchanged("unpaired high surrogate", u"C:\\a" + high_surrogate + u"b\\",
                   "C:\\a" + replacement + "b\\"),
      TmpUnchanged("unpaired low surrogate", u"C:\\" + low_surrogate + u"\\",
                   "C:\\" + replacement + "\\"),
      {"longer than MAX_PATH: no temp path, no report",
       {u"TMP=C:\\" + std::u16string(300, u'L')},
       u"",
       CaseOutput::kFile,
       ""},
      // Without TMP, the system looks further; what it finds there comes from the prefix.
      Unchanged("TMP unset, TEMP set", {u"TMP", u"TEMP=C:\\Y"}, u"C:\\Y\\", "C:\\Y\\"),
      Unchanged("TMP and TEMP unset: the user's profile", {u"TMP", u"TEMP"}, profile + u"\\",
                std::string(profile.begin(), profile.end()) + "\\"),
      Unchanged("TMP, TEMP and USERPROFILE unset: the Windows directory",
                {u"TMP", u"TEMP", u"USERPROFILE"}, u"C:\\windows\\", "C:\\windows\\"),
      {"a PIPE_NOWAIT pipe, read late, gets every byte",
       {u"TMP=" + long_path},
       u"",
       CaseOutput::kNonBlockingPipeLateReader,
       ExpectedReport(long_path, long_utf8)},
      // Here a write finds room for one byte, or for none, and takes what fits: a count that
      // is neither nothing nor all must be gone on from.
      {"a PIPE_NOWAIT pipe with no buffer, read late a byte at a time, gets every byte",
       {u"TMP=C:\\T\\"},
       u"",
       CaseOutput::kNonBlockingPipeLateByteReader,
       kWorkedExample},
      // WriteFile failing, or finding no handle at all, must not change the status or say a word.
      {"no standard output", {u"TMP=C:\\T\\"}, u"", CaseOutput::kNone, ""},
      {"/dev/full", {u"TMP=C:\\T\\"}, u"", CaseOutput::kFullDevice, ""},
      {"closed pipe", {u"TMP=C:\\T\\"}, u"", CaseOutput::kClosedPipe, ""},
  };
}

// A 32-bit x86 build's run names the file where the machine's i386 binfmt step said why it could
// not make its entry, if it could not (TEMPPATH_I386_SKIP_REASON).
TEST(WineTest, ReportsMatchByteForByte) {
  const Wine wine = ThisBuild();
  if (wine.loader.empty() || wine.exe.empty()) {
    FAIL() << "TEMPPATH_WINE_LOADER and TEMPPATH_WINDOWS_EXE name the build that this test runs";
  }
  const std::string i386_skip_reason = Environment("TEMPPATH_I386_SKIP_REASON");
  std::string why = i386_skip_reason.empty() ? "" : ReadFile(i386_skip_reason);
  if (why.empty()) why = WhyNot(wine);
  if (!why.empty()) GTEST_SKIP() << why;
  RunTable(wine, Table(wine.prefix));
}

}  // namespace

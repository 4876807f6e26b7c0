// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "app/report.h"

#include <string>

#include "fake_platform_test.h"

namespace {

using namespace std::string_literals;
using ReportTest = FakePlatformTest;

const std::string kLine1 = "Temp Path Length: 6\r\n";
// 13 zero-padded bytes: five units of two bytes, low byte first, then the two-byte terminator and
// one extra zero. The s suffix keeps the literal from ending at its first zero byte.
const std::string kLine2 = "Raw temp path is: C\0:\0\\\0T\0\\\0\0\0\0\r\n"s;
const std::string kLine3 = "Wide String Length: 6\r\n";
const std::string kLine4 = "Converted temp path is: C:\\T\\\0\0\r\n"s;

TEST_F(ReportTest, WorkedExample) {
  RunReport();
  EXPECT_EQ(fake().output, kLine1 + kLine2 + kLine3 + kLine4);
}

TEST_F(ReportTest, FailuresLeaveOutTheirLines) {
  const struct {
    const char* name;
    // Each lambda captures nothing, so it converts to this plain function pointer, and it changes
    // one setting of a freshly reset fake.
    void (*arrange)(FakeSystem&);
    std::string report;
  } cases[] = {
      {"no temp path", [](FakeSystem& f) { f.temp_path_size = 0; }, ""},
      {"negative temp path size", [](FakeSystem& f) { f.temp_path_size = 0x80000000u; }, ""},
      {"temp path too large for a buffer", [](FakeSystem& f) { f.temp_path_size = INT32_MAX; },
       "Temp Path Length: 2147483647\r\n"},
      {"temp path fill fails", [](FakeSystem& f) { f.temp_path_units_written = 0; },
       kLine1 + "Raw temp path is: " + std::string(13, '\0') + "\r\nWide String Length: 1\r\n" +
           "Converted temp path is: \0\0\r\n"s},
      {"temp path fill writes less", [](FakeSystem& f) { f.temp_path_units_written = 3; },
       kLine1 + "Raw temp path is: C\0:\0\\\0\0\0\0\0\0\0\0\r\n"s + "Wide String Length: 4\r\n" +
           "Converted temp path is: C:\\\0\0\r\n"s},
      {"no conversion", [](FakeSystem& f) { f.conversion_size = 0; }, kLine1 + kLine2},
      {"conversion fill fails", [](FakeSystem& f) { f.conversion_fill_fails = true; },
       kLine1 + kLine2 + kLine3 + "Converted temp path is: " + std::string(7, '\0') + "\r\n"},
  };
  for (const auto& c : cases) {
    ResetFake();
    c.arrange(fake());
    RunReport();
    EXPECT_EQ(fake().output, c.report) << c.name;
  }
}

// A temp path with no units at all still has its terminator: a size of 1, and a line 2 that holds
// only zero bytes.
TEST_F(ReportTest, EmptyPath) {
  fake().temp_path = u"";
  RunReport();
  EXPECT_EQ(fake().output,
            "Temp Path Length: 1\r\n"
            "Raw temp path is: \0\0\0\r\n"
            "Wide String Length: 1\r\n"
            "Converted temp path is: \0\0\r\n"s);
}

// The units hold the bytes 0A and 0D, which a text-mode stream could alter. Three units and a
// terminator give 4. In UTF-8 they take 2 + 3 + 2 bytes, and the terminator makes 8.
TEST_F(ReportTest, ControlBytesAndNonAsciiGoOutUntranslated) {
  fake().temp_path = u"\u010A\u0D0A\u00E9";
  RunReport();
  EXPECT_EQ(fake().output,
            "Temp Path Length: 4\r\n"
            "Raw temp path is: \x0A\x01\x0A\x0D\xE9\x00\x00\x00\x00\r\n"s
            "Wide String Length: 8\r\n"
            "Converted temp path is: \xC4\x8A\xE0\xB4\x8A\xC3\xA9\0\0\r\n"s);
}

}  // namespace

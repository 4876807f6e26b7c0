// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "queries/text_queries.h"

#include <string>

#include "fake_platform_test.h"
#include "test_bytes.h"

namespace {

using namespace std::string_literals;
using TextQueriesTest = FakePlatformTest;

// The path's five units and its zero terminator take 12 bytes, and one extra zero byte makes 13.
// The s suffix is needed: without it the string would end at the first zero byte, after "C".
const std::string kExampleRaw = "C\0:\0\\\0T\0\\\0\0\0\0"s;

// The size call passes length 0 and no buffer, and its answer of 6 counts the terminator. The fill
// call must then pass that same 6, in units and not in bytes.
TEST_F(TextQueriesTest, TempPathWorkedExample) {
  EXPECT_EQ(ToStd(GetTempPathString()), kExampleRaw);
  EXPECT_EQ(fake().output, "Temp Path Length: 6\r\n");
  ASSERT_EQ(fake().temp_path_calls.size(), 2u);
  EXPECT_EQ(fake().temp_path_calls[0].buffer_length, 0u);
  EXPECT_FALSE(fake().temp_path_calls[0].has_buffer);
  EXPECT_EQ(fake().temp_path_calls[1].buffer_length, 6u);
  EXPECT_TRUE(fake().temp_path_calls[1].has_buffer);
}

TEST_F(TextQueriesTest, TempPathKeepsOddLengthAndTrailingZeros) {
  // For "/" the raw text is 5 bytes: 2F 00, the two-byte terminator and the extra zero. U+010A is
  // stored as 0A 01, so the longest path also carries line-feed bytes that must come through
  // unchanged.
  for (const std::u16string& path :
       {u"/"s, u"/tmp/\u00E9\U0001F600/"s, std::u16string(300, u'\u010A')}) {
    ResetFake();
    fake().temp_path = path;
    const std::string raw = ToStd(GetTempPathString());
    EXPECT_EQ(raw, Utf16Le(path) + "\0\0\0"s);
    EXPECT_EQ(raw.size() % 2, 1u);
  }
}

// When the size call gives nothing usable, no line is printed, no buffer is filled, and the result
// is empty. 0x80000000 turns negative once stored as a signed count.
TEST_F(TextQueriesTest, TempPathSizeCallFailures) {
  // 0xFFFFFFFF becomes -1 as a signed count, so the single test n > 0 turns away all three sizes.
  for (DWORD size : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    ResetFake();
    fake().temp_path_size = size;
    EXPECT_EQ(ToStd(GetTempPathString()), "") << size;
    EXPECT_EQ(fake().output, "") << size;
    EXPECT_EQ(fake().temp_path_calls.size(), 1u) << size;
  }
}

// INT32_MAX units would need 2^32 bytes: the buffer can't be had, so the fill call is never made
// and nothing comes back, but the count the system gave is still reported.
TEST_F(TextQueriesTest, TempPathTooLargeForABufferGetsNoFillCall) {
  fake().temp_path_size = INT32_MAX;
  EXPECT_EQ(ToStd(GetTempPathString()), "");
  // The line is printed after the resize but before the buffer's upper index is checked, so it
  // appears even when the fill is refused.
  EXPECT_EQ(fake().output, "Temp Path Length: 2147483647\r\n");
  EXPECT_EQ(fake().temp_path_calls.size(), 1u);
}

TEST_F(TextQueriesTest, TempPathFillFailureGivesZeros) {
  fake().temp_path_units_written = 0;
  // The result's length comes from the size call alone: 2 * 6 + 1 = 13 bytes, still zero because
  // nothing was written over them.
  EXPECT_EQ(ToStd(GetTempPathString()), std::string(13, '\0'));
  EXPECT_EQ(fake().output, "Temp Path Length: 6\r\n");
}

TEST_F(TextQueriesTest, TempPathShortFillLeavesTheRestZero) {
  fake().temp_path_units_written = 2;
  // Two units fill 4 of the 13 bytes, which leaves 9 zeros.
  EXPECT_EQ(ToStd(GetTempPathString()), "C\0:\0"s + std::string(9, '\0'));
}

TEST_F(TextQueriesTest, ConversionWorkedExample) {
  EXPECT_EQ(ToStd(WideStringToUtf8(FromStd(kExampleRaw))), "C:\\T\\\0\0"s);
  EXPECT_EQ(fake().output, "Wide String Length: 6\r\n");
  ASSERT_EQ(fake().conversion_calls.size(), 2u);
  for (const auto& call : fake().conversion_calls) {
    EXPECT_EQ(call.code_page, 65001u);
    EXPECT_EQ(call.flags, 0u);
    EXPECT_EQ(call.source, u"C:\\T\\\0"s);
    // A length of -1 makes the conversion read through the first zero unit, so the source must
    // hold one.
    EXPECT_EQ(call.source_length, -1);
    // With CP_UTF8 the system requires both default-character pointers to be null.
    EXPECT_FALSE(call.has_default_char);
    EXPECT_FALSE(call.has_used_default_char);
  }
  EXPECT_FALSE(fake().conversion_calls[0].has_output);
  EXPECT_EQ(fake().conversion_calls[0].output_size, 0);
  EXPECT_TRUE(fake().conversion_calls[1].has_output);
  EXPECT_EQ(fake().conversion_calls[1].output_size, 6);
}

TEST_F(TextQueriesTest, ConversionInputs) {
  // Each result is one byte longer than the printed count, which already includes the terminator.
  // Only whole units are copied: a single byte gives 1 / 2 * 2 = 0 bytes of text, so just the
  // added zero unit is converted and the count is 1.
  const struct {
    const char* name;
    std::string text;
    std::string line;  // empty: no line
    std::string utf8;
  } cases[] = {
      {"empty text has no source", "", "", ""},
      {"two-byte characters", Utf16Le(u"/t\u00E9\u00E9/") + "\0\0\0"s, "Wide String Length: 8\r\n",
       "/t\xC3\xA9\xC3\xA9/\0\0"s},
      {"outside the BMP", Utf16Le(u"\U0001F600") + "\0\0\0"s, "Wide String Length: 5\r\n",
       "\xF0\x9F\x98\x80\0\0"s},
      {"bytes after the terminator are not read", "A\0\0\0B\0C\0\0"s, "Wide String Length: 2\r\n",
       "A\0\0"s},
      {"no terminator", "A\0B\0"s, "Wide String Length: 3\r\n", "AB\0\0"s},
      {"odd byte without its pair is not read", "A\0B"s, "Wide String Length: 2\r\n", "A\0\0"s},
      {"a single byte", "A", "Wide String Length: 1\r\n", "\0\0"s},
      {"only zeros", std::string(13, '\0'), "Wide String Length: 1\r\n", "\0\0"s},
  };
  for (const auto& c : cases) {
    ResetFake();
    EXPECT_EQ(ToStd(WideStringToUtf8(FromStd(c.text))), c.utf8) << c.name;
    EXPECT_EQ(fake().output, c.line) << c.name;
  }
}

TEST_F(TextQueriesTest, ConversionSizeCallFailures) {
  // Negative sizes are refused like 0, before anything is printed or a second call is made.
  for (int size : {0, -1, INT32_MIN}) {
    ResetFake();
    fake().conversion_size = size;
    EXPECT_EQ(ToStd(WideStringToUtf8(FromStd(kExampleRaw))), "") << size;
    EXPECT_EQ(fake().output, "") << size;
    EXPECT_EQ(fake().conversion_calls.size(), 1u) << size;
  }
}

TEST_F(TextQueriesTest, ConversionFillFailureGivesZeros) {
  fake().conversion_fill_fails = true;
  // A count of 6 gives 7 bytes, all left at zero by the failed fill.
  EXPECT_EQ(ToStd(WideStringToUtf8(FromStd(kExampleRaw))), std::string(7, '\0'));
  EXPECT_EQ(fake().output, "Wide String Length: 6\r\n");
}

}  // namespace

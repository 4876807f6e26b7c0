// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <string>

#include "platform/platform.h"
#include "test_bytes.h"

namespace {

using namespace std::string_literals;

// Runs each test with TMPDIR as it sets it, and puts the caller's back afterwards.
class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = getenv("TMPDIR");
    had_tmpdir_ = saved != nullptr;
    // Copied into a string, because a later setenv or unsetenv may invalidate the pointer that
    // getenv gave.
    if (had_tmpdir_) saved_ = saved;
  }
  void TearDown() override {
    // Unset and set to empty are different states of the environment, so a variable that was
    // absent is removed again rather than set to "".
    if (had_tmpdir_)
      setenv("TMPDIR", saved_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // The path's code units, from the UTF-16LE that the call writes.
  static std::u16string TempPath() {
    // Asks for the size first, then fills a buffer of just that size. Both ways through the call
    // get used: "/tmp" needs 6 units, which meets its quick bound of bytes plus 2, while "/tmp/"
    // also needs 6 but has a bound of 7, so it is counted first.
    const DWORD needed = GetTempPathW(0, nullptr);
    std::u16string path(needed, u'#');
    const DWORD length = GetTempPathW(needed, path.data());
    EXPECT_EQ(length + 1, needed);
    EXPECT_EQ(path[length], 0);
    path.resize(length);
    return Utf16LeUnits(path);
  }

 private:
  bool had_tmpdir_ = false;
  std::string saved_;
};

TEST_F(TempDirectoryTest, WhereThePathComesFrom) {
  // The last two rows differ in how many U+FFFD they give. After ED the second byte may be at most
  // 9F, so A0 ends the sequence and ED, A0 and 80 are each replaced. F0 9F 98 is a valid start
  // that merely runs out, so it is replaced once.
  const struct {
    const char* tmpdir;  // null: unset
    std::u16string path;
  } cases[] = {
      {nullptr, u"/tmp/"},
      {"", u"/tmp/"},
      {"/tmp", u"/tmp/"},
      {"/var/tmp/", u"/var/tmp/"},
      {"/", u"/"},
      {"relative", u"relative/"},
      {"/t\xC3\xA9mp", u"/t\u00E9mp/"},
      {"/\xF0\x9F\x98\x80", u"/\U0001F600/"},
      {"/bad\xED\xA0\x80", u"/bad\uFFFD\uFFFD\uFFFD/"},
      {"/cut\xF0\x9F\x98", u"/cut\uFFFD/"},
  };
  for (const auto& c : cases) {
    if (c.tmpdir == nullptr)
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", c.tmpdir, 1);
    EXPECT_EQ(TempPath(), c.path) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

TEST_F(TempDirectoryTest, TooSmallBufferIsNotWritten) {
  setenv("TMPDIR", "/abc", 1);
  std::u16string buffer(8, u'#');
  // "/abc" takes 4 units, the added "/" and the terminator, 6 in all. A length of 5 has room for
  // the path but not for its terminator, so it still counts as too small.
  for (DWORD length : {0u, 1u, 5u}) {
    EXPECT_EQ(GetTempPathW(length, buffer.data()), 6u) << length;
    EXPECT_EQ(buffer, std::u16string(8, u'#')) << length;
  }
  EXPECT_EQ(GetTempPathW(6, buffer.data()), 5u);
  EXPECT_EQ(Utf16LeUnits(buffer.substr(0, 6)), u"/abc/\0"s);
  EXPECT_EQ(buffer.substr(6), u"##");
}

// A null buffer gets the needed size only while the stated length is below it. Here 100 covers the
// 6 units, so there is nowhere to write and the result is 0.
TEST_F(TempDirectoryTest, NoBufferWithRoomIsAFailure) {
  setenv("TMPDIR", "/abc", 1);
  EXPECT_EQ(GetTempPathW(100, nullptr), 0u);
}

int Convert(const char16_t* source, int source_length, char* output, int output_size) {
  return WideCharToMultiByte(CP_UTF8, 0, source, source_length, output, output_size, nullptr,
                             nullptr);
}

// The same, from code units, which the call reads as UTF-16LE.
int ConvertUnits(const std::u16string& units, int source_length, char* output, int output_size) {
  const std::u16string source = Utf16LeUnits(units);
  return Convert(source.data(), source_length, output, output_size);
}

// With -1 the count stops after the first zero unit, so "junk" is left out and the zero is
// converted too. An explicit length goes straight through zeros and adds no terminator.
TEST(WideCharToMultiByteTest, SizeAndFillAgree) {
  const struct {
    std::u16string source;
    int source_length;
    std::string utf8;
  } cases[] = {
      {u"C:\\T\\\0"s, -1, "C:\\T\\\0"s},
      {u"C:\\T\\\0junk"s, -1, "C:\\T\\\0"s},
      {u"\0"s, -1, "\0"s},
      {u"ab\0cd"s, 5, "ab\0cd"s},
      {u"abc", 2, "ab"},
      // One unit, with no terminator: the shortest explicit length, which Windows accepts too.
      {u"a", 1, "a"},
      {u"\u00E9", 1, "\xC3\xA9"},
      {u"\u00E9\0"s, -1, "\xC3\xA9\0"s},
      {u"\U0001F600\0"s, -1, "\xF0\x9F\x98\x80\0"s},
      {u"\xD800\0"s, -1, "\xEF\xBF\xBD\0"s},
      {u"\xDC00x\0"s, -1, "\xEF\xBF\xBDx\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("source length " + std::to_string(c.source_length) + ", UTF-8 of " +
                 std::to_string(c.utf8.size()) + " bytes");
    const int needed = ConvertUnits(c.source, c.source_length, nullptr, 0);
    ASSERT_EQ(needed, static_cast<int>(c.utf8.size()));
    // The call is told of exactly the bytes needed, and the four spare "#" reveal a write past
    // them.
    std::string output(c.utf8.size() + 4, '#');
    EXPECT_EQ(ConvertUnits(c.source, c.source_length, output.data(), needed), needed);
    EXPECT_EQ(output, c.utf8 + "####");
  }
}

TEST(WideCharToMultiByteTest, TooSmallOutputIsNotWritten) {
  std::string output(8, '#');
  // The text needs 3 bytes, two for the letter and one for the terminator. The letter alone would
  // fit in 2, yet not even that may be written.
  EXPECT_EQ(ConvertUnits(u"\u00E9\0"s, -1, output.data(), 2), 0);
  EXPECT_EQ(output, "########");
}

TEST(WideCharToMultiByteTest, RefusedRequestsGiveZero) {
  const char16_t* text = u"a";
  char output[8];
  BOOL used = 0;
  EXPECT_EQ(Convert(nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(Convert(text, 0, nullptr, 0), 0);
  EXPECT_EQ(Convert(text, -2, nullptr, 0), 0);
  EXPECT_EQ(Convert(text, -1, output, -1), 0);
  EXPECT_EQ(Convert(text, -1, nullptr, 4), 0);
  // From here on each call is a size query that differs from a valid one in a single argument, so
  // the 0 comes from that argument.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text, -1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 1, text, -1, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, "?", nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, &used), 0);
}

}  // namespace

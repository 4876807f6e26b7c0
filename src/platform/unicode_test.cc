#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

std::u16string Decode(const std::string& bytes) {
  std::u16string units(Utf8ToUtf16(bytes.data(), bytes.size(), nullptr), u'?');
  const size_t written = Utf8ToUtf16(bytes.data(), bytes.size(), units.data());
  EXPECT_EQ(written, units.size()) << "counting and writing disagree";
  return units;
}

std::string Encode(const std::u16string& units) {
  std::string bytes(Utf16ToUtf8(units.data(), units.size(), nullptr), '?');
  const size_t written = Utf16ToUtf8(units.data(), units.size(), bytes.data());
  EXPECT_EQ(written, bytes.size()) << "counting and writing disagree";
  return bytes;
}

struct Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf8ToUtf16Test, WellFormed) {
  const Case cases[] = {
      {"empty", "", u""},
      {"ASCII with zero", "/t\0p/"s, u"/t\0p/"s},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"U+010A", "\xC4\x8A", u"\u010A"},
      {"U+0D0A", "\xE0\xB4\x8A", u"\u0D0A"},
      {"CJK", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"just below surrogates", "\xED\x9F\xBF", u"\uD7FF"},
      {"just above surrogates", "\xEE\x80\x80", u"\uE000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.utf8), c.utf16) << c.name;
}

// Each maximal subpart of a well-formed sequence gives one U+FFFD, as the Unicode standard
// recommends.
TEST(Utf8ToUtf16Test, IllFormedBecomesOneReplacementPerMaximalSubpart) {
  const Case cases[] = {
      {"lone continuation", "\x80", u"\uFFFD"},
      {"two continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
      {"overlong lead C0", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong E0", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate ED A0 80", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"truncated four bytes", "\xF0\x9F\x98", u"\uFFFD"},
      {"truncated then ASCII",
       "\xF0\x9F\x98"
       "A",
       u"\uFFFD"
       u"A"},
      {"truncated three bytes", "\xE4\xB8", u"\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F5 lead", "\xF5\x80", u"\uFFFD\uFFFD"},
      {"FF", "\xFF", u"\uFFFD"},
      {"lead then lead", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
      {"Unicode example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.utf8), c.utf16) << c.name;
}

TEST(Utf16ToUtf8Test, Table) {
  const Case cases[] = {
      {"empty", "", u""},
      {"ASCII with terminator", "C:\\T\\\0"s, u"C:\\T\\\0"s},
      {"U+00E9", "\xC3\xA9", u"\u00E9"},
      {"U+07FF and U+0800", "\xDF\xBF\xE0\xA0\x80", u"\u07FF\u0800"},
      {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
      {"pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"unpaired high",
       "a\xEF\xBF\xBD"
       "b",
       u"a\xD800"
       u"b"},
      {"unpaired low", "\xEF\xBF\xBD", u"\xDC00"},
      {"high at end", "\xEF\xBF\xBD", u"\xDBFF"},
      {"low then high", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},
      {"high high low", "\xEF\xBF\xBD\xF0\x90\x80\x80", u"\xD800\xD800\xDC00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.utf16), c.utf8) << c.name;
}

TEST(UnicodeTest, WellFormedTextRoundTrips) {
  const std::string text = "/tmp/\xC3\xA9\xC4\x8A\xE0\xB4\x8A\xE4\xB8\xAD\xF0\x9F\x98\x80/";
  EXPECT_EQ(Encode(Decode(text)), text);
}

}  // namespace

namespace {

// Long ASCII runs take a faster path than the characters around them: every place where a run can
// start or stop must give the same text as the simple path.
TEST(UnicodeTest, AsciiRunsMeetOtherCharactersAnywhere) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } others[] = {
      {"\xC3\xA9", u"\u00E9"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xFF", u"\uFFFD"},
      {"\x7F", u"\x7F"},
  };
  for (const auto& other : others) {
    for (size_t before = 0; before <= 40; ++before) {
      for (size_t after : {size_t{0}, size_t{7}, size_t{16}, size_t{33}}) {
        const std::string ascii_before(before, 'a'), ascii_after(after, 'z');
        const std::u16string units_before(before, u'a'), units_after(after, u'z');
        const std::string utf8 = ascii_before + other.utf8 + ascii_after;
        const std::u16string utf16 = units_before + other.utf16 + units_after;
        EXPECT_EQ(Decode(utf8), utf16) << before << " " << after;
        if (other.utf8 != "\xFF") {
          EXPECT_EQ(Encode(utf16), utf8) << before << " " << after;
        }
      }
    }
  }
}

// A unit in 0x0080..0x00FF has a zero high byte and must not pass for ASCII.
TEST(UnicodeTest, LatinOneUnitsInsideARunAreNotAscii) {
  for (size_t at = 0; at < 16; ++at) {
    std::u16string units(16, u'a');
    units[at] = u'\u00FF';
    std::string utf8(16, 'a');
    utf8.replace(at, 1, "\xC3\xBF");
    EXPECT_EQ(Encode(units), utf8) << at;
    EXPECT_EQ(Decode(utf8), units) << at;
  }
}

}  // namespace

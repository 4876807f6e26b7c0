// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "test_bytes.h"

namespace {

using namespace std::string_literals;

// The input in storage of exactly its own size, so that the sanitizer build catches a read past its
// end. A std::string would hide such a read in its terminator.
template <typename Char>
std::unique_ptr<Char[]> ExactCopy(const std::basic_string<Char>& text) {
  auto copy = std::make_unique_for_overwrite<Char[]>(text.size());
  std::copy(text.begin(), text.end(), copy.get());
  return copy;
}

// The conversions' UTF-16 side is UTF-16LE storage; the tests speak in code units.
std::u16string Decode(const std::string& text) {
  const auto bytes = ExactCopy(text);
  std::u16string units(Utf8ToUtf16Le(bytes.get(), text.size(), nullptr), u'?');
  const size_t written = Utf8ToUtf16Le(bytes.get(), text.size(), units.data());
  EXPECT_EQ(written, units.size()) << "counting and writing disagree";
  return Utf16LeUnits(units);
}

std::string Encode(const std::u16string& text) {
  const auto units = ExactCopy(Utf16LeUnits(text));
  std::string bytes(Utf16LeToUtf8(units.get(), text.size(), nullptr), '?');
  const size_t written = Utf16LeToUtf8(units.get(), text.size(), bytes.data());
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

// Both sides of every edge of the table of well-formed sequences: each lead byte range's first and
// last byte, and for each lead the lowest and highest second byte with the bytes just outside them.
// A second byte that is out of range ends the maximal subpart at the lead.
TEST(Utf8ToUtf16Test, EdgesOfTheWellFormedTable) {
  const Case cases[] = {
      {"C1 is no lead", "\xC1\xBF", u"\uFFFD\uFFFD"},
      {"C2 80", "\xC2\x80", u"\u0080"},
      {"C2 BF", "\xC2\xBF", u"\u00BF"},
      {"C2 7F", "\xC2\x7F", u"\uFFFD\x7F"},
      {"C2 C0", "\xC2\xC0", u"\uFFFD\uFFFD"},
      {"DF 80", "\xDF\x80", u"\u07C0"},
      {"DF BF", "\xDF\xBF", u"\u07FF"},
      {"DF 7F", "\xDF\x7F", u"\uFFFD\x7F"},
      {"DF C0", "\xDF\xC0", u"\uFFFD\uFFFD"},
      {"E0 A0 80", "\xE0\xA0\x80", u"\u0800"},
      {"E0 BF BF", "\xE0\xBF\xBF", u"\u0FFF"},
      {"E0 9F 80", "\xE0\x9F\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"E0 C0 80", "\xE0\xC0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"E1 80 80", "\xE1\x80\x80", u"\u1000"},
      {"E1 BF BF", "\xE1\xBF\xBF", u"\u1FFF"},
      {"E1 7F 80", "\xE1\x7F\x80", u"\uFFFD\x7F\uFFFD"},
      {"E1 C0 80", "\xE1\xC0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"EC 80 80", "\xEC\x80\x80", u"\uC000"},
      {"EC BF BF", "\xEC\xBF\xBF", u"\uCFFF"},
      {"EC 7F 80", "\xEC\x7F\x80", u"\uFFFD\x7F\uFFFD"},
      {"EC C0 80", "\xEC\xC0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"ED 80 80", "\xED\x80\x80", u"\uD000"},
      {"ED 9F BF", "\xED\x9F\xBF", u"\uD7FF"},
      {"ED 7F 80", "\xED\x7F\x80", u"\uFFFD\x7F\uFFFD"},
      {"ED A0 80", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"EE 80 80", "\xEE\x80\x80", u"\uE000"},
      {"EE BF BF", "\xEE\xBF\xBF", u"\uEFFF"},
      {"EE 7F 80", "\xEE\x7F\x80", u"\uFFFD\x7F\uFFFD"},
      {"EE C0 80", "\xEE\xC0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"EF 80 80", "\xEF\x80\x80", u"\uF000"},
      {"EF BF BF", "\xEF\xBF\xBF", u"\uFFFF"},
      {"EF 7F 80", "\xEF\x7F\x80", u"\uFFFD\x7F\uFFFD"},
      {"EF C0 80", "\xEF\xC0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD"},
      {"F0 90 80 80", "\xF0\x90\x80\x80", u"\U00010000"},
      {"F0 BF BF BF", "\xF0\xBF\xBF\xBF", u"\U0003FFFF"},
      {"F0 8F 80 80", "\xF0\x8F\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F0 C0 80 80", "\xF0\xC0\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F1 80 80 80", "\xF1\x80\x80\x80", u"\U00040000"},
      {"F1 BF BF BF", "\xF1\xBF\xBF\xBF", u"\U0007FFFF"},
      {"F1 7F 80 80", "\xF1\x7F\x80\x80", u"\uFFFD\x7F\uFFFD\uFFFD"},
      {"F1 C0 80 80", "\xF1\xC0\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F3 80 80 80", "\xF3\x80\x80\x80", u"\U000C0000"},
      {"F3 BF BF BF", "\xF3\xBF\xBF\xBF", u"\U000FFFFF"},
      {"F3 7F 80 80", "\xF3\x7F\x80\x80", u"\uFFFD\x7F\uFFFD\uFFFD"},
      {"F3 C0 80 80", "\xF3\xC0\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F4 80 80 80", "\xF4\x80\x80\x80", u"\U00100000"},
      {"F4 8F BF BF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"F4 7F 80 80", "\xF4\x7F\x80\x80", u"\uFFFD\x7F\uFFFD\uFFFD"},
      {"F4 90 80 80", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F5 is no lead", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.utf8), c.utf16) << c.name;
}

// Each bit of the last continuation byte lands in the code point; a last byte whose top bits are
// not 10 ends the sequence before it.
TEST(Utf8ToUtf16Test, EveryBitOfTheLastContinuationByte) {
  const struct {
    std::string lowest;  // the lowest sequence of its length
    char32_t code_point;
  } sequences[] = {
      {"\xC2\x80", 0x80},
      {"\xE0\xA0\x80", 0x800},
      {"\xF0\x90\x80\x80", 0x10000},
  };
  for (const auto& s : sequences) {
    for (int bit = 0; bit < 6; ++bit) {
      std::string utf8 = s.lowest;
      utf8.back() = static_cast<char>(0x80 | (1 << bit));
      const char32_t code_point = s.code_point | (char32_t{1} << bit);
      std::u16string utf16;
      if (code_point < 0x10000) {
        utf16 = {static_cast<char16_t>(code_point)};
      } else {
        utf16 = {static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)),
                 static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF))};
      }
      EXPECT_EQ(Decode(utf8), utf16) << uint32_t{s.code_point} << " bit " << bit;
    }
    std::string ascii_last = s.lowest;
    ascii_last.back() = '\x40';
    EXPECT_EQ(Decode(ascii_last), u"\uFFFD@") << uint32_t{s.code_point};
    std::string lead_last = s.lowest;
    lead_last.back() = '\xC3';
    EXPECT_EQ(Decode(lead_last + "\xA9"), u"\uFFFD\u00E9") << uint32_t{s.code_point};
  }
}

// The decoder reads only the `size` bytes that it is given, even where the bytes after them would
// complete the sequence that the end cuts short: in the middle of the input, after a character,
// after a word-at-a-time run, and at its start. Each row is decoded twice: from storage that goes
// on past the size with those completing bytes, so that a read past the end changes the result in
// every build, and from storage of exactly the size, so that the sanitizer build sees such a read.
TEST(Utf8ToUtf16Test, ReadsOnlyTheBytesItIsGiven) {
  const std::string run(16, 'a');
  const std::u16string run_units(16, u'a');
  const struct {
    const char* name;
    std::string storage;
    size_t size;
    std::u16string utf16;
  } cases[] = {
      {"nothing of a sequence", "\xC3\xA9", 0, u""},
      {"two bytes cut after the lead", "\xC3\xA9", 1, u"\uFFFD"},
      {"after a character", "a\xC3\xA9", 2, u"a\uFFFD"},
      {"three bytes cut after one", "/tmp/\xE2\x82\xAC", 6, u"/tmp/\uFFFD"},
      {"three bytes cut after two", "/tmp/\xE2\x82\xAC", 7, u"/tmp/\uFFFD"},
      {"four bytes cut after three", "\xF0\x9F\x98\x80", 3, u"\uFFFD"},
      {"four bytes cut after three, after a character", "a\xF0\x9F\x98\x80", 4, u"a\uFFFD"},
      {"after a run", run + "\xC3\xA9", 17, run_units + u"\uFFFD"},
      {"a run cut short", run + run, 15, std::u16string(15, u'a')},
      {"after a run and a character", run + "\xC3\xA9\xE4\xB8\xAD", 20,
       run_units + u"\u00E9\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.size, c.storage.size());
    const auto longer = ExactCopy(c.storage);
    std::u16string units(Utf8ToUtf16Le(longer.get(), c.size, nullptr), u'?');
    EXPECT_EQ(Utf8ToUtf16Le(longer.get(), c.size, units.data()), units.size())
        << "counting and writing disagree";
    EXPECT_EQ(Utf16LeUnits(units), c.utf16) << "with the bytes after the size at hand";
    EXPECT_EQ(Decode(c.storage.substr(0, c.size)), c.utf16) << "in storage of the size alone";
  }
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

// Both sides of each edge between the encoded lengths, and of the surrogate ranges. Each surrogate
// alone becomes U+FFFD, and each meets a partner of the other kind at both ends of its range.
TEST(Utf16ToUtf8Test, Edges) {
  const Case cases[] = {
      {"U+007F", "\x7F", u"\x7F"},
      {"U+0080", "\xC2\x80", u"\x80"},
      {"U+07FF", "\xDF\xBF", u"\u07FF"},
      {"U+0800", "\xE0\xA0\x80", u"\u0800"},
      {"U+D7FF", "\xED\x9F\xBF", u"\uD7FF"},
      {"D800 alone", "\xEF\xBF\xBD", u"\xD800"},
      {"DBFF alone", "\xEF\xBF\xBD", u"\xDBFF"},
      {"DC00 alone", "\xEF\xBF\xBD", u"\xDC00"},
      {"DFFF alone", "\xEF\xBF\xBD", u"\xDFFF"},
      {"U+E000", "\xEE\x80\x80", u"\uE000"},
      {"U+FFFD", "\xEF\xBF\xBD", u"\uFFFD"},
      {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
      {"U+10000: D800 DC00", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
      {"D800 DFFF", "\xF0\x90\x8F\xBF", u"\xD800\xDFFF"},
      {"DBFF DC00", "\xF4\x8F\xB0\x80", u"\xDBFF\xDC00"},
      {"U+10FFFF: DBFF DFFF", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"two highs", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xD800\xDBFF"},
      {"high, then not a low", "\xEF\xBF\xBD\xEE\x80\x80", u"\xDBFF\uE000"},
      {"high, then a high and a low", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", u"\xD800\xDBFF\xDFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.utf16), c.utf8) << c.name;
}

// Pairs of units from both sides of each surrogate bound (D7FF, D800, DBFF, DC00, DFFF, E000): only
// a high followed by a low makes a pair. A bound taken one unit too far makes one of these a pair
// that is none, or leaves a pair unmade.
TEST(Utf16ToUtf8Test, NeighboursOfTheSurrogateBounds) {
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"two lows: DC00 DC00", fffd + fffd, u"\xDC00\xDC00"},
      {"two lows: DC00 DFFF", fffd + fffd, u"\xDC00\xDFFF"},
      {"two lows: DFFF DC00", fffd + fffd, u"\xDFFF\xDC00"},
      {"two lows: DFFF DFFF", fffd + fffd, u"\xDFFF\xDFFF"},
      {"two highs: DBFF DBFF", fffd + fffd, u"\xDBFF\xDBFF"},
      {"two highs: DBFF D800", fffd + fffd, u"\xDBFF\xD800"},
      {"D7FF, then a low", "\xED\x9F\xBF" + fffd, u"\xD7FF\xDC00"},
      {"D7FF, then DFFF", "\xED\x9F\xBF" + fffd, u"\xD7FF\xDFFF"},
      {"E000, then a low", "\xEE\x80\x80" + fffd, u"\xE000\xDC00"},
      {"a high, then D7FF", fffd + "\xED\x9F\xBF", u"\xD800\xD7FF"},
      {"DBFF, then D7FF", fffd + "\xED\x9F\xBF", u"\xDBFF\xD7FF"},
      {"a high, then E000", fffd + "\xEE\x80\x80", u"\xD800\xE000"},
      {"a low, then a pair", fffd + "\xF0\x90\x80\x80", u"\xDFFF\xD800\xDC00"},
      {"a pair, then a low", "\xF4\x8F\xBF\xBF" + fffd, u"\xDBFF\xDFFF\xDC00"},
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

// ASCII runs are taken a word at a time. At every length from none to three runs and more, with the
// input in storage of its own size, and with a character that is not ASCII in every lane, the
// result must be what one character at a time gives. The units carry each bit that makes a unit not
// ASCII.
//
// The ASCII around that character is 'a', and also the zero byte or unit. A mask that lacks a bit
// in some lane may still stop every run of 'a' (whose low bits it catches), so that the
// character-at-a-time path hides the fault; around zeros, only the missing bit can tell.
TEST(UnicodeTest, AsciiRunsAtEveryLengthAndLane) {
  const struct {
    char16_t unit;
    std::string utf8;
  } one_bit_units[] = {
      {0x0080, "\xC2\x80"},     {0x0100, "\xC4\x80"},     {0x0200, "\xC8\x80"},
      {0x0400, "\xD0\x80"},     {0x0800, "\xE0\xA0\x80"}, {0x1000, "\xE1\x80\x80"},
      {0x2000, "\xE2\x80\x80"}, {0x4000, "\xE4\x80\x80"}, {0x8000, "\xE8\x80\x80"},
  };
  for (const char ascii_char : {'a', '\0'}) {
    SCOPED_TRACE("around " + std::to_string(ascii_char));
    for (size_t length = 0; length <= 48; ++length) {
      SCOPED_TRACE("length " + std::to_string(length));
      const std::string ascii(length, ascii_char);
      const std::u16string units(length, static_cast<char16_t>(ascii_char));
      EXPECT_EQ(Decode(ascii), units);
      EXPECT_EQ(Encode(units), ascii);
      for (size_t lane = 0; lane < length; ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        // A lone continuation byte: only its top bit tells it from ASCII.
        std::string utf8 = ascii;
        utf8[lane] = '\x80';
        std::u16string decoded = units;
        decoded[lane] = u'\uFFFD';
        EXPECT_EQ(Decode(utf8), decoded);
        for (const auto& one_bit : one_bit_units) {
          std::u16string utf16 = units;
          utf16[lane] = one_bit.unit;
          std::string encoded = ascii;
          encoded.replace(lane, 1, one_bit.utf8);
          EXPECT_EQ(Encode(utf16), encoded) << std::hex << int{one_bit.unit};
        }
      }
    }
  }
}

// A unit whose low byte is zero, such as U+4E00, lies in storage as 00 4E: read in the wrong byte
// order, it looks like ASCII. A run made only of such units must not pass for one.
TEST(UnicodeTest, RunsOfUnitsWithAZeroLowByteAreNotAscii) {
  const struct {
    char16_t unit;
    std::string utf8;
  } units[] = {{0x0100, "\xC4\x80"}, {0x4E00, "\xE4\xB8\x80"}, {0x7F00, "\xE7\xBC\x80"}};
  for (const auto& u : units) {
    std::string utf8;
    for (int i = 0; i < 24; ++i) utf8 += u.utf8;
    EXPECT_EQ(Encode(std::u16string(24, u.unit)), utf8) << std::hex << int{u.unit};
    EXPECT_EQ(Decode(utf8), std::u16string(24, u.unit)) << std::hex << int{u.unit};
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

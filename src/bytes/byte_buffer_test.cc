// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "bytes/byte_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "allocation_fake.h"
#include "test_bytes.h"

namespace {

using namespace std::string_literals;

// An empty result can mean an empty buffer or a failed copy, so tests that expect emptiness check
// UpperIndex as well.
std::string StringOf(const ByteBuffer& buffer) {
  return ToStd(BytesToString(buffer));
}

// Goes through Resize and Store, not StringToBytes, so the tests of StringToBytes don't depend on
// it for their setup. Empty `bytes` asks for upper index -1, which Resize refuses, and the buffer
// ends up empty.
void Fill(ByteBuffer& buffer, const std::string& bytes) {
  buffer.Resize(static_cast<int64_t>(bytes.size()) - 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    buffer.Store(static_cast<int32_t>(i), static_cast<int8_t>(bytes[i]));
  }
}

TEST(ByteBufferTest, NewBufferIsEmpty) {
  ByteBuffer buffer;
  EXPECT_EQ(buffer.UpperIndex(), -1);
  EXPECT_EQ(buffer.Element0Address(), nullptr);
  EXPECT_EQ(StringOf(buffer), "");
}

TEST(ByteBufferTest, ResizeZeroFillsAndDropsOldContents) {
  ByteBuffer buffer;
  Fill(buffer, "abc");
  buffer.Resize(12);
  EXPECT_EQ(buffer.UpperIndex(), 12);
  EXPECT_EQ(StringOf(buffer), std::string(13, '\0'));
}

// Upper index 0 is a sized buffer of one byte, unlike the empty buffer at -1. Without the s suffix
// the expected text would be the empty string.
TEST(ByteBufferTest, ResizeToZeroGivesOneByte) {
  ByteBuffer buffer;
  buffer.Resize(0);
  EXPECT_EQ(buffer.UpperIndex(), 0);
  EXPECT_EQ(StringOf(buffer), "\0"s);
}

TEST(ByteBufferTest, ResizeOutOfRangeLeavesBufferEmpty) {
  for (int64_t upper : {int64_t{-1}, int64_t{-5}, int64_t{INT32_MAX} + 1, INT64_MAX}) {
    ByteBuffer buffer;
    // Filled first, because a refused Resize must still drop the old contents: it releases before
    // it checks the range.
    Fill(buffer, "abc");
    buffer.Resize(upper);
    EXPECT_EQ(buffer.UpperIndex(), -1) << upper;
    EXPECT_EQ(buffer.Element0Address(), nullptr) << upper;
  }
}

// INT32_MAX is the largest upper index there is: 2^31 bytes, which the allocation fake only
// pretends to give. One more is refused without asking for storage.
TEST(ByteBufferTest, LargestUpperIndexIsInt32Max) {
  AllocationWatch pretend;
  pretend.pretend_above = 1 << 20;
  ByteBuffer buffer;
  StartWatch(pretend);
  buffer.Resize(INT32_MAX);
  // Saved now, since the refused Resize below empties the buffer. The expectations wait until
  // after EndWatch, which keeps gtest's own work out of the watched span.
  const int32_t largest = buffer.UpperIndex();
  const size_t asked = Watch().last_request;
  buffer.Resize(int64_t{INT32_MAX} + 1);
  EndWatch();
  EXPECT_EQ(largest, INT32_MAX);
  // Resize asks for `upper` + 1 bytes and adds in size_t, where 2147483647 + 1 doesn't overflow.
  EXPECT_EQ(asked, size_t{1} << 31);
  EXPECT_EQ(buffer.UpperIndex(), -1);
  EXPECT_EQ(buffer.Element0Address(), nullptr);
  EXPECT_EQ(Watch().allocations, 1);
}

TEST(ByteBufferTest, StorageThatCantBeHadLeavesTheBufferEmpty) {
  ByteBuffer buffer;
  Fill(buffer, "abc");
  AllocationWatch fail_first;
  // Counts from zero, so this fails the first allocation after StartWatch. Fill has to run before
  // that, or its own request would be the one to fail.
  fail_first.fail_at = 0;
  StartWatch(fail_first);
  buffer.Resize(5);
  EndWatch();
  EXPECT_TRUE(Watch().failed);
  EXPECT_EQ(buffer.UpperIndex(), -1);
  EXPECT_EQ(buffer.Element0Address(), nullptr);
}

TEST(ByteBufferTest, ReleaseEmptiesAndIsHarmlessTwice) {
  ByteBuffer buffer;
  Fill(buffer, "abc");
  buffer.Release();
  buffer.Release();
  EXPECT_EQ(buffer.UpperIndex(), -1);
  EXPECT_EQ(StringOf(buffer), "");
}

// "ab" has indices 0..1, so 2 and -1 lie just outside on either side. In an empty buffer the upper
// index of -1 rules out index 0 too, so the null storage is never touched.
TEST(ByteBufferTest, AccessOutsideTheIndicesIsIgnored) {
  ByteBuffer buffer;
  Fill(buffer, "ab");
  buffer.Store(2, 'x');
  buffer.Store(-1, 'x');
  EXPECT_EQ(buffer.At(2), 0);
  EXPECT_EQ(buffer.At(-1), 0);
  EXPECT_EQ(StringOf(buffer), "ab");
  ByteBuffer empty;
  empty.Store(0, 'x');
  EXPECT_EQ(empty.At(0), 0);
}

TEST(ByteBufferTest, StoringKeepsTheLowEightBits) {
  ByteBuffer buffer;
  buffer.Resize(1);
  buffer.Store(0, static_cast<int8_t>(0x1E9 & 0xFF));
  buffer.Store(1, static_cast<int8_t>(0xFF));
  // At returns a signed byte: 0xE9 comes back as -23 and equals 0xE9 only after the cast to
  // uint8_t.
  EXPECT_EQ(static_cast<uint8_t>(buffer.At(0)), 0xE9);
  EXPECT_EQ(static_cast<uint8_t>(buffer.At(1)), 0xFF);
}

TEST(BytesToStringTest, KeepsEveryByteValue) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string high;
  // The counter is an int because an unsigned char could never pass 0xFF, and the loop would not
  // end.
  for (int value = 0x80; value <= 0xFF; ++value) high.push_back(static_cast<char>(value));
  const Case cases[] = {
      {"zero in the middle", "\x43\x00\x3A"s},
      {"zero at both ends", "\0A\0"s},
      {"0x80 to 0xFF", high},
      {"worked example", "C\0:\0\\\0T\0\\\0\0\0\0"s},
      {"control bytes", "\x07\x08\x09\x0A\x0D"s},
  };
  for (const Case& c : cases) {
    ByteBuffer buffer;
    Fill(buffer, c.bytes);
    EXPECT_EQ(StringOf(buffer), c.bytes) << c.name;
  }
}

// A size of 0 gives n = -1, and StringToBytes returns before Resize, so the old contents survive.
// Failed storage differs: there the old contents are already gone.
TEST(StringToBytesTest, EmptyTextLeavesBufferUntouched) {
  ByteBuffer buffer;
  Fill(buffer, "xyz");
  StringToBytes(ByteString(), buffer);
  EXPECT_EQ(buffer.UpperIndex(), 2);
  EXPECT_EQ(StringOf(buffer), "xyz");

  ByteBuffer empty;
  StringToBytes(ByteString(), empty);
  EXPECT_EQ(empty.UpperIndex(), -1);
}

TEST(StringToBytesTest, ResizesToTheText) {
  ByteBuffer buffer;
  buffer.Resize(9);
  StringToBytes(FromStd("AB"), buffer);
  EXPECT_EQ(buffer.UpperIndex(), 1);
  EXPECT_EQ(buffer.At(0), 0x41);
  EXPECT_EQ(buffer.At(1), 0x42);
}

TEST(StringToBytesTest, StorageThatCantBeHadLeavesTheBufferEmpty) {
  // Made before StartWatch, so that the failing allocation is the buffer's and not this string's.
  const ByteString text = FromStd("AB");
  ByteBuffer buffer;
  Fill(buffer, "xyz");
  AllocationWatch fail_first;
  fail_first.fail_at = 0;
  StartWatch(fail_first);
  StringToBytes(text, buffer);
  EndWatch();
  EXPECT_TRUE(Watch().failed);
  EXPECT_EQ(buffer.UpperIndex(), -1);
  EXPECT_EQ(buffer.Element0Address(), nullptr);
}

// Zeros inside and at the end must survive, since both directions copy by size. The 4096-byte text
// ends at upper index 4095.
TEST(StringToBytesTest, RoundTripsThroughBytesToString) {
  for (const std::string& text :
       {"A"s, "\0"s, "a\0b\0"s, "\xFF\x80\x00\x7F"s, std::string(4096, '\xE9')}) {
    ByteBuffer buffer;
    StringToBytes(FromStd(text), buffer);
    EXPECT_EQ(buffer.UpperIndex(), static_cast<int32_t>(text.size()) - 1);
    EXPECT_EQ(StringOf(buffer), text);
  }
}

}  // namespace

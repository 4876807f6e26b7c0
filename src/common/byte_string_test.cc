// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/byte_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "allocation_fake.h"
#include "test_bytes.h"

namespace {

using namespace std::string_literals;

TEST(ByteStringTest, MovingHandsOverTheBytesAndLeavesTheSourceEmpty) {
  ByteString source = FromStd("a\0b"s);
  ByteString moved(std::move(source));
  EXPECT_EQ(ToStd(moved), "a\0b"s);
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(source.data(), nullptr);

  ByteString assigned;
  assigned = std::move(moved);
  EXPECT_EQ(ToStd(assigned), "a\0b"s);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.data(), nullptr);
}

TEST(ByteStringTest, MovingIntoAStringFreesWhatItHeld) {
  StartWatch({});
  ByteString target = FromStd("old");
  ByteString source = FromStd("new");
  target = std::move(source);
  EndWatch();
  EXPECT_EQ(ToStd(target), "new");
  // Of the two blocks, only the one that now holds "new" is left.
  EXPECT_EQ(Watch().allocations, 2);
  EXPECT_EQ(Watch().live, 1);
}

TEST(ByteStringTest, ReleaseLeavesTheStringEmpty) {
  ByteString text = FromStd("abc");
  text.Release();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.size(), 0u);
  EXPECT_EQ(text.data(), nullptr);
  text.Release();
  EXPECT_TRUE(text.empty());
}

TEST(ByteStringTest, JoinKeepsEveryByteOfBothPieces) {
  const struct {
    const char* name;
    std::string first;
    std::string second;
  } cases[] = {
      {"both", "ab\0"s, "\0cd"s},
      {"empty first", "", "cd"},
      {"empty second", "ab", ""},
      {"both empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty piece may come without storage at all.
    const char* first = c.first.empty() ? nullptr : c.first.data();
    const char* second = c.second.empty() ? nullptr : c.second.data();
    const ByteString joined = ByteString::Join(first, c.first.size(), second, c.second.size());
    EXPECT_EQ(ToStd(joined), c.first + c.second);
  }
  EXPECT_EQ(ToStd(ByteString::Copy(nullptr, 0)), "");
}

// Sizes whose sum doesn't fit a size_t give the empty string, and no storage is asked for. The
// pieces are never read.
TEST(ByteStringTest, JoinWhoseSizeOverflowsIsEmpty) {
  const char byte = 'x';
  for (const auto& [first, second] :
       {std::pair{SIZE_MAX, size_t{1}}, std::pair{SIZE_MAX, size_t{2}},
        std::pair{size_t{2}, SIZE_MAX}, std::pair{SIZE_MAX, SIZE_MAX}}) {
    StartWatch({});
    const ByteString joined = ByteString::Join(&byte, first, &byte, second);
    EndWatch();
    EXPECT_TRUE(joined.empty());
    EXPECT_EQ(joined.data(), nullptr);
    EXPECT_EQ(Watch().allocations, 0);
  }
}

TEST(ByteStringTest, StorageThatCantBeHadGivesTheEmptyString) {
  AllocationWatch fail_first;
  fail_first.fail_at = 0;
  StartWatch(fail_first);
  const ByteString copy = ByteString::Copy("abc", 3);
  const ByteString joined = ByteString::Join("ab", 2, "cd", 2);
  EndWatch();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(ToStd(joined), "abcd");  // only the first allocation failed
}

}  // namespace

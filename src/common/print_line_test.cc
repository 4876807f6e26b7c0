// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/print_line.h"

#include <string>

#include "fake_platform_test.h"
#include "test_bytes.h"

namespace {

using namespace std::string_literals;
using PrintLineTest = FakePlatformTest;

TEST_F(PrintLineTest, WritesBytesUntranslatedThenCrLf) {
  PrintLine(FromStd("a\0b\nc\rd\xFF"s));
  EXPECT_EQ(fake().output, "a\0b\nc\rd\xFF\r\n"s);
}

TEST_F(PrintLineTest, EmptyLineWritesOnlyTheLineEnd) {
  PrintLine(ByteString());
  EXPECT_EQ(fake().output, "\r\n");
  EXPECT_EQ(fake().writes, 1);
}

TEST_F(PrintLineTest, ShortWritesGoOnWithTheRest) {
  fake().max_write = 1;
  PrintLine(FromStd("abc"));
  EXPECT_EQ(fake().output, "abc\r\n");
  EXPECT_EQ(fake().writes, 5);
}

// A failed write ends its piece, and the line end is still tried on its own.
TEST_F(PrintLineTest, FailedWriteEndsOnlyItsPiece) {
  fake().fail_after = 2;
  PrintLine(FromStd("abcd"));
  EXPECT_EQ(fake().output, "ab");
  EXPECT_EQ(fake().writes, 3);
}

// A write that claims to have taken nothing, or more than it was given, is no progress: it ends its
// piece at once, rather than being asked again forever or stepping past the bytes.
TEST_F(PrintLineTest, WriteThatClaimsNothingOrTooMuchEndsItsPiece) {
  for (int64_t claim : {int64_t{0}, int64_t{4}, INT64_MAX}) {
    ResetFake();
    fake().write_claims = claim;
    PrintLine(FromStd("abc"));
    EXPECT_EQ(fake().writes, 2) << claim;
  }
}

TEST_F(PrintLineTest, LabelledLineJoinsLabelAndValue) {
  PrintLabelledLine("Label: ", FromStd("\0v\0"s));
  EXPECT_EQ(fake().output, "Label: \0v\0\r\n"s);
}

TEST_F(PrintLineTest, LabelledLineWithoutValuePrintsNothing) {
  PrintLabelledLine("Label: ", ByteString());
  EXPECT_EQ(fake().output, "");
  EXPECT_EQ(fake().writes, 0);
}

}  // namespace

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "common/decimal.h"

#include <gtest/gtest.h>

#include "test_bytes.h"

namespace {

// Compares the text of eleven values with literals, so a lost trailing zero in 10 or 100, a
// dropped sign, or a magnitude that overflows at INT64_MIN shows up as a mismatch.
TEST(DecimalFormTest, Table) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {6, "6"},
      {10, "10"},
      {33, "33"},
      {100, "100"},
      {-1, "-1"},
      {-205, "-205"},
      {INT32_MAX, "2147483647"},
      {INT32_MIN, "-2147483648"},
      {INT64_MAX, "9223372036854775807"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToStd(DecimalForm(c.value)), c.text) << c.value;
}

}  // namespace

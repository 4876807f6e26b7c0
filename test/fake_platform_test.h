// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_FAKE_PLATFORM_TEST_H_
#define TEMPPATH_TEST_FAKE_PLATFORM_TEST_H_

#include <gtest/gtest.h>

#include "fake_platform.h"

// Gives each test a fresh fake platform.
class FakePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFake(); }
  void TearDown() override { EndFake(); }
  FakeSystem& fake() { return Fake(); }
};

#endif  // TEMPPATH_TEST_FAKE_PLATFORM_TEST_H_

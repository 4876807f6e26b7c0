// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "windows/fake_output.h"

#include <windows.h>

#include <string>
#include <vector>

// The fake refuses what Windows refuses. Standard output's tests only show that our code checks the
// handle itself if the fake, like the system, fails a write that the code left to WriteFile.

namespace {

using FakeOutputSelfTest = FakeOutputTest;

TEST_F(FakeOutputSelfTest, CallsOnNoHandleFailAsOnWindows) {
  for (const HANDLE handle : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
    SCOPED_TRACE(handle == nullptr ? "a null handle" : "INVALID_HANDLE_VALUE");
    SetUp();
    fake().handle = handle;  // what GetStdHandle gives: no misuse to ask about it
    ASSERT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), handle);

    DWORD written = 7;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WriteFile(handle, "ab", 2, &written, nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(fake().output, "");

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetFileType(handle), DWORD{FILE_TYPE_UNKNOWN});
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});

    DWORD state = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetNamedPipeHandleStateW(handle, &state, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(fake().calls, "HWTQ");
    EXPECT_EQ(fake().misuses, std::vector<std::string>{});
  }
}

}  // namespace

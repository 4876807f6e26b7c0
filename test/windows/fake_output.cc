// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "windows/fake_output.h"

#include <algorithm>

#include "windows/replace_import.h"

namespace {

// Stands in for five KERNEL32 calls, answering from one shared script or passing them to the
// system. While `scripted` is set, a fake records its call first, then checks the handle where it
// is given one, and only then answers from `the_fake`. FakeOutputTest resets that state before
// each test, and afterwards reports any misuse that the fakes noted.
FakeOutput the_fake;
bool scripted = false;

// Records a call, and says whether the fake may still answer it.
bool Record(char call) {
  the_fake.calls.push_back(call);
  if (the_fake.calls.size() <= FakeOutput::kMaxCalls) return true;
  // Equality notes this once: call 10000 is still answered, call 10001 adds the misuse, and later
  // ones just fail.
  if (the_fake.calls.size() == FakeOutput::kMaxCalls + 1)
    the_fake.misuses.push_back("no end of calls");
  return false;
}

// Windows refuses a call on no handle at all with ERROR_INVALID_HANDLE, whatever GetStdHandle
// said: code that leaves that check to WriteFile must meet the same here.
bool IsNoHandle(HANDLE handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return false;
  SetLastError(ERROR_INVALID_HANDLE);
  return true;
}

// Callers ask IsNoHandle first, so a call on a null or invalid handle fails as on Windows without
// counting as a misuse.
bool IsOurs(HANDLE handle, const char* call) {
  if (handle == the_fake.handle) return true;
  the_fake.misuses.push_back(std::string(call) + " on another handle");
  return false;
}

HANDLE WINAPI FakeGetStdHandle(DWORD which) {
  // The address comes from SystemFunction because a plain call to GetStdHandle here would come
  // straight back to this fake.
  if (!scripted) return SystemFunction<decltype(&GetStdHandle)>("GetStdHandle")(which);
  if (!Record('H')) return INVALID_HANDLE_VALUE;
  if (which != STD_OUTPUT_HANDLE) {
    the_fake.misuses.push_back("GetStdHandle(" + std::to_string(which) + ")");
    return INVALID_HANDLE_VALUE;
  }
  return the_fake.handle;
}

WINBOOL WINAPI FakeWriteFile(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                             LPOVERLAPPED overlapped) {
  if (!scripted) {
    return SystemFunction<decltype(&WriteFile)>("WriteFile")(file, bytes, count, written,
                                                             overlapped);
  }
  // Cleared before any refusal, so a failed write leaves 0 rather than the caller's old count.
  if (written != nullptr) *written = 0;
  if (!Record('W') || IsNoHandle(file)) return FALSE;
  if (!IsOurs(file, "WriteFile")) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (written == nullptr || overlapped != nullptr) {
    the_fake.misuses.push_back("WriteFile without a count, or overlapped");
    return FALSE;
  }
  the_fake.asked.push_back(count);
  // Writes refused above use up no answer. With answers {3, kFails}, a write of 10 bytes takes 3,
  // the next fails, and later ones take everything.
  const size_t call = the_fake.asked.size() - 1;
  const int64_t answer = call < the_fake.answers.size() ? the_fake.answers[call] : int64_t{count};
  // Tested before the cast below, which would turn -1 into 4294967295 bytes.
  if (answer == FakeOutput::kFails) {
    SetLastError(the_fake.write_error);
    return FALSE;
  }
  // Compared in 64 bits, so a count above 2147483647 stays positive; an answer of 100 to a write
  // of 8 takes 8.
  const DWORD taken = static_cast<DWORD>(std::min<int64_t>(answer, count));
  if (the_fake.keep_bytes) the_fake.output.append(static_cast<const char*>(bytes), taken);
  *written = taken;
  return TRUE;
}

DWORD WINAPI FakeGetFileType(HANDLE file) {
  if (!scripted) return SystemFunction<decltype(&GetFileType)>("GetFileType")(file);
  if (!Record('T') || IsNoHandle(file) || !IsOurs(file, "GetFileType")) return FILE_TYPE_UNKNOWN;
  return the_fake.file_type;
}

WINBOOL WINAPI FakeGetNamedPipeHandleStateW(HANDLE pipe, LPDWORD state, LPDWORD instances,
                                            LPDWORD max_collection_count,
                                            LPDWORD collect_data_timeout, LPWSTR user_name,
                                            DWORD user_name_size) {
  if (!scripted) {
    return SystemFunction<decltype(&GetNamedPipeHandleStateW)>("GetNamedPipeHandleStateW")(
        pipe, state, instances, max_collection_count, collect_data_timeout, user_name,
        user_name_size);
  }
  if (!Record('Q') || IsNoHandle(pipe) || !IsOurs(pipe, "GetNamedPipeHandleStateW")) return FALSE;
  if (the_fake.state_query_fails) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (state != nullptr) *state = the_fake.pipe_mode;
  if (instances != nullptr) *instances = 1;
  return TRUE;
}

void WINAPI FakeSleep(DWORD milliseconds) {
  if (!scripted) return SystemFunction<decltype(&Sleep)>("Sleep")(milliseconds);
  // Returns at once: the wait is only noted, so tests spend no time on it.
  if (Record('S')) the_fake.slept.push_back(milliseconds);
}

}  // namespace

// The numbers are argument bytes on 32-bit x86, four for each argument: WriteFile has five, hence
// 20, and GetNamedPipeHandleStateW seven, hence 28.
TEMPPATH_REPLACE_IMPORT(GetStdHandle, 4, FakeGetStdHandle);
TEMPPATH_REPLACE_IMPORT(WriteFile, 20, FakeWriteFile);
TEMPPATH_REPLACE_IMPORT(GetFileType, 4, FakeGetFileType);
TEMPPATH_REPLACE_IMPORT(GetNamedPipeHandleStateW, 28, FakeGetNamedPipeHandleStateW);
TEMPPATH_REPLACE_IMPORT(Sleep, 4, FakeSleep);

FakeOutput& Fake() {
  return the_fake;
}

void FakeOutputTest::SetUp() {
  // Assigned in place, so references from Fake() stay valid but see a fresh script.
  the_fake = FakeOutput();
  scripted = true;
}

void FakeOutputTest::TearDown() {
  // Switched off before the check, so that a failure message printed by GoogleTest reaches the
  // real output. front() is evaluated only when the check fails, thus never on an empty list.
  scripted = false;
  EXPECT_TRUE(the_fake.misuses.empty()) << "first: " << the_fake.misuses.front();
}

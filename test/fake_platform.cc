// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "fake_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/unicode.h"
#include "test_bytes.h"

#if defined(_WIN32)
#include "windows/replace_import.h"
#endif

namespace {
// One instance serves the whole test program: the tests set its fields through Fake(), and the
// platform functions below read them and record into it.
FakeSystem the_fake;
}  // namespace

FakeSystem& Fake() {
  return the_fake;
}

void ResetFake() {
  // Assigning a new FakeSystem drops the last test's settings, recorded calls and output together.
  // Its `active` starts false, so it has to be set after the assignment.
  the_fake = FakeSystem();
  the_fake.active = true;
}

void EndFake() {
  // Only the flag changes, so the recorded calls and output can still be read until the next
  // reset.
  the_fake.active = false;
}

namespace {

// The size needed counts the terminator, but a successful fill answers the length without it. For
// the five units of C:\T\, a null buffer gets 6, a buffer of 5 gets 6 with nothing written, and a
// buffer of 6 is filled and gets 5.
DWORD FakeGetTempPath(DWORD buffer_length, char16_t* buffer) {
  the_fake.temp_path_calls.push_back({buffer_length, buffer != nullptr});
  const DWORD needed = static_cast<DWORD>(the_fake.temp_path.size() + 1);
  // The override touches the size call alone, so a test can make it disagree with what the fill
  // call then needs.
  if (buffer == nullptr) return the_fake.temp_path_size.value_or(needed);
  if (buffer_length < needed) return needed;
  const size_t units = std::min<size_t>(the_fake.temp_path_units_written.value_or(needed), needed);
  if (units == 0) return 0;
  std::u16string terminated = Utf16LeUnits(the_fake.temp_path);
  terminated.push_back(0);
  std::memcpy(buffer, terminated.data(), units * sizeof(char16_t));
  return static_cast<DWORD>(the_fake.temp_path.size());
}

int FakeWideCharToMultiByte(UINT code_page, DWORD flags, const char16_t* source, int source_length,
                            char* output, int output_size, const char* default_char,
                            const void* used_default_char) {
  FakeSystem::ConversionCall call{code_page,
                                  flags,
                                  {},
                                  source_length,
                                  output != nullptr,
                                  output_size,
                                  default_char != nullptr,
                                  used_default_char != nullptr};
  // Units are read only for a length of -1. Any other length, or a null source, leaves
  // `call.source` empty: the call is still recorded, then answers 0.
  if (source != nullptr && source_length == -1) {
    size_t length = 0;
    while (source[length] != 0) ++length;
    call.source = Utf16LeUnits(std::u16string(source, length + 1));
  }
  the_fake.conversion_calls.push_back(call);
  if (call.source.empty()) return 0;
  const size_t count = call.source.size();
  // `count` includes the terminator, so even an empty string has one unit to convert. This pass
  // has no output and only measures.
  const int needed = static_cast<int>(Utf16LeToUtf8(source, count, nullptr));
  if (output == nullptr) return the_fake.conversion_size.value_or(needed);
  if (the_fake.conversion_fill_fails || output_size < needed) return 0;
  Utf16LeToUtf8(source, count, output);
  return needed;
}

}  // namespace

#if defined(_WIN32)

// KERNEL32's own are what the code under test calls here. The fake stands in for them only in
// FakePlatformTest's tests, and passes the calls of the rest of the test program through.
namespace {

DWORD WINAPI FakeGetTempPathW(DWORD buffer_length, LPWSTR buffer) {
  if (!the_fake.active) {
    return SystemFunction<decltype(&GetTempPathW)>("GetTempPathW")(buffer_length, buffer);
  }
  return FakeGetTempPath(buffer_length, reinterpret_cast<char16_t*>(buffer));
}

int WINAPI FakeWideCharToMultiByteW(UINT code_page, DWORD flags, LPCWCH source, int source_length,
                                    LPSTR output, int output_size, LPCCH default_char,
                                    LPBOOL used_default_char) {
  // Without this check, calls made outside a fixture's test would get the fake's answers.
  if (!the_fake.active) {
    return SystemFunction<decltype(&WideCharToMultiByte)>("WideCharToMultiByte")(
        code_page, flags, source, source_length, output, output_size, default_char,
        used_default_char);
  }
  return FakeWideCharToMultiByte(code_page, flags, reinterpret_cast<const char16_t*>(source),
                                 source_length, output, output_size, default_char,
                                 used_default_char);
}

}  // namespace

TEMPPATH_REPLACE_IMPORT(GetTempPathW, 8, FakeGetTempPathW);
TEMPPATH_REPLACE_IMPORT(WideCharToMultiByte, 32, FakeWideCharToMultiByteW);

#else

DWORD GetTempPathW(DWORD buffer_length, Utf16Unit* buffer) {
  return FakeGetTempPath(buffer_length, buffer);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, const Utf16Unit* source, int source_length,
                        char* output, int output_size, const char* default_char,
                        BOOL* used_default_char) {
  return FakeWideCharToMultiByte(code_page, flags, source, source_length, output, output_size,
                                 default_char, used_default_char);
}

#endif

void PrepareStandardOutput() {}

int64_t WriteStandardOutput(const char* bytes, size_t count) {
  // The cap comes before `write_claims`, so a claim of 0 can't keep a retrying caller looping
  // forever.
  if (++the_fake.writes > FakeSystem::kMaxWrites) return -1;
  if (the_fake.write_claims) return *the_fake.write_claims;
  // This also keeps the subtraction below from wrapping around. With `fail_after` 30 and 28 bytes
  // held, a write of 10 takes 2, and the next one fails.
  if (the_fake.output.size() >= the_fake.fail_after) return -1;
  const size_t taken =
      std::min({count, the_fake.max_write, the_fake.fail_after - the_fake.output.size()});
  the_fake.output.append(bytes, taken);
  return static_cast<int64_t>(taken);
}

#include "fake_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/unicode.h"
#include "test_bytes.h"

namespace {
FakeSystem the_fake;
}  // namespace

FakeSystem& Fake() {
  return the_fake;
}

void ResetFake() {
  the_fake = FakeSystem();
}

DWORD GetTempPathW(DWORD buffer_length, Utf16Unit* buffer) {
  the_fake.temp_path_calls.push_back({buffer_length, buffer != nullptr});
  const DWORD needed = static_cast<DWORD>(the_fake.temp_path.size() + 1);
  if (buffer == nullptr) return the_fake.temp_path_size.value_or(needed);
  if (buffer_length < needed) return needed;
  const size_t units = std::min<size_t>(the_fake.temp_path_units_written.value_or(needed), needed);
  if (units == 0) return 0;
  std::u16string terminated = Utf16LeUnits(the_fake.temp_path);
  terminated.push_back(0);
  std::memcpy(buffer, terminated.data(), units * sizeof(char16_t));
  return static_cast<DWORD>(the_fake.temp_path.size());
}

int WideCharToMultiByte(UINT code_page, DWORD flags, const Utf16Unit* source, int source_length,
                        char* output, int output_size, const char* default_char,
                        BOOL* used_default_char) {
  FakeSystem::ConversionCall call{code_page,
                                  flags,
                                  {},
                                  source_length,
                                  output != nullptr,
                                  output_size,
                                  default_char != nullptr,
                                  used_default_char != nullptr};
  if (source != nullptr && source_length == -1) {
    size_t length = 0;
    while (source[length] != 0) ++length;
    call.source = Utf16LeUnits(std::u16string(source, length + 1));
  }
  the_fake.conversion_calls.push_back(call);
  if (call.source.empty()) return 0;
  const size_t count = call.source.size();
  const int needed = static_cast<int>(Utf16LeToUtf8(source, count, nullptr));
  if (output == nullptr) return the_fake.conversion_size.value_or(needed);
  if (the_fake.conversion_fill_fails || output_size < needed) return 0;
  Utf16LeToUtf8(source, count, output);
  return needed;
}

void PrepareStandardOutput() {}

int64_t WriteStandardOutput(const char* bytes, size_t count) {
  if (++the_fake.writes > FakeSystem::kMaxWrites) return -1;
  if (the_fake.write_claims) return *the_fake.write_claims;
  if (the_fake.output.size() >= the_fake.fail_after) return -1;
  const size_t taken =
      std::min({count, the_fake.max_write, the_fake.fail_after - the_fake.output.size()});
  the_fake.output.append(bytes, taken);
  return static_cast<int64_t>(taken);
}

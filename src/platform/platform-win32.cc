#include "platform/platform.h"

// GetTempPathW and WideCharToMultiByte come straight from KERNEL32; only standard output is ours.

void PrepareStandardOutput() {}

int64_t WriteStandardOutput(const char* bytes, size_t count) {
  // WriteFile on the handle itself: the C runtime's text mode would turn each 0x0A into 0D 0A.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return -1;
  // One WriteFile takes a DWORD count; the caller goes on with whatever is left.
  const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
  DWORD written = 0;
  if (!WriteFile(output, bytes, chunk, &written, nullptr)) return -1;
  return written;
}

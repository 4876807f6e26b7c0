// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Runs temppath.exe once for each case of a table, inside one Wine process, so that a whole table
// costs one start of Wine. Each case gets its own environment block, given as exact UTF-16 code
// units, and its own standard output; nothing that one case sets is seen by another.
//
//   case_runner.exe PROGRAM CASES OUTPUT_DIR
//
// CASES holds the cases one after another, each as three fields of little-endian numbers:
//   u32 how standard output is given (see CaseOutput);
//   u32 n, then n UTF-16 units: changes to this runner's own environment, each ended by a zero
//   unit:
//       "NAME=VALUE" sets a variable, and "NAME" alone removes it;
//   u32 n, then n UTF-16 units: what follows the program's quoted path on its command line.
// For case i (from 0), OUTPUT_DIR receives i.out (standard output, when it goes to a file or a
// pipe), i.err (standard error) and i.status (the exit status in decimal, or "not started: " and
// the error code). The runner exits with 0 when it ran every case, whatever the cases gave.
//
// It needs the system and the C headers alone, and allocates from the process heap: the ARM64
// build has no C++ library to link it with.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "case_output.h"

namespace {

// A growable array of T on the process heap, ended for good when the runner exits.
template <typename T>
struct Buffer {
  T* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;

  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  void Append(const T* items, size_t count) {
    if (size + count > capacity) {
      size_t grown = capacity == 0 ? 64 : capacity * 2;
      while (grown < size + count) grown *= 2;
      void* moved = data == nullptr ? HeapAlloc(GetProcessHeap(), 0, grown * sizeof(T))
                                    : HeapReAlloc(GetProcessHeap(), 0, data, grown * sizeof(T));
      if (moved == nullptr) ExitProcess(5);
      data = static_cast<T*>(moved);
      capacity = grown;
    }
    for (size_t i = 0; i < count; ++i) data[size + i] = items[i];
    size += count;
  }
  void Append(T item) { Append(&item, 1); }
  void Clear() { size = 0; }
  ~Buffer() {
    if (data != nullptr) HeapFree(GetProcessHeap(), 0, data);
  }
};

using Bytes = Buffer<char>;
using Units = Buffer<wchar_t>;

void AppendText(Units& units, const wchar_t* text) {
  units.Append(text, wcslen(text));
}
void AppendText(Bytes& bytes, const char* text) {
  while (*text != '\0') bytes.Append(*text++);
}

template <typename B>
void AppendDecimal(B& out, uint32_t value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) out.Append(digits[--count]);
}

// DIR\INDEX.SUFFIX, ended by a zero unit.
void CasePath(Units& path, const wchar_t* dir, int index, const wchar_t* suffix) {
  path.Clear();
  AppendText(path, dir);
  path.Append(L'\\');
  AppendDecimal(path, static_cast<uint32_t>(index));
  AppendText(path, suffix);
  path.Append(L'\0');
}

bool ReadWholeFile(const wchar_t* path, Bytes& bytes) {
  const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) {
    bytes.Append(chunk, got);
  }
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const wchar_t* path, const char* data, size_t size) {
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
  CloseHandle(file);
  return ok;
}

// Reads the cases file one field at a time; every read fails once the file is cut short.
struct CaseReader {
  const Bytes& bytes;
  size_t at = 0;

  bool AtEnd() const { return at == bytes.size; }
  bool ReadU32(uint32_t& value) {
    if (bytes.size - at < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) {
      value = (value << 8) | static_cast<unsigned char>(bytes.data[at + i]);
    }
    at += 4;
    return true;
  }
  bool ReadUnits(Units& units) {
    uint32_t count = 0;
    if (!ReadU32(count) || (bytes.size - at) / 2 < count) return false;
    units.Clear();
    for (uint32_t i = 0; i < count; ++i, at += 2) {
      units.Append(static_cast<wchar_t>(static_cast<unsigned char>(bytes.data[at]) |
                                        static_cast<unsigned char>(bytes.data[at + 1]) << 8));
    }
    return true;
  }
};

// The length of an entry's name. A name may start with "=" (the drive variables), so the separator
// is looked for after it.
size_t NameLength(const wchar_t* entry) {
  size_t length = entry[0] == L'\0' ? 0 : 1;
  while (entry[length] != L'\0' && entry[length] != L'=') ++length;
  return length;
}

bool SameName(const wchar_t* a, const wchar_t* b) {
  const int a_length = static_cast<int>(NameLength(a));
  const int b_length = static_cast<int>(NameLength(b));
  return CompareStringOrdinal(a, a_length, b, b_length, TRUE) == CSTR_EQUAL;
}

// This runner's own environment with the case's changes (zero-ended, one after another in
// `changes`), as a block: entries ended by a zero unit, and one more zero unit at the end.
void EnvironmentBlock(const Units& changes, Units& block) {
  Buffer<const wchar_t*> entries;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* entry = own; entry != nullptr && *entry != L'\0';
       entry += wcslen(entry) + 1) {
    entries.Append(entry);
  }
  for (size_t at = 0; at < changes.size; at += wcslen(changes.data + at) + 1) {
    const wchar_t* change = changes.data + at;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size; ++i) {
      if (!SameName(entries.data[i], change)) entries.data[kept++] = entries.data[i];
    }
    entries.size = kept;
    if (change[NameLength(change)] == L'=') entries.Append(change);
  }
  block.Clear();
  for (size_t i = 0; i < entries.size; ++i)
    block.Append(entries.data[i], wcslen(entries.data[i]) + 1);
  block.Append(L'\0');
  if (own != nullptr) FreeEnvironmentStringsW(own);
}

HANDLE OpenInheritable(const wchar_t* path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads a pipe, `size` bytes at a time at most, until every writer is gone, with `pause`
// milliseconds between two reads.
void ReadToEnd(HANDLE pipe, DWORD size, DWORD pause, Bytes& bytes) {
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(pipe, chunk, size, &got, nullptr) || GetLastError() == ERROR_MORE_DATA) {
    bytes.Append(chunk, got);
    if (pause != 0) Sleep(pause);
  }
}

// The handles of a case's standard output: the one the program gets, and where its bytes are read
// back from when that is a pipe.
struct Output {
  HANDLE program_end = nullptr;
  HANDLE reading_end = nullptr;
};

bool MakeOutput(CaseOutput kind, const wchar_t* out_path, int index, Output& output) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  switch (kind) {
    case CaseOutput::kFile:
      output.program_end = OpenInheritable(out_path, GENERIC_WRITE, CREATE_ALWAYS);
      return output.program_end != INVALID_HANDLE_VALUE;
    case CaseOutput::kNone:
      return true;
    case CaseOutput::kFullDevice:
      output.program_end = OpenInheritable(L"Z:\\dev\\full", GENERIC_WRITE, OPEN_EXISTING);
      return output.program_end != INVALID_HANDLE_VALUE;
    case CaseOutput::kClosedPipe: {
      HANDLE reading = nullptr;
      if (!CreatePipe(&reading, &output.program_end, &inherit, 0)) return false;
      CloseHandle(reading);
      return true;
    }
    case CaseOutput::kNonBlockingPipeLateReader:
    case CaseOutput::kNonBlockingPipeLateByteReader: {
      const DWORD buffer = kind == CaseOutput::kNonBlockingPipeLateReader ? 64 : 0;
      Units name;
      AppendText(name, L"\\\\.\\pipe\\temppath-case-runner-");
      AppendDecimal(name, GetCurrentProcessId());
      name.Append(L'-');
      AppendDecimal(name, static_cast<uint32_t>(index));
      name.Append(L'\0');
      output.reading_end =
          CreateNamedPipeW(name.data, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, buffer,
                           buffer, 0, nullptr);
      if (output.reading_end == INVALID_HANDLE_VALUE) return false;
      output.program_end =
          CreateFileW(name.data, GENERIC_WRITE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0,
                      &inherit, OPEN_EXISTING, 0, nullptr);
      if (output.program_end == INVALID_HANDLE_VALUE) return false;
      DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
      return SetNamedPipeHandleState(output.program_end, &mode, nullptr, nullptr);
    }
  }
  return false;
}

// Runs one case, and writes its status into `status`.
void RunCase(const wchar_t* program, CaseOutput kind, const Units& environment_changes,
             const Units& arguments, const wchar_t* dir, int index, Bytes& status) {
  status.Clear();
  Units out_path, err_path;
  CasePath(out_path, dir, index, L".out");
  CasePath(err_path, dir, index, L".err");
  Output output;
  if (!MakeOutput(kind, out_path.data, index, output)) {
    AppendText(status, "no output: ");
    AppendDecimal(status, GetLastError());
    return;
  }
  const HANDLE error = OpenInheritable(err_path.data, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE input = OpenInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output.program_end;
  startup.hStdError = error;
  Units command_line;
  command_line.Append(L'"');
  AppendText(command_line, program);
  command_line.Append(L'"');
  command_line.Append(arguments.data, arguments.size);
  command_line.Append(L'\0');
  Units environment;
  EnvironmentBlock(environment_changes, environment);
  PROCESS_INFORMATION process = {};
  const bool started =
      CreateProcessW(program, command_line.data, nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                     environment.data, nullptr, &startup, &process);
  const DWORD start_error = GetLastError();
  // The program now holds its own copies; ours would keep a pipe open after it ends.
  if (output.program_end != nullptr) CloseHandle(output.program_end);
  CloseHandle(error);
  CloseHandle(input);

  if (!started) {
    AppendText(status, "not started: ");
    AppendDecimal(status, start_error);
  } else {
    if (output.reading_end != nullptr) {
      Sleep(500);
      // A byte at a time, with a pause after each: the pipe, which has no buffer, takes nothing
      // while no read waits, so every byte that the program writes, each piece's last among them,
      // first finds it full.
      const bool bytewise = kind == CaseOutput::kNonBlockingPipeLateByteReader;
      Bytes got;
      ReadToEnd(output.reading_end, bytewise ? 1 : 4096, bytewise ? 10 : 0, got);
      WriteWholeFile(out_path.data, got.data, got.size);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    AppendDecimal(status, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (output.reading_end != nullptr) CloseHandle(output.reading_end);
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 4) return 2;
  const wchar_t* program = argv[1];
  const wchar_t* dir = argv[3];
  Bytes bytes;
  if (!ReadWholeFile(argv[2], bytes)) return 3;
  CaseReader reader{bytes};
  Units changes, arguments, status_path;
  Bytes status;
  for (int index = 0; !reader.AtEnd(); ++index) {
    uint32_t kind = 0;
    if (!reader.ReadU32(kind) || !reader.ReadUnits(changes) || !reader.ReadUnits(arguments)) {
      return 3;
    }
    // Every change is ended by a zero unit.
    if (changes.size > 0 && changes.data[changes.size - 1] != L'\0') return 3;
    RunCase(program, static_cast<CaseOutput>(kind), changes, arguments, dir, index, status);
    CasePath(status_path, dir, index, L".status");
    if (!WriteWholeFile(status_path.data, status.data, status.size)) return 4;
  }
  return 0;
}

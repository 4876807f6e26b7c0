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

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "case_output.h"

namespace {

struct Case {
  CaseOutput output;
  std::vector<std::wstring> environment_changes;
  std::wstring arguments;
};

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char chunk[65536];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) {
    bytes.append(chunk, got);
  }
  CloseHandle(file);
  return ok;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  return ok;
}

// Reads the cases; false when the file is cut short.
bool ParseCases(const std::string& bytes, std::vector<Case>& cases) {
  size_t at = 0;
  auto read_u32 = [&](uint32_t& value) {
    if (bytes.size() - at < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    at += 4;
    return true;
  };
  auto read_units = [&](std::wstring& units) {
    uint32_t count = 0;
    if (!read_u32(count) || (bytes.size() - at) / 2 < count) return false;
    units.clear();
    for (uint32_t i = 0; i < count; ++i, at += 2) {
      units.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                           static_cast<unsigned char>(bytes[at + 1]) << 8));
    }
    return true;
  };
  while (at < bytes.size()) {
    Case c;
    uint32_t kind = 0;
    std::wstring changes;
    if (!read_u32(kind) || !read_units(changes) || !read_units(c.arguments)) return false;
    c.output = static_cast<CaseOutput>(kind);
    for (size_t start = 0; start < changes.size();) {
      const size_t end = changes.find(L'\0', start);
      if (end == std::wstring::npos) return false;
      c.environment_changes.push_back(changes.substr(start, end - start));
      start = end + 1;
    }
    cases.push_back(c);
  }
  return true;
}

std::wstring NameOf(const std::wstring& entry) {
  // A name may start with "=" (the drive variables), so the separator is looked for after it.
  return entry.substr(0, entry.find(L'=', 1));
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// This runner's own environment with the case's changes, as a block: entries ended by a zero unit,
// and one more zero unit at the end.
std::wstring EnvironmentBlock(const std::vector<std::wstring>& changes) {
  std::vector<std::wstring> entries;
  if (wchar_t* own = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
      entries.push_back(entry);
    }
    FreeEnvironmentStringsW(own);
  }
  for (const std::wstring& change : changes) {
    const std::wstring name = NameOf(change);
    std::vector<std::wstring> kept;
    for (const std::wstring& entry : entries) {
      if (!SameName(NameOf(entry), name)) kept.push_back(entry);
    }
    entries.swap(kept);
    if (change.size() > name.size()) entries.push_back(change);
  }
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  block += L'\0';
  return block;
}

HANDLE OpenInheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads a pipe, `size` bytes at a time at most, until every writer is gone.
std::string ReadToEnd(HANDLE pipe, DWORD size) {
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(pipe, chunk, size, &got, nullptr) || GetLastError() == ERROR_MORE_DATA) {
    bytes.append(chunk, got);
  }
  return bytes;
}

// The handles of a case's standard output: the one the program gets, and where its bytes are read
// back from when that is a pipe.
struct Output {
  HANDLE program_end = nullptr;
  HANDLE reading_end = nullptr;
};

bool MakeOutput(CaseOutput kind, const std::wstring& out_path, int index, Output& output) {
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
      const std::wstring name = L"\\\\.\\pipe\\temppath-case-runner-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(index);
      output.reading_end =
          CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, buffer,
                           buffer, 0, nullptr);
      if (output.reading_end == INVALID_HANDLE_VALUE) return false;
      output.program_end =
          CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0,
                      &inherit, OPEN_EXISTING, 0, nullptr);
      if (output.program_end == INVALID_HANDLE_VALUE) return false;
      DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
      return SetNamedPipeHandleState(output.program_end, &mode, nullptr, nullptr);
    }
  }
  return false;
}

std::string RunCase(const std::wstring& program, const Case& c, const std::wstring& dir,
                    int index) {
  const std::wstring base = dir + L"\\" + std::to_wstring(index);
  Output output;
  if (!MakeOutput(c.output, base + L".out", index, output)) {
    return "no output: " + std::to_string(GetLastError());
  }
  const HANDLE error = OpenInheritable(base + L".err", GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE input = OpenInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output.program_end;
  startup.hStdError = error;
  std::wstring command_line = L"\"" + program + L"\"" + c.arguments;
  std::wstring environment = EnvironmentBlock(c.environment_changes);
  PROCESS_INFORMATION process = {};
  const bool started =
      CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup, &process);
  const DWORD start_error = GetLastError();
  // The program now holds its own copies; ours would keep a pipe open after it ends.
  if (output.program_end != nullptr) CloseHandle(output.program_end);
  CloseHandle(error);
  CloseHandle(input);

  std::string status;
  if (!started) {
    status = "not started: " + std::to_string(start_error);
  } else {
    if (output.reading_end != nullptr) {
      Sleep(500);
      const DWORD read_size = c.output == CaseOutput::kNonBlockingPipeLateByteReader ? 1 : 4096;
      WriteWholeFile(base + L".out", ReadToEnd(output.reading_end, read_size));
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    status = std::to_string(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (output.reading_end != nullptr) CloseHandle(output.reading_end);
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring program = argv[1], cases_path = argv[2], dir = argv[3];
  std::string bytes;
  std::vector<Case> cases;
  if (!ReadWholeFile(cases_path, bytes) || !ParseCases(bytes, cases)) return 3;
  for (size_t i = 0; i < cases.size(); ++i) {
    const int index = static_cast<int>(i);
    const std::string status = RunCase(program, cases[i], dir, index);
    if (!WriteWholeFile(dir + L"\\" + std::to_wstring(index) + L".status", status)) return 4;
  }
  return 0;
}

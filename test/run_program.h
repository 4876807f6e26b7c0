// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_RUN_PROGRAM_H_
#define TEMPPATH_TEST_RUN_PROGRAM_H_

// Runs a program the way a user's shell would, with its standard output and standard error sent to
// files, and hands back exactly what it wrote.

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class StandardOutput {
  kFile,
  kClosed,
  kDevFull,
  kClosedPipe,
  // A pipe whose write end is non-blocking, read from only half a second after the start: the
  // program finds it full long before anyone reads.
  kNonBlockingPipeLateReader,
};

// Every way that standard output can refuse the report.
struct UnwritableOutput {
  const char* name;
  StandardOutput output;
};
inline constexpr UnwritableOutput kUnwritableOutputs[] = {
    {"closed stdout", StandardOutput::kClosed},
    {"/dev/full", StandardOutput::kDevFull},
    {"closed pipe", StandardOutput::kClosedPipe},
};

struct ProgramRun {
  // argv[0] is looked up in PATH when it holds no slash.
  std::vector<std::string> argv;
  // Variables to set (a value) or remove (no value), on top of this process's environment.
  std::map<std::string, std::optional<std::string>> environment;
  StandardOutput output = StandardOutput::kFile;
};

struct ProgramResult {
  bool exited = false;  // false: killed by a signal, or could not be started
  int status = -1;
  int signal = 0;  // the signal that ended it, where one did
  std::string output;
  std::string error;
};

ProgramResult RunProgram(const ProgramRun& run);

// The command that runs `program` for these tests: the program itself, or, when
// TEMPPATH_TEST_WRAPPER is set, the program through that command (its words split at blanks), such
// as valgrind, or the emulator of another architecture. A wrapper must keep the program's output
// and exit status as they are.
std::vector<std::string> Wrapped(const std::string& program);
bool UnderWrapper();

// Every byte of a file; empty when it can't be read.
std::string ReadFile(const std::string& path);

// Expects what every run of temppath must end with, whatever happened: status 0 and not a word on
// standard error.
void ExpectCleanExit(const ProgramResult& result);

#endif  // TEMPPATH_TEST_RUN_PROGRAM_H_

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

// Runs a program with posix_spawnp and gathers how it ended and what it wrote. RunProgram makes
// two temporary files, queues the redirections of descriptors 0, 1 and 2, and starts the program
// with this process's environment as the run changes it. A late-reader pipe is read to its end
// before the wait for the program; the files are read and removed after it.
extern char** environ;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

std::string ReadAndRemove(const std::string& path) {
  std::string bytes = ReadFile(path);
  unlink(path.c_str());
  return bytes;
}

std::string ReadToEnd(int fd) {
  std::string bytes;
  char chunk[65536];
  for (;;) {
    // 0 means that every write end is closed. An interrupted read is tried again; another error
    // ends the reading with what has come so far.
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      bytes.append(chunk, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return bytes;
    }
  }
}

std::string NewTempFile() {
  std::string path = ::testing::TempDir() + "temppath-run-XXXXXX";
  // mkstemp fills in the six X's within the string itself, so `path` then names the new file.
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

// Entries that the run names are left out first, so a new value never stands beside the old one:
// TMPDIR with the value /x and HOME with none give TMPDIR=/x and no HOME.
std::vector<std::string> Environment(const ProgramRun& run) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (run.environment.count(text.substr(0, text.find('='))) == 0) entries.push_back(text);
  }
  for (const auto& [name, value] : run.environment) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers lead into `strings`, which must outlive them unchanged. The null at the end marks
// where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult RunProgram(const ProgramRun& run) {
  ProgramResult result;
  const std::string output_path = NewTempFile();
  const std::string error_path = NewTempFile();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipe_ends[2] = {-1, -1};
  switch (run.output) {
    case StandardOutput::kFile:
      posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_TRUNC, 0);
      break;
    case StandardOutput::kClosed:
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case StandardOutput::kDevFull:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case StandardOutput::kClosedPipe:
      // Nobody will ever read: the read end is gone before the program starts.
      if (pipe(pipe_ends) != 0) return result;
      close(pipe_ends[0]);
      // Actions run in the order they are added: descriptor 1 must be made from the write end
      // before that is closed.
      posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
      break;
    case StandardOutput::kNonBlockingPipeLateReader:
      // O_NONBLOCK belongs to the open pipe, so the program inherits it with the descriptor.
      if (pipe(pipe_ends) != 0 || fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK) != 0) return result;
      // One page fills with little; where the size can't be set, the report must be larger.
      fcntl(pipe_ends[1], F_SETPIPE_SZ, 4096);
      posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
      posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, error_path.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  // SIGPIPE starts at its default, whatever this process does with it, so that the program's own
  // handling is what is tested.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv = run.argv;
  std::vector<std::string> environment = Environment(run);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes,
                                   Pointers(argv).data(), Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The program has its own copy by now. While this one stayed open, ReadToEnd would never meet
  // the pipe's end.
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);

  if (run.output == StandardOutput::kNonBlockingPipeLateReader) {
    if (spawned == 0) {
      usleep(500 * 1000);
      // Reading comes before waitpid: a program still waiting for room in the pipe could not
      // finish.
      result.output = ReadToEnd(pipe_ends[0]);
    }
    close(pipe_ends[0]);
  }
  if (spawned == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    result.exited = WIFEXITED(status);
    // An exit with 3 gives exited true and status 3; death by signal 6 gives exited false, status
    // -1 and signal 6.
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  std::string file_output = ReadAndRemove(output_path);
  // Only kFile takes the file's bytes; otherwise they would replace what was read from the pipe.
  if (run.output == StandardOutput::kFile) result.output = std::move(file_output);
  result.error = ReadAndRemove(error_path);
  return result;
}

// With the variable set to "valgrind -q", "/b/temppath" becomes three words: "valgrind", "-q",
// "/b/temppath". Unset or blank, it leaves the program alone.
std::vector<std::string> Wrapped(const std::string& program) {
  std::vector<std::string> words;
  const char* wrapper = std::getenv("TEMPPATH_TEST_WRAPPER");
  std::istringstream in(wrapper == nullptr ? "" : wrapper);
  for (std::string word; in >> word;) words.push_back(word);
  words.push_back(program);
  return words;
}

bool UnderWrapper() {
  // The program counts as one word even when empty, so a second word can only come from the
  // wrapper.
  return Wrapped("").size() > 1;
}

void ExpectCleanExit(const ProgramResult& result) {
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.error, "");
}

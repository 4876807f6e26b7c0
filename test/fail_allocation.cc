// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Preloaded into a dynamically linked temppath, this makes one allocation of the process fail: the
// one numbered TEMPPATH_FAIL_ALLOCATION, counting from 0. When that allocation is reached, the file
// named by TEMPPATH_FAIL_ALLOCATION_MARK is created, so that the test knows the run went that far.
// Nothing here allocates or writes to the process's own output.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

// glibc's own allocator, under the names that it exports for exactly this use.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

namespace {

long remaining = -2;  // -2: not read yet; -1: fail nothing

bool FailThisOne() {
  if (remaining == -2) {
    const char* setting = std::getenv("TEMPPATH_FAIL_ALLOCATION");
    remaining = setting == nullptr ? -1 : std::atol(setting);
  }
  if (remaining < 0 || remaining-- != 0) return false;
  if (const char* mark = std::getenv("TEMPPATH_FAIL_ALLOCATION_MARK")) {
    const int fd = open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) close(fd);
  }
  return true;
}

}  // namespace

extern "C" void* malloc(size_t size) {
  return FailThisOne() ? nullptr : __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) {
  return FailThisOne() ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) {
  return FailThisOne() ? nullptr : __libc_realloc(block, size);
}

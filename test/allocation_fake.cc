// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "allocation_fake.h"

#include <cstdint>

namespace {

bool watching = false;
AllocationWatch watch;

// The blocks taken within the watch: few at any time, so a small table does.
constexpr int kMaxLive = 256;
void* live_blocks[kMaxLive];

// Stands for every pretended block; never read or written.
char pretended_block;

bool FailNext(size_t size) {
  watch.last_request = size;
  if (watch.allocations++ != watch.fail_at) return false;
  watch.failed = true;
  return true;
}

void Took(void* block) {
  if (block == nullptr || block == &pretended_block) return;
  for (void*& slot : live_blocks) {
    if (slot == nullptr) {
      slot = block;
      ++watch.live;
      return;
    }
  }
  watch.overflowed = true;
}

void Gave(void* block) {
  if (block == nullptr) return;
  for (void*& slot : live_blocks) {
    if (slot == block) {
      slot = nullptr;
      --watch.live;
      return;
    }
  }
}

}  // namespace

void StartWatch(const AllocationWatch& settings) {
  watch = AllocationWatch();
  watch.fail_at = settings.fail_at;
  watch.pretend_above = settings.pretend_above;
  for (void*& slot : live_blocks) slot = nullptr;
  watching = true;
}

void EndWatch() {
  watching = false;
}

const AllocationWatch& Watch() {
  return watch;
}

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);

void* __wrap_malloc(size_t size) {
  if (!watching) return __real_malloc(size);
  if (FailNext(size)) return nullptr;
  if (size > watch.pretend_above) return &pretended_block;
  void* block = __real_malloc(size);
  Took(block);
  return block;
}

void* __wrap_calloc(size_t count, size_t size) {
  if (!watching) return __real_calloc(count, size);
  // The product as the caller meant it; a count that overflows it is the allocator's to refuse.
  const size_t bytes = size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
  if (FailNext(bytes)) return nullptr;
  if (bytes > watch.pretend_above) return &pretended_block;
  void* block = __real_calloc(count, size);
  Took(block);
  return block;
}

void* __wrap_realloc(void* block, size_t size) {
  if (!watching) return __real_realloc(block, size);
  if (FailNext(size)) return nullptr;
  Gave(block);
  void* moved = __real_realloc(block, size);
  Took(moved);
  return moved;
}

void __wrap_free(void* block) {
  if (block == &pretended_block) return;
  if (watching) Gave(block);
  __real_free(block);
}
}

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_ALLOCATION_FAKE_H_
#define TEMPPATH_TEST_ALLOCATION_FAKE_H_

// Every malloc, calloc, realloc and free of the code under test comes to this fake first: the tests
// that use it link with --wrap for each. Outside a watch, everything passes straight through.
//
// The fake itself never allocates, so that it works the same whether the C++ runtime's own
// allocations are wrapped too (a static link) or not.

#include <cstddef>
#include <cstdint>

struct AllocationWatch {
  // The allocation, counted from 0 within the watch, that fails; -1 for none.
  int fail_at = -1;
  // An allocation of more than this many bytes gets an address that only stands for the storage:
  // it must never be touched, and freeing it does nothing. That lets code ask for gigabytes
  // without taking them.
  size_t pretend_above = SIZE_MAX;

  int allocations = 0;      // made within the watch so far, failed ones included
  bool failed = false;      // whether `fail_at` was reached
  size_t last_request = 0;  // the size, in bytes, of the last allocation asked for
  int live = 0;             // blocks taken within the watch and not yet freed
  bool overflowed = false;  // more blocks were live at once than the watch can follow
};

// Starts watching with `settings` (their counts are reset), and ends the watch.
void StartWatch(const AllocationWatch& settings);
void EndWatch();
// The state of the current watch, or of the last one after it ended.
const AllocationWatch& Watch();

#endif  // TEMPPATH_TEST_ALLOCATION_FAKE_H_

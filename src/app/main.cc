// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "app/report.h"
#include "platform/platform.h"

// Arguments are accepted and ignored, and whatever happens, the status is 0: the report itself
// tells what the system gave.
int main(int, char**) {
  PrepareStandardOutput();
  RunReport();
  return 0;
}

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_EXPECTED_REPORT_H_
#define TEMPPATH_TEST_EXPECTED_REPORT_H_

// The report's bytes, built in the test from what the path should be, not from the program's code.

#include <string>
#include <vector>

#include "test_bytes.h"

// The report's four lines, each with its CR LF, for `path` as UTF-16 and as UTF-8, neither with a
// terminator.
inline std::vector<std::string> ExpectedReportLines(const std::u16string& path,
                                                    const std::string& utf8) {
  using namespace std::string_literals;
  return {"Temp Path Length: " + std::to_string(path.size() + 1) + "\r\n",
          "Raw temp path is: " + Utf16Le(path) + "\0\0\0\r\n"s,
          "Wide String Length: " + std::to_string(utf8.size() + 1) + "\r\n",
          "Converted temp path is: " + utf8 + "\0\0\r\n"s};
}

inline std::string ExpectedReport(const std::u16string& path, const std::string& utf8) {
  std::string report;
  for (const std::string& line : ExpectedReportLines(path, utf8)) report += line;
  return report;
}

#endif  // TEMPPATH_TEST_EXPECTED_REPORT_H_

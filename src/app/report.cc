// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#include "app/report.h"

#include "common/byte_string.h"
#include "common/print_line.h"
#include "queries/text_queries.h"

void RunReport() {
  ByteString raw;
  ByteString converted;
  raw = GetTempPathString();
  if (!raw.empty()) {
    PrintLabelledLine("Raw temp path is: ", raw);
    converted = WideStringToUtf8(raw);
  }
  // Deliberately not nested: converted can only be set above, so this line never comes without the
  // raw one.
  if (!converted.empty()) PrintLabelledLine("Converted temp path is: ", converted);
  converted.Release();
  raw.Release();
}

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_APP_REPORT_H_
#define TEMPPATH_APP_REPORT_H_

// The whole run: the temporary-files directory, raw and then as UTF-8, printed as the four-line
// report. Lines whose query gave nothing are left out; nothing else is ever printed.
void RunReport();

#endif  // TEMPPATH_APP_REPORT_H_

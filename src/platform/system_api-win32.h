// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_PLATFORM_SYSTEM_API_WIN32_H_
#define TEMPPATH_PLATFORM_SYSTEM_API_WIN32_H_

// On Windows the text operations are the system's own, declared by the SDK with the right calling
// convention for each architecture.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using Utf16Unit = WCHAR;

#endif  // TEMPPATH_PLATFORM_SYSTEM_API_WIN32_H_

// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

#ifndef TEMPPATH_TEST_WIN32_REPLACE_IMPORT_H_
#define TEMPPATH_TEST_WIN32_REPLACE_IMPORT_H_

// How a Windows test program puts a fake of its own in the place of a KERNEL32 function.
//
// The SDK declares KERNEL32's functions dllimport, so the code calls each through a pointer,
// __imp_<name>, that the import library defines and the loader fills in with the function's
// address. A test program that defines that pointer itself, pointing at its fake, links every call
// in the program to the fake and never takes the import library's pointer, nor the function's entry
// in the import table. The code under test is compiled exactly as it ships, and the program that
// ships is untouched.
//
// On 32-bit x86, KERNEL32's functions are __stdcall, and their names carry the bytes that their
// arguments take on the stack. A wrong count names no import at all, and the call goes to the
// system: each fake records its calls, and the tests find them missing.

#include <windows.h>

#if defined(__i386__)
#define TEMPPATH_IMPORT_SYMBOL(name, argument_bytes) "__imp__" #name "@" #argument_bytes
#else
#define TEMPPATH_IMPORT_SYMBOL(name, argument_bytes) "__imp_" #name
#endif

// Makes `fake`, a function of the same type as KERNEL32's `name`, the one that the program calls.
#define TEMPPATH_REPLACE_IMPORT(name, argument_bytes, fake)                      \
  extern "C" {                                                                   \
  extern decltype(&::name)                                                       \
      const fake##_import __asm__(TEMPPATH_IMPORT_SYMBOL(name, argument_bytes)); \
  __attribute__((used)) decltype(&::name) const fake##_import = fake;            \
  }                                                                              \
  static_assert(true, "")

// KERNEL32's own `name`, for a fake that passes the calls of the test program's other code through.
template <typename Function>
Function SystemFunction(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

#endif  // TEMPPATH_TEST_WIN32_REPLACE_IMPORT_H_

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The licenses of the packages that a program of ours can link, by the name of the binary package,
# or of the source package for what tools/win-arm64-toolchain builds from one, as the copyright files
# of their Debian packaging give them (/usr/share/doc/<package>/copyright). The cross toolchains'
# packages (libc6-dev-arm64-cross) are builds of the same sources.
set(license_patterns "^libc6" "^libgcc|^gcc-mingw-w64" "^mingw-w64" "^llvm-toolchain")
set(license_expressions
  "LGPL-2.1-or-later"
  "GPL-3.0-or-later WITH GCC-exception-3.1"
  "ZPL-2.1 AND LGPL-2.1-or-later AND BSD-3-Clause AND MIT AND ISC"
  "Apache-2.0 WITH LLVM-exception")

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# This machine's clang, of the project's one LLVM (tools/toolchain-sources.txt), with its runtime
# (libclang-rt-<llvm>-dev): the compiler of the fuzzers, whatever the Debian release's default
# clang is.
include("${CMAKE_CURRENT_LIST_DIR}/../ToolchainSources.cmake")
set(CMAKE_C_COMPILER clang-${TEMPPATH_LLVM_VERSION})
set(CMAKE_CXX_COMPILER clang++-${TEMPPATH_LLVM_VERSION})

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: what tools/toolchain-sources.txt pins. Sets
#   llvm_version          LLVM's major version: clang-<it>, lld-<it>, llvm-<it>
#   sources_release       the Debian release whose suites serve the ARM64 toolchain's sources, and
#                         the arm64 Wine that its program is tested under
#   mingw_source_version  the version of the source package mingw-w64
#   llvm_source_package   llvm-toolchain-<llvm_version>
#   llvm_source_version   its version
read_toolchain_sources() {
  local lines
  mapfile -t lines < <(grep -Ev '^(#|$)' "$(dirname "${BASH_SOURCE[0]}")/../toolchain-sources.txt")
  if ((${#lines[@]} != 1)); then
    echo "tools/toolchain-sources.txt has ${#lines[@]} lines, not one" >&2
    return 1
  fi
  read -r sources_release mingw_source_version llvm_version llvm_source_version <<<"${lines[0]}"
  llvm_source_package=llvm-toolchain-$llvm_version
}
read_toolchain_sources

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: the record that each sysroot (tools/sysroot) and the ARM64 toolchain
# (tools/win-arm64-toolchain) carry at their top, in one place. cmake/SysrootRecord.cmake reads it
# for the builds and the SBOMs. A line each, of tab-separated fields, the first one the line's kind:
#   release    DISTRO                       the Debian release that the packages are of (debian-12)
#   package    NAME VERSION ARCHITECTURE SOURCE SOURCE_VERSION BUILT_USING
#                                           a package (a source package: ARCHITECTURE source)
#   file       PACKAGE PATH                 a file of PACKAGE, by the path it installs it at
#   member     ARCHIVE MEMBER               a member of an archive, which lld's map names alone
#   multiarch  MULTIARCH TRIPLET GCC        where a sysroot's libraries lie, and its GCC runtime's
#                                           version
#   recipe     SHA256                       the file of the tool that made it
sysroot_record=temppath-sysroot.tsv

# KIND FIELD...: one line of the record, on standard output.
sysroot_record_line() {
  local IFS=$'\t'
  printf '%s\n' "$*"
}

# RECORD: its packages, "name=version" a line.
sysroot_record_packages() {
  awk -F'\t' '$1 == "package" { print $2 "=" $3 }' "$1"
}

# RECORD RECIPE: whether RECIPE made it.
sysroot_record_made_by() {
  grep -qxF "recipe	$2" "$1"
}

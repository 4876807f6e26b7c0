# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: what tools/debian-releases.txt says of this machine's Debian release. Sets
#   debian_release     its code name (VERSION_CODENAME of /etc/os-release)
#   llvm_version       the version of its clang, lld and LLVM tools
#   backported         the packages that come from its backports suite, a name each
# and ends the script, saying why, on a release that the table doesn't have.
debian_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
llvm_version="" backported=()
read_debian_release() {
  local codename llvm backports
  while read -r codename llvm backports; do
    [[ $codename == "$debian_release" ]] || continue
    llvm_version=$llvm
    [[ $backports == - ]] || IFS=, read -r -a backported <<<"$backports"
    return 0
  done < <(grep -Ev '^(#|$)' "$(dirname "${BASH_SOURCE[0]}")/../debian-releases.txt")
  echo "this is Debian '$debian_release', which tools/debian-releases.txt doesn't have:" \
       "add its line there" >&2
  exit 2
}
read_debian_release

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: what tools/debian-releases.txt says of this machine's Debian release. Sets
#   debian_release             its code name (VERSION_CODENAME of /etc/os-release)
#   debian_version             its number (12)
#   backported                 the packages that come from its backports suite, a name each
#   cross_libc_architectures   the architectures whose C library comes from its cross toolchain
#   published_release          the code name of the release that the published release is made on
# and debian_release_known, 0 where the table has no line for it: the script that sources this
# decides what that means for it (debian_release_unknown says why, require_known_release stops it).
debian_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
debian_version="" backported=() cross_libc_architectures=() debian_release_known=0
published_release=""
read_debian_release() {
  local codename version backports cross published
  while read -r codename version backports cross published; do
    [[ $published == yes ]] && published_release=$codename
    [[ $codename == "$debian_release" ]] || continue
    debian_version=$version
    [[ $backports == - ]] || IFS=, read -r -a backported <<<"$backports"
    [[ $cross == - ]] || IFS=, read -r -a cross_libc_architectures <<<"$cross"
    debian_release_known=1
  done < <(grep -Ev '^(#|$)' "$(dirname "${BASH_SOURCE[0]}")/../debian-releases.txt")
}
read_debian_release
# Why a script can't go on: "this is Debian 'forky', which ...".
debian_release_unknown() {
  echo "this is Debian '$debian_release', which tools/debian-releases.txt doesn't have:" \
       "add its line there"
}
# NAME: stops the script NAME, saying why, on a release that the table doesn't have.
require_known_release() {
  ((debian_release_known)) || { echo "$1: $(debian_release_unknown)" >&2; exit 2; }
}

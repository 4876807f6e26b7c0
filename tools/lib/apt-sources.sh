# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the project's scripts: what the system's own apt sources say, so that no file of ours
# names an archive.

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# The archive that the system's sources use for the release itself, or for SUITE, one address a
# line: deb822 stanzas in sources.list.d first, then one-line entries in sources.list.
release_archive() {
  local file suite=${1:-$codename}
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -e $file ]] || continue
    # Stanzas are separated by blank lines: the first one for the suite.
    awk -v suite="$suite" '
      function check() {
        if (!found && uris != "" && suites ~ "(^| )" suite "( |$)") { print uris; found = 1; exit }
      }
      /^[[:space:]]*$/ { check(); uris = suites = "" }
      /^URIs:/ { uris = $2 }
      /^Suites:/ { suites = substr($0, 9) }
      END { check() }' "$file"
  done
  if [[ -e /etc/apt/sources.list ]]; then
    awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }' /etc/apt/sources.list
  fi
}

# RELEASE: the deb822 sources of that Debian release's main, -updates and -security suites, from
# the archives that the system's sources use for this machine's release, checked with Debian's
# archive keys. A release's own keys stay in the keyring of the two releases after it.
release_sources() {
  local release=$1 archive security
  archive=$(release_archive | head -n 1)
  security=$(release_archive "$codename-security" | head -n 1)
  [[ -n $archive ]] || { echo "no $codename archive in the apt sources" >&2; return 1; }
  printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
    "$archive" "$release" "$release" /usr/share/keyrings/debian-archive-keyring.gpg
  [[ -z $security ]] ||
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: %s\n' \
      "$security" "$release" /usr/share/keyrings/debian-archive-keyring.gpg
}

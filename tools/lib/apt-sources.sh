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

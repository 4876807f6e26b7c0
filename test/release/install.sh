#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The package as root installs it: dpkg -i installs it, its temppath passes the package's own test
# of the report, the man page is there, and dpkg --purge leaves none of its files behind.
#
#   install.sh DEB
#
# Only root can install a package: otherwise it is skipped (status 77). It won't replace a temppath
# that is installed already.
set -euo pipefail
deb=$1
report_test=$(realpath "$(dirname "$0")/../../debian/tests/report")
source "$(dirname "$0")/../lib/package-lock.sh"
failed=0
dpkg -i "$deb"
files=$(dpkg-query -L temppath | grep -vx '/\.')
(cd / && "$report_test") | sed 's/^/  /' || failed=1
if [[ -e /usr/share/man/man1/temppath.1.gz ]]; then
  echo "man page: /usr/share/man/man1/temppath.1.gz"
else
  echo "no compressed man page"
  failed=1
fi
dpkg --purge temppath
"$(dirname "$0")/../lib/purged.sh" "$files" || failed=1
exit $failed

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# lintian on every Debian package of a release: no error and no warning, the informational tags
# shown. One lintian reads them all, which costs half of what one for each does; its tags don't
# say which architecture they are about, so when it fails, each package is checked again on its
# own to name the ones at fault.
#
#   lintian.sh CLONE VERSION ARCH...    (CLONE: where the release was made)
set -euo pipefail
clone=$1 version=$2
shift 2
changes=()
for arch in "$@"; do
  changes+=("$clone/build-release/deb/$arch/temppath_${version}-1_$arch.changes")
done
if lintian --fail-on error,warning --info "${changes[@]}"; then
  echo "lintian: no error and no warning in the $# packages ($*)"
  exit 0
fi
for file in "${changes[@]}"; do
  lintian --fail-on error,warning "$file" >/dev/null 2>&1 || echo "FAILED: $(basename "$file")"
done
exit 1

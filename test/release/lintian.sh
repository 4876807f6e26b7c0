#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# lintian on every Debian package of a release: no error and no warning, the informational tags
# shown. One lintian reads them all, which costs half of what one for each does; its tags don't
# say which architecture they are about, so when it fails, each package is checked again on its
# own to name the ones at fault.
#
#   lintian.sh CLONE    (CLONE: where the release was made; its manifest says where each package
#                        was built, beside its .changes)
set -euo pipefail
clone=$1
source "$(dirname "$0")/../lib/manifest.sh"
changes=() architectures=()
while IFS=$'\t' read -r _ arch _ folder _ _ _ files; do
  deb=${files%%,*}
  changes+=("$clone/$folder/${deb%.deb}.changes")
  architectures+=("$arch")
done < <(manifest "$clone" deb)
((${#changes[@]})) || { echo "FAILED: the manifest names no Debian package"; exit 1; }
if lintian --fail-on error,warning --info "${changes[@]}"; then
  echo "lintian: no error and no warning in the ${#changes[@]} packages (${architectures[*]})"
  exit 0
fi
for file in "${changes[@]}"; do
  lintian --fail-on error,warning "$file" >/dev/null 2>&1 || echo "FAILED: $(basename "$file")"
done
exit 1

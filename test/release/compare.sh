#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Two releases of one commit, made in different places, at different times, under different
# umasks and time zones, must be the same bytes: every file of dist/, the apt repository's
# included, the static Linux program, and every Windows program, unsigned and signed. Where a file
# differs, diffoscope shows how: it is installed then, as root, since a new machine would install
# its 56 packages for nothing on every run that passes.
#
#   compare.sh FIRST_CLONE SECOND_CLONE
#
# Besides dist/, the programs are those that each release's manifest names, and the Windows builds'
# signed copies.
set -euo pipefail
first=$1 second=$2
source "$(dirname "$0")/../lib/manifest.sh"
files() {
  local programs
  programs=$(manifest "$1" | cut -f5) || return 1
  (cd "$1" && find dist build/release/linux/temppath $programs build/release/win*/signed -type f |
    sort)
}
if [[ $(files "$first") != "$(files "$second")" ]]; then
  echo "the two releases hold different files:"
  diff <(files "$first") <(files "$second") || true
  exit 1
fi
differ=0 compared=0
while read -r file; do
  compared=$((compared + 1))
  if cmp -s "$first/$file" "$second/$file"; then
    echo "  same: $file ($(stat -c %s "$first/$file") bytes)"
  else
    differ=1
    echo "  DIFFERENT: $file"
    command -v diffoscope >/dev/null ||
      "$(dirname "$0")/../../tools/install-missing" diffoscope >/dev/null 2>&1 || true
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$first/$file" "$second/$file" | head -n 80 || true
    else
      cmp -l "$first/$file" "$second/$file" | head -n 20 || true
    fi
  fi
done < <(files "$first")
((compared >= 30)) || { echo "only $compared files to compare"; exit 1; }
((differ == 0)) || exit 1
sums=$(release_file "$first" sums)
echo "all $compared files are the same; dist/$sums of both:"
sed 's/^/  /' "$first/dist/$sums"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A Wine prefix to run in, made from an unused one (prefix.sh): without writing its gigabyte again.
#
#   copy-prefix.sh UNUSED PREFIX
#
# Wine's own programs and libraries in the two system folders, 1.16 GB of the prefix's 1.3, are
# hard links to the unused prefix's files: a run loads them and writes none of them. Everything
# else, the registry and the .ini files among it, is a copy of its own, which Wine may write in
# place. A file that a run wrote through a link would change the unused prefix too, and every later
# copy: so nothing is made from an unused prefix that holds a file newer than its stamp
# (UNUSED.stamp, written once it was made); prefix.sh then makes it anew. Exits 1, saying why, when
# no copy was made.
set -euo pipefail
unused=$(realpath -m "$1") prefix=$(realpath -m "$2")

# prefix.sh holds this lock while it makes the unused prefix: no copy of one half made.
[[ -e $unused.lock ]] && exec 9<"$unused.lock" && flock -s 9
[[ -d $unused && -e $unused.stamp ]] || { echo "no unused prefix at $unused"; exit 1; }
changed=$(find "$unused" -newer "$unused.stamp" ! -type d -print -quit)
if [[ -n $changed ]]; then
  echo "$unused changed after it was made ($changed): it is no longer one to start from"
  exit 1
fi
rm -rf "$prefix"
if ! cp -a --link "$unused" "$prefix" 2>/dev/null; then
  # On another file system, a link can't be had: a whole copy, then.
  rm -rf "$prefix"
  cp -a "$unused" "$prefix"
  exit 0
fi
cd "$unused"
find . -type f ! \( \( -path './drive_c/windows/system32/*' -o -path './drive_c/windows/syswow64/*' \) \
  ! -path '*/drivers/*' ! -path '*/spool/*' \) -print0 |
  xargs -0 -r cp -a --parents --remove-destination -t "$prefix"

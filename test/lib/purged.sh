#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# After a purge: dpkg no longer knows temppath, and none of the files and directories that it had
# is left, but for directories that another package still has.
#
#   purged.sh FILES     (the package's files, one a line, as dpkg-query -L gave them)
set -euo pipefail
files=$1 left=""
while read -r path; do
  if [[ -e $path ]] && { [[ ! -d $path ]] || ! dpkg-query -S "$path" >/dev/null 2>&1; }; then
    left+=" $path"
  fi
done <<<"$files"
dpkg-query -W -f='${Status}' temppath 2>/dev/null | grep -qv 'not-installed' &&
  left+=" (dpkg still knows the package)"
if [[ -n $left ]]; then
  echo "left behind after the purge:$left"
  exit 1
fi
echo "purged: none of its $(wc -l <<<"$files") files and directories is left"

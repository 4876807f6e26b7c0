#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The static tarball of one architecture, as its users meet it:
#   - it holds exactly its folder, the LICENSE, the README, the program and the man page, in that
#     order, with their modes, owned by root and dated the release's time;
#   - its program passes the package's test of the report (debian/tests/report), under qemu for
#     another architecture.
# It is left unpacked in WORK, in its folder, for rpm-package.sh to compare with its package.
#
#   tarball.sh CLONE KIND NAME WORK [WRAPPER]
#
# CLONE is where tools/release made its release; the tarball is the one that ships its manifest's
# program NAME of KIND (rpm, whose package has one beside it, or tarball); WRAPPER is the command
# that runs another architecture's programs here.
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/manifest.sh"
clone=$1 kind=$2 name=$3 work=$4 wrapper=${5:-}
report_test=$(dirname "$0")/../../debian/tests/report
files=$(shipped "$clone" "$kind" "$name") || exit 1
folder=$(sed -n 's/\.tar\.gz$//p' <<<"$files")
[[ -n $folder ]] || fail_fast=1 fail "the manifest names no tarball for the $kind program $name"
tarball=$clone/dist/$folder.tar.gz
rm -rf "${work:?}/$folder" && mkdir -p "$work"

echo "== $(basename "$tarball")"
epoch=$(git -C "$clone" log -1 --format=%ct)
date=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
listing=$(TZ=UTC tar -tvzf "$tarball" --numeric-owner)
sed 's/^/  /' <<<"$listing"
expected=$(printf '%s\n' "drwxr-xr-x 0/0 $folder/" "-rw-r--r-- 0/0 $folder/LICENSE" \
  "-rw-r--r-- 0/0 $folder/README.md" "-rwxr-xr-x 0/0 $folder/temppath" \
  "-rw-r--r-- 0/0 $folder/temppath.1")
# Mode, owner and name of each entry, and the date of all of them.
[[ $(awk '{ print $1, $2, $6 }' <<<"$listing") == "$expected" ]] ||
  fail "the tarball does not hold exactly these, in this order:"$'\n'"$expected"
[[ $(awk '{ print $4, $5 }' <<<"$listing" | sort -u) == "$date" ]] ||
  fail "its files are not all dated $date, the release's time"
tar -xzf "$tarball" -C "$work"
echo "== the tarball's temppath"
TEMPPATH=$work/$folder/temppath TEMPPATH_WRAPPER=$wrapper "$report_test" | sed 's/^/  /' ||
  fail "the tarball's temppath gives a wrong report"
exit $failed

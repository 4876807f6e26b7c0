#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The signed checksum list of a release, checked as its README tells users to: gpgv accepts
# SHA256SUMS with its signature and the published key, then sha256sum finds every file as listed,
# and every file of the release is in the list, which the build writes after every other file of
# dist/. A copy of SHA256SUMS with one checksum changed must be refused.
#
#   sums.sh DIST WORK BUILD       (BUILD: the release's build folder, build/release/)
set -euo pipefail
dist=$(realpath "$1") work=$2 build=$(realpath "$3")
keyring=$dist/temppath-archive-keyring.gpg
rm -rf "$work" && mkdir -p "$work"
failed=0
if gpgv --keyring "$keyring" "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS" 2>"$work/gpgv.log"; then
  echo "gpgv accepts SHA256SUMS:"
else
  echo "gpgv REFUSES SHA256SUMS:"
  failed=1
fi
sed 's/^/  | /' "$work/gpgv.log"
(cd "$dist" && sha256sum --check SHA256SUMS) | sed 's/^/  /' || failed=1
# Every file of the release is listed, but what checks the list: the signature and the keys.
checkers='SHA256SUMS(\.asc)?|temppath-archive-keyring\.gpg|RPM-GPG-KEY-temppath'
checkers+='|temppath-release-key\.txt'
unlisted=$(cd "$dist" && find . -maxdepth 1 -type f -printf '%P\n' | sort | grep -vxE "$checkers" |
  grep -vxFf <(sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS") || true)
[[ -z $unlisted ]] || { echo "not in SHA256SUMS: $unlisted"; failed=1; }
echo "SHA256SUMS lists all $(wc -l <"$dist/SHA256SUMS") files of the release"

# Nothing writes into the release while its list is made: the build makes every file of dist/
# before SHA256SUMS, each by a command that SHA256SUMS waits for. (A list made beside the apt
# repository once caught its folder half made.)
ninja=(ninja -C "$build/linux")
before=$("${ninja[@]}" -t commands "$build/dist/SHA256SUMS")
files=0 beside=0
while read -r file; do
  files=$((files + 1))
  grep -qxF -- "$("${ninja[@]}" -t commands "$file" | tail -n 1)" <<<"$before" && continue
  echo "made beside SHA256SUMS, not before it: ${file#"$build/"}"
  beside=$((beside + 1)) failed=1
done < <("${ninja[@]}" -t targets all | sed -n "s|^\($build/dist/[^:]*\): .*|\1|p" |
         grep -vxF "$build/dist/SHA256SUMS")
((beside)) || echo "the build makes all $files of its files in dist/ before SHA256SUMS"

# One checksum changed: the first digit of the first, to the next one.
digits=0123456789abcdef0 line=$(head -n 1 "$dist/SHA256SUMS")
digit=${digits#*"${line:0:1}"}
{ echo "${digit:0:1}${line:1}"; tail -n +2 "$dist/SHA256SUMS"; } >"$work/SHA256SUMS"
if gpgv --keyring "$keyring" "$dist/SHA256SUMS.asc" "$work/SHA256SUMS" 2>"$work/gpgv.log"; then
  echo "gpgv ACCEPTS a SHA256SUMS with one checksum changed:"
  failed=1
else
  echo "gpgv refuses a SHA256SUMS with one checksum changed:"
fi
sed 's/^/  | /' "$work/gpgv.log"
exit $failed

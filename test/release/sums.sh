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
source "$(dirname "$0")/../lib/manifest.sh"
dist=$(realpath "$1") work=$2 build=$(realpath "$3")
clone=$(dirname "$dist")
sums=$(release_file "$clone" sums)
keyring=$dist/$(release_file "$clone" keyring)
rm -rf "$work" && mkdir -p "$work"
failed=0
if gpgv --keyring "$keyring" "$dist/$sums.asc" "$dist/$sums" 2>"$work/gpgv.log"; then
  echo "gpgv accepts $sums:"
else
  echo "gpgv REFUSES $sums:"
  failed=1
fi
sed 's/^/  | /' "$work/gpgv.log"
(cd "$dist" && sha256sum --check "$sums") | sed 's/^/  /' || failed=1
# Every file of the release is listed, but what checks the list: the signature and the keys.
checkers=$(printf '%s\n' "$sums" "$sums.asc" "$(release_file "$clone" keyring)" \
  "$(release_file "$clone" rpm-key)" "$(release_file "$clone" key-text)")
unlisted=$(cd "$dist" && find . -maxdepth 1 -type f -printf '%P\n' | sort |
  grep -vxFf <(echo "$checkers") |
  grep -vxFf <(sed 's/^[0-9a-f]*  //' "$dist/$sums") || true)
[[ -z $unlisted ]] || { echo "not in $sums: $unlisted"; failed=1; }
echo "$sums lists all $(wc -l <"$dist/$sums") files of the release"

# Nothing writes into the release while its list is made: the build makes every file of dist/
# before SHA256SUMS, each by a command that SHA256SUMS waits for. (A list made beside the apt
# repository once caught its folder half made.)
ninja=(ninja -C "$build/linux")
before=$("${ninja[@]}" -t commands "$build/dist/$sums")
files=0 beside=0
while read -r file; do
  files=$((files + 1))
  grep -qxF -- "$("${ninja[@]}" -t commands "$file" | tail -n 1)" <<<"$before" && continue
  echo "made beside $sums, not before it: ${file#"$build/"}"
  beside=$((beside + 1)) failed=1
done < <("${ninja[@]}" -t targets all | sed -n "s|^\($build/dist/[^:]*\): .*|\1|p" |
         grep -vxF "$build/dist/$sums")
((beside)) || echo "the build makes all $files of its files in dist/ before $sums"

# One checksum changed: the first digit of the first, to the next one.
digits=0123456789abcdef0 line=$(head -n 1 "$dist/$sums")
digit=${digits#*"${line:0:1}"}
{ echo "${digit:0:1}${line:1}"; tail -n +2 "$dist/$sums"; } >"$work/$sums"
if gpgv --keyring "$keyring" "$dist/$sums.asc" "$work/$sums" 2>"$work/gpgv.log"; then
  echo "gpgv ACCEPTS a $sums with one checksum changed:"
  failed=1
else
  echo "gpgv refuses a $sums with one checksum changed:"
fi
sed 's/^/  | /' "$work/gpgv.log"
exit $failed

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What a rebuilder does, who has the published release but not its keys: tools/release, with the
# first release's dist/ as TEMPPATH_AUTHENTICODE_SIGNATURES, builds the Windows programs and
# installers unsigned and attaches the published signatures to them. Every file must then be the
# first release's, byte for byte, and so must SHA256SUMS.
#
#   attach.sh FIRST_CLONE SECOND_CLONE CA
#
# It runs in the second clone once that clone's own release has been compared, and makes again only
# what attaching changes: the Windows files (the release's release-windows target, which makes them
# in build-release/dist/), and the list of checksums. The rest of that clone's release is already
# shown to be the first's.
set -euo pipefail
first=$1 second=$2 ca=$3
cd "$second"
unset TEMPPATH_AUTHENTICODE_CERT TEMPPATH_AUTHENTICODE_KEY TEMPPATH_RELEASE_KEY
export TEMPPATH_AUTHENTICODE_SIGNATURES=$first/dist TEMPPATH_AUTHENTICODE_CA=$ca SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
rm -f dist/*-win32.* dist/*-win64.* dist/SHA256SUMS*
cmake --preset release-linux >build-release/attached.log 2>&1
{ cmake --build --preset release-linux --target release-windows &&
  cp build-release/dist/*-win32.* build-release/dist/*-win64.* dist/ &&
  cmake -DDIST="$PWD/dist" -DEPOCH="$SOURCE_DATE_EPOCH" -P cmake/Checksums.cmake; } \
  >>build-release/attached.log 2>&1 || { tail -n 40 build-release/attached.log; exit 1; }
grep -- '-- Windows files' build-release/attached.log
failed=0
for file in "$first"/dist/*; do
  name=$(basename "$file")
  case $name in
    apt | SHA256SUMS.asc | temppath-archive-keyring.gpg) continue ;;  # the key's work, not ours
  esac
  if cmp -s "$file" "dist/$name"; then
    echo "  same: $name"
  else
    echo "  DIFFERENT: $name"
    failed=1
  fi
done
exit $failed

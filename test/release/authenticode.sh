#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Authenticode signatures of a signed release, as osslsigncode verifies them against the CA
# that issued the certificate: both programs, as the zips hold them, and both installers. A copy of
# each with one byte changed must fail.
#
#   authenticode.sh DIST CA WORK
set -euo pipefail
source "$(dirname "$0")/../lib/flip-byte.sh"
dist=$1 ca=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
verify() { osslsigncode verify -CAfile "$ca" -in "$1" >"$work/verify.log" 2>&1; }
failed=0
check() {  # FILE WHAT: verified, and a changed copy refused
  local file=$1 what=$2 changed
  if verify "$file"; then
    echo "  verified: $what ($(grep -m 1 'Subject:' "$work/verify.log" | sed 's/^[[:space:]]*//'))"
  else
    echo "  NOT VERIFIED: $what"
    sed 's/^/    | /' "$work/verify.log"
    failed=1
  fi
  changed=$work/changed-$(basename "$file")
  cp "$file" "$changed"
  # The middle byte, in the code of a program and in the streams of an installer, is flipped.
  local offset=$(($(stat -c %s "$changed") / 2)) why
  flip_byte "$changed" "$offset"
  if verify "$changed"; then
    echo "  ACCEPTED, with byte $offset changed: $what"
    failed=1
  else
    why=$(grep -m 1 -iE 'mismatch|fail|error' "$work/verify.log" | sed 's/^[[:space:]]*//')
    echo "  refused, with byte $offset changed: $what ($why)"
  fi
}
for zip in "$dist"/temppath-*-win*.zip; do
  name=$(basename "$zip" .zip)
  unzip -q -o "$zip" -d "$work"
  check "$work/$name/temppath.exe" "temppath.exe in $name.zip"
done
for msi in "$dist"/temppath-*-win*.msi; do
  check "$msi" "$(basename "$msi")"
done
exit $failed

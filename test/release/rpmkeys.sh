#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The RPM packages' signatures, checked by rpm itself (rpmkeys -K), in an rpm database of its own:
#   - once the published key (RPM's, in DIST) is imported, every package, the source package
#     among them, is accepted;
#   - a copy of a package with one byte of its payload changed is refused;
#   - with only another key imported, every package is refused.
#
#   rpmkeys.sh DIST WORK KEYS
#
# KEYS is the folder that keys.sh made, with the other key that the release never trusts.
set -euo pipefail
source "$(dirname "$0")/../lib/flip-byte.sh"
dist=$1 work=$2 keys=$3
rm -rf "$work" && mkdir -p "$work/ours" "$work/other"
source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/manifest.sh"
rpm_key=$(release_file "$(dirname "$dist")" rpm-key)
packages=("$dist"/*.rpm)

# Prints rpmkeys' verdict on each package, with database DB; the status is rpmkeys'.
check() {
  local db=$1 && shift
  rpmkeys --dbpath "$db" -K "$@" 2>&1 | sed "s|^$work/||; s|^$dist/||; s/^/  /"
  return "${PIPESTATUS[0]}"
}

rpmkeys --dbpath "$work/ours" --import "$dist/$rpm_key"
echo "== with the published key: every package accepted"
verdicts=$(check "$work/ours" "${packages[@]}") || fail "rpmkeys refused a package"
echo "$verdicts"
count=$(grep -c ': digests signatures OK$' <<<"$verdicts" || true)
((count == ${#packages[@]})) || fail "only $count packages say 'digests signatures OK'"

echo "== a copy with one byte of its payload changed: refused"
damaged=$work/damaged.rpm
cp "${packages[0]}" "$damaged"
size=$(stat -c %s "$damaged")
flip_byte "$damaged" $((size - 100))
check "$work/ours" "$damaged" && fail "rpmkeys accepted a changed package"

echo "== with only another key: every package refused"
GNUPGHOME=$keys/other-gnupg gpg --batch --armor --export "$(cat "$keys/other-key")" \
  >"$work/other.asc"
rpmkeys --dbpath "$work/other" --import "$work/other.asc"
for package in "${packages[@]}"; do
  check "$work/other" "$package" && fail "$(basename "$package") passed with another key"
done
exit $failed

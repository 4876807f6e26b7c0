#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# rpmlint on every RPM package of the release and on the spec file, with the project's settings
# (rpm/rpmlint.toml): no error and no warning. rpmlint checks each package's signature against the
# rpm database of the user running it, so that is a private one, under WORK, with the release's
# key imported, as on a user's machine.
#
#   rpmlint.sh DIST WORK CHECKOUT
set -euo pipefail
source "$(dirname "$0")/../lib/manifest.sh"
dist=$1 work=$2 checkout=$3
rm -rf "$work" && mkdir -p "$work"
export HOME=$work
rpmkeys --import "$dist/$(release_file "$(dirname "$dist")" rpm-key)"
status=0
output=$(rpmlint -c "$checkout/rpm/rpmlint.toml" "$dist"/*.rpm "$checkout/rpm/temppath.spec" \
  2>&1) || status=$?
echo "$output"
((status == 0)) && grep -qE ' 0 errors, 0 warnings' <<<"$output" ||
  { echo "FAILED: rpmlint is not clean"; exit 1; }

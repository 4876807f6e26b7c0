#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# One package of a release, as its architecture's users meet it: it is of that architecture, it
# depends only on packages of it (libc6, not a cross toolchain's libc6-arm64-cross or an
# arch-qualified libc6:arm64), and its /usr/bin/temppath, unpacked with dpkg-deb -x, passes the
# package's own test of the report, under qemu for another architecture.
#
#   package.sh DEB ARCH WORK [WRAPPER]     (WRAPPER: qemu, to run another architecture's programs)
set -euo pipefail
deb=$1 arch=$2 work=$3 wrapper=${4:-}
report_test=$(dirname "$0")/../../debian/tests/report
failed=0
architecture=$(dpkg-deb -f "$deb" Architecture) depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Architecture: $architecture; Depends: $depends"
[[ $architecture == "$arch" ]] || { echo "  not an $arch package"; failed=1; }
if [[ -z $depends ]] || grep -qE -- '-cross|:[a-z]' <<<"$depends"; then
  echo "  these are not dependencies on $arch packages"
  failed=1
fi
rm -rf "$work" && mkdir -p "$work"
dpkg-deb -x "$deb" "$work"
TEMPPATH=$work/usr/bin/temppath TEMPPATH_WRAPPER=$wrapper "$report_test" | sed 's/^/  /' ||
  failed=1
exit $failed

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The RPM package and the static tarball of one architecture, as their users meet them:
#   - the package is of its own architecture, and requires nothing but rpm's own features;
#   - its temppath, unpacked, passes the package's test of the report (debian/tests/report), under
#     qemu for another architecture;
#   - the tarball passes tarball.sh, and its program, man page and license are the package's, byte
#     for byte.
#
#   rpm-package.sh CLONE ARCH WORK [WRAPPER]
#
# CLONE is where tools/release made its release, whose manifest names the package and the tarball,
# ARCH RPM's name for the architecture, and WRAPPER the command that runs another architecture's
# programs here.
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/manifest.sh"
clone=$1 arch=$2 work=$3 wrapper=${4:-}
report_test=$(dirname "$0")/../../debian/tests/report
files=$(shipped "$clone" rpm "$arch") || exit 1
rpm=$clone/dist/$(grep '\.rpm$' <<<"$files")
folder=$(sed -n 's/\.tar\.gz$//p' <<<"$files")
rm -rf "$work" && mkdir -p "$work/root"

package_arch=$(rpm -qp --qf '%{ARCH}' "$rpm" 2>/dev/null)
requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
echo "$(basename "$rpm"): ARCH $package_arch; requires: $(paste -sd, <<<"$requires")"
[[ $package_arch == "$arch" ]] || fail "not an $arch package"
grep -qv '^rpmlib(' <<<"$requires" && fail "it requires more than rpm's own features"

# Through a file: cpio stops before the padding that rpm 4.20's rpm2cpio writes after the last
# entry, which a pipe would then break on.
rpm2cpio "$rpm" >"$work/payload.cpio"
(cd "$work/root" && cpio --quiet -idm -F "$work/payload.cpio")
echo "== the package's temppath"
TEMPPATH=$work/root/usr/bin/temppath TEMPPATH_WRAPPER=$wrapper "$report_test" | sed 's/^/  /' ||
  fail "the package's temppath gives a wrong report"

"$(dirname "$0")/tarball.sh" "$clone" rpm "$arch" "$work" "$wrapper" || failed=1
cmp "$work/$folder/temppath" "$work/root/usr/bin/temppath" ||
  fail "its temppath is not the package's"
gzip -dc "$work/root/usr/share/man/man1/temppath.1.gz" | cmp - "$work/$folder/temppath.1" ||
  fail "its man page is not the package's"
cmp "$work/$folder/LICENSE" "$work/root/usr/share/licenses/temppath/LICENSE" ||
  fail "its LICENSE is not the package's"
exit $failed

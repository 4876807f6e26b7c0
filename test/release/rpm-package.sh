#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The RPM package and the static tarball of one architecture, as their users meet them:
#   - the package is of its own architecture, and requires nothing but rpm's own features;
#   - its temppath, unpacked, passes the package's test of the report (debian/tests/report), under
#     qemu for another architecture;
#   - the tarball holds exactly its folder, the program, the man page, the README and the license,
#     with their modes, owned by root and dated the release's time, and its program is the
#     package's, byte for byte.
#
#   rpm-package.sh DIST VERSION ARCH MACHINE WORK [TRIPLET CPU]
#
# ARCH is RPM's name for the architecture, MACHINE what `uname -m` says on it, and TRIPLET and CPU
# the cross compiler's triplet and qemu's name, for one that is not the host's.
set -euo pipefail
dist=$1 version=$2 arch=$3 machine=$4 work=$5 triplet=${6:-} cpu=${7:-}
report_test=$(dirname "$0")/../../debian/tests/report
rpm=$dist/temppath-$version-1.$arch.rpm
folder=temppath-$version-linux-$machine
tarball=$dist/$folder.tar.gz
source "$(dirname "$0")/lib/fail.sh"
rm -rf "$work" && mkdir -p "$work/root"

package_arch=$(rpm -qp --qf '%{ARCH}' "$rpm" 2>/dev/null)
requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
echo "$(basename "$rpm"): ARCH $package_arch; requires: $(paste -sd, <<<"$requires")"
[[ $package_arch == "$arch" ]] || fail "not an $arch package"
grep -qv '^rpmlib(' <<<"$requires" && fail "it requires more than rpm's own features"

(cd "$work/root" && rpm2cpio "$rpm" | cpio --quiet -idm)
wrapper=""
[[ -n $triplet ]] && wrapper="qemu-$cpu-static -L /usr/$triplet"
echo "== the package's temppath"
TEMPPATH=$work/root/usr/bin/temppath TEMPPATH_WRAPPER=$wrapper "$report_test" | sed 's/^/  /' ||
  fail "the package's temppath gives a wrong report"

echo "== $(basename "$tarball")"
epoch=$(rpm -qp --qf '%{BUILDTIME}' "$rpm" 2>/dev/null)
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
cmp "$work/$folder/temppath" "$work/root/usr/bin/temppath" ||
  fail "its temppath is not the package's"
gzip -dc "$work/root/usr/share/man/man1/temppath.1.gz" | cmp - "$work/$folder/temppath.1" ||
  fail "its man page is not the package's"
cmp "$work/$folder/LICENSE" "$work/root/usr/share/licenses/temppath/LICENSE" ||
  fail "its LICENSE is not the package's"
echo "== the tarball's temppath"
TEMPPATH=$work/$folder/temppath TEMPPATH_WRAPPER=$wrapper "$report_test" | sed 's/^/  /' ||
  fail "the tarball's temppath gives a wrong report"
exit $failed

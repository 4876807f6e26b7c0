#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's dnf repository, added the way a user adds it, by putting the published
# temppath.repo into dnf's folder of repositories, with the packages' and the repository's
# signatures checked against the published key:
#   1. dnf install temppath installs the host's package, whose temppath passes the package's test
#      of the report (debian/tests/report);
#   2. a repository of the next patch version, made and signed the same way, is picked up by
#      dnf upgrade;
#   3. dnf remove leaves none of the package's files behind.
# dnf-refusals.sh checks the repositories that dnf must refuse.
#
#   dnf.sh CLONE WORK KEYS URL VERSION NEXT_VERSION
#
# CLONE is a checkout whose dist/ holds the release of VERSION, made with
# TEMPPATH_RELEASE_URL=URL, and KEYS the folder that keys.sh made. The published files are read
# from dist/ in URL's place. dnf runs with a configuration, a folder of repositories and a cache of
# its own, and installs into an empty root under WORK. Only root can install there: otherwise it
# is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/lib/fail.sh"
clone=$(realpath "$1") work=$2 keys=$3 url=$4 version=$5 next=$6
[[ $(id -u) == 0 ]] || skip "only root can install into another root"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
dist=$clone/dist
report_test=$clone/debian/tests/report
arch=$(uname -m)
epoch=$(git -C "$clone" log -1 --format=%ct)
source "$(dirname "$0")/lib/private-dnf.sh"
private_dnf "$work" "$dist/temppath.repo" "$url"
installed_version() {
  rpm --root "$work/root" -q --qf '%{VERSION}' temppath 2>/dev/null || true
}
report() {
  TEMPPATH=$work/root/usr/bin/temppath "$report_test" | sed 's/^/  /' ||
    fail "the installed temppath gives a wrong report"
}

echo "== 1. the repository added, and dnf install temppath"
sed 's/^/  | /' "$dist/temppath.repo"
dnf_in "$work/root" "$dist" install temppath 2>&1 | sed 's/^/  /' || fail "dnf install failed"
[[ $(installed_version) == "$version" ]] || fail "installed: '$(installed_version)'"
report

echo "== 2. a repository of version $next, and dnf upgrade"
# The source archive of the next version, and its package, made and signed as the release's.
mkdir -p "$work/next"
tar -xzf "$dist/temppath-$version.tar.gz" -C "$work/next"
mv "$work/next/temppath-$version" "$work/next/temppath-$next"
sed -i "s/^project(temppath VERSION $version/project(temppath VERSION $next/" \
  "$work/next/temppath-$next/CMakeLists.txt"
sed -i -e "s/^Version: .*/Version:        $next/" \
  -e "s/^%changelog\$/&\n* Mon Dec 14 2026 temppath <temppath@example.org> - $next-1\n- Next.\n/" \
  "$work/next/temppath-$next/rpm/temppath.spec"
tar -czf "$work/next/temppath-$next.tar.gz" -C "$work/next" "temppath-$next"
release_key=$(cat "$keys/release-key")
GNUPGHOME=$keys/gnupg DEB_BUILD_OPTIONS=nocheck cmake -DTARBALL="$work/next/temppath-$next.tar.gz" \
  -DWORK="$work/next/build" -DARCH="$arch" -DMACHINE="$arch" -DVERSION="$next" -DEPOCH="$epoch" \
  -DDIST="$work/next/packages" -DLOG="$work/next/build.log" -DKEY="$release_key" \
  -P "$clone/cmake/RpmPackage.cmake" >/dev/null
mkdir -p "$work/next-site"
cp "$dist/RPM-GPG-KEY-temppath" "$work/next-site/"
GNUPGHOME=$keys/gnupg cmake -DREPOSITORY="$work/next-site/rpm" -DPACKAGES="$work/next/packages" \
  -DEPOCH="$epoch" -DKEY="$release_key" -P "$clone/cmake/RpmRepository.cmake" 2>/dev/null
dnf_in "$work/root" "$work/next-site" upgrade 2>&1 | sed 's/^/  /' || fail "dnf upgrade failed"
[[ $(installed_version) == "$next" ]] || fail "after the upgrade: '$(installed_version)'"
report

echo "== 3. dnf remove"
files=$(rpm --root "$work/root" -ql temppath)
dnf_in "$work/root" "$work/next-site" remove temppath 2>&1 | sed 's/^/  /' ||
  fail "dnf remove failed"
left=""
while read -r path; do
  [[ -e $work/root$path || -L $work/root$path ]] && left+=" $path"
done <<<"$files"
rpm --root "$work/root" -q temppath >/dev/null 2>&1 && fail "rpm still knows the package"
if [[ -n $left ]]; then
  fail "left behind after the removal:$left"
else
  echo "removed: none of its $(wc -l <<<"$files") files and folders is left"
fi

exit $failed

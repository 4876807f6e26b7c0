#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The releases' dnf repository, added the way a user adds it, by putting the published
# temppath.repo into dnf's folder of repositories, with the packages' and the repository's
# signatures checked against the published key, at one address that the releases publish to:
#   1. dnf install temppath installs the first release's package for this machine, whose temppath
#      passes the package's test of the report (debian/tests/report);
#   2. once the next release is published there (next.sh), dnf upgrade picks up its version;
#   3. dnf downgrade temppath brings the first release back, from the same repository;
#   4. dnf remove leaves none of the package's files behind.
# dnf-refusals.sh checks the repositories that dnf must refuse.
#
#   dnf.sh CLONE NEXT WORK URL VERSION NEXT_VERSION
#
# CLONE is a checkout whose dist/ holds the release of VERSION, made with
# TEMPPATH_REPOSITORY_URL=URL, and NEXT the folder of next.sh, with the repositories of both
# releases. The published files are read from a folder in URL's place. dnf runs with a
# configuration, a folder of repositories and a cache of its own (lib/private-dnf.sh), and installs
# into an empty root under WORK. Only root can install there: otherwise it is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
clone=$(realpath "$1") next_work=$(realpath "$2") work=$3 url=$4 version=$5 next=$6
[[ $(id -u) == 0 ]] || skip "only root can install into another root"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
dist=$clone/dist
report_test=$clone/debian/tests/report
source "$(dirname "$0")/../lib/private-dnf.sh"
private_dnf "$work" "$dist/repository/temppath.repo" "$url"
# The address that temppath.repo names, and what the releases publish there.
site=$work/site
publish() { rm -rf "$site" && mkdir -p "$site" && cp -a "$1/." "$site/"; }
installed_version() {
  rpm --root "$work/root" -q --qf '%{VERSION}' temppath 2>/dev/null || true
}
expect_version() {
  [[ $(installed_version) == "$1" ]] || fail "installed: '$(installed_version)', not $1"
  TEMPPATH=$work/root/usr/bin/temppath "$report_test" | sed 's/^/  /' ||
    fail "the installed temppath gives a wrong report"
}

echo "== 1. the first release's repository added, and dnf install temppath"
publish "$dist/repository"
sed 's/^/  | /' "$site/temppath.repo"
dnf_in "$work/root" "$site" install temppath 2>&1 | sed 's/^/  /' || fail "dnf install failed"
expect_version "$version"

echo "== 2. version $next published to the same address, and dnf upgrade"
publish "$next_work/repository"
dnf_in "$work/root" "$site" upgrade 2>&1 | sed 's/^/  /' || fail "dnf upgrade failed"
expect_version "$next"

echo "== 3. dnf downgrade temppath, from the same repository"
dnf_in "$work/root" "$site" downgrade temppath 2>&1 | sed 's/^/  /' || fail "dnf downgrade failed"
expect_version "$version"

echo "== 4. dnf remove"
files=$(rpm --root "$work/root" -ql temppath)
dnf_in "$work/root" "$site" remove temppath 2>&1 | sed 's/^/  /' || fail "dnf remove failed"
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

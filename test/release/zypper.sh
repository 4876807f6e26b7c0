#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's dnf repository as openSUSE's zypper meets it, in empty roots, with the packages'
# and the repository's signatures checked:
#   1. added by the published temppath.repo: zypper refreshes it, importing the key that the file
#      names, installs temppath, whose program passes the package's test of the report, and
#      removes it, leaving none of its files;
#   2. added by its address alone: zypper finds the key in repodata/repomd.xml.key, and the same;
#   3. changed after signing: zypper refuses to refresh it, and installs nothing.
# Debian's zypper says "Failed to cache rpm database" after it removes a package, with status 8,
# though the package is gone: the removal is checked with rpm itself.
#
#   zypper.sh CLONE WORK URL
#
# CLONE is a checkout whose dist/ holds the release, made with TEMPPATH_REPOSITORY_URL=URL; its
# dist/repository/ is read from a folder under WORK in URL's place. Only root can install into
# another root: otherwise it is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
clone=$(realpath "$1") work=$2 url=$3
[[ $(id -u) == 0 ]] || skip "only root can install into another root"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
report_test=$clone/debian/tests/report

# A copy of the published repositories in SITE, served from there.
publish() {
  mkdir -p "$1"
  cp -a "$clone/dist/repository/." "$1/"
  sed -i "s|$url|file://$1|g" "$1/temppath.repo"
}
zypper_in() {  # ROOT ARGS...
  local root=$1 && shift
  zypper --non-interactive --root "$root" "$@"
}
# ROOT: temppath installed and removed there, its report right, none of its files left.
install_and_remove() {
  local root=$1 files status=0 output
  zypper_in "$root" --gpg-auto-import-keys refresh 2>&1 | sed 's/^/  | /' ||
    { fail "zypper refused to refresh the repository"; return; }
  zypper_in "$root" install temppath 2>&1 | tail -n 4 | sed 's/^/  | /' ||
    { fail "zypper install failed"; return; }
  TEMPPATH=$root/usr/bin/temppath "$report_test" | sed 's/^/  /' ||
    fail "the installed temppath gives a wrong report"
  files=$(rpm --root "$root" -ql temppath)
  output=$(zypper_in "$root" remove temppath 2>&1) || status=$?
  sed 's/^/  | /' <<<"$output" | tail -n 4
  if ((status == 8)) && grep -q "Failed to cache rpm database" <<<"$output"; then
    echo "  zypper said that it failed to cache rpm's database (status 8): rpm checks the removal"
  elif ((status != 0)); then
    fail "zypper remove failed with status $status"
  fi
  rpm --root "$root" -q temppath >/dev/null 2>&1 && fail "rpm still knows the package"
  while read -r path; do
    [[ ! -e $root$path ]] || fail "left behind after the removal: $path"
  done <<<"$files"
  echo "  removed: rpm knows no temppath, and none of its $(wc -l <<<"$files") files is left"
}

echo "== 1. added by the published temppath.repo"
publish "$work/site"
zypper_in "$work/by-file" addrepo "$work/site/temppath.repo" | sed 's/^/  | /'
install_and_remove "$work/by-file"

echo "== 2. added by its address, the key from repodata/repomd.xml.key"
zypper_in "$work/by-address" addrepo "file://$work/site/rpm" temppath | sed 's/^/  | /'
install_and_remove "$work/by-address"

echo "== 3. refused: repomd.xml changed after signing"
publish "$work/changed"
sed -i 's|<revision>|<revision>1|' "$work/changed/rpm/repodata/repomd.xml"
zypper_in "$work/refused" addrepo "$work/changed/temppath.repo" >/dev/null
if output=$(zypper_in "$work/refused" --gpg-auto-import-keys refresh 2>&1); then
  fail "zypper refreshed a repository whose repomd.xml was changed after signing"
fi
sed 's/^/  | /' <<<"$output" | grep -iE "signature|can't|skipping" || true
zypper_in "$work/refused" install temppath >/dev/null 2>&1 && fail "zypper installed from it"
[[ ! -e $work/refused/usr/bin/temppath ]] || fail "temppath was installed all the same"
((failed)) || echo "  refused, and nothing installed"
exit $failed

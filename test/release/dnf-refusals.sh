#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The releases' dnf repository as the next release leaves it, with both releases' packages
# (next.sh), added by its published temppath.repo, which has dnf check the repository's signature
# against the published key: dnf refuses it, and installs nothing, once its repomd.xml is changed
# after signing, and when another key signed it.
#
#   dnf-refusals.sh CLONE NEXT WORK KEYS URL
#
# CLONE is a checkout whose dist/ holds the release, made with TEMPPATH_REPOSITORY_URL=URL, NEXT
# the folder of next.sh, and KEYS the folder that keys.sh made. dnf runs as in dnf.sh, into empty
# roots under WORK. Only root can install there: otherwise it is skipped (status 77).
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
clone=$(realpath "$1") repository=$(realpath "$2")/repository work=$3 keys=$4 url=$5
[[ $(id -u) == 0 ]] || skip "only root can install into another root"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
source "$(dirname "$0")/../lib/private-dnf.sh"
source "$(dirname "$0")/../lib/manifest.sh"
private_dnf "$work" "$clone/dist/repository/temppath.repo" "$url"
rpm_key=$(release_file "$clone" rpm-key)

# A copy of the published files, named NAME, whose repodata/ the function CHANGE alters; dnf must
# then install nothing from it.
refused() {
  local name=$1 change=$2 site=$work/$1 output
  mkdir -p "$site"
  cp -r "$repository/rpm" "$repository/$rpm_key" "$site/"
  (cd "$site/rpm/repodata" && "$change")
  if output=$(dnf_in "$work/$name-root" "$site" install temppath 2>&1); then
    fail "dnf installed from a repository $name"
  fi
  sed 's/^/  | /' <<<"$output"
  [[ ! -e $work/$name-root/usr/bin/temppath ]] || fail "temppath was installed all the same"
}
change_index() { sed -i 's|<revision>|<revision>1|' repomd.xml; }
sign_with_another_key() {
  GNUPGHOME=$keys/other-gnupg gpg --batch --yes --quiet --local-user "$(cat "$keys/other-key")" \
    --armor --detach-sign --output repomd.xml.asc repomd.xml
  stop_gpg_agents "$keys/other-gnupg"
}

# The repository as it is must be taken, or the refusals below would prove nothing: dnf takes its
# metadata, signature checked, as for an install (dnf.sh installs from it).
echo "== taken: the repository as it was signed"
mkdir -p "$work/as-signed"
cp -r "$repository/rpm" "$repository/$rpm_key" "$work/as-signed/"
dnf_in "$work/as-signed-root" "$work/as-signed" makecache 2>&1 | tail -n 2 | sed 's/^/  | /' ||
  fail "dnf refused the repository as it was signed"
echo "== refused: repomd.xml changed after signing"
refused changed-after-signing change_index
echo "== refused: repomd.xml signed by another key"
refused signed-by-another-key sign_with_another_key
exit $failed

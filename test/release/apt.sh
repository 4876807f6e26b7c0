#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's apt repository, added the way a user adds a third-party repository, with its key
# as the only one that may sign it (signed-by):
#   1. apt-get update takes it, and apt-get install temppath installs the package, whose temppath
#      passes the package's own test of the report;
#   2. a repository of the next patch version, made the same way, is picked up by apt-get upgrade;
#   3. apt-get purge leaves nothing of it behind.
# apt-refusals.sh checks the repositories that apt must refuse.
#
#   apt.sh CLONE WORK KEYS VERSION NEXT_VERSION
#
# CLONE is a checkout whose dist/ holds the release of VERSION, KEYS the folder that keys.sh made.
#
# apt's state, caches, sources and logs are private ones under WORK (private-apt.sh). Only root can
# install a package: otherwise it is skipped (status 77).
set -euo pipefail
clone=$(realpath "$1") work=$2 keys=$3 version=$4 next=$5
source "$(dirname "$0")/lib/package-lock.sh"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
dist=$clone/dist
report_test=$clone/debian/tests/report

source "$(dirname "$0")/lib/private-apt.sh"
private_apt "$work" "$dist/temppath-archive-keyring.gpg"
installed_version() { dpkg-query -W -f='${Version}' temppath 2>/dev/null || true; }

echo "== 1. add the repository, update, install"
use_repository "$dist/apt"
sed 's/^/  | /' "$work/sources.list"
apt-get -q update
apt-get -q install -y temppath
[[ $(installed_version) == "$version-1" ]] || { echo "installed: $(installed_version)"; exit 1; }
apt-cache policy temppath | sed 's/^/  | /'
(cd / && "$report_test") | sed 's/^/  /'

echo "== 2. a repository of version $next, and apt-get upgrade"
deb=$(ls "$dist"/temppath_*_"$(dpkg --print-architecture)".deb)
dpkg-deb -R "$deb" "$work/next-tree"
sed -i "s/^Version: .*/Version: $next-1/" "$work/next-tree/DEBIAN/control"
mkdir -p "$work/next-packages"
dpkg-deb --root-owner-group -b "$work/next-tree" "$work/next-packages/" >/dev/null
GNUPGHOME=$keys/gnupg cmake -DREPOSITORY="$work/next-apt" -DSUITE=stable \
  -DPACKAGES="$work/next-packages" -DEPOCH="$(git -C "$clone" log -1 --format=%ct)" \
  -DKEY="$(cat "$keys/release-key")" -P "$clone/cmake/AptRepository.cmake"
use_repository "$work/next-apt"
apt-get -q update
apt-get -q upgrade -y
[[ $(installed_version) == "$next-1" ]] ||
  { echo "after the upgrade: $(installed_version)"; exit 1; }
echo "upgraded: temppath $(installed_version)"
(cd / && "$report_test") | sed 's/^/  /'

echo "== 3. purge"
files=$(dpkg-query -L temppath | grep -vx '/\.')
apt-get -q purge -y temppath
"$(dirname "$0")/lib/purged.sh" "$files"

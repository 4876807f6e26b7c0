#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's apt repository, added the way a user adds a third-party repository, with its key
# as the only one that may sign it (signed-by), at one address that the releases publish to:
#   1. apt-get update takes the first release's repository, and apt-get install temppath installs
#      the package, whose temppath passes the package's own test of the report;
#   2. once the next release is published there (next.sh), apt-get upgrade picks up its version;
#   3. apt-get install temppath=<first version> brings the first release back, from the same
#      repository;
#   4. apt-get purge leaves nothing of it behind.
# apt-refusals.sh checks the repositories that apt must refuse.
#
#   apt.sh CLONE NEXT WORK KEYS VERSION NEXT_VERSION
#
# CLONE is a checkout whose dist/ holds the release of VERSION, NEXT the folder of next.sh, with the
# repositories of both releases, and KEYS the folder that keys.sh made.
#
# apt's state, caches, sources and logs are private ones under WORK (lib/private-apt.sh). Only root
# can install a package: otherwise it is skipped (status 77).
set -euo pipefail
clone=$(realpath "$1") next_work=$(realpath "$2") work=$3 keys=$4 version=$5 next=$6
source "$(dirname "$0")/../lib/package-lock.sh"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
dist=$clone/dist
report_test=$clone/debian/tests/report

source "$(dirname "$0")/../lib/private-apt.sh"
source "$(dirname "$0")/../lib/manifest.sh"
private_apt "$work" "$dist/repository/$(release_file "$clone" keyring)"
installed_version() { dpkg-query -W -f='${Version}' temppath 2>/dev/null || true; }
expect_version() {
  [[ $(installed_version) == "$1" ]] ||
    { echo "installed: '$(installed_version)', not $1"; exit 1; }
  apt-cache policy temppath | sed 's/^/  | /'
  (cd / && "$report_test") | sed 's/^/  /'
}
# The address that the user's sources name, and what the releases publish there.
site=$work/site
publish() { rm -rf "$site" && mkdir -p "$site" && cp -a "$1/." "$site/"; }

echo "== 1. the first release's repository added, apt-get update, apt-get install temppath"
publish "$dist/repository"
use_repository "$site/apt"
sed 's/^/  | /' "$work/sources.list"
apt-get -q update
apt-get -q install -y temppath
expect_version "$version-1"

echo "== 2. version $next published to the same address, apt-get upgrade"
publish "$next_work/repository"
apt-get -q update
apt-get -q upgrade -y
expect_version "$next-1"

echo "== 3. apt-get install temppath=$version-1, from the same repository"
apt-get -q install -y --allow-downgrades "temppath=$version-1"
expect_version "$version-1"

echo "== 4. purge"
files=$(dpkg-query -L temppath | grep -vx '/\.')
apt-get -q purge -y temppath
"$(dirname "$0")/../lib/purged.sh" "$files"

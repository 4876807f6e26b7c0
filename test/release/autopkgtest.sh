#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# autopkgtest runs the package's tests (debian/tests/control, DEP-8) on it, installed.
#
#   autopkgtest.sh DEB SOURCE_TREE WORK
#
# It uses the null server, which runs them on this machine: CI runs it inside a new root that
# tools/clean-room makes and throws away, which is what a virtualisation server would give.
# Elsewhere the package is installed only while the tests run, and purged afterwards. Only root
# can install it: otherwise it is skipped (status 77).
set -euo pipefail
deb=$1 source=$2 work=$3
source "$(dirname "$0")/../lib/package-lock.sh"
# autopkgtest refuses an output folder that an earlier run filled.
rm -rf "$work" "$work.apt"
# apt's lists, sources and caches are private ones (WORK.apt), as in the apt checks, with only the
# source that autopkgtest adds for the package, which it writes into the machine's own sources
# folder. So the apt-get update with which it ends reads no archive: that would cost a download
# and a parse of the whole archive, and would change the machine's lists.
source "$(dirname "$0")/../lib/private-apt.sh"
private_apt "$work.apt"
fresh_state
ln -s /etc/apt/sources.list.d/autopkgtest.list "$work.apt/sources.list.d/"
status=0
autopkgtest --quiet --output-dir "$work" "$deb" "$source" -- null || status=$?
# It installs the package, and a package of the tests' own dependencies, and leaves both.
for package in autopkgtest-satdep temppath; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    dpkg --purge "$package" >/dev/null
  fi
done
((status == 0)) || { echo "autopkgtest failed with status $status"; exit 1; }
echo "autopkgtest: $(sed -n 's/^report *//p' "$work/summary")"
sed 's/^/  /' "$work/report-stdout" 2>/dev/null || true

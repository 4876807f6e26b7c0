#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The next release, published into the repositories that the first one published: the next patch
# version's packages for this machine, made and signed as a release's (the Debian package with the
# next version, the RPM package built from the next version's source archive), added to the
# first release's repositories by the scripts that a release runs with TEMPPATH_REPOSITORY
# (cmake/release/scripts/AptRepository.cmake, cmake/release/scripts/RpmRepository.cmake):
#   - the repositories then hold both versions, their indexes signed, with temppath.repo and the
#     key beside them;
#   - made a second time, they are the same bytes.
# The apt, dnf and zypper checks upgrade and downgrade through them: WORK/repository is what the
# first release's repository address serves once the next release is published.
#
#   next.sh CLONE WORK KEYS VERSION NEXT_VERSION
#
# CLONE is a checkout whose dist/ holds the release of VERSION, KEYS the folder that keys.sh made.
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/gpg-agent.sh"
source "$(dirname "$0")/../lib/manifest.sh"
clone=$(realpath "$1") work=$2 keys=$3 version=$4 next=$5
rm -rf "$work" && mkdir -p "$work/packages" && work=$(realpath "$work")
dist=$clone/dist
epoch=$(git -C "$clone" log -1 --format=%ct)
release_key=$(cat "$keys/release-key")
export GNUPGHOME=$keys/gnupg
trap 'stop_gpg_agents "$GNUPGHOME"' EXIT
keyring=$(release_file "$clone" keyring)
rpm_key=$(release_file "$clone" rpm-key)
# The first release's sources and, with the version changed in their names, the next one's.
sources=$(release_file "$clone" sources)
sources=${sources%.tar.gz}
next_sources=${sources/"$version"/"$next"}

echo "== the next version's packages for $(dpkg --print-architecture)"
deb=$dist/$(shipped "$clone" deb "$(dpkg --print-architecture)")
dpkg-deb -R "$deb" "$work/deb-tree"
sed -i "s/^Version: .*/Version: $next-1/" "$work/deb-tree/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/deb-tree" "$work/packages/" >/dev/null
# The next version's source archive, and its RPM package, built and signed as the release's.
tar -xzf "$dist/$sources.tar.gz" -C "$work"
mv "$work/$sources" "$work/$next_sources"
sed -i "s/^project(temppath VERSION $version/project(temppath VERSION $next/" \
  "$work/$next_sources/CMakeLists.txt"
sed -i -e "s/^Version: .*/Version:        $next/" \
  -e "s/^%changelog\$/&\n* Mon Dec 14 2026 temppath <temppath@example.org> - $next-1\n- Next.\n/" \
  "$work/$next_sources/rpm/temppath.spec"
tar -czf "$work/$next_sources.tar.gz" -C "$work" "$next_sources"
arch=$(uname -m)
DEB_BUILD_OPTIONS=nocheck cmake -DTARBALL="$work/$next_sources.tar.gz" -DWORK="$work/rpm-build" \
  -DARCH="$arch" -DMACHINE="$arch" -DVERSION="$next" -DEPOCH="$epoch" -DDIST="$work/packages" \
  -DLOG="$work/rpm-build.log" -DKEY="$release_key" \
  -P "$clone/cmake/release/scripts/RpmPackage.cmake" >/dev/null
ls "$work/packages" | sed 's/^/  /'

# The repositories of TARGET: the first release's, with the next version's packages added.
publish() {
  local target=$1
  mkdir -p "$target"
  cmake -DREPOSITORY="$target/apt" -DSUITE=stable -DPACKAGES="$work/packages" -DEPOCH="$epoch" \
    -DKEY="$release_key" -DEARLIER="$dist/repository/apt" \
    -P "$clone/cmake/release/scripts/AptRepository.cmake"
  cmake -DREPOSITORY="$target/rpm" -DPACKAGES="$work/packages" -DEPOCH="$epoch" \
    -DKEY="$release_key" -DEARLIER="$dist/repository/rpm" \
    -P "$clone/cmake/release/scripts/RpmRepository.cmake"
  cp "$dist/repository/temppath.repo" "$dist/repository/$keyring" "$dist/repository/$rpm_key" \
    "$target/"
}
echo "== published into the first release's repositories"
publish "$work/repository"
(cd "$work/repository" && find . -type f | sort | sed 's/^/  /')
packages=$work/repository/apt/dists/stable/main/binary-$(dpkg --print-architecture)/Packages
for version_of in "$version-1" "$next-1"; do
  grep -qx "Version: $version_of" "$packages" || fail "the apt repository lacks version $version_of"
done
primary=$(zcat "$work/repository/rpm/repodata/"*-primary.xml.gz)
for version_of in "$version" "$next"; do
  grep -q "ver=\"$version_of\" rel=\"1\"" <<<"$primary" ||
    fail "the dnf repository lacks version $version_of"
done
gpgv --keyring "$dist/$keyring" "$work/repository/apt/dists/stable/InRelease" \
  2>/dev/null || fail "the apt repository's InRelease is not signed by the release key"
gpgv --keyring "$dist/$keyring" "$work/repository/rpm/repodata/repomd.xml.asc" \
  "$work/repository/rpm/repodata/repomd.xml" 2>/dev/null ||
  fail "the dnf repository's repomd.xml is not signed by the release key"

echo "== published again: the same bytes"
publish "$work/again"
if diff -r "$work/repository" "$work/again" >/dev/null; then
  echo "  the same, all $(find "$work/again" -type f | wc -l) files"
else
  diff -r "$work/repository" "$work/again" | head -n 20
  fail "publishing the same packages twice gave different repositories"
fi
exit $failed

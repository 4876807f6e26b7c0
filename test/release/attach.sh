#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What a rebuilder does, who has the published release but not its keys: tools/release, with the
# first release's dist/ as TEMPPATH_AUTHENTICODE_SIGNATURES, builds the Windows programs and
# installers unsigned and attaches the published signatures to them, and builds the RPM packages
# unsigned and takes the published ones where their header and payload are the rebuild's, with
# the signature of the repository's index. Every file must then be the first release's, byte for
# byte, and so must SHA256SUMS.
#
#   attach.sh FIRST_CLONE SECOND_CLONE CA VERSION
#
# It runs in the second clone once that clone's own release has been compared, and makes again only
# what attaching changes: the Windows files and the RPM packages with their tarballs and dnf
# repository (the release's release-windows and release-rpm targets, which make them in
# build/release/dist/), and the list of checksums. The rest of that clone's release is already
# shown to be the first's.
set -euo pipefail
source "$(dirname "$0")/../lib/manifest.sh"
first=$1 second=$2 ca=$3 version=$4
cd "$second"
sums=$(release_file "$first" sums)
unset TEMPPATH_AUTHENTICODE_CERT TEMPPATH_AUTHENTICODE_KEY TEMPPATH_RELEASE_KEY
# The packages' tests change no byte: the release that this rebuilds left them out too.
export TEMPPATH_AUTHENTICODE_SIGNATURES=$first/dist TEMPPATH_AUTHENTICODE_CA=$ca SOURCE_DATE_EPOCH
export DEB_BUILD_OPTIONS=nocheck
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
# What attaching makes again: the files of each Windows build and RPM package, all named after its
# SBOM (its signatures too), the source RPM, the dnf repository and the checksums. The RPM
# packages' tarballs are made again with them, and copied over; the other tarballs are made alone,
# with nothing to attach.
remade=(dist/"$(release_file "$first" source-rpm)" dist/repository/rpm dist/repository/temppath.repo
  dist/"$sums" dist/"$sums".asc)
while IFS=$'\t' read -r kind _ _ _ _ _ sbom _; do
  if [[ $kind == windows || $kind == rpm ]]; then remade+=(dist/"${sbom%.cdx.json}".*); fi
done < <(manifest "$first")
rm -rf "${remade[@]}"
cmake --preset release-linux >build/release/attached.log 2>&1
{ cmake --build --preset release-linux --target release-windows release-rpm &&
  cp -r build/release/dist/. dist/ &&
  cmake -DDIST="$PWD/dist" -DEPOCH="$SOURCE_DATE_EPOCH" \
    -P cmake/release/scripts/Checksums.cmake; } \
  >>build/release/attached.log 2>&1 || { tail -n 40 build/release/attached.log; exit 1; }
grep -E -- '-- (Windows files|.*: the published signature attached)' build/release/attached.log
key_text=$(release_file "$first" key-text)
keyring=$(release_file "$first" keyring)
rpm_key=$(release_file "$first" rpm-key)
failed=0
while read -r name; do
  case $name in
    repository/apt/* | "$sums.asc" | "$key_text" | *"$keyring" | *"$rpm_key")
      continue ;;  # the key's work, not ours
  esac
  file=$first/dist/$name
  if cmp -s "$file" "dist/$name"; then
    echo "  same: $name"
  else
    echo "  DIFFERENT: $name"
    failed=1
  fi
done < <(cd "$first/dist" && find . -type f -printf '%P\n' | sort)

# A published package that is not this build, as one of another commit or a tampered one would be:
# the rebuild must stop rather than pass it on as its own.
echo "== a published package whose header and payload are not the rebuild's"
wrong=build/release/not-this-build
rm -rf "$wrong" && mkdir -p "$wrong/published"
i686=$(shipped "$first" rpm i686 | grep '\.rpm$')
aarch64=$(shipped "$first" rpm aarch64 | grep '\.rpm$')
cp "$first/dist/$i686" "$wrong/published/$aarch64"
sources=$(release_file "$first" sources)
if cmake -DTARBALL="$PWD/dist/$sources" -DWORK="$PWD/$wrong/work" -DARCH=aarch64 \
  -DMACHINE=aarch64 -DCROSS=arm64 -DVERSION="$version" -DEPOCH="$SOURCE_DATE_EPOCH" \
  -DDIST="$PWD/$wrong/dist" -DLOG="$PWD/$wrong/build.log" -DSIGNATURES="$PWD/$wrong/published" \
  -P cmake/release/scripts/RpmPackage.cmake >"$wrong/attach.log" 2>&1; then
  echo "  ATTACHED: the i686 package, published as the aarch64 one"
  failed=1
else
  echo "  refused:$(sed -n '/^CMake Error/,/^Call Stack/p' "$wrong/attach.log" | sed '1d;$d' |
    tr -s ' \n' ' ')"
  [[ ! -e $wrong/dist/$aarch64 ]] || { echo "  but left in dist"; failed=1; }
fi
exit $failed

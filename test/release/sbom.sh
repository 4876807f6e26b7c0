#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's software bills of materials, checked as a scanner and an auditor meet them: one for
# each program that ships (the package of each Debian architecture, the RPM package of each
# architecture, whose program its tarball shares, the tarball of each architecture that has no RPM
# package, and each Windows build), each
# valid under the CycloneDX library's strict validation, naming every archive, start file and
# shared library that its link's map names, and holding the SHA-256 of its program as it ships.
# A damaged copy must be refused.
#
#   sbom.sh CLONE WORK VERSION ARCHITECTURE... --rpm RPM_ARCHITECTURE... --tarball MACHINE...
#           --windows BUILD...
#
# CLONE is where tools/release made its release, WORK a folder of ours, and the architectures are
# the Debian ones that the release has a package for, then, in RPM's names, those of its RPM
# packages, then the tarballs' names of those that have none, then the Windows builds.
set -euo pipefail
clone=$1 work=$2 version=$3
shift 3
architectures=() rpm_architectures=() machines=()
while (($#)) && [[ $1 != --rpm ]]; do
  architectures+=("$1")
  shift
done
(($#)) && shift
while (($#)) && [[ $1 != --tarball ]]; do
  rpm_architectures+=("$1")
  shift
done
(($#)) && shift
machines=() windows_builds=()
while (($#)) && [[ $1 != --windows ]]; do
  machines+=("$1")
  shift
done
(($#)) && shift
windows_builds=("$@")
validator=$(cd "$(dirname "$0")/cyclonedx" && pwd)
dist=$clone/dist
rm -rf "$work"
mkdir -p "$work"

source "$(dirname "$0")/lib/fail.sh"

# A file as an SBOM names it: one of a sysroot that tools/sysroot made, as its package installs it
# (the sysroot being the nearest folder above it that holds temppath-sysroot.tsv); any other as
# the map names it.
as_named() {
  local files=() normal dir i
  mapfile -t files
  ((${#files[@]})) || return 0
  mapfile -t normal < <(realpath -m -s -- "${files[@]}")
  for i in "${!files[@]}"; do
    dir=${normal[i]%/*}
    while [[ -n $dir && ! -e $dir/temppath-sysroot.tsv ]]; do dir=${dir%/*}; done
    if [[ -z $dir ]]; then
      echo "${files[i]}"
    else
      echo "${normal[i]#"$dir"}"
    fi
  done
}

# The files that the link took, from its map: archives of which it names a member, the system's
# objects that it loaded, and the shared libraries that it loaded and the program needs (its
# dynamic section's NEEDED). The project's own are named by relative paths.
linked_files() {
  local map=$1 program=$2 needed
  if head -n 1 "$map" | grep -qE '^Address +Size +Align +Out +In +Symbol'; then
    lld_linked_files "$map"
    return
  fi
  { grep -oE '(^|[[:space:]])/[^[:space:](]+\.a\(' "$map" || true; } |
    sed -E 's/^[[:space:]]*//; s/\($//'
  sed -nE 's#^LOAD (/.*\.(o|obj))$#\1#p' "$map"
  needed=$(readelf --dynamic "$program" 2>/dev/null | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p')
  sed -nE 's#^LOAD (/.*\.so(\.[0-9]+)*)$#\1#p' "$map" | while read -r file; do
    if grep -qxF "$(basename "$file")" <<<"$needed"; then echo "$file"; fi
  done
}

# The same from lld's map, which names each input of a section: a file by its path, and an
# archive's member by its name alone, whose archive the index of the sysroot of the link's files
# says. The project's own objects (.obj) and resources (.res) are left out.
lld_linked_files() {
  local map=$1 inputs input index=""
  inputs=$(awk 'NR > 1 && $4 ~ /:\(/ { sub(/:\(.*/, "", $4); print $4 }' "$map" | sort -u)
  while read -r input; do
    [[ $input == /* ]] || continue
    echo "$input"
    local dir=${input%/*}
    while [[ -n $dir && ! -e $dir/temppath-sysroot.tsv ]]; do dir=${dir%/*}; done
    [[ -n $dir ]] && index=$dir/temppath-sysroot.tsv
  done <<<"$inputs"
  while read -r input; do
    [[ $input == /* || $input =~ \.(obj|res)$ ]] && continue
    [[ -n $index ]] || { fail "no sysroot index for the member $input of $map"; continue; }
    awk -F'\t' -v root="${index%/*}" -v member="$input" \
      '$1 == "member" && $3 == member { print root $2; found = 1; exit }
       END { if (!found) print "no archive holds " member > "/dev/stderr" }' "$index"
  done <<<"$inputs"
}

# SBOM MAP PROGRAM: every file that the link took is in the SBOM, and so is the program's hash.
check() {
  local sbom=$1 map=$2 program=$3 file count=0 sha256
  [[ -e $sbom ]] || { fail "no $sbom"; return; }
  [[ -e $map ]] || { fail "no map $map for $(basename "$sbom")"; return; }
  while read -r file; do
    count=$((count + 1))
    grep -qF "\"location\" : \"$file\"" "$sbom" ||
      fail "$(basename "$sbom") does not name $file, which its link used ($map)"
  done < <(linked_files "$map" "$program" | sort -u | as_named | sort -u)
  ((count > 0)) || fail "no system file in $map"
  sha256=$(sha256sum <"$program" | cut -d' ' -f1)
  grep -qF "\"content\" : \"$sha256\"" "$sbom" ||
    fail "$(basename "$sbom") does not hold the program's SHA-256, $sha256"
  echo "$(basename "$sbom"): the $count files of the link named, and the program's SHA-256"
}

sboms=()
for arch in "${architectures[@]}"; do
  deb=$dist/temppath_${version}-1_${arch}.deb sbom=$dist/temppath_${version}-1_${arch}.cdx.json
  sboms+=("$sbom")
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/temppath >"$work/temppath-$arch"
  check "$sbom" "$(echo "$clone/build-release/deb/$arch/temppath-$version"/obj-*/temppath.map)" \
    "$work/temppath-$arch"
done
for arch in "${rpm_architectures[@]}"; do
  rpm=$dist/temppath-$version-1.$arch.rpm sbom=$dist/temppath-$version-1.$arch.cdx.json
  sboms+=("$sbom")
  mkdir -p "$work/rpm-$arch"
  (cd "$work/rpm-$arch" && rpm2cpio "$rpm" | cpio --quiet -id ./usr/bin/temppath)
  check "$sbom" "$clone/build-release/rpm/$arch/temppath.map" \
    "$work/rpm-$arch/usr/bin/temppath"
done
for machine in "${machines[@]}"; do
  name=temppath-$version-linux-$machine sbom=$dist/temppath-$version-linux-$machine.cdx.json
  sboms+=("$sbom")
  tar -xzf "$dist/$name.tar.gz" -C "$work" "$name/temppath"
  check "$sbom" "$clone/build-release/static/$machine/temppath-$version/build/temppath.map" \
    "$work/$name/temppath"
done
for windows in "${windows_builds[@]}"; do
  name=temppath-$version-$windows sbom=$dist/temppath-$version-$windows.cdx.json
  sboms+=("$sbom")
  unzip -p "$dist/$name.zip" "$name/temppath.exe" >"$work/$name.exe"
  # The same program is in the zip and in the installer, where there is one.
  if [[ -e $dist/$name.msi ]]; then
    msiextract -C "$work/$windows" "$dist/$name.msi" >/dev/null
    cmp -s "$(find "$work/$windows" -name temppath.exe)" "$work/$name.exe" ||
      fail "the installer's temppath.exe is not the zip's ($windows)"
  fi
  check "$sbom" "$clone/build-release/$windows/temppath.map" "$work/$name.exe"
done

echo "== the CycloneDX library's strict validation"
if [[ ! -d $validator/node_modules/@cyclonedx/cyclonedx-library ]]; then
  ((failed == 0)) || exit 1
  echo "skipped: the CycloneDX library is not installed (the packages.npm stage says why)"
  exit 77
fi
node "$validator/validate.mjs" "${sboms[@]}" || fail "an SBOM is not valid CycloneDX 1.6"
# Damaged copies: a component of a type that CycloneDX doesn't have, and a package URL that says
# another version than its component.
sed '0,/"type" : "library"/s//"type" : "librarie"/' "${sboms[0]}" >"$work/damaged-type.cdx.json"
sed -E '0,/"purl" : "pkg:deb\/debian\/([^@]*)@[^?"]*/s//"purl" : "pkg:deb\/debian\/\1@0.1/' \
  "${sboms[0]}" >"$work/damaged-purl.cdx.json"
for damaged in "$work/damaged-type.cdx.json" "$work/damaged-purl.cdx.json"; do
  if refusal=$(node "$validator/validate.mjs" "$damaged"); then
    fail "a damaged SBOM passed: $(basename "$damaged")"
  else
    echo "a damaged copy is refused, $(basename "$damaged"):"
    grep -E '"(instancePath|message)"|WRONG PACKAGE URL' <<<"$refusal" || true
  fi
done
exit $failed

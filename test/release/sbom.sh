#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release's software bills of materials, checked as a scanner and an auditor meet them: one for
# each program that ships (the package of each Debian architecture, the RPM package of each
# architecture, whose program its tarball shares, the tarball of each architecture that has no RPM
# package, and each Windows build), each valid under the CycloneDX library's strict validation,
# naming every archive, start file and shared library that the linker's trace of its link says that
# it took (not the map, which the SBOM is made from), holding the SHA-256 of its program as it
# ships, and naming among its tools the Debian release that made it, as dist/ does.
# A damaged copy must be refused.
#
#   sbom.sh CLONE WORK
#
# CLONE is where tools/release made its release, whose manifest says what it built and where, WORK
# a folder of ours.
set -euo pipefail
clone=$1 work=$2
validator=$(cd "$(dirname "$0")/cyclonedx" && pwd)
dist=$clone/dist
rm -rf "$work"
mkdir -p "$work"

source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/manifest.sh"
source "$(dirname "$0")/../../tools/lib/sysroot-record.sh"

# A file as an SBOM names it: one of a sysroot that tools/sysroot made, as its package installs it
# (the sysroot being the nearest folder above it that holds a sysroot's record); any other as
# the map names it.
as_named() {
  local files=() normal dir i
  mapfile -t files
  ((${#files[@]})) || return 0
  mapfile -t normal < <(realpath -m -s -- "${files[@]}")
  for i in "${!files[@]}"; do
    dir=${normal[i]%/*}
    while [[ -n $dir && ! -e $dir/$sysroot_record ]]; do dir=${dir%/*}; done
    if [[ -z $dir ]]; then
      echo "${files[i]}"
    else
      echo "${normal[i]#"$dir"}"
    fi
  done
}

# The files that the link took, from the linker's own trace of it
# (cmake/link-trace.sh), kept apart from the map that the SBOM is made from: the
# archives that it took a member of, the system's objects that it loaded, and the shared libraries
# that it loaded and the program needs (its dynamic section's NEEDED). The project's own files are
# named by relative paths.
linked_files() {
  local trace=$1 program=$2 needed
  if grep -qE '^[^ :]*ld[^ :]*: Reading ' "$trace"; then
    lld_linked_files "$trace"
    return
  fi
  sed -nE 's#^\((/[^)]*\.a)\).*#\1#p' "$trace"
  grep -E '^/.*\.(o|obj)$' "$trace" || true
  needed=$(readelf --dynamic "$program" 2>/dev/null | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p')
  grep -E '^/.*\.so(\.[0-9]+)*$' "$trace" | while read -r file; do
    if grep -qxF "$(basename "$file")" <<<"$needed"; then echo "$file"; fi
  done
}

# The same from lld's: it names each file that it read by its path, and each member that it loaded
# by its archive's name, which one of the files read has.
lld_linked_files() {
  local trace=$1 read archive
  read=$(sed -nE 's/^[^ :]*: Reading (\/[^(]*)$/\1/p' "$trace")
  grep -E '\.(o|obj)$' <<<"$read" || true
  sed -nE 's/^[^ :]*: Loaded ([^(]*)\(.*/\1/p' "$trace" | sort -u | while read -r archive; do
    grep -E "/${archive//./\\.}$" <<<"$read" || echo "no file read for the archive $archive" >&2
  done
}

# SBOM TRACE PROGRAM: every file that the link took is in the SBOM, and so is the program's hash.
check() {
  local sbom=$1 trace=$2 program=$3 file count=0 sha256
  [[ -e $sbom ]] || { fail "no $sbom"; return; }
  [[ -e $trace ]] || { fail "no link trace $trace for $(basename "$sbom")"; return; }
  while read -r file; do
    count=$((count + 1))
    grep -qF "\"location\" : \"$file\"" "$sbom" ||
      fail "$(basename "$sbom") does not name $file, which its link took ($trace)"
  done < <(linked_files "$trace" "$program" | sort -u | as_named | sort -u)
  ((count > 0)) || fail "no system file in $trace"
  sha256=$(sha256sum <"$program" | cut -d' ' -f1)
  grep -qF "\"content\" : \"$sha256\"" "$sbom" ||
    fail "$(basename "$sbom") does not hold the program's SHA-256, $sha256"
  echo "$(basename "$sbom"): the $count files of the link named, and the program's SHA-256"
}

# Each program as it ships, taken out of the first file that ships it.
sboms=()
lines=$(manifest "$clone") || exit 1
while IFS=$'\t' read -r kind name _ _ _ map sbom files; do
  sbom=$dist/$sbom map=$clone/$map shipped=$dist/${files%%,*} program=$work/$kind-$name/temppath
  sboms+=("$sbom")
  mkdir -p "$work/$kind-$name"
  case $kind in
    deb) dpkg-deb --fsys-tarfile "$shipped" | tar -xO ./usr/bin/temppath >"$program" ;;
    # (Through a file: cpio stops before the padding that rpm 4.20's rpm2cpio writes at the end.)
    rpm) rpm2cpio "$shipped" >"$work/$kind-$name/payload.cpio"
         (cd "$work/$kind-$name" && cpio --quiet -i --to-stdout -F payload.cpio \
           ./usr/bin/temppath) >"$program" ;;
    tarball)
      folder=$(basename "$shipped" .tar.gz)
      tar -xzf "$shipped" -O "$folder/temppath" >"$program" ;;
    windows)
      folder=$(basename "$shipped" .zip)
      unzip -p "$shipped" "$folder/temppath.exe" >"$program"
      # The same program is in the zip and in the installer, where there is one.
      if [[ $files == *.msi* ]]; then
        msi=$dist/$(tr ',' '\n' <<<"$files" | grep '\.msi$')
        msiextract -C "$work/$kind-$name/msi" "$msi" >/dev/null
        cmp -s "$(find "$work/$kind-$name/msi" -name temppath.exe)" "$program" ||
          fail "the installer's temppath.exe is not the zip's ($name)"
      fi ;;
    *) fail "the manifest names a program of a kind that this check doesn't know: $kind" ;;
  esac
  check "$sbom" "$(dirname "$map")/temppath.trace" "$program"
done <<<"$lines"
((${#sboms[@]} >= 4)) || fail "the manifest names only ${#sboms[@]} programs"

# The Debian release that made the release, which a rebuild must run on to give the same bytes: in
# dist/, and among each SBOM's tools.
built_on=$(. /etc/os-release && echo "$PRETTY_NAME")
os=$(. /etc/os-release &&
  echo "{\"name\":\"$ID\",\"type\":\"operating-system\",\"version\":\"$VERSION_ID\"}")
built_on_file=$(release_file "$clone" built-on)
said=$(cat "$dist/$built_on_file" 2>/dev/null || true)
[[ $said == "$built_on" ]] ||
  fail "dist/$built_on_file says '$said', not this machine's '$built_on'"
for sbom in "${sboms[@]}"; do
  tr -d ' \n' <"$sbom" | grep -qF "$os" || fail "$(basename "$sbom") names no $os among its tools"
done
echo "made on $built_on, as dist/ and the ${#sboms[@]} SBOMs' tools say"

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

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Every program of a release carries the libraries that Debian's archive offers now, security
# updates included: each Debian package that its SBOM names as linked in is at the version that
# apt gives as the candidate, for the program's architecture:
#   - a package of this machine's architecture, or of all, by the machine's own apt;
#   - one of another architecture, by the private apt of tools/sysroot for it;
#   - a source package (arch=source: what tools/win-arm64-toolchain builds from one), at the newest
#     version of it that the suites of its release have, by that tool's apt: the pin of
#     tools/toolchain-sources.txt is moved when they have a newer one;
#   - a cross toolchain's build of a library (libc6-dev-arm64-cross), which Debian's security
#     updates don't reach, only for an architecture whose C library tools/debian-releases.txt says
#     comes from the cross toolchain on this release (one whose packages the archive here doesn't
#     serve); for any other, it is a fault in itself.
# So an update that the release did not pick up shows here, as does a program linked against the
# cross toolchain's old library. It prints each program's libraries: the package, its version, the
# Debian release that it is of, and whether Debian still publishes security updates for that
# release and the program's architecture, as the release's security suite lists its architectures
# (its InRelease, which apt checked). A cross toolchain's build gets none: the security suite
# doesn't carry it.
#
#   libraries.sh CLONE     (CLONE: where tools/release made its release)
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
source "$(dirname "$0")/../lib/manifest.sh"
clone=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
host=$(dpkg --print-architecture)

source "$top/tools/lib/debian-release.sh"
source "$top/tools/lib/cache-folder.sh"
source "$top/tools/lib/toolchain-sources.sh"
source "$top/tools/lib/archive-apt.sh"
((debian_release_known)) || { fail "$(debian_release_unknown)"; exit $failed; }
# The architectures whose C library comes from the cross toolchain on this release.
cross_libc=" ${cross_libc_architectures[*]} "

# The packages linked in, "sbom name version arch release" a line, from each static component's
# package URL (a dynamic one has a range of versions, and no version in it).
linked=$(for sbom in "$clone"/dist/*.cdx.json; do
  grep -oE '"purl" : "pkg:deb/debian/[^"@]+@[^"?]+\?arch=[a-z0-9]+&distro=[a-z0-9-]+' "$sbom" |
    sed -E 's#.*pkg:deb/debian/([^@]+)@([^?]+)\?arch=([a-z0-9]+)&distro=(.*)#\1 \2 \3 \4#' |
    sed "s/%2B/+/g; s/%25/%/g; s/^/$(basename "$sbom") /" | sort -u
done)
[[ -n $linked ]] || { fail "no SBOM in $clone/dist names a Debian package"; exit 1; }

# The APT_CONFIG of the apt of tools/sysroot for ARCH, and of the one of tools/win-arm64-toolchain
# with lists of the last 15 minutes.
sysroot_apt_config() { sysroot_apt "$1" >/dev/null && echo "$APT_CONFIG"; }
toolchain_sources_apt >/dev/null
archive_apt_update "$archive_apt_folder"
sources_apt_config=$APT_CONFIG
unset APT_CONFIG

# What apt would install now, by "name:arch": one query of apt for each architecture, the
# machine's own for its own and for all, the private one of tools/sysroot for another.
declare -A newest
while read -r arch; do
  mapfile -t names < <(awk -v arch="$arch" '$4 == arch { print $2 }' <<<"$linked" | sort -u)
  if [[ $arch == source ]]; then
    while read -r name version; do
      best=${newest[$name:source]:-}
      if [[ -z $best ]] || dpkg --compare-versions "$version" gt "$best"; then
        newest[$name:source]=$version
      fi
    done < <(APT_CONFIG=$sources_apt_config \
               apt-cache showsrc --only-source "${names[@]}" 2>/dev/null |
             awk '/^Package:/ { name = $2 } /^Version:/ { print name, $2 }')
    continue
  fi
  if [[ $arch == "$host" || $arch == all ]]; then
    policy=$(apt-cache policy "${names[@]/%/:$arch}")
  else
    policy=$(APT_CONFIG=$(sysroot_apt_config "$arch") apt-cache policy "${names[@]}" \
               "${names[@]/%/-$arch-cross}" 2>/dev/null)
  fi
  while read -r name candidate; do
    newest[${name%%:*}:$arch]=$candidate
  done < <(awk '/^[^ ]/ { name = $1; sub(/:$/, "", name) } /Candidate:/ { print name, $2 }' \
             <<<"$policy")
done < <(awk '{ print $4 }' <<<"$linked" | sort -u)

# The Debian architecture whose packages each program links, by its SBOM's name, as the release's
# manifest says.
declare -A program_arch
while IFS=$'\t' read -r _ _ debian _ _ _ sbom _; do
  program_arch[$sbom]=$debian
done < <(manifest "$clone")
# Whether Debian publishes security updates of RELEASE (debian-12) for ARCH: the architectures that
# the release's security suite lists, in the InRelease of this machine's apt for its own release,
# or of the ARM64 toolchain's apt for the release that its sources are of.
toolchain_lists=""
eval "$(APT_CONFIG=$sources_apt_config \
  apt-config shell toolchain_lists Dir::State::lists/d)"
security() {  # RELEASE ARCH PACKAGE
  local codename architectures
  codename=$(awk -v v="${1#debian-}" '!/^#/ && $2 == v { print $1 }' "$top/tools/debian-releases.txt")
  architectures=$(cat /var/lib/apt/lists/*_dists_"$codename"-security_InRelease \
    "$toolchain_lists"/*_dists_"$codename"-security_InRelease 2>/dev/null |
    sed -n 's/^Architectures: //p' | head -n 1)
  if [[ $3 == *-cross ]]; then
    echo "no: a cross toolchain's build, which the security suite doesn't carry"
  elif [[ -z $codename || -z $architectures ]]; then
    echo "unknown: no security suite of $1 in the apt lists here"
  elif [[ " $architectures " == *" $2 "* ]]; then
    echo "yes ($codename-security)"
  else
    echo "no: $codename-security builds only $architectures"
  fi
}

printf '  %-32s %-33s %-26s %-10s %s\n' program package version release "security updates"
while read -r sbom name version arch release; do
  if [[ $name =~ ^(.*)-([a-z0-9]+)-cross$ ]]; then
    native=${BASH_REMATCH[1]} target=${BASH_REMATCH[2]}
    if [[ $cross_libc != *" $target "* ]]; then
      fail "$sbom: links $name $version, the cross toolchain's, which Debian doesn't update:" \
        "the archive offers $native:$target $(APT_CONFIG=$(sysroot_apt_config "$target") \
          apt-cache policy "$native" | awk '/Candidate:/ { print $2 }')"
      continue
    fi
  fi
  candidate=${newest[$name:$arch]:-}
  if [[ -z ${program_arch[$sbom]:-} ]]; then
    fail "$sbom: no program of the release's manifest has this SBOM"
  elif [[ -z $candidate || $candidate == "(none)" ]]; then
    fail "$sbom: links $name:$arch $version, which apt doesn't offer"
  elif dpkg --compare-versions "$version" lt "$candidate"; then
    fail "$sbom: links $name:$arch $version, older than the archive's $candidate"
  else
    printf '  %-32s %-33s %-26s %-10s %s\n' "${sbom%.cdx.json}" "$name:$arch" "$version" \
      "$release" "$(security "$release" "${program_arch[$sbom]}" "$name")"
  fi
done <<<"$linked"
exit $failed

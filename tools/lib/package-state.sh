# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by tools/install-missing and tools/lib/fetch-packages, after apt-sources.sh and
# packages.sh: what dpkg has installed, which of the named packages are missing, and what apt would
# download for them.
#
# A name written PACKAGE@backports comes from this release's backports suite (bookworm-backports on
# Debian 12), and a version from anywhere else counts as missing. The suite's archive is the one
# that the system's own apt sources name; no file of ours names one. Everything else comes from the
# release itself. Names with an architecture (wine32:i386) need that architecture in dpkg's.

backports_list=/etc/apt/sources.list.d/temppath-backports.sources
# A download that fails now and then is tried again rather than ending the run; another apt that
# holds the lock is waited for.
apt_options=(-q -o Acquire::Retries=5 -o DPkg::Lock::Timeout=600)
# When this run last updated the package lists (see lists_fresh).
lists_stamp=/run/temppath-apt-lists-updated

# What dpkg has installed, read once: the version of each package, by name:architecture.
declare -A installed
native=$(dpkg --print-architecture)
while IFS=$'\t' read -r package status version; do
  [[ $status == ii* ]] && installed[$package]=$version
done < <(dpkg-query -W -f='${Package}:${Architecture}\t${db:Status-Abbrev}\t${Version}\n')

# Sets version to the installed version of a package named as apt names it (wine32:i386, or cmake
# for this machine's own architecture or for all), or to nothing; without a process of its own,
# since it runs for every package that a run might install.
installed_version() {
  if [[ $1 == *:* ]]; then
    version=${installed[$1]:-}
  else
    version=${installed[$1:$native]:-${installed[$1:all]:-}}
  fi
}

# Appends to the array names each PACKAGE, and each package of each @SET of packages.sh.
expand_sets() {
  local name
  for name in "$@"; do
    if [[ $name == @* ]]; then
      local -n set=${name#@}_packages
      names+=("${set[@]}")
    else
      names+=("$name")
    fi
  done
}

# FIRST NAME...: sets missing to the packages that are not installed, and backports to those that
# are not installed from backports (without their @backports), and missing_now and backports_now to
# those of them that are among the FIRST names.
find_missing() {
  local first=$1 name package now
  shift
  missing=() backports=() missing_now=() backports_now=()
  for name in "$@"; do
    # apt-get reads a name that ends in - as a package to remove.
    if [[ $name == *- ]]; then
      echo "'$name' is no package name" >&2
      return 2
    fi
    package=${name%@backports}
    now=0
    ((first-- > 0)) && now=1
    installed_version "$package"
    if [[ $name == *@backports ]]; then
      if [[ $version != *~bpo* ]]; then
        backports+=("$package")
        if ((now)); then backports_now+=("$package"); fi
      fi
    elif [[ -z $version ]]; then
      missing+=("$package")
      if ((now)); then missing_now+=("$package"); fi
    fi
  done
}

# The architectures of the missing packages that dpkg doesn't have yet, one a line.
new_architectures() {
  local package foreign
  foreign=$(dpkg --print-foreign-architectures)
  for package in "${missing[@]}"; do
    [[ $package == *:* ]] || continue
    grep -qx "${package#*:}" <<<"$foreign" || echo "${package#*:}"
  done | sort -u
}

# Whether the package lists that this run updated minutes ago can serve: a later part of the same
# run needs no update of its own.
lists_fresh() { [[ -n $(find "$lists_stamp" -mmin -15 2>/dev/null) ]]; }

# PACKAGE...: what apt would download to install them, a name=version a line (name:arch for a
# package of another architecture), from the file names that --print-uris gives: it takes no lock
# and orders nothing, where a dry run (apt-get -s) simulates every step of dpkg's. apt leaves out
# what its cache holds, so it is shown an empty cache of its own: everything to install counts,
# downloaded already or not. A package/suite takes that one from the suite.
to_download() {
  (($#)) || return 0
  local empty status=0
  empty=$(mktemp -d)
  # A file name is name_version_arch.deb, with any colon of the version (its epoch) as %3a.
  apt-get -qq --print-uris -o Dir::Cache::Archives="$empty" install --no-install-recommends "$@" |
    awk -v native="$native" '{
      split($2, part, "_"); sub(/\.deb$/, "", part[3]); gsub(/%3[aA]/, ":", part[2])
      print part[1] (part[3] == native || part[3] == "all" ? "" : ":" part[3]) "=" part[2]
    }' | LC_ALL=C sort || status=$?
  rm -rf "$empty"
  return $status
}

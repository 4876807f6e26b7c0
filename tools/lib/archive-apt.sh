# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: an apt with a state of its own, which reads Debian's archive through this machine's apt
# sources, for one architecture, to download packages or source packages. Nothing is installed, and
# dpkg gains no architecture.
source "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"

# NEW FILE: FILE becomes NEW, unless it holds the same already; NEW is gone either way.
replace_if_changed() {
  if cmp -s "$1" "$2"; then rm -f "$1"; else mv "$1" "$2"; fi
}

# DIR ARCH [RELEASE [deb-src]]: sets up the apt in DIR for ARCH, and exports APT_CONFIG for it. It
# reads the machine's own release's suites as the system's sources name them: not our backports,
# and no local folder that a test adds for a while (autopkgtest does). With RELEASE, it reads that
# Debian release's main, -updates and -security suites instead, from the same archives, whatever
# the machine's release is; with deb-src, their source packages too. The sources' times are kept,
# so that apt's lists stay valid.
archive_apt() {
  local dir=$1 arch=$2 release=${3:-} with_sources=${4:-} source new
  mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial" "$dir/log"
  [[ -e $dir/status ]] || : >"$dir/status"
  # Made beside the ones in use, which replace them only when they differ: another run may be
  # reading them at the same time (the release checks ask apt while a release refreshes the same
  # sysroots).
  new=$(mktemp -d "$dir/.sources.XXXXXX")
  if [[ -n $release ]]; then
    release_sources "$release" >"$new/debian.sources" || { rm -rf "$new"; return 1; }
  else
    for source in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list \
                  /etc/apt/sources.list; do
      [[ -e $source && $source != */temppath-* ]] && ! grep -q 'file:' "$source" &&
        cp -p "$source" "$new/"
    done
  fi
  if [[ $with_sources == deb-src ]]; then
    for source in "$new"/*; do
      case $source in
        *.sources) sed -i 's/^Types: deb$/Types: deb deb-src/' "$source" ;;
        *) sed -i 's/^deb \(.*\)$/deb \1\ndeb-src \1/' "$source" ;;
      esac
    done
  fi
  cat >"$new.conf" <<CONF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
Dir::State "$dir/state";
Dir::State::status "$dir/status";
Dir::Cache "$dir/cache";
Dir::Log "$dir/log";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources";
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
Acquire::Retries "5";
Dir::Etc::main "$dir/after-system.conf";
CONF
  # apt reads the system's settings after this file, so that a proxy, say, stays in force; then its
  # main file, which this one names: what must win goes there. The system's hooks are for the
  # system's apt, not this one, and this one keeps its cache, which a container's settings may turn
  # off (apt-cache would read every list again at each start).
  {
    [[ -e /etc/apt/apt.conf ]] && echo '#include "/etc/apt/apt.conf";'
    cat <<'CONF'
Dir::Cache::pkgcache "pkgcache.bin";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
#clear DPkg::Pre-Invoke;
#clear DPkg::Post-Invoke;
#clear DPkg::Pre-Install-Pkgs;
CONF
  } >"$new.after"
  if diff -r -q "$new" "$dir/sources" >/dev/null 2>&1; then
    rm -rf "$new"
  else
    rm -rf "$dir/sources.old"
    if [[ -e $dir/sources ]]; then mv "$dir/sources" "$dir/sources.old"; fi
    mv "$new" "$dir/sources"
    rm -f "$dir/updated"  # lists of other sources
    rm -rf "$dir/sources.old"
  fi
  replace_if_changed "$new.after" "$dir/after-system.conf"
  replace_if_changed "$new.conf" "$dir/apt.conf"
  export APT_CONFIG=$dir/apt.conf
}

# DIR: updates the lists of the apt in DIR, unless it did in the last 15 minutes: a run's stages
# and then its release would each update them, for nothing.
archive_apt_update() {
  local dir=$1
  [[ -n $(find "$dir/updated" -mmin -15 2>/dev/null) ]] && return 0
  apt-get -q -o APT::Get::List-Cleanup=true update >"$dir/log/update.log" 2>&1 ||
    { cat "$dir/log/update.log"; return 1; }
  touch "$dir/updated"
}

# The apts that the tools keep in the cache folder, for them and for the checks that ask what they
# read: the caller has sourced cache-folder.sh, and for the sources toolchain-sources.sh.
#   sysroot_apt ARCH         tools/sysroot's for ARCH, which reads the machine's own release
#   toolchain_sources_apt    tools/win-arm64-toolchain's, which reads the pinned release's sources
# Each sets it up as archive_apt does, and says in which folder in archive_apt_folder.
sysroot_apt() {
  archive_apt_folder=$temppath_cache/sysroots/apt-$1
  archive_apt "$archive_apt_folder" "$1"
}
toolchain_sources_apt() {
  archive_apt_folder=$temppath_cache/win-arm64/apt-sources
  archive_apt "$archive_apt_folder" arm64 "$sources_release" deb-src
}

# ROOT: the links of a merged /usr (lib -> usr/lib and the like), where the packages unpacked into
# ROOT put their files under /usr alone, as Debian 13's do, while what they hold still names them
# by /lib (libc.so's linker script, a program's interpreter).
merged_usr_links() {
  local dir
  for dir in bin sbin lib lib32 lib64 libo32 libx32; do
    if [[ -d $1/usr/$dir && ! -e $1/$dir && ! -L $1/$dir ]]; then
      ln -s "usr/$dir" "$1/$dir"
    fi
  done
}

#!/usr/bin/env bash
# The release's apt repository, added the way a user adds a third-party repository, with its key
# as the only one that may sign it (signed-by):
#   1. apt-get update takes it, and apt-get install temppath installs the package, whose temppath
#      passes the package's own test of the report;
#   2. a repository of the next patch version, made the same way, is picked up by apt-get upgrade;
#   3. apt-get purge leaves nothing of it behind;
#   4. apt refuses the repository once its Packages index is changed after signing, and refuses
#      one signed by another key.
#
#   apt.sh CLONE WORK KEYS     (CLONE a checkout whose dist/ holds the release; KEYS from keys.sh)
#
# apt's state, caches, sources and logs are private ones under WORK (APT_CONFIG): nothing goes
# into the machine's own apt configuration. Only root can install a package: otherwise it is
# skipped (status 77).
set -euo pipefail
clone=$(realpath "$1") work=$2 keys=$3
source "$(dirname "$0")/package-lock.sh"
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
dist=$clone/dist
report_test=$clone/debian/tests/report
version=$(sed -n 's/^project(temppath VERSION \([0-9.]*\).*/\1/p' "$clone/CMakeLists.txt")
next=${version%.*}.$((${version##*.} + 1))

# The key where a user keeps it, and a private apt that knows only the source of its list.
install -D -m 644 "$dist/temppath-archive-keyring.gpg" "$work/keyrings/temppath.gpg"
cat >"$work/apt.conf" <<CONF
Dir::State "$work/state";
Dir::Cache "$work/cache";
Dir::Log "$work/log";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
APT::Sandbox::User "root";
Acquire::Languages "none";
CONF
export APT_CONFIG=$work/apt.conf DEBIAN_FRONTEND=noninteractive
use_repository() {  # FOLDER: the only source, with fresh state
  rm -rf "$work/state" "$work/cache" "$work/sources.list.d"
  mkdir -p "$work/state/lists/partial" "$work/cache/archives/partial" "$work/log" \
    "$work/sources.list.d"
  echo "deb [signed-by=$work/keyrings/temppath.gpg] file:$1 stable main" >"$work/sources.list"
}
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
[[ $(installed_version) == "$next-1" ]] || { echo "after the upgrade: $(installed_version)"; exit 1; }
echo "upgraded: temppath $(installed_version)"
(cd / && "$report_test") | sed 's/^/  /'

echo "== 3. purge"
files=$(dpkg-query -L temppath | grep -vx '/\.')
apt-get -q purge -y temppath
"$(dirname "$0")/purged.sh" "$files"

refused() {  # WHAT FOLDER: apt-get update must fail on the repository in FOLDER
  use_repository "$2"
  if apt-get -q update >"$work/update.log" 2>&1; then
    echo "apt ACCEPTS $1:"
    sed 's/^/  | /' "$work/update.log"
    return 1
  fi
  echo "apt refuses $1:"
  grep -E '^(E|W|Err):|NO_PUBKEY|[Mm]ismatch' "$work/update.log" | sed 's/^/  | /'
}
echo "== 4. a repository changed after signing, and one signed by another key"
cp -a "$dist/apt" "$work/changed-apt"
for index in "$work/changed-apt"/dists/stable/main/binary-*/Packages; do
  sed -i 's/^Priority: optional/Priority: important/' "$index"
  gzip -9 -n -c "$index" >"$index.gz"
done
refused "a repository whose Packages was changed after signing" "$work/changed-apt"
cp -a "$dist/apt" "$work/other-apt"
GNUPGHOME=$keys/other-gnupg gpg --batch --yes --quiet --local-user "$(cat "$keys/other-key")" \
  --clearsign --output "$work/other-apt/dists/stable/InRelease" "$work/other-apt/dists/stable/Release"
gpgconf --homedir "$keys/other-gnupg" --kill all
refused "a repository signed by another key" "$work/other-apt"

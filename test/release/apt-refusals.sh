#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The releases' apt repository, with its key as the only one that may sign it (signed-by), as the
# next release leaves it, with both releases' packages (next.sh): apt refuses it once its Packages
# index is changed after signing, and refuses it signed by another key.
#
#   apt-refusals.sh CLONE NEXT WORK KEYS
#
# CLONE is a checkout whose dist/ holds the release, NEXT the folder of next.sh, KEYS the folder
# that keys.sh made.
#
# apt's state, caches, sources and logs are private ones under WORK (lib/private-apt.sh); nothing
# is installed.
set -euo pipefail
clone=$(realpath "$1") repository=$(realpath "$2")/repository work=$3 keys=$4
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
source "$(dirname "$0")/../lib/private-apt.sh"
source "$(dirname "$0")/../lib/gpg-agent.sh"
source "$(dirname "$0")/../lib/manifest.sh"
private_apt "$work" "$clone/dist/repository/$(release_file "$clone" keyring)"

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

# The repository as it is must pass, or the refusals below would prove nothing.
use_repository "$repository/apt"
apt-get -q update >"$work/update.log" 2>&1 || { cat "$work/update.log"; exit 1; }
echo "apt takes the repository as it was signed"

cp -a "$repository/apt" "$work/changed-apt"
for index in "$work/changed-apt"/dists/stable/main/binary-*/Packages; do
  sed -i 's/^Priority: optional/Priority: important/' "$index"
  gzip -9 -n -c "$index" >"$index.gz"
done
refused "a repository whose Packages was changed after signing" "$work/changed-apt"

cp -a "$repository/apt" "$work/other-apt"
release=$work/other-apt/dists/stable/Release
GNUPGHOME=$keys/other-gnupg gpg --batch --yes --quiet --local-user "$(cat "$keys/other-key")" \
  --clearsign --output "${release%/Release}/InRelease" "$release"
stop_gpg_agents "$keys/other-gnupg"
refused "a repository signed by another key" "$work/other-apt"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes a release of this checkout's last commit in a clone of its own, signed with the throwaway
# keys of KEYS (keys.sh), under its own umask and time zone, and, with DELAY, that many seconds
# later than asked: two such clones show whether any of these gets into a file.
#
#   release-in-clone.sh CLONE UMASK TZ KEYS [DELAY [CACHE]]     (run from the top of the checkout)
#
# With CACHE, the release takes its cache folder from there, a folder of its own: this machine's
# sysroots, hard-linked, and its ARM64 toolchain and Wine, through a link. So where a releaser's
# cache folder is must show in no file of the release either.
#
# The packages' own tests are left out (nocheck); the project's test run runs them, and they
# change no byte.
set -euo pipefail
clone=$1 mask=$2 zone=$3 keys=$4 delay=${5:-0} cache=${6:-}
if [[ -n $cache ]]; then
  source tools/lib/cache-folder.sh
  rm -rf "$cache"
  mkdir -p "$cache"
  cp -al "$temppath_cache/sysroots" "$cache/sysroots"
  ln -s "$temppath_cache/win-arm64" "$cache/win-arm64"
  export TEMPPATH_CACHE=$cache
fi
rm -rf "$clone"
mkdir -p "$(dirname "$clone")"
git clone -q --no-local "$PWD" "$clone"
sleep "$delay"
cd "$clone"
umask "$mask"
export TZ=$zone DEB_BUILD_OPTIONS=nocheck
export TEMPPATH_AUTHENTICODE_CERT=$keys/signer.pem TEMPPATH_AUTHENTICODE_KEY=$keys/signer.key
export TEMPPATH_AUTHENTICODE_PASSWORD_FILE=$keys/signer.password
export GNUPGHOME=$keys/gnupg TEMPPATH_RELEASE_KEY
TEMPPATH_RELEASE_KEY=$(cat "$keys/release-key")
echo "== in $clone, umask $mask, TZ=$zone"
tools/release

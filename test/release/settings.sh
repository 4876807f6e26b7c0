#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A releaser's wrong settings stop tools/release before it builds anything: each run must fail,
# name the wrong setting in a line of its own, and leave no dist/ behind.
#
#   settings.sh KEYS WORK REPOSITORY      (run from the top of the checkout)
#
# KEYS holds the throwaway keys of keys.sh, and REPOSITORY the repositories that a release
# published with them, in its dist/. The runs are made in a clone in WORK, with wrong keys,
# certificates and folders made there, and damaged copies of REPOSITORY.
set -euo pipefail
source "$(dirname "$0")/../lib/flip-byte.sh"
source "$(dirname "$0")/../lib/gpg-agent.sh"
source "$(dirname "$0")/../lib/manifest.sh"
keys=$1 work=$2 repository=$3
# The release beside REPOSITORY (its dist/repository), whose manifest names its files.
published=$(dirname "$repository")
sums=$(release_file "$(dirname "$published")" sums)
rm -rf "$work"
mkdir -p "$work"
git clone -q --no-local "$PWD" "$work/clone"
cd "$work"

# A key that no certificate of ours belongs to, and a certificate for it that may not sign code.
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out stranger.key 2>/dev/null
openssl req -x509 -key stranger.key -out web-server.pem -days 30 -subj "/CN=a web server" \
  -addext "extendedKeyUsage=serverAuth" 2>/dev/null
echo "not the password" >wrong.password
mkdir empty-signatures signatures
# A folder as complete as a rebuild's: a file of the name of each detached signature that the
# release beside REPOSITORY attached.
for signature in "$(dirname "$repository")"/*.sig; do
  touch "signatures/$(basename "$signature")"
done
# Keys that gpg takes and the verifiers of Debian 13's apt, of rpm and of Fedora refuse, each with
# its secret part: RSA of 1024 bits, DSA, and a key whose user ID a SHA-1 signature binds.
mkdir -m 700 weak-gnupg
weak_key() {  # NAME ALGORITHM [GPG OPTION...]
  local name=$1 algorithm=$2
  shift 2
  GNUPGHOME=$PWD/weak-gnupg gpg --batch --quiet --passphrase '' "$@" \
    --quick-gen-key "$name" "$algorithm" sign never 2>/dev/null
}
weak_key "weak rsa" rsa1024
weak_key "weak dsa" dsa2048
weak_key "sha1 self-signature" ed25519 --cert-digest-algo SHA1
# The release key's keyring, which also knows the other key, but only its public half.
cp -a "$keys/gnupg" public-only
GNUPGHOME=$keys/other-gnupg gpg --batch --export "$(cat "$keys/other-key")" |
  GNUPGHOME=$PWD/public-only gpg --batch --quiet --import 2>/dev/null

signer=(TEMPPATH_AUTHENTICODE_CERT="$keys/signer.pem" TEMPPATH_AUTHENTICODE_KEY="$keys/signer.key"
        TEMPPATH_AUTHENTICODE_PASSWORD_FILE="$keys/signer.password")
release_key="$(cat "$keys/release-key")"
other_key="$(cat "$keys/other-key")"

# Each run has only the settings that it names.
unset=()
for setting in CERT KEY PASSWORD_FILE TIMESTAMP_URL SIGNATURES CA; do
  unset+=(-u "TEMPPATH_AUTHENTICODE_$setting")
done
unset+=(-u TEMPPATH_RELEASE_KEY -u TEMPPATH_RELEASE_URL -u TEMPPATH_REPOSITORY_URL)
unset+=(-u TEMPPATH_REPOSITORY)

# Copies of the published repositories, damaged after signing: NAME, then what to do in the copy.
damaged() {
  local name=$1 && shift
  cp -a "$repository" "$name"
  (cd "$name" && "$@")
}
sign_with_other_key() {
  GNUPGHOME=$keys/other-gnupg gpg --batch --yes --quiet --local-user "$(cat "$keys/other-key")" \
    --clearsign --output apt/dists/stable/InRelease apt/dists/stable/Release
  stop_gpg_agents "$keys/other-gnupg"
}
flip_first() { flip_byte "$(find "$1" -name "$2" | sort | head -n 1)" 1000; }
damaged other-key sign_with_other_key
damaged changed-deb flip_first apt/pool '*.deb'
damaged changed-rpm flip_first rpm '*.rpm'
damaged changed-index sed -i 's|<revision>|<revision>1|' rpm/repodata/repomd.xml

failed=0
# NAME, the line that must be printed (a regular expression), then the settings.
expect() {
  local name=$1 line=$2
  shift 2
  rm -rf clone/dist clone/build/release
  local start=$SECONDS status=0
  (cd clone && env "${unset[@]}" GNUPGHOME="$keys/gnupg" "$@" tools/release) \
    >"$name.log" 2>&1 || status=$?
  local said
  said=$(grep -E "^$line" "$name.log" | head -n 1 || true)
  if ((status == 0)) || [[ -z $said ]] || [[ -e clone/dist ]]; then
    echo "FAILED: $name: status $status, dist/ $([[ -e clone/dist ]] && echo left || echo absent)"
    tail -n 20 "$name.log"
    failed=1
  else
    echo "$name: stopped after $((SECONDS - start)) s, no dist/: $said"
  fi
}

expect "release key not in the keyring" "TEMPPATH_RELEASE_KEY: .*holds no secret key" \
  "${signer[@]}" TEMPPATH_RELEASE_KEY="$other_key"
expect "release key without its secret part" "TEMPPATH_RELEASE_KEY: .*holds no secret key" \
  "${signer[@]}" TEMPPATH_RELEASE_KEY="$other_key" GNUPGHOME="$PWD/public-only"
expect "release key younger than the release" "TEMPPATH_RELEASE_KEY: .* can't sign, dated" \
  TEMPPATH_RELEASE_KEY="$release_key" SOURCE_DATE_EPOCH=900000000
expect "release key of RSA under 2048 bits" "TEMPPATH_RELEASE_KEY: .* is an RSA key of 1024 bits" \
  GNUPGHOME="$PWD/weak-gnupg" TEMPPATH_RELEASE_KEY="weak rsa"
expect "release key of DSA" "TEMPPATH_RELEASE_KEY: .* is a DSA key" \
  GNUPGHOME="$PWD/weak-gnupg" TEMPPATH_RELEASE_KEY="weak dsa"
expect "release key bound by SHA-1" "TEMPPATH_RELEASE_KEY: .* with a SHA-1 signature" \
  GNUPGHOME="$PWD/weak-gnupg" TEMPPATH_RELEASE_KEY="sha1 self-signature"
expect "wrong password file" "TEMPPATH_AUTHENTICODE_PASSWORD_FILE: the password in .* does not" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_PASSWORD_FILE="$PWD/wrong.password" \
  TEMPPATH_RELEASE_KEY="$release_key"
expect "missing password file" "TEMPPATH_AUTHENTICODE_PASSWORD_FILE: no file" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_PASSWORD_FILE="$PWD/no.password"
expect "no password file for a key that has one" "TEMPPATH_AUTHENTICODE_KEY: .* has a password" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_PASSWORD_FILE=
expect "certificate without its key" "TEMPPATH_AUTHENTICODE_KEY: not set" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_KEY=
expect "missing certificate" "TEMPPATH_AUTHENTICODE_CERT: no file" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_CERT="$PWD/renewed.pem"
expect "key that is not the certificate's" "TEMPPATH_AUTHENTICODE_KEY: .* is not the key of" \
  "${signer[@]}" TEMPPATH_AUTHENTICODE_KEY="$PWD/stranger.key" TEMPPATH_AUTHENTICODE_PASSWORD_FILE=
expect "certificate that may not sign code" "TEMPPATH_AUTHENTICODE_CERT: .* may not sign code" \
  TEMPPATH_AUTHENTICODE_CERT="$PWD/web-server.pem" TEMPPATH_AUTHENTICODE_KEY="$PWD/stranger.key"
expect "empty signatures folder" "TEMPPATH_AUTHENTICODE_SIGNATURES: .* has no" \
  TEMPPATH_AUTHENTICODE_SIGNATURES="$PWD/empty-signatures"
expect "CA that is no certificate" "TEMPPATH_AUTHENTICODE_CA: .* holds no certificate" \
  TEMPPATH_AUTHENTICODE_SIGNATURES="$PWD/signatures" \
  TEMPPATH_AUTHENTICODE_CA="$keys/release-key"
expect "release address, which is no longer read" "TEMPPATH_RELEASE_URL: no longer read" \
  TEMPPATH_RELEASE_URL=https://temppath.example.org/1.0.0
expect "repository address over plain http" \
  "TEMPPATH_REPOSITORY_URL: 'http://.*' is not one https://" \
  TEMPPATH_REPOSITORY_URL=http://temppath.example.org/repository
# The message quotes the address as it is, so its first line ends where the address breaks.
two_lines=$'https://temppath.example.org/repository\ngpgcheck=0'
expect "repository address of two lines" "TEMPPATH_REPOSITORY_URL: '${two_lines%%$'\n'*}\$" \
  TEMPPATH_REPOSITORY_URL="$two_lines"
expect "published repositories that are no folder" "TEMPPATH_REPOSITORY: no folder" \
  TEMPPATH_RELEASE_KEY="$release_key" TEMPPATH_REPOSITORY="$PWD/no-such-folder"
expect "published repositories without a release key" \
  "TEMPPATH_REPOSITORY: adding to the published repositories needs TEMPPATH_RELEASE_KEY" \
  TEMPPATH_REPOSITORY="$repository"
expect "published apt repository signed by another key" \
  "TEMPPATH_REPOSITORY: .*/InRelease is not signed by the release key" \
  TEMPPATH_RELEASE_KEY="$release_key" TEMPPATH_REPOSITORY="$PWD/other-key"
expect "published package changed after signing" \
  "TEMPPATH_REPOSITORY: .*\\.deb is not the file that its signed index lists" \
  TEMPPATH_RELEASE_KEY="$release_key" TEMPPATH_REPOSITORY="$PWD/changed-deb"
expect "published RPM package changed after signing" \
  "TEMPPATH_REPOSITORY: .*\\.rpm is not the file that its signed index lists" \
  TEMPPATH_RELEASE_KEY="$release_key" TEMPPATH_REPOSITORY="$PWD/changed-rpm"
expect "published dnf index changed after signing" \
  "TEMPPATH_REPOSITORY: .*/repomd.xml.asc is not signed by the release key" \
  TEMPPATH_RELEASE_KEY="$release_key" TEMPPATH_REPOSITORY="$PWD/changed-index"
# A dist/ that is there already, the release of yesterday, not yet published: no run removes or
# changes any file of it, whether a setting is wrong or all are right.
kept() {  # NAME, the line that must be printed (a regular expression), then the settings
  local name=$1 line=$2 before status=0 said
  shift 2
  rm -rf clone/dist clone/build/release
  mkdir -p clone/dist/repository
  cp "$published/$sums" "$published"/*.deb clone/dist/
  cp -a "$repository/apt" clone/dist/repository/
  before=$(cd clone/dist && find . -printf '%P %s %T@\n' -type f -exec sha256sum {} + | sort)
  (cd clone && env "${unset[@]}" GNUPGHOME="$keys/gnupg" "$@" tools/release) \
    >"$name.log" 2>&1 || status=$?
  said=$(grep -E "$line" "$name.log" | head -n 1 || true)
  if ((status == 0)) || [[ -z $said ]]; then
    echo "FAILED: $name: status $status; it did not say so"
    tail -n 20 "$name.log"
    failed=1
  elif [[ $(cd clone/dist 2>/dev/null && find . -printf '%P %s %T@\n' -type f -exec sha256sum {} + |
            sort) != "$before" ]]; then
    echo "FAILED: $name: the earlier release's dist/ changed"
    failed=1
  else
    echo "$name: stopped, dist/ kept, all $(grep -c . <<<"$before") of its lines: $said"
  fi
}
kept "an earlier release and a wrong setting" "TEMPPATH_RELEASE_KEY: .*holds no secret key" \
  "${signer[@]}" TEMPPATH_RELEASE_KEY="0000BOGUS"
kept "an earlier release and every setting right" "dist holds an earlier release" \
  "${signer[@]}" TEMPPATH_RELEASE_KEY="$release_key"
rm -rf clone/dist
stop_gpg_agents public-only weak-gnupg
exit $failed

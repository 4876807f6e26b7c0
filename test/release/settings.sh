#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A releaser's wrong settings stop tools/release before it builds anything: each run must fail,
# name the wrong setting in a line of its own, and leave no dist/ behind.
#
#   settings.sh KEYS WORK VERSION      (run from the top of the checkout)
#
# KEYS holds the throwaway keys of keys.sh. The runs are made in a clone in WORK, with wrong keys,
# certificates and folders made there.
set -euo pipefail
keys=$1 work=$2 version=$3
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
touch signatures/temppath-"$version"-win{32,64}.{exe,msi}.sig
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
unset+=(-u TEMPPATH_RELEASE_KEY -u TEMPPATH_RELEASE_URL)

failed=0
# NAME, the line that must be printed (a regular expression), then the settings.
expect() {
  local name=$1 line=$2
  shift 2
  rm -rf clone/dist clone/build-release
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
expect "release address over plain http" "TEMPPATH_RELEASE_URL: 'http://.*' is not one https://" \
  TEMPPATH_RELEASE_URL=http://temppath.example.org/release
# The message quotes the address as it is, so its first line ends where the address breaks.
two_lines=$'https://temppath.example.org/release\ngpgcheck=0'
expect "release address of two lines" "TEMPPATH_RELEASE_URL: '${two_lines%%$'\n'*}\$" \
  TEMPPATH_RELEASE_URL="$two_lines"
gpgconf --homedir public-only --kill all
exit $failed

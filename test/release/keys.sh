#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes the throwaway keys that the release check signs with, in DIR, afresh on every run:
#   ca.pem                   a certificate authority
#   signer.pem, signer.key   a code-signing certificate that it issued, and its key, which is
#   signer.password          encrypted with the password in this file
#   gnupg/, release-key      an OpenPGP key (Ed25519) in a keyring of its own, and its fingerprint
#   other-gnupg/, other-key  a second one, which the release never trusts
#
#   keys.sh DIR          makes them
#   keys.sh --stop DIR   ends the gpg agents that their keyrings started
#
# The OpenPGP keys are dated 2000-01-01, so that the signatures of any commit's release, which
# carry the commit's time, come after them.
set -euo pipefail
source "$(dirname "$0")/../lib/gpg-agent.sh"
if [[ ${1:-} == --stop ]]; then
  stop_gpg_agents "${2:?folder of the keys}"/*gnupg
  echo "ended the gpg agents of $2"
  exit 0
fi
dir=${1:?folder for the keys}
# Keys and passwords are for this user's eyes only.
umask 077
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"

openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -out ca.pem -days 30 -sha256 \
  -subj "/CN=temppath throwaway test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl rand -hex 16 >signer.password
openssl req -newkey rsa:3072 -keyout signer.key -passout file:signer.password -out signer.csr \
  -subj "/CN=temppath throwaway test signer" 2>/dev/null
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >signer.ext
openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -sha256 \
  -extfile signer.ext -out signer.pem 2>/dev/null
rm ca.key ca.srl signer.csr signer.ext

openpgp_key() {  # HOME FILE NAME: a key for NAME in keyring HOME, its fingerprint in FILE
  mkdir -m 700 "$1"
  GNUPGHOME=$1 gpg --batch --quiet --faked-system-time '20000101T000000!' --passphrase '' \
    --quick-gen-key "$3" ed25519 sign never 2>/dev/null
  GNUPGHOME=$1 gpg --list-keys --with-colons 2>/dev/null |
    awk -F: '/^fpr/ { print $10; exit }' >"$2"
}
openpgp_key "$PWD/gnupg" release-key "temppath throwaway release key <release@temppath.example.org>"
openpgp_key "$PWD/other-gnupg" other-key "someone else <someone@example.org>"
stop_gpg_agents gnupg other-gnupg
echo "made in $dir: a CA; a code-signing certificate that it issued,"\
  "$(openssl x509 -noout -subject -in signer.pem); release key $(cat release-key); another key"\
  "$(cat other-key)"

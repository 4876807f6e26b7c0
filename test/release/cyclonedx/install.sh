#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Installs the CycloneDX library and what it validates with, from the npm registry, at the versions
# that package-lock.json pins, into node_modules/ beside it (npm ci, without the optional packages
# and without running any package's scripts). An npm on the PATH serves; without one, Node.js runs
# the npm that package.json's packageManager field pins, fetched and checked by fetch-npm.mjs.
#
# Where the registry can't be reached, or not trusted (a network that signs connections with a
# certificate authority that this system lacks), that is no fault of the project: it says why, as
# skipped (77), and the SBOM check then skips its validation, saying so.
set -uo pipefail
cd "$(dirname "$0")"
# Node.js trusts the certificate authorities built into it, not the system's: the system's are
# added, as every other client here (apt, curl, git) trusts them, so that a network whose
# authority the system was given is trusted by npm too.
system_authorities=/etc/ssl/certs/ca-certificates.crt
if [[ -z ${NODE_EXTRA_CA_CERTS:-} && -s $system_authorities ]]; then
  export NODE_EXTRA_CA_CERTS=$system_authorities
fi
output="" status=0
if command -v npm >/dev/null; then
  npm=(npm)
elif command -v node >/dev/null; then
  # It prints the folder that it unpacked into last, or why it could not.
  output=$(node fetch-npm.mjs 2>&1) || status=$?
  npm=(node "$(tail -n 1 <<<"$output")/bin/npm-cli.js")
else
  echo "skipped: no Node.js (as root, tools/install-missing installs it)"
  exit 77
fi
if ((status == 0)); then
  output=$("${npm[@]}" ci --omit=optional --ignore-scripts --no-audit --no-fund 2>&1)
  status=$?
fi
echo "$output"
((status == 0)) && exit 0
unreachable='SELF_SIGNED_CERT|UNABLE_TO_GET_ISSUER_CERT|UNABLE_TO_VERIFY_LEAF_SIGNATURE'
unreachable+='|CERT_HAS_EXPIRED'
unreachable+='|ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH'
why=$(grep -oE "request to [^ ]+ failed, reason: .*|($unreachable)" <<<"$output" | head -n 1)
if [[ -n $why ]]; then
  echo "skipped: the npm registry can't be reached from here: $why"
  exit 77
fi
exit "$status"

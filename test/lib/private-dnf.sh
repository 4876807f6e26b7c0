# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the dnf checks: a dnf with a configuration, a folder of repositories and a cache of its
# own for each root that it installs into, so that nothing goes into the machine's own dnf or rpm
# configuration, and with both the packages' and the repositories' signatures checked.
#
#   private_dnf WORK REPO URL   WORK: where its files go; REPO: the release's temppath.repo, which
#                               names the address URL
#   dnf_in ROOT SITE ARGS...    runs dnf ARGS on the root ROOT, with REPO reading the repositories'
#                               files from the folder SITE in URL's place
#
# dnf imports the repository's key into a keyring of the cache's, whose gpg agent outlives it: the
# agents of every keyring under WORK are stopped when the check ends.
source "$(dirname "${BASH_SOURCE[0]}")/gpg-agent.sh"
private_dnf() {
  dnf_work=$1 dnf_repo=$2 dnf_url=$3
  printf '[main]\ngpgcheck=1\nrepo_gpgcheck=1\nbest=True\nskip_if_unavailable=False\n' \
    >"$dnf_work/dnf.conf"
  trap stop_dnf_agents EXIT
}

dnf_in() {
  local root=$1 site=$2 && shift 2
  mkdir -p "$root" "$root.repos"
  sed "s|$dnf_url|file://$site|g" "$dnf_repo" >"$root.repos/temppath.repo"
  dnf -y --installroot="$root" --config="$dnf_work/dnf.conf" --setopt=reposdir="$root.repos" \
    --setopt=cachedir="$dnf_work/cache-$(basename "$root")" --releasever=1 --noplugins "$@"
}

stop_dnf_agents() {
  local keyring
  while read -r keyring; do
    stop_gpg_agents "$(dirname "$keyring")"
  done < <(find "$dnf_work" -name pubring.kbx -o -name pubring.gpg 2>/dev/null)
}

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the apt checks and autopkgtest's: an apt of their own, whose state, caches, sources and
# logs are under WORK (APT_CONFIG), so that nothing goes into the machine's own apt configuration,
# and which, given KEYRING, has the release's key where a user keeps it, as the only key that may
# sign the repository (signed-by), as third-party repositories are added today. It waits for dpkg
# when another installer holds it, as the release check's diffoscope may, outside the test run's
# dpkg lock.

private_apt() {  # WORK [KEYRING]
  local work=$1
  mkdir -p "$work"
  [[ -z ${2:-} ]] || install -D -m 644 "$2" "$work/keyrings/temppath.gpg"
  cat >"$work/apt.conf" <<CONF
Dir::State "$work/state";
Dir::Cache "$work/cache";
Dir::Log "$work/log";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
DPkg::Lock::Timeout "600";
CONF
  export APT_CONFIG=$work/apt.conf DEBIAN_FRONTEND=noninteractive
}

fresh_state() {  # apt's state and caches, empty, and no source
  local work=${APT_CONFIG%/apt.conf}
  rm -rf "$work/state" "$work/cache" "$work/sources.list.d"
  mkdir -p "$work/state/lists/partial" "$work/cache/archives/partial" "$work/log" \
    "$work/sources.list.d"
  : >"$work/sources.list"
}

use_repository() {  # FOLDER: the only source, with fresh state
  local work=${APT_CONFIG%/apt.conf}
  fresh_state
  echo "deb [signed-by=$work/keyrings/temppath.gpg] file:$1 stable main" >"$work/sources.list"
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The tools and CMake find the cache folder by the same rule (tools/lib/cache-folder.sh,
# cmake/CacheFolder.cmake): with XDG_CACHE_HOME set and TEMPPATH_CACHE not, it is
# $XDG_CACHE_HOME/temppath. Here that is a new folder whose temppath/ is a link to this machine's
# cache folder, and HOME an empty one. The tools must find what they made there, a cross configure
# its sysroot and the ARM64 configure its toolchain, and nothing may look in HOME: a file that
# worked the folder out on its own, from HOME, would find nothing there and make it all again.
# Both rules follow the link, so the tools write what they would write anyway, and CMake names the
# cache folder by its own path.
#
#   cache-folder.sh ARCH     ARCH: an architecture whose C library comes from the archive
set -euo pipefail
cd "$(dirname "$0")/.."
source test/lib/fail.sh
source tools/lib/cache-folder.sh
arch=${1:?architecture}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/xdg"
ln -s "$temppath_cache" "$work/xdg/temppath"
inside() {
  env -u TEMPPATH_CACHE HOME="$work/home" XDG_CACHE_HOME="$work/xdg" "$@"
}

for tool in "tools/sysroot $arch" tools/win-arm64-toolchain tools/win-arm64-wine; do
  echo "== $tool"
  inside $tool || fail "$tool failed"
done
for preset in cross win-arm64; do
  echo "== cmake --preset $preset"
  inside TEMPPATH_ARCH="$arch" cmake --preset "$preset" -B "$work/build-$preset" ||
    fail "the $preset configure failed"
  cached=$(sed -n 's/^TEMPPATH_CACHE:PATH=//p' "$work/build-$preset/CMakeCache.txt")
  [[ $cached == "$temppath_cache" ]] ||
    fail "the $preset configure's TEMPPATH_CACHE is '$cached', not $temppath_cache"
done
if [[ -n $(ls -A "$work/home") ]]; then
  fail "something looked for the cache folder in HOME, and made there: $(cd "$work/home" && find . -maxdepth 3 | head)"
fi
exit $failed

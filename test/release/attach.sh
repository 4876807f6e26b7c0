#!/usr/bin/env bash
# What a rebuilder does, who has the published release but not its keys: the second clone builds
# the Windows programs and installers unsigned, attaches the first release's detached signatures,
# and must get the first release's signed files, byte for byte.
#
#   attach.sh FIRST_CLONE SECOND_CLONE CA
set -euo pipefail
first=$1 second=$2 ca=$3
cd "$second"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
version=$(sed -n 's/^project(temppath VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
failed=0
for windows in win32 win64; do
  build=build-release/attached-$windows
  cmake --preset "release-$windows" -B "$build" -DTEMPPATH_AUTHENTICODE_CERT= \
    -DTEMPPATH_AUTHENTICODE_KEY= -DTEMPPATH_AUTHENTICODE_SIGNATURES="$first/dist" \
    -DTEMPPATH_AUTHENTICODE_CA="$ca" >"$build.log" 2>&1
  cmake --build "$build" --target all zip msi >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; exit 1; }
  for pair in "signed/temppath.exe|build-release/$windows/signed/temppath.exe" \
              "temppath-$version-$windows.zip|dist/temppath-$version-$windows.zip" \
              "temppath-$version-$windows.msi|dist/temppath-$version-$windows.msi"; do
    ours=$build/${pair%%|*} theirs=$first/${pair#*|}
    if cmp -s "$ours" "$theirs"; then
      echo "  same: $windows ${pair%%|*}, signatures attached, and the release's $(basename "$theirs")"
    else
      echo "  DIFFERENT: $ours and $theirs"
      failed=1
    fi
  done
done
exit $failed

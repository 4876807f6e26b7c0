#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A Windows build's zip must hold the program, the README and the license, in that order, in a
# folder of the zip's own name, and nothing else.
#
#   zip-contents.sh temppath-1.0.0-win64.zip
#
# Exits 77 (skipped), saying why, where there is no zip to read.
set -euo pipefail
source "$(dirname "$0")/../lib/fail.sh"
zip=${1:?zip}
[[ -e $zip ]] || skip "no zip at $zip (a build without Info-ZIP's zip)"
folder=$(basename "$zip" .zip)
entries=$(cmake -E tar tf "$zip")
expected=$(printf '%s\n' "$folder/temppath.exe" "$folder/README.md" "$folder/LICENSE")
[[ $entries == "$expected" ]] || fail "$zip should hold"$'\n'"$expected"$'\n'"but holds"$'\n'"$entries"
((failed)) || echo "$zip holds $folder/: temppath.exe, README.md and LICENSE"
exit $failed

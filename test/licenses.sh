#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# reuse lint on the project's own files: those that git tracks, and new ones that it doesn't
# ignore, as they stand in the work tree. It lints a copy of them, so that what other stages write
# into the tree meanwhile (build folders, the npm packages) can't come into it.
set -euo pipefail
cd "$(dirname "$0")/.."
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
while IFS= read -r -d '' file; do
  [[ -e $file ]] && cp --parents -P -- "$file" "$copy"
done < <(git ls-files -z --cached --others --exclude-standard)
reuse --root "$copy" lint

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks: what a release built and where, from its manifest
# (build/release/manifest.tsv, whose fields cmake/release/ReleaseManifest.cmake says).
#   manifest CLONE [KIND]   prints the manifest's lines, of one kind or of all, without its header;
#                           fails when the release wrote none
manifest() {
  local file=$1/build/release/manifest.tsv
  [[ -s $file ]] || { echo "FAILED: no manifest $file: did the release run?" >&2; return 1; }
  if (($# > 1)); then
    awk -F'\t' -v kind="$2" '!/^#/ && $1 == kind' "$file"
  else
    grep -v '^#' "$file"
  fi
}

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks: what a release built, where, and under which names, from its manifest
# (build/release/manifest.tsv, whose fields cmake/release/ReleaseManifest.cmake says). Each fails
# when the release wrote none.
#   manifest CLONE [KIND]      prints the programs' lines, of one kind or of all, without its header
#   shipped CLONE KIND NAME    prints the names of the files in dist/ that ship one program, a line
#                              each, the one that holds it first
#   release_file CLONE ROLE    prints the name in dist/ of a file of the release as a whole:
#                              sources, source-rpm, sums, keyring, rpm-key, key-text or built-on
manifest_file() {
  local file=$1/build/release/manifest.tsv
  [[ -s $file ]] || { echo "FAILED: no manifest $file: did the release run?" >&2; return 1; }
  echo "$file"
}

manifest() {
  local file
  file=$(manifest_file "$1") || return 1
  awk -F'\t' -v kind="${2:-}" '!/^#/ && $1 != "release" && (kind == "" || $1 == kind)' "$file"
}

shipped() {
  local file files
  file=$(manifest_file "$1") || return 1
  files=$(awk -F'\t' -v kind="$2" -v name="$3" '$1 == kind && $2 == name { print $8 }' "$file")
  [[ -n $files ]] || { echo "FAILED: the manifest names no $2 program $3" >&2; return 1; }
  tr , '\n' <<<"$files"
}

release_file() {
  local file name
  file=$(manifest_file "$1") || return 1
  name=$(awk -F'\t' -v role="$2" '$1 == "release" && $2 == role { print $8 }' "$file")
  [[ -n $name ]] ||
    { echo "FAILED: the manifest names no file of the release for $2" >&2; return 1; }
  echo "$name"
}

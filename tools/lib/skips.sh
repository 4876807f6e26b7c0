# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced: what the stages skipped, and which skips tools/stages/allowed-skips.txt allows.
#
# A skip is a line of STAGES/skips/<stage>.tsv: the stage, the inner test (empty for the stage
# itself) and why, separated by tabs. tools/stages/run-stage writes them; tools/test lists them at
# the end of a run.

skips_allowed_file=$(dirname "${BASH_SOURCE[0]}")/../stages/allowed-skips.txt

# FILE STAGE TEST WHY: records a skip.
record_skip() {
  printf '%s\t%s\t%s\n' "$2" "$3" "${4//$'\t'/ }" >>"$1"
}

# KEY: whether allowed-skips.txt allows the skip of KEY, a stage's name or STAGE/TEST. Its lines are
# a pattern (the shell's, * and ? among it) and the reason; # starts a comment.
skip_allowed() {
  local pattern reason
  while read -r pattern reason; do
    [[ -z $pattern || $pattern == \#* ]] && continue
    # shellcheck disable=SC2053 # the pattern is one
    [[ $1 == $pattern ]] && return 0
  done <"$skips_allowed_file"
  return 1
}

# JUNIT: how many tests CTest's JUnit report holds.
junit_test_count() {
  sed -n 's/^[[:space:]]*tests="\([0-9]*\)".*/\1/p' "$1" | head -n 1
}

# JUNIT: each skipped test of CTest's JUnit report, a line each: its name, a tab, and why. The
# reason is the first line of its output that says "skipped: <why>", else the line after
# GoogleTest's "Skipped", else what CTest says.
junit_skipped_tests() {
  awk '
    function text(s) {
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'\''", s)
      gsub(/&amp;/, "\\&", s); gsub(/\t/, " ", s)
      return s
    }
    function attribute(line, key,    m) {
      if (match(line, key "=\"[^\"]*\"")) return text(substr(line, RSTART + length(key) + 2, RLENGTH - length(key) - 3))
      return ""
    }
    /<testcase / { name = attribute($0, "name"); skipped = 0; why = ""; message = ""; after_gtest = 0 }
    /<skipped/ { skipped = 1; message = attribute($0, "message") }
    /<system-out>/ { out = 1; sub(/.*<system-out>/, "") }
    out {
      line = $0
      done = sub(/<\/system-out>.*/, "", line)
      if (why == "" && after_gtest && line != "") why = text(line)
      after_gtest = line ~ /: Skipped$/
      if (why == "" && match(line, /skipped: .*/)) why = text(substr(line, RSTART + 9, RLENGTH - 9))
      if (done) out = 0
    }
    /<\/testcase>/ { if (skipped) print name "\t" (why != "" ? why : message) }
  ' "$1"
}

# STAGES: every skip of the last run, as a table; returns 1 when there are any.
list_skips() {
  local line stage test why
  compgen -G "$1/skips/*.tsv" >/dev/null || return 0
  echo "Skipped in this run (a check that did not run is never a pass):"
  # Split by hand: read would take the two tabs around a stage's empty test for one.
  cat "$1"/skips/*.tsv | while IFS= read -r line; do
    stage=${line%%$'\t'*} line=${line#*$'\t'}
    test=${line%%$'\t'*} why=${line#*$'\t'}
    local key=$stage${test:+/$test} allowed=""
    skip_allowed "$key" && allowed=" (allowed: tools/stages/allowed-skips.txt)"
    echo "  $key: $why$allowed"
  done
  return 1
}

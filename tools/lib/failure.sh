# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the project's scripts, so that no run ever ends on a bare exit status: a command that
# fails and so ends the script is named, with its file, line and status.

set -Eeuo pipefail

report_failure() {
  local status=$1 file=$2 line=$3 command=$4
  # Only the innermost failure is news: the function that it ends fails in turn, and so on up.
  [[ ${failure_reported:-} == "$BASHPID" ]] && return
  failure_reported=$BASHPID
  if [[ $command == return* ]]; then
    # A function said that it failed; the place is where it was called from.
    echo "FAILED: a function called at ${file#"$PWD/"} line $line, status $status" >&2
  else
    echo "FAILED: \`$command\` at ${file#"$PWD/"} line $line, status $status" >&2
  fi
}
trap 'report_failure $? "${BASH_SOURCE[0]}" "$LINENO" "$BASH_COMMAND"' ERR

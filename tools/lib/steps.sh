# Sourced by the project's scripts, so that no run ever ends on a bare exit status: a command that
# fails and so ends the script is named, with its file, line and status, and a step keeps its
# output in a log, whose end it shows when it fails.

set -Eeuo pipefail

report_failure() {
  local status=$1 file=$2 line=$3 command=$4  # and $5, the arguments where it failed
  # Only the innermost failure is news: the function that it ends fails in turn, and so on up.
  [[ ${failure_reported:-} == "$BASHPID" ]] && return
  failure_reported=$BASHPID
  # A command that run_to_first_failure was given: name it, not the words that ran it.
  [[ $command == '"$@"' ]] && command=$5
  if [[ $command == return* ]]; then
    # A function said that it failed; the place is where it was called from.
    echo "FAILED: a function called at ${file#"$PWD/"} line $line, status $status" >&2
  else
    echo "FAILED: \`$command\` at ${file#"$PWD/"} line $line, status $status" >&2
  fi
}
failure_trap='report_failure $? "${BASH_SOURCE[0]}" "$LINENO" "$BASH_COMMAND" "$*"'
trap "$failure_trap" ERR

# Runs a command in a subshell that stops at its first failure, and returns its status. The caller
# must not be stopping at failures itself (set +e), or it would end before it can see the status;
# nor may it call this in a condition (`if`, `||`), where bash would keep the subshell going past a
# failure.
run_to_first_failure() {
  (
    set -e
    trap "$failure_trap" ERR
    "$@"
  )
}

# Where the steps' logs go; a script may set it before its first step.
step_logs=${step_logs:-build-logs}

# Runs a step: its name, then the command. Its output goes to the terminal and to
# $step_logs/<name>.log. When it fails, the end of that log is shown and the script ends with its
# status; otherwise its time is shown.
step() {
  local name=$1 start=$SECONDS status log
  shift
  mkdir -p "$step_logs"
  log=$step_logs/$(tr -c 'A-Za-z0-9-' '-' <<<"${name,,}" | tr -s - | sed 's/^-//; s/-$//').log
  echo "== $name"
  trap - ERR
  set +e
  run_to_first_failure "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  trap "$failure_trap" ERR
  if ((status != 0)); then
    echo "== $name: FAILED, status $status, after $((SECONDS - start)) s; the end of its output ($log):"
    tail -n 40 "$log" | sed 's/^/   | /'
    exit "$status"
  fi
  echo "== $name: $((SECONDS - start)) s"
}

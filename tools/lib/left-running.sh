#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# After a run of the stages, or a stage: fails, naming each one, when processes that it started are
# still running. They are those whose environment holds MARK (NAME=VALUE), but the PIDs given, the
# run's own. One that is ending as it is asked to gets a few seconds to go. With --end, they are
# then ended: asked to, and after five seconds made to. Run it without the mark in its own
# environment, or it finds its own subshells.
#
#   env -u NAME tools/lib/left-running.sh [--end] MARK [PID...]
set -u
end=0
if [[ ${1:-} == --end ]]; then
  end=1
  shift
fi
mark=$1
shift
ours=" $* "
left_running() {
  local file pid
  grep -lzx -F -- "$mark" /proc/[0-9]*/environ 2>/dev/null |
    while read -r file; do
      pid=${file#/proc/}
      pid=${pid%/environ}
      [[ $ours == *" $pid "* ]] || echo "$pid"
    done
}
# Gives them five seconds to go: true once none is left; else false, with those left in pids.
gone_in_five_seconds() {
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(left_running)
    [[ -z $pids ]] && return 0
    sleep 0.5
  done
  return 1
}
gone_in_five_seconds && exit 0
echo "FAILED: these were left running, which what started them should have stopped:"
for pid in $pids; do
  command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") && echo "  $pid: $command"
done
if ((end)); then
  kill -TERM $pids 2>/dev/null
  gone_in_five_seconds || kill -KILL $pids 2>/dev/null
  echo "  (ended now)"
fi
exit 1

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# After a run of the stages: fails, naming each one, when processes that the run started are still
# running. They are those whose environment holds MARK (NAME=VALUE), but the PIDs given, the run's
# own. One that is ending as it is asked to gets a few seconds to go. Run it without the mark in
# its own environment, or it finds its own subshells.
#
#   env -u NAME tools/lib/left-running.sh MARK [PID...]
set -u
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
for _ in 1 2 3 4 5 6 7 8 9 10; do
  pids=$(left_running)
  [[ -z $pids ]] && exit 0
  sleep 0.5
done
echo "FAILED: the run left these running, which the stages that started them should have stopped:"
for pid in $pids; do
  command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") && echo "  $pid: $command"
done
exit 1

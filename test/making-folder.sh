#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The folder that a tool makes a sysroot, the ARM64 toolchain or its Wine in
# (making_folder, tools/lib/cache-folder.sh) is gone however the tool ends: a failure, TERM (a
# stage's limit), INT (Ctrl-C), or SIGKILL, whose leftover the next maker removes. Each case runs a
# stand-in maker, in the main shell and in a subshell of its own as tools/sysroot makes each
# architecture, and counts the making folders left.
set -euo pipefail
source "$(dirname "$0")/lib/fail.sh"
lib=$(realpath "$(dirname "$0")/../tools/lib/cache-folder.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# maker.sh WHERE HOW: makes "thing" in a making folder, in the main shell or a subshell (WHERE),
# then ends as HOW says: exit 0, exit 1, or waiting to be signalled.
cat >"$work/maker.sh" <<MAKER
#!/usr/bin/env bash
source "$lib"
make_it() {
  local work
  making_folder work "$work/cache" thing
  touch "\$work/half-made" "$work/started"
  case \$1 in
    ends) exit 0 ;;
    fails) exit 1 ;;
    *) sleep infinity ;;
  esac
}
if [[ \$1 == subshell ]]; then (make_it "\$2") & wait \$!; else make_it "\$2"; fi
MAKER
chmod +x "$work/maker.sh"

left() { find "$work/cache" -maxdepth 1 -name '.making-thing.*' | wc -l; }

# how the maker ends | where it makes | making folders left after it | after the next maker
while IFS='|' read -r how where expected after_next; do
  rm -rf "$work/cache" "$work/started" && mkdir -p "$work/cache"
  case $how in
    ends | fails) "$work/maker.sh" "$where" "$how" || true ;;
    TERM | INT | KILL)
      # In a session of its own, to signal it whole, with INT as a terminal would deliver it:
      # bash starts a background command with INT ignored, and an ignored signal can't be trapped.
      setsid env --default-signal=INT "$work/maker.sh" "$where" waits &
      pid=$!
      for _ in {1..100}; do [[ -e $work/started ]] && break; sleep 0.1; done
      kill -"$how" -- -"$pid"
      for _ in {1..100}; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$pid" 2>/dev/null; then
        kill -KILL -- -"$pid"
        fail "$how: the maker did not end in 10 s"
      fi
      { wait "$pid"; } 2>/dev/null || true ;;
  esac
  got=$(left)
  "$work/maker.sh" main ends
  got_next=$(left)
  in=$([[ $where == main ]] && echo "the tool's own shell" || echo "a subshell")
  echo "$how, in $in: $got left, $got_next after the next maker"
  [[ $got == "$expected" && $got_next == "$after_next" ]] ||
    fail "expected $expected left, and $after_next after the next maker"
done <<'CASES'
ends|main|0|0
fails|main|0|0
TERM|main|0|0
INT|main|0|0
TERM|subshell|0|0
KILL|main|1|0
KILL|subshell|1|0
CASES
exit $failed

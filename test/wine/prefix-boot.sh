#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# prefix.sh setup against stand-in loaders, one for each way that a wineboot can end: a prefix is
# made where wineboot made it, even when Wine's server killed wineboot as it ended, and never where
# it did not get that far.
#
#   prefix-boot.sh
set -u
source "$(dirname "$0")/../lib/fail.sh"
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case | what the stand-in wineboot does | what prefix.sh does: makes the prefix and passes, or
# makes none and fails
cases=(
  "ends well|say_updated; exit 0|made, passed"
  "killed after its last word|say_updated; kill -KILL \$\$|made, passed"
  "killed before it|kill -KILL \$\$|not made, failed"
  "fails after its last word|say_updated; exit 1|not made, failed"
  "killed after a line that only begins like that word|echo 'wine: configuration in x has been updated. or not'; kill -KILL \$\$|not made, failed"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name boot expected <<<"$row"
  bin=$scratch/$RANDOM/bin
  mkdir -p "$bin"
  cat >"$bin/wine64" <<LOADER
#!/usr/bin/env bash
say_updated() { echo "wine: configuration in L\"\$WINEPREFIX\" has been updated." >&2; }
case \$1 in
  --version) echo wine-0.0-stand-in ;;
  wineboot) mkdir -p "\$WINEPREFIX"; $boot ;;
esac
LOADER
  printf '#!/bin/sh\nexit 0\n' >"$bin/wineserver"
  chmod +x "$bin/wine64" "$bin/wineserver"
  unused=$(dirname "$bin")/prefix-unused
  output=$("$here/prefix.sh" setup "$unused" "$bin/wine64" 2>&1)
  status=$?
  if [[ -e $unused.stamp ]]; then got=made; else got="not made"; fi
  if ((status == 0)); then got+=", passed"; else got+=", failed"; fi
  echo "$name: $got (status $status)"
  [[ $got == "$expected" ]] || fail "$name: expected $expected, got $got: $output"
done
exit $failed

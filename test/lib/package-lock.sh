# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the release checks that install the package. Only root can install it; another test
# run on this machine may be installing it too, so the checks take turns; and a temppath that is
# installed already is not theirs to replace. Where a check can't go on, it says why and exits 77
# (skipped).
[[ $(id -u) == 0 ]] || { echo "skipped: only root can install a package"; exit 77; }
mkdir -p /run/lock
exec 9>/run/lock/temppath-package-check.lock
flock 9
if dpkg-query -W -f='${Status}' temppath 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: a temppath package is installed already, and this check won't replace it"
  exit 77
fi

#!/usr/bin/env bash
# The package as root installs it: dpkg -i installs it, its temppath passes the package's own test
# of the report, the man page is there, and dpkg --purge leaves none of its files behind.
#
#   install.sh DEB
#
# Only root can install a package: otherwise it is skipped (status 77). It won't replace a temppath
# that is installed already.
set -euo pipefail
deb=$1
report_test=$(realpath "$(dirname "$0")/../../debian/tests/report")
[[ $(id -u) == 0 ]] || { echo "skipped: only root can install a package"; exit 77; }
# Another test run on this machine may be installing it too.
mkdir -p /run/lock
exec 9>/run/lock/temppath-package-check.lock
flock 9
if dpkg-query -W -f='${Status}' temppath 2>/dev/null | grep -q 'install ok installed'; then
  echo "skipped: a temppath package is installed already, and this check won't replace it"
  exit 77
fi
failed=0
dpkg -i "$deb"
files=$(dpkg-query -L temppath | grep -vx '/\.')
(cd / && "$report_test") | sed 's/^/  /' || failed=1
if [[ -e /usr/share/man/man1/temppath.1.gz ]]; then
  echo "man page: /usr/share/man/man1/temppath.1.gz"
else
  echo "no compressed man page"
  failed=1
fi
dpkg --purge temppath
"$(dirname "$0")/purged.sh" "$files" || failed=1
exit $failed

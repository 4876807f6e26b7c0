#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Lets this machine run 32-bit x86 Linux binaries, and so the 32-bit Wine loader.
#
#   i386-binfmt.sh STATE_DIR
#
# Where the kernel can't execute i386 binaries itself, qemu-user-static is registered as their
# binfmt_misc handler (with the F flag, so that it works inside any mount namespace). That needs root.
# When it can't be done, this says "skipped: <why>" and exits 77, and STATE_DIR/skip-reason says
# why, so that the 32-bit tests report themselves as skipped with that reason: the 64-bit ones
# still run.
#
# The entry belongs to the whole machine, and another test run may be using it at any moment, so it
# is left in place once made: removing it would pull it from under that run. It only lets i386
# binaries run where they could not run at all. `echo -1 > /proc/sys/fs/binfmt_misc/qemu-i386`
# removes it by hand. Because of the F flag, the entry holds the qemu that was installed when it was
# made, so tools/test removes it whenever it installs qemu, and the next run makes it again.
set -u
state=${1:?state directory}
loader=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
entry=qemu-i386
qemu=/usr/bin/qemu-i386-static
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

loader_runs() { "$loader" --version >/dev/null 2>&1; }

skip() {
  echo "$1" >"$state/skip-reason"
  echo "skipped: $1 (the 32-bit Wine tests are skipped too)"
  exit 77
}

rm -rf "$state"
mkdir -p "$state"
[[ -e $loader ]] || skip "the 32-bit Wine loader ($loader, package wine32:i386) is not installed"
if loader_runs; then
  echo "the 32-bit Wine loader runs"
  exit 0
fi
[[ $(id -u) == 0 ]] || skip "this kernel can't run i386 binaries, and only root can register qemu for them"
[[ -x $qemu ]] || skip "this kernel can't run i386 binaries, and $qemu (qemu-user-static) is missing"
# Runs that start together must not both mount binfmt_misc or both register the entry.
mkdir -p /run/lock
exec 9>/run/lock/temppath-i386-binfmt.lock
flock 9
if [[ ! -e $binfmt/register ]]; then
  mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
    skip "this kernel can't run i386 binaries, and binfmt_misc can't be mounted"
fi
# (The lock is of this root's /run: a run in another root, beside this one, may register the
# entry meanwhile, and binfmt_misc then refuses ours, which that one serves as well.)
if [[ ! -e $binfmt/$entry ]]; then
  if printf ':%s:M::%s:%s:%s:F\n' "$entry" "$magic" "$mask" "$qemu" >"$binfmt/register" 2>/dev/null; then
    echo "registered $qemu for i386 binaries"
  elif [[ -e $binfmt/$entry ]]; then
    echo "another run registered the qemu-i386 entry meanwhile"
  else
    skip "binfmt_misc refused the qemu-i386 entry"
  fi
fi
loader_runs || skip "the 32-bit Wine loader still doesn't run under $qemu"
echo "the 32-bit Wine loader runs under $qemu"

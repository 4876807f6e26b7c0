#!/usr/bin/env bash
# Lets this machine run 32-bit x86 Linux binaries, and so the 32-bit Wine loader, for one test run.
#
#   i386-binfmt.sh setup STATE_DIR     make the 32-bit loader runnable, or say why it can't be
#   i386-binfmt.sh cleanup STATE_DIR   undo exactly what setup did, and nothing else
#
# Where the kernel can't execute i386 binaries itself, qemu-user-static is registered as their
# binfmt_misc handler (with the F flag, so that it works inside any mount namespace). That needs root.
# When it can't be done, STATE_DIR/skip-reason says why, and the 32-bit tests report themselves as
# skipped with that reason. Always exits 0: not being able to run i386 code is not a test failure.
set -u
action=${1:?setup or cleanup} state=${2:?state directory}
loader=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
entry=qemu-i386
qemu=/usr/bin/qemu-i386-static
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

loader_runs() { "$loader" --version >/dev/null 2>&1; }

skip() {
  echo "$1" >"$state/skip-reason"
  echo "32-bit Wine tests will be skipped: $1"
  exit 0
}

setup() {
  rm -rf "$state"
  mkdir -p "$state"
  [[ -e $loader ]] || skip "the 32-bit Wine loader ($loader, package wine32:i386) is not installed"
  if loader_runs; then
    echo "the 32-bit Wine loader runs natively"
    exit 0
  fi
  [[ $(id -u) == 0 ]] || skip "this kernel can't run i386 binaries, and only root can register qemu for them"
  [[ -x $qemu ]] || skip "this kernel can't run i386 binaries, and $qemu (qemu-user-static) is missing"
  if [[ ! -e $binfmt/register ]]; then
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
      skip "this kernel can't run i386 binaries, and binfmt_misc can't be mounted"
    touch "$state/mounted"
  fi
  if [[ ! -e $binfmt/$entry ]]; then
    printf ':%s:M::%s:%s:%s:F\n' "$entry" "$magic" "$mask" "$qemu" >"$binfmt/register" ||
      skip "binfmt_misc refused the qemu-i386 entry"
    touch "$state/registered"
  fi
  loader_runs || skip "the 32-bit Wine loader still doesn't run under $qemu"
  echo "the 32-bit Wine loader runs under $qemu"
}

cleanup() {
  if [[ -e $state/registered && -e $binfmt/$entry ]]; then
    echo -1 >"$binfmt/$entry"
    echo "removed the $entry binfmt entry"
  fi
  # A binfmt_misc that we mounted held nothing of anyone else's.
  if [[ -e $state/mounted ]] && [[ -z $(ls "$binfmt" | grep -v -x -e register -e status) ]]; then
    umount "$binfmt" && echo "unmounted $binfmt"
  fi
  rm -f "$state/registered" "$state/mounted"
}

case $action in
  setup) setup ;;
  cleanup) cleanup ;;
  *) echo "usage: $0 setup|cleanup STATE_DIR" >&2; exit 2 ;;
esac

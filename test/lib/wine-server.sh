# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by what runs Wine: one server for each prefix, whatever happens on the machine meanwhile,
# and nothing of a prefix left running once its test ends.
#
# Debian's Wine looks for a prefix's server, and starts it, in /run/user/<uid>/wine where that
# folder exists as the Wine process starts, and otherwise in a folder under TMPDIR that the prefix's
# file `wineserver` names. Should /run/user/<uid> appear while a test runs (a package's maintainer
# script or a login can make it), the test's later processes no longer find its server: they start
# a second one on the same prefix, with the registry that the first had last saved, and read stale
# values from it, and `wineserver -k` then ends only that second one. Seen on a new machine, where
# /run/user/0 appeared during the run: the installer's Apps entry without its version, a new cmd
# that no longer found temppath on the PATH, and the first server left running.

# Makes /run/user/<uid> before any Wine process of ours starts, so that every one of them takes
# the same folder: as root; without root, nothing of ours can make it, nor, but a login, anything
# else.
pin_wine_server_folder() {
  local folder
  folder=/run/user/$(id -u)
  if [[ ! -d $folder && $(id -u) == 0 ]]; then
    mkdir -p /run/user && mkdir -m 700 "$folder" 2>/dev/null || [[ -d $folder ]]
  fi
  return 0
}

# Debian 12's 64-bit Wine loader comes without Wine's preloader, which keeps free the addresses
# that Windows fixes before anything else can take them. The loader is a program at a fixed
# address, 0x7d000000, and the kernel starts its heap at a random page of the gigabyte after it.
# Where that is within about 384 KB below 0x7ffe0000, the page of the shared user data that every
# Windows process has, the heap has grown over the page by the time Wine maps it, and the process
# fails: "wine: failed to map the shared user data: c0000018". That is about one start in 2,700,
# and a run starts hundreds of Wine processes. Without randomization the heap starts right after
# the loader, 48 MB below that page, and stays far from it.
#
# So the script that sources this runs again, with address randomization off for it and for every
# process it starts (the kernel hands that on), unless it is off already. Where the kernel will
# not turn it off (a container may forbid it), the script runs as it is, and says so.
#
#   run_wine_at_fixed_addresses "$@"     first thing after sourcing this, with the script's arguments
run_wine_at_fixed_addresses() {
  local personality
  personality=$(cat /proc/self/personality 2>/dev/null) || personality=0
  ((0x$personality & 0x0040000)) && return 0
  setarch -R true 2>/dev/null && exec setarch -R "$0" "$@"
  echo "note: address randomization stays on (setarch -R is refused here): a Wine process may fail" \
    "to start now and then with c0000018"
}

# A Wine process can end with SIGKILL after its work is done. Wine's server kills a process that
# has closed its connection to it and is still there half a second later; the loader closes it and
# only then runs the C library's exit handlers, which under qemu, on a busy machine, can take
# longer (the ARM64 Wine's processes, about one start in forty at a load of 32 on 8 cores). So a
# test under that Wine does not take a SIGKILL for a failure where what the program wrote or said
# before it ended shows that it got to its end; it checks that instead.

# The processes of PREFIX, a PID a line: every one whose environment names it, the server and
# Wine's own services among them, however they were started and wherever their server is; and
# whose root is ours, as another root's (a clean room's beside this one) may have a prefix of the
# same name. (The search itself runs without it.)
wine_prefix_processes() {
  local prefix=$1 file pid
  for file in $(env -u WINEPREFIX grep -lsxzF "WINEPREFIX=$prefix" /proc/[0-9]*/environ); do
    pid=${file#/proc/} && pid=${pid%/environ}
    [[ /proc/$pid/root -ef / ]] && echo "$pid"
  done
}

# PREFIX WINESERVER: ends PREFIX's server, as Wine does (wineserver -k), then whatever of the
# prefix still runs, saying what: asked to end after a second, made to after five.
stop_wine_prefix() {
  local prefix=$1 wineserver=$2 pids tries
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null
  for ((tries = 0; tries < 60; tries++)); do
    pids=$(wine_prefix_processes "$prefix")
    [[ -z $pids ]] && return 0
    if ((tries == 10)); then
      echo "still running after wineserver -k, ended: $(ps -o pid=,args= -p "${pids//$'\n'/,}" |
        tr -s ' ' | paste -sd ';')" >&2
      kill -TERM $pids 2>/dev/null
    elif ((tries >= 50)); then
      kill -KILL $pids 2>/dev/null
    fi
    sleep 0.1
  done
  return 0
}

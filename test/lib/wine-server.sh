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

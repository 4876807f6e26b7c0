# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks that run gpg on keyrings of their own, each of which starts an agent there.
#   stop_gpg_agents KEYRING...   ends the agents (gpg-agent, dirmngr, keyboxd) of these keyrings
#
# gpgconf --kill finds an agent by its socket, which gpg puts under /run/user/<uid> if that exists
# when the agent starts, and in the keyring otherwise. Should /run/user/<uid> appear after the agent
# started (tools/test makes it first, as root; a check run by hand may see it made meanwhile), the
# agent is not found where gpgconf then looks: it would be left running. So the agents that are
# still there are found by the keyring on their command line, too.
stop_gpg_agents() {
  local keyring pid command
  for keyring in "$@"; do
    gpgconf --homedir "$keyring" --kill all 2>/dev/null || true
    keyring=$(realpath -m "$keyring")
    for pid in $(pgrep -x 'gpg-agent|dirmngr|keyboxd'); do
      # Only ours: a clean room beside this one runs agents of a keyring at the same path.
      [[ /proc/$pid/root -ef / ]] || continue
      command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") || continue
      [[ $command == *" --homedir $keyring "* ]] && kill "$pid" 2>/dev/null
    done
  done
  return 0
}

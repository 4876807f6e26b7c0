#!/bin/sh
# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Runs a link that traces its inputs (GNU ld's -t -t, lld's --verbose), and keeps the trace in
# TRACE instead of the build's output: the linker's own list of every file and archive member that
# it took, which the release's SBOM check holds each SBOM to, apart from the map that the SBOM is
# made from. Whatever else the link says goes on to standard error, and its status is the link's.
#   link-trace.sh TRACE COMMAND...
trace=$1
shift
"$@" >"$trace.all" 2>&1
status=$?
# GNU ld: a file that it opened, or (archive)member for a member that it took; lld: what it read,
# and each member that it loaded, by the archive's name. The rest of lld's account of its work
# (its command, its sections) is left out; its errors and warnings are not.
grep -E '^(/|\(/)|^[^ :]*ld[^ :]*: (Reading|Loaded) ' "$trace.all" >"$trace"
grep -v -E '^(/|\(/)|^[^ :]*ld[^ :]*: (Reading|Loaded) ' "$trace.all" |
  grep -v -E '^lld-link |^[^ :]*ld\.lld[^ :]*: ([^ew]|e[^r]|w[^a])' >&2
rm -f "$trace.all"
exit $status

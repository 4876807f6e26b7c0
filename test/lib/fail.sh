# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the checks: how they report a fault, and how they end.
#   fail WHAT...   says FAILED: WHAT and goes on, so that one run shows every fault; the check ends
#                  with `exit $failed`. A check whose later steps mean nothing after a fault sets
#                  fail_fast=1, and fail then ends it at once with status 1.
#   skip WHY       says why the check can't run here, and ends it with status 77 (skipped).
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
  if ((${fail_fast:-0})); then exit 1; fi
}

skip() {
  echo "skipped: $1"
  exit 77
}

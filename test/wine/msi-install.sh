#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# An installer's whole life under Wine, on a 64-bit prefix of its own, copied from one that nothing
# has ever run in:
#   1. msiexec /i installs it: the three files in Program Files\temppath (Program Files (x86) for the
#      32-bit one), the folder in front of the system PATH, once, and one Apps entry that carries the
#      name, version, publisher, license and web address;
#   2. a new process finds temppath on the PATH, and its report for a given TMP is byte for byte
#      right (the 32-bit program runs under the 32-bit loader);
#   3. the installer of the next version upgrades it in place: one entry, now of that version, and
#      still one PATH item;
#   4. msiexec /x removes every file, the folder, the entry and the PATH item, leaving the PATH as
#      it was before.
#
#   msi-install.sh x86|x64 MSI NEXT_MSI PROGRAM UNUSED_PREFIX PREFIX WINE64 I386_STATE_DIR
#
# The first argument is the installer's architecture, as tools/windows-builds.txt gives it.
# I386_STATE_DIR is where i386-binfmt.sh says whether the 32-bit loader runs here: the test tree's
# i386 fixture has, and where it has not, the 32-bit installer's test runs it there first.
#
# The project's own values come in the environment: TEMPPATH_NAME, TEMPPATH_PUBLISHER,
# TEMPPATH_COPYRIGHT, TEMPPATH_WEB_ADDRESS. With TEMPPATH_AUTHENTICODE_CA, the installed program's
# Authenticode signature must verify against that CA too. Exits 77 (skipped), saying why, where it
# can't run.
set -u
arch=$1 msi=$2 next_msi=$3 program=$4 unused_prefix=$5 prefix=$6 wine64=$7 i386_state=$8
source "$(dirname "$0")/../lib/msi.sh"
source "$(dirname "$0")/../lib/wine-server.sh"
run_wine_at_fixed_addresses "$@"

[[ -x $wine64 ]] || skip "no Wine loader at $wine64"
[[ -d $unused_prefix ]] || skip "no prefix at $unused_prefix to start from"
[[ -e $msi && -e $next_msi ]] || skip "no installers at $msi and $next_msi (a build without msitools)"
command -v msiinfo >/dev/null || skip "no msiinfo (package msitools)"
if [[ $arch == x86 ]]; then
  [[ -d $i386_state ]] || "$(dirname "$0")/i386-binfmt.sh" "$i386_state" >/dev/null
  [[ -e $i386_state/skip-reason ]] && skip "$(cat "$i386_state/skip-reason")"
  folder='C:\Program Files (x86)\temppath\' unix_folder="$prefix/drive_c/Program Files (x86)/temppath"
  view=/reg:32
else
  folder='C:\Program Files\temppath\' unix_folder="$prefix/drive_c/Program Files/temppath"
  view=/reg:64
fi

export WINEPREFIX=$prefix WINEDEBUG=-all
wine() { "$wine64" "$@"; }
wineserver() { "$(dirname "$wine64")/wineserver" "$@"; }
# msiexec, and then the end of every msiexec of this prefix. An upgrade removes the older version
# in another msiexec (`msiexec /qn /i {its product code} REMOVE=ALL`), which Wine starts and does
# not wait for: it can still be at work, the older version's entry still there, when the first
# msiexec has returned. A program started from here gets the system's environment, the PATH that
# the installer wrote among it, from the registry as it starts.
msiexec() {
  local status=0 pid="" waited
  wine msiexec "$@" /qn || status=$?
  for ((waited = 0; waited < 1200; waited++)); do
    for pid in $(pgrep -x msiexec.exe); do
      # One that has ended, but not yet been waited for, has no environment to read.
      { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && break
      pid=""
    done
    [[ -z $pid ]] && return $status
    sleep 0.1
  done
  fail "a msiexec of $prefix still runs two minutes after msiexec $* returned"
}
copy_prefix=$(realpath "$(dirname "$0")/copy-prefix.sh")
# Nothing of ours may be found in the folder that the commands run in.
scratch=$(mktemp -d)
cd "$scratch" || fail "no scratch folder"
finish() {
  stop_wine_prefix "$prefix" "$(dirname "$wine64")/wineserver"
  rm -rf "$prefix" "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

pin_wine_server_folder
stop_wine_prefix "$prefix" "$(dirname "$wine64")/wineserver"
"$copy_prefix" "$unused_prefix" "$prefix" || fail "could not copy $unused_prefix"
# One wineserver for the whole test, kept (-p) until it ends: a command that starts as the server
# of the one before it shuts down, its last process gone, can fail with no word.
wineserver -p

environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# `wine reg query ARGUMENT...`: its output, without CRs. Returns 0 when the key or value is there,
# 1 when reg answers that it isn't, and 2 when reg itself failed. On a loaded machine reg has been
# seen to fail now and then, with no output, where the key was there; such a failure is tried
# again, twice at the most, and said on standard error.
reg_query() {
  local attempt status
  for attempt in 1 2 3; do
    status=0
    wine reg query "$@" >"$scratch/reg-output" 2>"$scratch/reg-errors" || status=$?
    if ((status == 0)); then
      tr -d '\r' <"$scratch/reg-output"
      return 0
    fi
    # Wine's reg says so on standard output.
    grep -q 'Unable to find' "$scratch/reg-output" "$scratch/reg-errors" && return 1
    echo "  (reg query $*: status $status, attempt $attempt:" \
      "$(cat "$scratch/reg-output" "$scratch/reg-errors" | tr -d '\r'))" >&2
  done
  return 2
}
reg_value() {  # KEY NAME [VIEW]: the value's data, or nothing
  reg_query "$1" /v "$2" ${3:+"$3"} | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
system_path() { reg_value "$environment" PATH; }
# The Apps entries of ours: the keys under Uninstall whose DisplayName is the product's name.
entries() {
  reg_query "$uninstall" /s "$view" | awk -v name="$TEMPPATH_NAME" '
    /^HKEY_/ { key = $0 } $1 == "DisplayName" && substr($0, index($0, "REG_SZ") + 10) == name { print key }'
}

check_installed() {  # MSI: installed from it, with the PATH of before the install in $path_before
  local product version key
  product=$(msi_property "$1" ProductCode) version=$(msi_property "$1" ProductVersion)
  for file in temppath.exe README.md LICENSE; do
    [[ -f $unix_folder/$file ]] || fail "$folder$file is missing"
  done
  cmp -s "$unix_folder/temppath.exe" "$program" || fail "$folder""temppath.exe is not the build's program"
  pass "installed: temppath.exe (the build's own), README.md and LICENSE in $folder"
  if [[ -n ${TEMPPATH_AUTHENTICODE_CA:-} ]]; then
    osslsigncode verify -CAfile "$TEMPPATH_AUTHENTICODE_CA" -in "$unix_folder/temppath.exe" \
      >"$scratch/verify" 2>&1 || fail "the installed temppath.exe's signature: $(cat "$scratch/verify")"
    pass "the installed temppath.exe's Authenticode signature verifies against $TEMPPATH_AUTHENTICODE_CA"
  fi
  [[ $(system_path) == "$folder;$path_before" ]] ||
    fail "the system PATH should be the folder and then what it was, but is: $(system_path)"
  pass "the system PATH has the folder once, in front: $(system_path)"
  key=$(entries)
  [[ $key == *"\\$product" ]] || fail "one Apps entry, for $product, was expected; there are: ${key:-none}"
  expect_equal "entry's version" "$(reg_value "$key" DisplayVersion "$view")" "$version"
  expect_equal "entry's publisher" "$(reg_value "$key" Publisher "$view")" "$TEMPPATH_PUBLISHER"
  expect_equal "entry's license" "$(reg_value "$key" Comments "$view")" "$TEMPPATH_COPYRIGHT"
  expect_equal "entry's web address" "$(reg_value "$key" URLInfoAbout "$view")" "$TEMPPATH_WEB_ADDRESS"
  pass "one Apps entry, $product: $TEMPPATH_NAME $version, $TEMPPATH_PUBLISHER, $TEMPPATH_WEB_ADDRESS"
}

check_runs() {
  local tmp path
  # TMP, and the path that the system makes of it: a separator is added where one is missing.
  for tmp in 'C:\T\' 'C:\Temp Files\x'; do
    path=${tmp%\\}\\
    local status=0
    # Wine's own errors ("0123:err:..."), which say why should the program not start, go to the
    # same standard error: they are told apart from the program's.
    WINEDEBUG=-all,err+all wine cmd /c "set TMP=$tmp& temppath" >"$scratch/report" \
      2>"$scratch/wine-errors" || status=$?
    grep -v '^[0-9a-f]*:err:' "$scratch/wine-errors" >"$scratch/errors"
    ((status == 0)) || fail "temppath, found on the PATH with TMP=$tmp, failed with status" \
      "$status; its standard error: $(cat "$scratch/wine-errors"); its output:" \
      "$(od -c "$scratch/report")"
    [[ -s $scratch/errors ]] && fail "temppath wrote to standard error: $(cat "$scratch/errors")"
    expected_report "$path" >"$scratch/expected"
    cmp -s "$scratch/report" "$scratch/expected" ||
      fail "the report for TMP=$tmp is: $(od -c "$scratch/report")"
  done
  pass "a new cmd found temppath on the PATH; its reports for TMP=C:\\T\\ and C:\\Temp Files\\x are byte for byte right"
}

path_before=$(system_path)
echo "== $(basename "$msi") on a 64-bit prefix of its own; the system PATH: $path_before"

msiexec /i "$msi" || fail "msiexec /i $msi failed with status $?"
check_installed "$msi"
check_runs

echo "== upgrade with $(basename "$next_msi")"
msiexec /i "$next_msi" || fail "msiexec /i $next_msi failed with status $?"
check_installed "$next_msi"
reg_query "$uninstall\\$(msi_property "$msi" ProductCode)" "$view" >/dev/null
case $? in
  0) fail "the older version's entry is still there" ;;
  2) fail "reg could not read the older version's entry" ;;
esac
pass "the older version's entry is gone"
check_runs

echo "== uninstall"
msiexec /x "$next_msi" || fail "msiexec /x $next_msi failed with status $?"
[[ ! -e $unix_folder ]] || fail "$folder is still there: $(ls -A "$unix_folder")"
pass "$folder and its files are gone"
expect_equal "system PATH" "$(system_path)" "$path_before"
pass "the system PATH is as it was: $(system_path)"
[[ -z $(entries) ]] || fail "an Apps entry is left: $(entries)"
pass "no Apps entry is left"
exit 0

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# An installer read back with msiinfo (msitools), which knows nothing of how it was made: every table
# reads, and the summary information, the version, the codes, the files and the PATH item are the
# project's.
#
#   msi-contents.sh MSI x86|x64 VERSION UPGRADE_CODE PRODUCT_CODE PACKAGE_CODE
#
# The second argument is the installer's architecture, as tools/windows-builds.txt gives it.
#
# The project's own values come in the environment: TEMPPATH_NAME, TEMPPATH_PUBLISHER,
# TEMPPATH_COPYRIGHT, TEMPPATH_WEB_ADDRESS. Exits 77 (skipped), saying why, where it can't run.
set -u
msi=$1 arch=$2 version=$3 upgrade_code=$4 product_code=$5 package_code=$6
source "$(dirname "$0")/../lib/msi.sh"

command -v msiinfo >/dev/null || skip "no msiinfo (package msitools)"
[[ -e $msi ]] || skip "no installer at $msi (a build without msitools)"
echo "== $msi"

tables=$(msiinfo tables "$msi") || fail "msiinfo can't list the tables"
count=0
for table in $tables; do
  [[ $table == _* ]] && continue  # the summary information and the code page are streams
  msiinfo export "$msi" "$table" >/dev/null || fail "msiinfo can't read the table $table"
  count=$((count + 1))
done
((count >= 20)) || fail "only $count tables"
pass "msiinfo reads all $count tables"

summary() { msiinfo suminfo "$msi" | sed -n "s/^$1: //p"; }
if [[ $arch == x64 ]]; then template='x64;1033'; else template='Intel;1033'; fi
expect_equal "summary's subject" "$(summary Subject)" "$TEMPPATH_NAME"
expect_equal "summary's author" "$(summary Author)" "$TEMPPATH_PUBLISHER"
expect_equal "summary's comments" "$(summary Comments)" "$TEMPPATH_COPYRIGHT"
expect_equal "summary's platform and language" "$(summary Template)" "$template"
expect_equal "package code" "$(summary 'Revision number (UUID)')" "{$package_code}"
pass "summary: $TEMPPATH_NAME by $TEMPPATH_PUBLISHER, $template, package {$package_code}"

row() { msi_row "$msi" "$@"; }  # TABLE KEY
property() { msi_property "$msi" "$1"; }
expect_equal ProductName "$(property ProductName)" "$TEMPPATH_NAME"
expect_equal ProductVersion "$(property ProductVersion)" "$version"
expect_equal Manufacturer "$(property Manufacturer)" "$TEMPPATH_PUBLISHER"
expect_equal ProductCode "$(property ProductCode)" "{$product_code}"
expect_equal UpgradeCode "$(property UpgradeCode)" "{$upgrade_code}"
expect_equal ALLUSERS "$(property ALLUSERS)" 1
expect_equal ARPCOMMENTS "$(property ARPCOMMENTS)" "$TEMPPATH_COPYRIGHT"
expect_equal ARPURLINFOABOUT "$(property ARPURLINFOABOUT)" "$TEMPPATH_WEB_ADDRESS"
pass "properties: version $version, product {$product_code}, upgrade {$upgrade_code}, per machine"

files=$(msiinfo export "$msi" File | tr -d '\r' | awk -F '\t' 'NR > 3 { print $3 }' | sort | paste -sd ' ')
expect_equal "files" "$files" "LICENSE README.md temppath.exe"
if [[ $arch == x64 ]]; then program_files=ProgramFiles64Folder; else program_files=ProgramFilesFolder; fi
expect_equal "install folder" "$(row Directory INSTALLDIR | cut -f 2,3)" "$program_files"$'\t'temppath
pass "files: $files, in [$program_files]\\temppath"

expect_equal "PATH item" "$(row Environment Path | cut -f 2,3)" '=-*PATH'$'\t''[INSTALLDIR];[~]'
for action in RemoveEnvironmentStrings WriteEnvironmentStrings FindRelatedProducts RemoveExistingProducts; do
  [[ -n $(row InstallExecuteSequence "$action") ]] || fail "no $action in the InstallExecuteSequence"
done
pass "the system PATH gets the folder in front, and loses it on removal; an older version is removed"
exit 0

#!/bin/bash
# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The documents against the code that they describe, so that neither drifts unseen:
#   - the guide's table of labels names every label of the stages, and no other;
#   - releasing.md's table of checks names every release stage, and no stage that isn't there;
#   - the README's `uname -m` table gives each architecture of tools/architectures.txt its Debian
#     name, RPM name and tarball, and names no other but the host;
#   - every path of the repository that a document names in backticks exists;
#   - where a document counts the Windows builds ("both `temppath.exe`", "the three Windows
#     builds"), the count is that of tools/windows-builds.txt, or of its x86 rows for "x86";
#   - with a release, the C library that its Debian packages ask for (the floor that
#     dpkg-shlibdeps gives their Depends) is the one that the README names to its users, and the
#     range that each SBOM gives its libc6.
#
#   docs.sh TOP STAGES [RELEASE]
# TOP is the project's top folder; STAGES the file of every stage and its labels that the stages'
# configure writes (a line each: the name, a tab, the labels with commas); RELEASE a clone where
# tools/release made a release, in its dist/.
set -euo pipefail
top=$1 stages=$2 release=${3:-}
source "$top/test/lib/fail.sh"
source "$top/test/lib/manifest.sh"

guide=$top/doc/development.md releasing=$top/doc/releasing.md readme=$top/README.md

# The rows of the markdown table that follows the line matching HEADER in FILE, without the header
# and its rule: one line each, the cells separated by tabs, trimmed.
table() {  # FILE HEADER
  awk -v header="$2" '
    !found && $0 ~ header { found = 1; next }
    found && /^\|/ { rows++; if (rows > 1) print ; next }
    found && rows { exit }' "$1" |
    sed -e 's/^| *//' -e 's/ *|$//' -e 's/ *| */\t/g'
}
# The names in backticks of a cell, a line each.
backticked() { grep -o '`[^`]*`' | tr -d '`'; }

# Labels.
guide_labels=$(table "$guide" '^\| label \| stages \|$' | cut -f1 | tr ',' '\n' | tr -d ' ' |
  sort -u)
stage_labels=$(cut -f2 "$stages" | tr ',' '\n' | sed '/^$/d' | sort -u)
[[ -n $guide_labels ]] ||
  fail "doc/development.md: no table of labels (a header '| label | stages |')"
for label in $(comm -13 <(echo "$guide_labels") <(echo "$stage_labels")); do
  fail "doc/development.md: the label '$label' of the stages has no row in the table of labels"
done
for label in $(comm -23 <(echo "$guide_labels") <(echo "$stage_labels")); do
  fail "doc/development.md: the table of labels names '$label', which no stage has"
done

# Release checks. A row names its stages in backticks, the first in full and the rest by what
# follows its leading `release` (`release.apt`, `.apt.refusals`); a <placeholder> stands for one
# dot-separated name.
release_stages=$(awk -F'\t' '$2 ~ /(^|,)release(,|$)/ { print $1 }' "$stages" | sort)
patterns=$(table "$releasing" '^\| stage \| what it shows \|$' | cut -f1 | backticked |
  sed -e 's/^\./release./' -e 's/\./\\./g' -e 's/<[^>]*>/[^.]+/g' -e 's/.*/^&$/')
[[ -n $patterns ]] ||
  fail "doc/releasing.md: no table of checks (a header '| stage | what it shows |')"
for stage in $release_stages; do
  grep -qEf <(echo "$patterns") <<< "$stage" ||
    fail "doc/releasing.md: the release stage $stage has no row in the table of checks"
done
for pattern in $patterns; do
  grep -qE "$pattern" <<< "$release_stages" ||
    fail "doc/releasing.md: the table of checks names ${pattern//\\/}, which is no release stage"
done

# The architectures: the README's rows as "debian rpm tarball", '-' for no RPM package.
readme_rows=$(table "$readme" '^\| `uname -m` \| Debian \| RPM \| tarball' |
  awk -F'\t' '{ gsub(/`/, "", $4); print $2, ($3 == "" ? "-" : $3), $4 }' | sort)
table_rows=$(grep -v '^#' "$top/tools/architectures.txt" | awk 'NF { print $1, $5, $6 }' | sort)
while read -r row; do
  [[ -n $row ]] || continue
  grep -qxF "$row" <<< "$readme_rows" ||
    fail "README.md: the \`uname -m\` table has no row for tools/architectures.txt's '$row'" \
      "(Debian, RPM, tarball)"
done <<< "$table_rows"
while read -r debian rest; do
  [[ -n $debian ]] || continue
  grep -qxF "$debian $rest" <<< "$table_rows" ||
    fail "README.md: the \`uname -m\` table's row '$debian $rest' is not in tools/architectures.txt"
done <<< "$readme_rows"

# Paths. What a document names in backticks is a path of the repository when it begins with a
# file or folder at the top of it, and it must then exist; a source file's name given alone, or
# from a folder below (`lib/fail.sh`, `Architectures.cmake`), must end the path of one. Placeholders
# and patterns (<name>, *, $VAR, ~) stand for no one path, and what is built is under build/ or
# dist/.
cd "$top"
files=$(git ls-files --cached --others --exclude-standard)
tops=$(cut -d/ -f1 <<< "$files" | sort -u)
for document in README.md doc/*.md; do
  while read -r path; do
    if [[ $path == */* ]] && grep -qxF "${path%%/*}" <<< "$tops"; then
      [[ -e $path ]] || fail "$document names \`$path\`, which doesn't exist"
    elif [[ $path =~ \.(cmake|sh|md|json|toml|spec|wxs|idt)$ ]] &&
      ! [[ $path =~ ^(build|dist)/ ]]; then
      grep -qE "(^|/)${path//./\\.}$" <<< "$files" ||
        fail "$document names \`$path\`, which no file of the repository is"
    fi
  done < <(grep -o '`[^` ]*`' "$document" | tr -d '`' | grep -v '[<>*$~{}]' | sort -u)
done

# The number of the Windows builds, in words: every number word, or "both", before "Windows
# builds", "temppath.exe" or "Windows programs", with "x86" between for the x86 builds alone.
builds=$(grep -Ev '^(#|$)' tools/windows-builds.txt | awk '{ print $4 }')
declare -A count=([all]=$(grep -c . <<<"$builds") [x86]=$(grep -cE '^(i[3-6]86|x86_64)$' <<<"$builds"))
declare -A number=([one]=1 [two]=2 [both]=2 [three]=3 [four]=4 [five]=5 [six]=6)
for document in README.md doc/*.md; do
  while IFS= read -r phrase; do
    word=$(tr 'A-Z' 'a-z' <<<"${phrase%% *}")
    kind=all
    [[ $phrase == *x86* ]] && kind=x86
    ((number[$word] == count[$kind])) ||
      fail "$document says '$phrase', but tools/windows-builds.txt has ${count[$kind]}" \
        "$([[ $kind == x86 ]] && echo "x86 ")builds"
  done < <(grep -oiE '\b(one|two|both|three|four|five|six)( of the)?( x86)? (windows builds?|`?temppath\.exe`?|windows programs?)' \
             "$document")
done

# The maintainer's address, the description and the web address, set once
# (cmake/ProjectInfo.cmake), as the packaging says them in its own formats: a distribution's rebuild
# reads those files alone.
project_info() {  # NAME: its value, as cmake/ProjectInfo.cmake sets it
  local script
  script=$(mktemp --suffix=.cmake)
  printf 'include("%s")\nmessage("${%s}")\n' "$top/cmake/ProjectInfo.cmake" "$1" >"$script"
  cmake -P "$script" 2>&1
  rm -f "$script"
}
maintainer=$(project_info TEMPPATH_MAINTAINER)
description=$(project_info TEMPPATH_DESCRIPTION)
web_address=$(project_info TEMPPATH_WEB_ADDRESS)
# The synopsis is the description with its first word as a command: "Shows ..." is "show ...".
first=${description%% *}
first=${first,}
synopsis="${first%s} ${description#* }"
mismatched=0
while IFS='|' read -r file line; do
  grep -qxF -- "$line" "$top/$file" && continue
  fail "$file has no line '$line', as cmake/ProjectInfo.cmake has it"
  mismatched=1
done <<EOF_LINES
debian/control|Maintainer: $maintainer
debian/control|Description: $synopsis
debian/copyright|Upstream-Contact: $maintainer
.reuse/dep5|Upstream-Contact: $maintainer
rpm/temppath.spec|Summary:        $description
rpm/temppath.spec|URL:            $web_address
doc/temppath.1.in|temppath \\- $synopsis
EOF_LINES
((mismatched)) ||
  echo "the packaging's maintainer ($maintainer) and description are cmake/ProjectInfo.cmake's"

# The C library that the release's Debian packages ask for, against the README and the SBOMs.
if [[ -n $release ]]; then
  floors=$(for deb in "$release"/dist/*.deb; do
             dpkg-deb -f "$deb" Depends | grep -oE 'libc6 \(>= [^)]+\)' | sed 's/.*>= //; s/)//'
           done | sort -u)
  if [[ -z $floors ]]; then
    fail "no Debian package of $release/dist says which libc6 it needs"
  elif (($(grep -c . <<<"$floors") > 1)); then
    fail "the Debian packages of $release/dist ask for different libc6 versions:" $floors
  else
    readme_floor=$(grep -oE '`libc6` [0-9.]+ or newer' README.md | awk '{ print $2 }' | sort -u)
    [[ $readme_floor == "$floors" ]] ||
      fail "README.md says \`libc6\` ${readme_floor:-(no version)} or newer, but the Debian" \
        "packages ask for $floors"
    sboms=$(manifest "$release" deb | cut -f7)
    for sbom in $sboms; do
      sbom=$release/dist/$sbom
      ranges=$(grep -oE '"vers:deb/[^"]*"' "$sbom" | sort -u)
      [[ $ranges == "\"vers:deb/>=$floors\"" ]] ||
        fail "$(basename "$sbom") gives libc6 the range $ranges, not vers:deb/>=$floors"
    done
    echo "the Debian packages ask for libc6 $floors, as the README and their SBOMs say"
  fi
fi

exit $failed

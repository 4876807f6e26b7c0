#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Start-up cost of temppath, which is its whole cost, against two floors: /bin/true, the least any
# process costs, and report.c, the same report written by hand in C with write(2).
#
#   bench/startup.sh
#
# Instructions are counted by valgrind's callgrind, which gives the same figure on every run whatever
# else the machine is doing; peak memory comes from /usr/bin/time. The paths are /tmp, padded with
# slashes to 400 and 4000 bytes so that valgrind, which keeps files in TMPDIR, can use them too.
# Builds what it measures in build/bench/ (the default configuration, static-pie where the toolchain
# can, which report.c is linked as too) and exits 1 when a target is missed, or 77, having said
# "skipped: <why>", when one could not be measured and none was missed. What static-pie costs,
# against a plain static link (build/bench-static/), is shown too: the C library relocates the
# program as it starts.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in valgrind /usr/bin/time gcc; do
  command -v "$tool" >/dev/null ||
    { echo "skipped: no $tool to measure with (tools/install-missing installs it)"; exit 77; }
done

# The program alone, without the tests, which it doesn't measure.
out=build/bench
cmake -S . -B "$out" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out" --parallel --target temppath >/dev/null
cmake -S . -B "$out-static" -DBUILD_TESTING=OFF -DTEMPPATH_STATIC_PIE=OFF >/dev/null
cmake --build "$out-static" --parallel --target temppath >/dev/null
temppath=$out/temppath
# The floor is linked as temppath is: static-pie where it is, its relocations packed where its are.
link=(-static)
readelf -h "$temppath" | grep -q 'Type: *DYN' && link=(-static-pie)
readelf -d "$temppath" | grep -q '(RELR)' && link+=(-Wl,-z,pack-relative-relocs)
gcc -O2 "${link[@]}" -o "$out/report-c" bench/report.c

pad() { printf '/tmp%*s' $(($1 - 4)) '' | tr ' ' '/'; }
paths=(/tmp "$(pad 400)" "$(pad 4000)")
names=("/tmp" "400 B" "4000 B")

instructions() {  # PROGRAM TMPDIR
  TMPDIR=$2 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

peak_kib() {  # PROGRAM: the median of five runs
  for _ in 1 2 3 4 5; do TMPDIR=/tmp /usr/bin/time -f %M "$1" 2>&1 >/dev/null; done | sort -n |
    sed -n 3p
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
failed=0
check() {  # DESCRIPTION VALUE LIMIT
  if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
    printf '  %-58s %10s <= %s  ok\n' "$1" "$2" "$3"
  else
    printf '  %-58s %10s <= %s  MISSED\n' "$1" "$2" "$3"
    failed=1
  fi
}

for path in "${paths[@]}"; do
  cmp -s <(TMPDIR=$path "$temppath") <(TMPDIR=$path "$out/report-c") ||
    { echo "report.c and temppath disagree for a path of ${#path} bytes"; exit 2; }
done

true_count=$(instructions /bin/true /tmp)
declare -a ours theirs
for i in 0 1 2; do
  ours[i]=$(instructions "$temppath" "${paths[i]}")
  theirs[i]=$(instructions "$out/report-c" "${paths[i]}")
done

echo "Instructions (callgrind):"
printf '  %-22s %12s\n' "/bin/true" "$true_count"
for i in 0 1 2; do
  printf '  %-22s %12s   report.c %10s   ratio %s\n' "temppath, ${names[i]}" "${ours[i]}" \
    "${theirs[i]}" "$(ratio "${ours[i]}" "${theirs[i]}")"
done
extra400=$((ours[1] - ours[0]))
extra4000=$((ours[2] - ours[0]))
echo "  extra for 400 B: $extra400, for 4000 B: $extra4000"
plain=$(instructions "$out-static/temppath" /tmp)
echo "  $(file -b "$temppath" | cut -d, -f1-5)"
echo "  static-pie costs $((ours[0] - plain)) instructions more than a plain static link" \
  "($plain), ratio $(ratio "${ours[0]}" "$plain"), TMPDIR=/tmp"

temppath_kib=$(peak_kib "$temppath")
true_kib=$(peak_kib /bin/true)
echo "Peak memory (KiB, median of 5): temppath $temppath_kib, /bin/true $true_kib"

exe_size=
if command -v i686-w64-mingw32-g++ >/dev/null; then
  # The toolchain file counts only when the build directory is first configured.
  [[ -f $out-win32/CMakeCache.txt ]] ||
    cmake -S . -B "$out-win32" --toolchain cmake/toolchains/mingw-w64-i686.cmake \
      -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$out-win32" --parallel --target temppath >/dev/null
  i686-w64-mingw32-strip -o "$out-win32/temppath-stripped.exe" "$out-win32/temppath.exe"
  exe_size=$(stat -c %s "$out-win32/temppath-stripped.exe")
  echo "Stripped i686 temppath.exe: $exe_size bytes"
fi

echo "Targets:"
check "instructions vs /bin/true, /tmp" "$(ratio "${ours[0]}" "$true_count")" 0.5
for i in 0 1 2; do
  check "instructions vs report.c, ${names[i]}" "$(ratio "${ours[i]}" "${theirs[i]}")" 1.15
done
check "extra instructions, 4000 B over 400 B" "$(ratio "$extra4000" "$extra400")" 12
check "peak memory vs /bin/true" "$(ratio "$temppath_kib" "$true_kib")" 1
if [[ -n $exe_size ]]; then
  check "stripped i686 temppath.exe, KiB" "$(ratio "$exe_size" 1024)" 128
elif ((failed == 0)); then
  echo "skipped: the stripped i686 temppath.exe's size (no i686-w64-mingw32-g++)"
  exit 77
fi
exit $failed

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The builds for Linux and Windows, and the suites that run on them, the Windows builds under Wine
# (labels build, linux, windows), included by CMakeLists.txt.

# The builds that the first suite runs: for Linux, and each Windows build of
# tools/windows-builds.txt with its zip and installer. On a new machine, the Windows builds, the
# first suite and the installer checks after it are one of the two longest chains (the installs are
# the other), so they go first for the CPU.
stage(build.linux COMMAND "${CMAKE_COMMAND}" --workflow --preset linux
      LABELS build linux SETS_UP build.linux COST 100)
include("${top}/cmake/WindowsBuilds.cmake")
set(llvm ${TEMPPATH_LLVM_VERSION})
set(first_suite_builds "")
foreach(windows IN LISTS TEMPPATH_WINDOWS_BUILDS)
  if(windows IN_LIST TEMPPATH_WINDOWS_OWN_TOOLCHAIN)
    set(after packages.win-arm64)
  else()
    set(after packages.release)
    list(APPEND first_suite_builds build.${windows})
  endif()
  stage(build.${windows} COMMAND "${CMAKE_COMMAND}" --workflow --preset ${windows}
        NEEDS ${TEMPPATH_${windows}_COMPILER} LABELS build windows SETS_UP build.${windows}
        AFTER ${after} COST 100 NICE -5)
endforeach()

# The one exception, the builds whose toolchain and Wine Debian doesn't package (Windows on ARM64):
# what Debian lacks to build for it, built from Debian's source packages (the C runtime takes a
# few minutes), and Debian's arm64 Wine, each kept in the cache folder's win-arm64/, where a warm
# run finds them made; then its Wine table under that Wine through qemu, in a prefix of its own.
stage(packages.win-arm64 COMMAND "${top}/tools/win-arm64-toolchain"
      NEEDS clang-${llvm} ld.lld-${llvm} llvm-dlltool-${llvm} LABELS build windows
      SETS_UP packages.win-arm64 AFTER packages.release COST 300)
stage(packages.wine-arm64 COMMAND "${top}/tools/win-arm64-wine"
      NEEDS qemu-aarch64-static LABELS install windows SETS_UP packages.wine-arm64
      AFTER packages.release COST 900 NICE -10)
list(TRANSFORM TEMPPATH_WINDOWS_OWN_TOOLCHAIN PREPEND build. OUTPUT_VARIABLE own_toolchain_builds)
stage(suite.win-arm64 COMMAND "${CMAKE_CTEST_COMMAND}" --preset win-arm64
      NEEDS qemu-aarch64-static LABELS windows
      AFTER build.linux ${own_toolchain_builds} packages.wine-arm64 COST 200)

# Every tool and every configure finds the cache folder by the same rule, from XDG_CACHE_HOME too.
list(GET archive_libc_architectures 0 cache_rule_arch)
stage(cache.rule COMMAND "${top}/test/cache-folder.sh" ${cache_rule_arch}
      NEEDS ${TEMPPATH_${cache_rule_arch}_TRIPLET}-g++ clang-${llvm} LABELS build
      AFTER packages.sysroots packages.win-arm64 packages.wine-arm64 COST 20)

# A tool's half-made work in the cache folder is removed however the tool ends.
stage(cache.making COMMAND "${top}/test/making-folder.sh" LABELS build COST 5)

# The first suite: the Linux build's own tests, and both Windows builds under Wine. The Wine prefix
# that it makes stays for the release's installer checks. It registers the machine's i386 binfmt
# entry where the kernel needs one.
stage(suite.linux COMMAND "${CMAKE_CTEST_COMMAND}" --preset linux
      LABELS linux windows SETS_UP wine.prefix
      AFTER packages build.linux ${first_suite_builds} LOCKS binfmt COST 200 NICE -5)

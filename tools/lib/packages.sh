# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Sourced by the project's scripts: the Debian packages that each part of the work needs, on this
# machine's Debian release (tools/debian-releases.txt): those that the table says come from its
# backports suite are named PACKAGE@backports (see tools/install-missing). LLVM's version is the
# project's one LLVM (tools/toolchain-sources.txt).
source "$(dirname "${BASH_SOURCE[0]}")/debian-release.sh"

source "$(dirname "${BASH_SOURCE[0]}")/toolchain-sources.sh"

# The architectures of tools/architectures.txt other than this machine's: their cross compilers'
# packages (g++-<triplet>, '_' as '-', as a package's name has it), and those whose C library comes
# from the archive on this release, which tools/sysroot unpacks.
cross_compilers=() archive_libc_architectures=()
read_architectures() {
  local debian triplet host
  host=$(dpkg --print-architecture)
  while read -r debian triplet _; do
    [[ $debian != "$host" ]] || continue
    cross_compilers+=("g++-${triplet//_/-}")
    [[ " ${cross_libc_architectures[*]} " == *" $debian "* ]] ||
      archive_libc_architectures+=("$debian")
  done < <(grep -Ev '^(#|$)' "$(dirname "${BASH_SOURCE[0]}")/../architectures.txt")
}
read_architectures

# What the Linux suites on this machine need: Ninja builds all but the presets that the README
# gives users, which build with make; the project's clang, with its runtime, builds the fuzzers;
# valgrind and time measure the start-up benchmark.
host_packages=(cmake make ninja-build g++ git libgtest-dev libgmock-dev googletest
               "clang-$llvm_version" "libclang-rt-$llvm_version-dev" valgrind gcovr time)

# And on the other architectures.
linux_packages=("${host_packages[@]}" qemu-user-static "${cross_compilers[@]}")

# What the Windows builds and a release need: tools/release installs these (Ninja for its builds
# and the packages', rpm and createrepo-c for the RPM packages and their repository, cpio to unpack
# one), and the tests' own release checks make their keys with openssl and gnupg and build in
# another time zone (tzdata); gpgv checks what the release signed, as its users do (apt no longer
# brings it on Debian 13). Of mingw-w64, only the compilers of the posix thread model, which the
# toolchain files name: g++-mingw-w64-i686 and g++-mingw-w64-x86-64 bring the win32 model's too,
# 450 MB more for dpkg to unpack on a new machine. For Windows on ARM64, the project's clang, lld
# and LLVM's tools, and what unpacks Debian's source packages (tools/win-arm64-toolchain).
release_packages=(cmake make ninja-build g++ git zip g++-mingw-w64-i686-posix
                  g++-mingw-w64-x86-64-posix wixl msitools faketime dpkg-dev debhelper libgtest-dev
                  apt-utils gnupg gpgv openssl tzdata rpm createrepo-c cpio osslsigncode
                  "clang-$llvm_version" "lld-$llvm_version" "llvm-$llvm_version" bzip2 xz-utils
                  "${cross_compilers[@]}")

# The rest of what the tests need: Wine and the tools that read the Windows builds back, and what
# checks a release. (diffoscope, which shows how two releases differ, is installed when they do.)
windows_and_release_check_packages=(wine wine64 wine32:i386 icoutils unzip lintian autopkgtest)

# What only checks that end a run need, installed last: reuse, which checks that every file says
# its license; rpmlint, dnf and zypper, which check the RPM packages and install them from their
# repository; and Node.js, which installs and runs the CycloneDX library that validates the
# release's SBOMs (test/release/cyclonedx). Not Debian's npm, which is 335 packages: the npm that
# the library's package.json pins comes from the registry, checked against its hash. A Node.js of
# another origin serves as it is, with its own npm.
late_packages=(reuse rpmlint dnf zypper)
command -v node >/dev/null || late_packages+=(nodejs)

# The packages that this release's backports suite gives, by the name that says so.
mark_backported() {
  local set i package
  for set in host linux release windows_and_release_check late; do
    local -n packages_of_set=${set}_packages
    for i in "${!packages_of_set[@]}"; do
      for package in "${backported[@]}"; do
        [[ ${packages_of_set[i]} == "$package" ]] && packages_of_set[i]=$package@backports
      done
    done
    unset -n packages_of_set
  done
}
mark_backported

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The stages that install what the rest needs (label install), included by CMakeLists.txt.

# The rest of the packages. tools/test installs what this machine's Linux stages need before it
# starts this suite; they run while the cross compilers, qemu and the release's tools install,
# first of all, and then everything else (Wine, lintian). dpkg serves one installer at a time, and a
# new qemu replaces the machine's i386 binfmt entry.
stage(packages.release COMMAND "${top}/tools/install-missing" @linux @release
      LABELS install SETS_UP packages.release LOCKS dpkg binfmt COST 1000 NICE -10 TIMEOUT 3600)
# Meanwhile, what the rest needs is downloaded, which takes no lock: the network and a core stand
# idle while dpkg unpacks, and the later installs then unpack at once.
stage(packages.fetch
      COMMAND "${top}/tools/lib/fetch-packages" @windows_and_release_check @late
              --beside @linux @release
      LABELS install SETS_UP packages.fetch COST 950 NICE -10)
stage(packages COMMAND "${top}/tools/install-missing" @linux @release @windows_and_release_check
      LABELS install SETS_UP packages AFTER packages.release packages.fetch LOCKS dpkg binfmt
      COST 900 NICE -10 TIMEOUT 3600)
# Last, what only the license check, the RPM checks and the SBOM check need, so that no suite
# waits for it.
stage(packages.late COMMAND "${top}/tools/install-missing" @late
      LABELS install SETS_UP packages.late AFTER packages LOCKS dpkg COST 15 NICE -10)

# The C libraries that Debian's archive offers now for the other architectures, unpacked into their
# sysroots, which the cross builds link against. No lock: nothing is installed.
include("${top}/cmake/Architectures.cmake")
set(archive_libc_architectures "")
foreach(arch IN LISTS TEMPPATH_ARCHITECTURES)
  if(TEMPPATH_${arch}_LIBC STREQUAL "archive")
    list(APPEND archive_libc_architectures ${arch})
  endif()
endforeach()
stage(packages.sysroots COMMAND "${top}/tools/sysroot" ${archive_libc_architectures}
      LABELS install SETS_UP packages.sysroots AFTER packages.release COST 950 NICE -10)

# The CycloneDX library, from npm, with the versions that its lock file pins, for the SBOM check.
stage(packages.npm COMMAND "${top}/test/release/cyclonedx/install.sh"
      LABELS install SETS_UP packages.npm AFTER packages.late COST 800 NICE -10)

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The checks of the first release's files as its users meet them: its packages installed, its
# repositories, its signatures and SBOMs (label release), included by CMakeLists.txt after
# release.cmake.

# What the release builds (cmake/release/ReleaseManifest.cmake): the checks below read where it
# built each program from its manifest.
include("${top}/cmake/release/ReleaseManifest.cmake")
set(host ${temppath_host_architecture})

# lintian on every package, and each one's program's report where its architecture's users run it.
# lintian, a minute and a half of one core for the ten packages, starts as soon as they are there:
# left for last, it was the run's last minute.
stage(release.lintian COMMAND "${checks}/lintian.sh" "${first}"
      NEEDS lintian LABELS release AFTER packages release.first COST 300)
foreach(arch IN LISTS TEMPPATH_RELEASE_DEBS)
  temppath_file_stem(deb ${arch} ${version} deb)
  stage(release.package.${arch}
        COMMAND "${checks}/package.sh" "${first}/dist/${deb}.deb" ${arch}
                "${release}/unpacked/${arch}" "${TEMPPATH_${arch}_WRAPPER}"
        NEEDS ${TEMPPATH_${arch}_QEMU} LABELS release AFTER release.first COST 20)
endforeach()

# The host's package installed, as root: by dpkg, by autopkgtest, and from the apt repository.
# They take turns with dpkg at the end of the longest chain, so they go first for the CPU.
temppath_file_stem(deb ${host} ${version} host_deb)
set(host_deb "${first}/dist/${host_deb}.deb")
stage(release.install COMMAND "${checks}/install.sh" "${host_deb}"
      LABELS release AFTER release.first LOCKS dpkg COST 260 NICE -10)
stage(release.autopkgtest
      COMMAND "${checks}/autopkgtest.sh" "${host_deb}" "${first}" "${release}/autopkgtest"
      NEEDS autopkgtest LABELS release AFTER packages release.first LOCKS dpkg COST 260 NICE -10)
# The next release's packages for this machine, published into the first release's repositories,
# as apt's, dnf's and zypper's users meet the repositories once the next release is out.
set(next "${release}/next")
stage(release.next
      COMMAND "${checks}/next.sh" "${first}" "${next}" "${keys}" ${version} ${next_version}
      NEEDS rpmbuild createrepo_c LABELS release SETS_UP release.next
      AFTER release.first release.keys COST 270 NICE -10)
stage(release.apt
      COMMAND "${checks}/apt.sh" "${first}" "${next}" "${release}/apt" "${keys}" ${version}
              ${next_version}
      LABELS release AFTER release.next LOCKS dpkg COST 260 NICE -10)
# apt's refusals install nothing, so they need no turn with dpkg.
stage(release.apt.refusals
      COMMAND "${checks}/apt-refusals.sh" "${first}" "${next}" "${release}/apt-refusals" "${keys}"
      LABELS release AFTER release.next release.keys COST 200)

# Each RPM package and static tarball: its architecture, and its program's report where its
# architecture's users run it; rpmlint on them all; their signatures, checked by rpm; and the dnf
# repository, installed from as root into an empty root. Nothing waits for them, so they give the
# CPU to the checks that take turns with dpkg, which run beside them. The tarball of an
# architecture that has no RPM package is checked alone.
foreach(rpm_arch IN LISTS TEMPPATH_RELEASE_RPMS)
  set(arch ${TEMPPATH_RELEASE_${rpm_arch}_CROSS})
  stage(release.rpm.${rpm_arch}
        COMMAND "${checks}/rpm-package.sh" "${first}" ${rpm_arch} "${release}/rpm/${rpm_arch}"
                "${TEMPPATH_${arch}_WRAPPER}"
        NEEDS rpm2cpio cpio ${TEMPPATH_${arch}_QEMU} LABELS release AFTER release.first
        COST 20 NICE 10)
endforeach()
foreach(machine IN LISTS TEMPPATH_RELEASE_TARBALLS)
  set(arch ${TEMPPATH_RELEASE_${machine}_ARCH})
  stage(release.tarball.${machine}
        COMMAND "${checks}/tarball.sh" "${first}" tarball ${machine} "${release}/tarball/${machine}"
                "${TEMPPATH_${arch}_WRAPPER}"
        NEEDS ${TEMPPATH_${arch}_QEMU} LABELS release AFTER release.first COST 20 NICE 10)
endforeach()
stage(release.rpmlint COMMAND "${checks}/rpmlint.sh" "${first}/dist" "${release}/rpmlint" "${top}"
      NEEDS rpmlint LABELS release AFTER packages.late release.first COST 20 NICE 10)
stage(release.rpmkeys COMMAND "${checks}/rpmkeys.sh" "${first}/dist" "${release}/rpmkeys" "${keys}"
      NEEDS rpmkeys LABELS release AFTER release.first release.keys COST 20 NICE 10)
stage(release.dnf
      COMMAND "${checks}/dnf.sh" "${first}" "${next}" "${release}/dnf" ${repository_url} ${version}
              ${next_version}
      NEEDS dnf LABELS release AFTER packages.late release.next COST 200 NICE 10)
stage(release.dnf.refusals
      COMMAND "${checks}/dnf-refusals.sh" "${first}" "${next}" "${release}/dnf-refusals" "${keys}"
              ${repository_url}
      NEEDS dnf LABELS release AFTER packages.late release.next release.keys COST 200 NICE 10)
stage(release.zypper
      COMMAND "${checks}/zypper.sh" "${first}" "${release}/zypper" ${repository_url}
      NEEDS zypper LABELS release AFTER packages.late release.first COST 200 NICE 10)

# The software bill of materials of each program: valid, complete against its link, and its hash.
stage(release.sbom COMMAND "${checks}/sbom.sh" "${first}" "${release}/sbom"
      NEEDS node unzip msiextract rpm2cpio cpio LABELS release AFTER packages.npm release.first
      COST 200)

# Every program carries the libraries that the archive offers now for its architecture. It reads
# this machine's apt, which the checks that install change meanwhile ("Cache is out of sync, can't
# x-ref a package file"): it takes its turn with them.
stage(release.libraries COMMAND "${checks}/libraries.sh" "${first}"
      NEEDS apt-cache LABELS release AFTER packages.sysroots release.first LOCKS dpkg COST 200)

# The signatures: Authenticode on the programs and installers, OpenPGP on the checksums.
stage(release.authenticode
      COMMAND "${checks}/authenticode.sh" "${first}/dist" "${keys}/ca.pem" "${release}/authenticode"
      NEEDS osslsigncode unzip LABELS release AFTER packages release.first release.keys COST 20)
stage(release.sums
      COMMAND "${checks}/sums.sh" "${first}/dist" "${release}/sums" "${first}/build/release"
      NEEDS gpgv LABELS release AFTER release.first COST 20)

# The signed installers under Wine: install, run from the PATH, upgrade to the next version's
# (signed too), uninstall; each on a copy of the prefix that the first suite made.
foreach(windows IN LISTS TEMPPATH_WINDOWS_BUILDS)
  if(NOT TEMPPATH_${windows}_MSI)
    continue()
  endif()
  set(built "${first}/build/release/${windows}")
  temppath_file_stem(windows ${windows} ${version} msi)
  temppath_file_stem(windows ${windows} ${next_version} next_msi)
  stage(release.msi.${windows}
        COMMAND "${top}/test/wine/msi-install.sh" ${TEMPPATH_${windows}_MSI}
                "${first}/dist/${msi}.msi" "${built}/msi-upgrade/${next_msi}.msi"
                "${built}/signed/temppath.exe"
                "${TEMPPATH_MACHINE_UNUSED_PREFIX}" "${release}/msi-prefix-${windows}"
                "${TEMPPATH_MACHINE_WINE}" "${release}/i386-binfmt"
        NEEDS osslsigncode LABELS release windows AFTER release.first release.keys wine.prefix
        ENVIRONMENT TEMPPATH_NAME=temppath "TEMPPATH_PUBLISHER=${TEMPPATH_AUTHORS}"
                    "TEMPPATH_COPYRIGHT=${TEMPPATH_COPYRIGHT}"
                    "TEMPPATH_WEB_ADDRESS=${TEMPPATH_WEB_ADDRESS}"
                    "TEMPPATH_AUTHENTICODE_CA=${keys}/ca.pem"
        COST 200)
endforeach()

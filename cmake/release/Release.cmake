# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release of the last commit, in dist/, as the `release` target of the release-linux build
# (tools/release runs it). doc/releasing.md lists its files and says how each is made and checked.
# Each file is made by a rule of its own, so the build runs them side by side, as many at once as
# its jobs allow. Beside them, in build/release/, the static Linux program and each build's work
# and log.
#
# The files are made in build/release/dist/, and only a release that has made every one of them
# becomes dist/: one that fails part-way leaves nothing there that could be published by mistake.
# The releaser's settings are checked before anything is built
# (cmake/release/ReleaseSettings.cmake).
#
# Every timestamp is SOURCE_DATE_EPOCH, so the same commit gives the same bytes wherever, whenever
# and by whomever it is built. The packages are built from the source archive, so only what is
# committed goes into them; the other architectures' are cross-built, without their tests
# (nocheck), which the project's own test run runs under qemu.
set(TEMPPATH_RELEASE_KEY "" CACHE STRING
    "The OpenPGP key (a fingerprint) in gpg's keyring that signs the checksums and repositories")
set(TEMPPATH_REPOSITORY_URL "" CACHE STRING
    "Where the apt and dnf repositories are published, the same for every release")
set(TEMPPATH_REPOSITORY "" CACHE PATH
    "The repositories as they are published, which the release adds its packages to")

get_filename_component(work "${CMAKE_BINARY_DIR}" DIRECTORY)
set(dist "${work}/dist")
set(published "${PROJECT_SOURCE_DIR}/dist")
set(version ${PROJECT_VERSION})
set(run_logged "${PROJECT_SOURCE_DIR}/cmake/release/scripts/RunLogged.cmake")
file(MAKE_DIRECTORY "${dist}")

# The packaging says the version again, in its own formats: a bump changes all three.
file(STRINGS "${PROJECT_SOURCE_DIR}/debian/changelog" changelog LIMIT_COUNT 1)
if(NOT changelog MATCHES "^temppath \\(${version}-[0-9]+\\)")
  message(FATAL_ERROR "debian/changelog is at '${changelog}', but the project is at ${version}")
endif()
file(STRINGS "${PROJECT_SOURCE_DIR}/rpm/temppath.spec" spec_version REGEX "^Version:")
if(NOT spec_version MATCHES "^Version: +${version}$")
  message(FATAL_ERROR "rpm/temppath.spec is at '${spec_version}', but the project is at ${version}")
endif()

include("${PROJECT_SOURCE_DIR}/cmake/release/ReleaseSettings.cmake")

# Say, in a line each, what will be signed and how.
include("${PROJECT_SOURCE_DIR}/cmake/windows/Authenticode.cmake")
if(TEMPPATH_AUTHENTICODE STREQUAL "sign")
  message(STATUS "Windows files: signed with ${TEMPPATH_AUTHENTICODE_CERT}")
elseif(TEMPPATH_AUTHENTICODE STREQUAL "attach")
  message(STATUS "Windows files: the signatures in ${TEMPPATH_AUTHENTICODE_SIGNATURES} attached")
else()
  message(STATUS "Windows files: unsigned (no TEMPPATH_AUTHENTICODE_CERT and _KEY)")
endif()
if(TEMPPATH_RELEASE_KEY)
  message(STATUS "SHA256SUMS, the RPM packages and the repositories: signed with "
                 "${TEMPPATH_RELEASE_KEY}")
else()
  message(STATUS "SHA256SUMS, the RPM packages and the repositories: unsigned "
                 "(no TEMPPATH_RELEASE_KEY)")
endif()
if(TEMPPATH_REPOSITORY_URL)
  message(STATUS "temppath.repo: the dnf repository at ${TEMPPATH_REPOSITORY_URL}/rpm")
else()
  message(STATUS "temppath.repo: not written (no TEMPPATH_REPOSITORY_URL, the repositories' "
                 "address)")
endif()
if(TEMPPATH_REPOSITORY)
  message(STATUS "The repositories: the packages added to those in ${TEMPPATH_REPOSITORY}")
else()
  message(STATUS "The repositories: new, of this release's packages alone (no TEMPPATH_REPOSITORY)")
endif()
# The repositories, published at TEMPPATH_REPOSITORY_URL, and what the release adds to: the apt/
# and rpm/ of TEMPPATH_REPOSITORY, checked with the release key, or in a rebuild that attaches the
# published signatures, with the published key.
set(repositories "${dist}/repository")
set(earlier_apt "")
set(earlier_rpm "")
set(keyring_option "")
if(TEMPPATH_REPOSITORY)
  set(earlier_apt "${TEMPPATH_REPOSITORY}/apt")
  set(earlier_rpm "${TEMPPATH_REPOSITORY}/rpm")
  if(NOT TEMPPATH_RELEASE_KEY)
    set(keyring_option
        "-DKEYRING=${TEMPPATH_AUTHENTICODE_SIGNATURES}/temppath-archive-keyring.gpg")
  endif()
endif()

# The command that writes OUTPUT, the SBOM of PROGRAM as it ships, from its link's MAP
# (cmake/release/scripts/Sbom.cmake), with the package URL PURL of the package version VERSION, and
# the options that follow (-DDEB=<the Debian package that ships it>).
function(sbom_command variable map program purl package_version output)
  set(${variable} COMMAND "${CMAKE_COMMAND}" "-DMAP=${map}" "-DPROGRAM=${program}" "-DPURL=${purl}"
      -DVERSION=${package_version} "-DDESCRIPTION=${PROJECT_DESCRIPTION}" "-DOUTPUT=${output}"
      -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} ${ARGN}
      -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/Sbom.cmake"
      PARENT_SCOPE)
endfunction()

# The sources, with git's own gzip and a fixed umask, whatever the user's configuration says.
set(tarball "${dist}/temppath-${version}.tar.gz")
add_custom_command(OUTPUT "${tarball}"
  COMMAND git -c tar.umask=0022 -c "tar.tar.gz.command=git archive gzip" archive --format=tar.gz
          --prefix=temppath-${version}/ -o "${tarball}" HEAD
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Making temppath-${version}.tar.gz"
  VERBATIM)

# The packages, built the way the distribution builds them, from the source archive, each
# architecture in a folder of its own.
include("${PROJECT_SOURCE_DIR}/cmake/release/ReleaseManifest.cmake")
set(clone "${PROJECT_SOURCE_DIR}")
# The package builds find the other architectures' C libraries where tools/sysroot put them, as
# this build does: debhelper gives them a home of their own. So do the Windows builds their
# toolchain.
include("${PROJECT_SOURCE_DIR}/cmake/CacheFolder.cmake")
set(debs "")
# DEB_BUILD_OPTIONS reaches them from the build's environment; a rule that took it from the
# configure's would change, and lose its package, whenever a later configure saw another value.
foreach(arch IN LISTS TEMPPATH_RELEASE_DEBS)
  set(dir "${work}/deb/${arch}")
  set(options -us -uc -b)
  if(NOT arch STREQUAL temppath_host_architecture)
    list(APPEND options -a${arch} --build-profiles=nocheck)
  endif()
  set(deb "${dist}/temppath_${version}-1_${arch}.deb")
  set(sbom "${dist}/temppath_${version}-1_${arch}.cdx.json")
  # debhelper builds in obj-<the architecture's GNU type>, where the link leaves its map.
  execute_process(COMMAND dpkg-architecture -a${arch} -qDEB_HOST_GNU_TYPE
                  OUTPUT_VARIABLE gnu_type OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  set(unpacked "${dir}/temppath-${version}")
  set(program "${unpacked}/debian/temppath/usr/bin/temppath")
  set(map "${unpacked}/obj-${gnu_type}/temppath.map")
  sbom_command(write_sbom "${map}" "${program}"
               "pkg:deb/temppath/temppath@${version}-1?arch=${arch}" ${version}-1 "${sbom}"
               "-DDEB=${deb}")
  temppath_release_manifest_add("${clone}" deb ${arch} "${dir}" "${program}" "${map}" "${sbom}"
                                "${deb}")
  add_custom_command(OUTPUT "${deb}" "${sbom}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND tar -xzf "${tarball}" -C "${dir}"
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" -DLOG=${work}/deb/${arch}.log
            -P "${run_logged}" --
            "${CMAKE_COMMAND}" -E chdir "${dir}/temppath-${version}" dpkg-buildpackage ${options}
    COMMAND "${CMAKE_COMMAND}" -E copy "${dir}/temppath_${version}-1_${arch}.deb" "${dist}/"
    ${write_sbom}
    DEPENDS "${tarball}"
    COMMENT "Building the ${arch} package"
    VERBATIM)
  list(APPEND debs "${deb}")
endforeach()

# The RPM packages, and a static tarball of each one's program. The host's package has its tests
# and the source RPM; the others are cross-built, as the Debian packages are. An architecture that
# no RPM distribution ships has its static program built alone, for its tarball.
set(rpm_files "")
foreach(arch IN LISTS TEMPPATH_RELEASE_RPMS)
  set(rpm_work "${work}/rpm/${arch}")
  set(machine ${TEMPPATH_RELEASE_${arch}_MACHINE})
  set(sbom "${dist}/temppath-${version}-1.${arch}.cdx.json")
  set(shipped "${dist}/temppath-${version}-1.${arch}.rpm"
              "${dist}/temppath-${version}-linux-${machine}.tar.gz")
  set(outputs ${shipped} "${sbom}")
  set(options -DCROSS=${TEMPPATH_RELEASE_${arch}_CROSS})
  if(arch STREQUAL TEMPPATH_RELEASE_HOST_RPM)
    list(APPEND outputs "${dist}/temppath-${version}-1.src.rpm")
    list(APPEND options -DSOURCE_RPM=ON)
  endif()
  # The program as the package and the tarball ship it, unpacked from the package.
  sbom_command(write_sbom "${rpm_work}/temppath.map"
               "${rpm_work}/root/usr/bin/temppath"
               "pkg:rpm/temppath/temppath@${version}-1?arch=${arch}" ${version}-1 "${sbom}")
  temppath_release_manifest_add("${clone}" rpm ${arch} "${rpm_work}"
                                "${rpm_work}/root/usr/bin/temppath" "${rpm_work}/temppath.map"
                                "${sbom}" ${shipped})
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" "-DTARBALL=${tarball}"
            "-DWORK=${rpm_work}" -DARCH=${arch} -DMACHINE=${machine} -DVERSION=${version}
            -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} "-DDIST=${dist}" "-DLOG=${work}/rpm/${arch}.log"
            ${options}
            -DKEY=${TEMPPATH_RELEASE_KEY} "-DSIGNATURES=${TEMPPATH_AUTHENTICODE_SIGNATURES}"
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/RpmPackage.cmake"
    ${write_sbom}
    DEPENDS "${tarball}"
    COMMENT "Building the ${arch} RPM package and tarball"
    VERBATIM)
  list(APPEND rpm_files ${outputs})
endforeach()

set(tarball_files "")
foreach(machine IN LISTS TEMPPATH_RELEASE_TARBALLS)
  set(arch ${TEMPPATH_RELEASE_${machine}_ARCH})
  set(static_work "${work}/static/${machine}")
  set(sbom "${dist}/temppath-${version}-linux-${machine}.cdx.json")
  set(shipped "${dist}/temppath-${version}-linux-${machine}.tar.gz")
  set(outputs "${shipped}" "${sbom}")
  sbom_command(write_sbom "${static_work}/temppath-${version}/build/temppath.map"
               "${static_work}/root/usr/bin/temppath"
               "pkg:generic/temppath@${version}?arch=${machine}&os=linux" ${version} "${sbom}")
  temppath_release_manifest_add("${clone}" tarball ${machine} "${static_work}"
                                "${static_work}/root/usr/bin/temppath"
                                "${static_work}/temppath-${version}/build/temppath.map" "${sbom}"
                                "${shipped}")
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" "-DTARBALL=${tarball}"
            "-DWORK=${static_work}" -DCROSS=${arch}
            -DMACHINE=${machine} -DVERSION=${version} -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH}
            "-DDIST=${dist}" "-DLOG=${work}/static/${machine}.log"
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/StaticProgram.cmake"
    ${write_sbom}
    DEPENDS "${tarball}"
    COMMENT "Building the ${arch} static program and tarball"
    VERBATIM)
  list(APPEND tarball_files ${outputs})
endforeach()

set(rpm_repository_outputs "${repositories}/rpm/repodata/repomd.xml")
if(TEMPPATH_REPOSITORY_URL)
  list(APPEND rpm_repository_outputs "${repositories}/temppath.repo")
endif()
add_custom_command(OUTPUT ${rpm_repository_outputs}
  COMMAND "${CMAKE_COMMAND}" -DREPOSITORY=${repositories}/rpm -DPACKAGES=${dist}
          -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} -DKEY=${TEMPPATH_RELEASE_KEY}
          "-DSIGNATURES=${TEMPPATH_AUTHENTICODE_SIGNATURES}" "-DEARLIER=${earlier_rpm}"
          ${keyring_option} "-DURL=${TEMPPATH_REPOSITORY_URL}"
          "-DREPO=${repositories}/temppath.repo"
          -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/RpmRepository.cmake"
  DEPENDS ${rpm_files}
  COMMENT "Making the dnf repository"
  VERBATIM)

# The Windows builds, with their zips and installers, signed as cmake/windows/Authenticode.cmake
# says.
set(windows_files "")
foreach(windows IN LISTS TEMPPATH_RELEASE_WINDOWS)
  set(name temppath-${version}-${windows})
  set(sbom "${dist}/${name}.cdx.json")
  set(kinds zip)
  if(TEMPPATH_${windows}_MSI)
    list(APPEND kinds msi)
  endif()
  set(outputs "${sbom}")
  set(sources "")
  set(shipped_files "")
  foreach(kind IN LISTS kinds)
    list(APPEND outputs "${dist}/${name}.${kind}")
    list(APPEND shipped_files "${dist}/${name}.${kind}")
    list(APPEND sources "${work}/${windows}/${name}.${kind}")
  endforeach()
  # The program that the zip and the installer hold: the signed one, when the build signs.
  set(shipped "${work}/${windows}/temppath.exe")
  if(TEMPPATH_AUTHENTICODE)
    set(shipped "${work}/${windows}/signed/temppath.exe")
    # A build that signs has made the detached signatures beside its files; a rebuild that attaches
    # publishes the ones that it was given, as the release did.
    set(signatures "${work}/${windows}")
    if(TEMPPATH_AUTHENTICODE STREQUAL "attach")
      set(signatures "${TEMPPATH_AUTHENTICODE_SIGNATURES}")
    endif()
    foreach(kind IN ITEMS exe ${kinds})
      if(NOT kind STREQUAL "zip")
        list(APPEND outputs "${dist}/${name}.${kind}.sig")
        list(APPEND sources "${signatures}/${name}.${kind}.sig")
      endif()
    endforeach()
  endif()
  sbom_command(write_sbom "${work}/${windows}/temppath.map" "${shipped}"
               "pkg:generic/temppath@${version}?arch=${TEMPPATH_${windows}_PURL_ARCH}&os=windows"
               ${version} "${sbom}")
  temppath_release_manifest_add("${clone}" windows ${windows} "${work}/${windows}"
                                "${work}/${windows}/temppath.exe" "${work}/${windows}/temppath.map"
                                "${sbom}" ${shipped_files})
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${temppath_cache_environment} TEMPPATH_WINDOWS=${windows}
            "TEMPPATH_WINDOWS_TOOLCHAIN=${TEMPPATH_${windows}_TOOLCHAIN}"
            "${CMAKE_COMMAND}" -DLOG=${work}/${windows}.log
            -P "${run_logged}" -- "${CMAKE_COMMAND}" --workflow --preset release-windows
    COMMAND "${CMAKE_COMMAND}" -E copy ${sources} "${dist}/"
    ${write_sbom}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Building temppath.exe, its zip and its installer for ${windows}"
    VERBATIM)
  list(APPEND windows_files ${outputs})
endforeach()

set(apt_release "${repositories}/apt/dists/stable/Release")
add_custom_command(OUTPUT "${apt_release}"
  COMMAND "${CMAKE_COMMAND}" -DREPOSITORY=${repositories}/apt -DSUITE=stable -DPACKAGES=${dist}
          -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} -DKEY=${TEMPPATH_RELEASE_KEY}
          "-DEARLIER=${earlier_apt}" ${keyring_option}
          -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/AptRepository.cmake"
  DEPENDS ${debs}
  COMMENT "Making the apt repository"
  VERBATIM)

# The release key's public half and its fingerprint, for the users who check what it signed.
set(key_files "")
if(TEMPPATH_RELEASE_KEY)
  set(key_files "${dist}/temppath-archive-keyring.gpg" "${dist}/RPM-GPG-KEY-temppath"
                "${dist}/temppath-release-key.txt" "${repositories}/temppath-archive-keyring.gpg"
                "${repositories}/RPM-GPG-KEY-temppath")
  add_custom_command(OUTPUT ${key_files}
    COMMAND "${CMAKE_COMMAND}" -DKEY=${TEMPPATH_RELEASE_KEY} -DDIST=${dist}
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/ReleaseKey.cmake"
    COMMENT "Publishing the release key"
    VERBATIM)
endif()

# The Debian release that made it: a rebuild gives the same bytes only on the same one, whose
# compilers, linkers and libraries every program carries the work of. Written only when it changes,
# so that a rebuild on the same machine remakes nothing.
include("${PROJECT_SOURCE_DIR}/cmake/OsRelease.cmake")
temppath_os_release(PRETTY_NAME built_on)
if(built_on STREQUAL "")
  message(FATAL_ERROR "/etc/os-release has no PRETTY_NAME: which Debian release is this?")
endif()
file(CONFIGURE OUTPUT "${work}/built-on.txt" CONTENT "${built_on}\n" @ONLY)
set(built_on_file "${dist}/temppath-${version}-built-on.txt")
add_custom_command(OUTPUT "${built_on_file}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${work}/built-on.txt" "${built_on_file}"
  DEPENDS "${work}/built-on.txt"
  COMMENT "Writing down the Debian release that made the release"
  VERBATIM)

# The checksums read dist/ as a whole, so they come after everything that writes into it: the apt
# repository too, which empties and remakes its folder, and which a list made beside it once caught
# half made ("file SHA256 failed to read file .../dist/apt: Is a directory").
set(sums "${dist}/SHA256SUMS")
add_custom_command(OUTPUT "${sums}"
  COMMAND "${CMAKE_COMMAND}" -DDIST=${dist} -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH}
          -DKEY=${TEMPPATH_RELEASE_KEY}
          -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/Checksums.cmake"
  DEPENDS "${tarball}" ${debs} ${windows_files} ${rpm_files} ${tarball_files}
          ${rpm_repository_outputs} "${apt_release}" ${key_files} "${built_on_file}"
  COMMENT "Writing SHA256SUMS"
  VERBATIM)

# What was built where, for the checks.
temppath_write_release_manifest("${work}/manifest.tsv")

add_custom_target(release ALL
  COMMAND "${CMAKE_COMMAND}" -DMADE=${dist} -DPUBLISHED=${published}
          -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/PlaceRelease.cmake"
  DEPENDS "${sums}"
  COMMENT "The whole release made: build/release/dist becomes dist"
  VERBATIM)
# The Windows files alone, and the RPM packages with their repository: what a rebuild that attaches
# the published signatures changes.
add_custom_target(release-windows DEPENDS ${windows_files})
add_custom_target(release-rpm DEPENDS ${rpm_files} ${rpm_repository_outputs})

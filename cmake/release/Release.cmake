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
include("${PROJECT_SOURCE_DIR}/cmake/FileNames.cmake")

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
  message(STATUS "${TEMPPATH_SUMS_NAME}, the RPM packages and the repositories: signed with "
                 "${TEMPPATH_RELEASE_KEY}")
else()
  message(STATUS "${TEMPPATH_SUMS_NAME}, the RPM packages and the repositories: unsigned "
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
        "-DKEYRING=${TEMPPATH_AUTHENTICODE_SIGNATURES}/${TEMPPATH_KEYRING_NAME}")
  endif()
endif()

# The sources, with git's own gzip and a fixed umask, whatever the user's configuration says.
temppath_file_stem(sources "" ${version} sources)
set(tarball "${dist}/${sources}.tar.gz")
add_custom_command(OUTPUT "${tarball}"
  COMMAND git -c tar.umask=0022 -c "tar.tar.gz.command=git archive gzip" archive --format=tar.gz
          --prefix=${sources}/ -o "${tarball}" HEAD
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Making ${sources}.tar.gz"
  VERBATIM)

# Each program of the release (cmake/release/ReleaseManifest.cmake) by one rule: the commands that
# build it, by its kind below, then its SBOM, from the program as it ships and its link's map.
include("${PROJECT_SOURCE_DIR}/cmake/release/ReleaseManifest.cmake")
# The package builds find the other architectures' C libraries where tools/sysroot put them, as
# this build does: debhelper gives them a home of their own. So do the Windows builds their
# toolchain.
include("${PROJECT_SOURCE_DIR}/cmake/CacheFolder.cmake")

# The Debian package of an architecture, built the way the distribution builds it, from the source
# archive, in a folder of its own. The other architectures' are cross-built, without their tests.
# DEB_BUILD_OPTIONS reaches them from the build's environment; a rule that took it from the
# configure's would change, and lose its package, whenever a later configure saw another value.
function(release_deb_commands arch)
  set(options -us -uc -b)
  if(NOT arch STREQUAL temppath_host_architecture)
    list(APPEND options -a${arch} --build-profiles=nocheck)
  endif()
  set(commands
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${program_folder}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${program_folder}"
    COMMAND tar -xzf "${tarball}" -C "${program_folder}"
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" -DLOG=${work}/deb/${arch}.log
            -P "${run_logged}" --
            "${CMAKE_COMMAND}" -E chdir "${program_folder}/${sources}" dpkg-buildpackage ${options}
    COMMAND "${CMAKE_COMMAND}" -E copy ${program_built} "${dist}/")
  set(commands ${commands} PARENT_SCOPE)
  set(sbom_options "-DDEB=${program_shipped}" PARENT_SCOPE)
  set(comment "Building the ${arch} package" PARENT_SCOPE)
endfunction()

# The RPM package of an architecture, with a static tarball of its program. The host's package has
# its tests and the source RPM; the others are cross-built, as the Debian packages are.
function(release_rpm_commands arch)
  set(options -DCROSS=${TEMPPATH_RELEASE_${arch}_CROSS})
  if(arch STREQUAL TEMPPATH_RELEASE_HOST_RPM)
    list(APPEND options -DSOURCE_RPM=ON)
  endif()
  set(commands
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" "-DTARBALL=${tarball}"
            "-DWORK=${program_folder}" -DARCH=${arch}
            -DMACHINE=${TEMPPATH_RELEASE_${arch}_MACHINE} -DVERSION=${version}
            -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} "-DDIST=${dist}" "-DLOG=${work}/rpm/${arch}.log"
            ${options}
            -DKEY=${TEMPPATH_RELEASE_KEY} "-DSIGNATURES=${TEMPPATH_AUTHENTICODE_SIGNATURES}"
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/RpmPackage.cmake"
    PARENT_SCOPE)
  set(comment "Building the ${arch} RPM package and tarball" PARENT_SCOPE)
endfunction()

# The static program of an architecture that no RPM distribution ships, built alone, for its
# tarball.
function(release_tarball_commands machine)
  set(arch ${TEMPPATH_RELEASE_${machine}_ARCH})
  set(commands
    COMMAND ${temppath_cache_environment} "${CMAKE_COMMAND}" "-DTARBALL=${tarball}"
            "-DWORK=${program_folder}" -DCROSS=${arch}
            -DMACHINE=${machine} -DVERSION=${version} -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH}
            "-DDIST=${dist}" "-DLOG=${work}/static/${machine}.log"
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/StaticProgram.cmake"
    PARENT_SCOPE)
  set(comment "Building the ${arch} static program and tarball" PARENT_SCOPE)
endfunction()

# A Windows build, with its zip and installer, signed as cmake/windows/Authenticode.cmake says:
# the SBOM is of the program that they hold, the signed one when the build signs. A build that
# signs has made the detached signatures beside its files; a rebuild that attaches publishes the
# ones that it was given, as the release did.
function(release_windows_commands windows)
  set(built ${program_built})
  set(outputs "")
  set(sbom_program "${program_file}")
  if(TEMPPATH_AUTHENTICODE)
    set(sbom_program "${program_folder}/signed/temppath.exe")
    set(signatures "${program_folder}")
    if(TEMPPATH_AUTHENTICODE STREQUAL "attach")
      set(signatures "${TEMPPATH_AUTHENTICODE_SIGNATURES}")
    endif()
    temppath_file_stem(windows ${windows} ${version} stem)
    set(signed exe)
    if(TEMPPATH_${windows}_MSI)
      list(APPEND signed msi)
    endif()
    foreach(kind IN LISTS signed)
      list(APPEND outputs "${dist}/${stem}.${kind}.sig")
      list(APPEND built "${signatures}/${stem}.${kind}.sig")
    endforeach()
  endif()
  set(commands
    COMMAND ${temppath_cache_environment} TEMPPATH_WINDOWS=${windows}
            "TEMPPATH_WINDOWS_TOOLCHAIN=${TEMPPATH_${windows}_TOOLCHAIN}"
            "${CMAKE_COMMAND}" -DLOG=${work}/${windows}.log
            -P "${run_logged}" -- "${CMAKE_COMMAND}" --workflow --preset release-windows
    COMMAND "${CMAKE_COMMAND}" -E copy ${built} "${dist}/"
    PARENT_SCOPE)
  set(extra_outputs ${outputs} PARENT_SCOPE)
  set(sbom_program "${sbom_program}" PARENT_SCOPE)
  set(comment "Building temppath.exe, its zip and its installer for ${windows}" PARENT_SCOPE)
endfunction()

set(clone "${PROJECT_SOURCE_DIR}")
set(debs "")
set(rpm_files "")
set(windows_files "")
set(program_files "")
foreach(kind_name IN LISTS TEMPPATH_RELEASE_PROGRAMS)
  string(REPLACE ":" ";" kind_name "${kind_name}")
  list(GET kind_name 0 kind)
  list(GET kind_name 1 name)
  temppath_release_program("${work}" ${kind} ${name})
  temppath_release_manifest_add("${clone}" ${kind} ${name})
  # What the build leaves in its folder, under the names that dist/ gives them.
  set(program_built "")
  foreach(file IN LISTS program_shipped)
    get_filename_component(file "${file}" NAME)
    list(APPEND program_built "${program_folder}/${file}")
  endforeach()
  set(sbom_options "")
  set(extra_outputs "")
  set(sbom_program "${program_file}")
  cmake_language(CALL release_${kind}_commands ${name})
  add_custom_command(OUTPUT ${program_outputs} ${extra_outputs}
    ${commands}
    COMMAND "${CMAKE_COMMAND}" "-DMAP=${program_map}" "-DPROGRAM=${sbom_program}"
            "-DPURL=${program_purl}" -DVERSION=${program_version}
            "-DDESCRIPTION=${PROJECT_DESCRIPTION}" "-DOUTPUT=${program_sbom}"
            -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} ${sbom_options}
            -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/Sbom.cmake"
    DEPENDS "${tarball}"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "${comment}"
    VERBATIM)
  list(APPEND program_files ${program_outputs} ${extra_outputs})
  if(kind STREQUAL "rpm")
    list(APPEND rpm_files ${program_outputs})
  elseif(kind STREQUAL "windows")
    list(APPEND windows_files ${program_outputs} ${extra_outputs})
  elseif(kind STREQUAL "deb")
    list(APPEND debs ${program_shipped})
  endif()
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
  set(key_files "${dist}/${TEMPPATH_KEY_TEXT_NAME}")
  foreach(folder IN ITEMS "${dist}" "${repositories}")
    list(APPEND key_files "${folder}/${TEMPPATH_KEYRING_NAME}" "${folder}/${TEMPPATH_RPM_KEY_NAME}")
  endforeach()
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
set(built_on_file "${dist}/${TEMPPATH_BUILT_ON_NAME}")
add_custom_command(OUTPUT "${built_on_file}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${work}/built-on.txt" "${built_on_file}"
  DEPENDS "${work}/built-on.txt"
  COMMENT "Writing down the Debian release that made the release"
  VERBATIM)

# The checksums read dist/ as a whole, so they come after everything that writes into it: the apt
# repository too, which empties and remakes its folder, and which a list made beside it once caught
# half made ("file SHA256 failed to read file .../dist/apt: Is a directory").
set(sums "${dist}/${TEMPPATH_SUMS_NAME}")
add_custom_command(OUTPUT "${sums}"
  COMMAND "${CMAKE_COMMAND}" -DDIST=${dist} -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH}
          -DKEY=${TEMPPATH_RELEASE_KEY}
          -P "${PROJECT_SOURCE_DIR}/cmake/release/scripts/Checksums.cmake"
  DEPENDS "${tarball}" ${program_files}
          ${rpm_repository_outputs} "${apt_release}" ${key_files} "${built_on_file}"
  COMMENT "Writing ${TEMPPATH_SUMS_NAME}"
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

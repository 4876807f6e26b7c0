# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Builds the RPM package of one architecture from the source archive, with the spec file that the
# archive holds (rpm/temppath.spec), as an RPM distribution builds it, and the static tarball of
# the same program:
#   DIST/<ARCH's name>.rpm        the package, signed with KEY
#   DIST/<src's name>.rpm         with SOURCE_RPM: the source package, signed too
#   DIST/<MACHINE's name>.tar.gz  the program, its man page, the README and the license, in a
#                                 folder of the tarball's name
# (the names: cmake/FileNames.cmake)
# CROSS names another architecture by its Debian name (tools/architectures.txt), for which the
# package is cross-built (cmake/toolchains/linux-cross.cmake) without its tests, which the project's
# test run runs under qemu. So is every package when DEB_BUILD_OPTIONS says nocheck, as for the
# Debian packages.
#
# KEY is an OpenPGP key in gpg's keyring (GNUPGHOME). Without it, SIGNATURES may name the folder of
# a release's published files: a package whose header and payload are this build's, byte for byte,
# is then the published one, its signature attached. Every time in the packages and the tarball is
# EPOCH, so that the same sources and key always give the same bytes. WORK is rpmbuild's top
# folder, and the build's output goes to LOG.
#   cmake -DTARBALL=file -DWORK=dir -DARCH=x86_64 -DMACHINE=x86_64 -DVERSION=1.0.0 -DEPOCH=seconds
#         -DDIST=dir -DLOG=file [-DCROSS=debian-arch] [-DSOURCE_RPM=ON] [-DKEY=fingerprint]
#         [-DSIGNATURES=dir] -P RpmPackage.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
foreach(variable TARBALL WORK ARCH MACHINE VERSION EPOCH DIST LOG)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RpmPackage.cmake needs -D${variable}=...")
  endif()
endforeach()

# rpm reads the changelog's date in the local time zone.
set(ENV{TZ} UTC)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${DIST}")

# BuildRequires name the packages of RPM distributions, which Debian's rpm database does not hold.
set(options --nodeps
    --define "use_source_date_epoch_as_buildtime 1" --define "clamp_mtime_to_source_date_epoch 1"
    --define "_buildhost reproducible"
    # gzip, which every RPM distribution in support reads.
    --define "_binary_payload w9.gzdio" --define "_source_payload w9.gzdio"
    # The documentation where Fedora and RHEL keep it, in a folder without the version.
    --define "_docdir_fmt %%{NAME}")
set(binary_options --noclean --define "_topdir ${WORK}" --define "_tmppath ${WORK}/tmp")
if(CROSS)
  include("${CMAKE_CURRENT_LIST_DIR}/../../Architectures.cmake")
  set(triplet ${TEMPPATH_${CROSS}_TRIPLET})
  list(APPEND binary_options --target ${ARCH}-linux --define "temppath_cross ${CROSS}"
       --define "__strip ${triplet}-strip" --define "__objdump ${triplet}-objdump")
endif()
if(CROSS OR "$ENV{DEB_BUILD_OPTIONS}" MATCHES "(^| )nocheck( |$)")
  list(APPEND binary_options --without check)
endif()
file(MAKE_DIRECTORY "${WORK}/tmp")

# Runs rpmbuild with ARGN in the folder DIRECTORY, its output in LOG, under umask 022, so that no
# file that it writes takes its mode from the releaser's umask.
function(rpmbuild directory)
  execute_process(COMMAND sh -c "umask 022 && exec rpmbuild \"$@\"" sh ${ARGN}
                  WORKING_DIRECTORY "${directory}" OUTPUT_VARIABLE output ERROR_VARIABLE output
                  RESULT_VARIABLE status)
  file(APPEND "${LOG}" "${output}")
  if(NOT status EQUAL 0)
    execute_process(COMMAND tail -n 40 "${LOG}")
    message(FATAL_ERROR "rpmbuild failed for ${ARCH} (${status}): see ${LOG}")
  endif()
endfunction()

# The source package holds the archive with its mode, which the releaser's umask gave it.
get_filename_component(archive "${TARBALL}" NAME)
file(COPY_FILE "${TARBALL}" "${WORK}/${archive}")
file(CHMOD "${WORK}/${archive}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(WRITE "${LOG}" "")
rpmbuild("${WORK}" -tb ${options} ${binary_options} "${WORK}/${archive}")
# The link's map, which the SBOM is made from, and its trace, which the checks read, where rpm left
# them: in BUILD/temppath-<version>/ before rpm 4.20, in a folder of the package's own beneath it
# since. They are kept in WORK.
foreach(kind map trace)
  file(GLOB found "${WORK}/BUILD/*/build/temppath.${kind}"
                 "${WORK}/BUILD/*/*/build/temppath.${kind}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "rpmbuild left ${count} link ${kind}s, not one, in ${WORK}/BUILD: ${found}")
  endif()
  file(COPY_FILE "${found}" "${WORK}/temppath.${kind}")
endforeach()
if(SOURCE_RPM)
  # A source package keeps its build's scripts as text, with the build's folders and the archive's
  # written out. They are named here relative to a folder of its own, so that where the release is
  # made is no part of it; they are never run from there, since a rebuild reads the spec file
  # again, with its own folders. The spec file is the archive's, as rpmbuild -ts would take it.
  set(source_work "${WORK}/source")
  file(MAKE_DIRECTORY "${source_work}/SOURCES" "${source_work}/SPECS")
  file(COPY_FILE "${WORK}/${archive}" "${source_work}/SOURCES/${archive}")
  temppath_file_stem(sources "" ${VERSION} sources)
  execute_process(COMMAND tar -xzf "${WORK}/${archive}" -O ${sources}/rpm/temppath.spec
                  OUTPUT_FILE "${source_work}/SPECS/temppath.spec" COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${source_work}/SOURCES/${archive}" "${source_work}/SPECS/temppath.spec"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  rpmbuild("${source_work}" -bs ${options} --define "_topdir ${source_work}"
           --define "_sourcedir SOURCES" --define "_builddir BUILD"
           --define "_buildrootdir BUILDROOT" SPECS/temppath.spec)
endif()

# Where a package's header begins: after the 96 bytes of its lead and its signature header, which
# is 16 bytes, 16 for each index entry and its data, padded to 8 bytes.
function(rpm_header_offset file variable)
  file(READ "${file}" start OFFSET 96 LIMIT 16 HEX)
  if(NOT start MATCHES "^8eade801")
    message(FATAL_ERROR "${file} is no RPM package")
  endif()
  string(SUBSTRING "${start}" 16 8 entries)
  string(SUBSTRING "${start}" 24 8 data)
  math(EXPR offset "96 + 16 + 0x${entries} * 16 + 0x${data}")
  math(EXPR offset "(${offset} + 7) / 8 * 8")
  set(${variable} ${offset} PARENT_SCOPE)
endfunction()

function(sha256_from file offset variable)
  math(EXPR from "${offset} + 1")
  execute_process(COMMAND tail -c +${from} "${file}" COMMAND sha256sum
                  OUTPUT_VARIABLE sum COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE " .*" "" sum "${sum}")
  set(${variable} ${sum} PARENT_SCOPE)
endfunction()

# Signs a built package into DIST, or takes the published one when it is this build.
function(publish built)
  get_filename_component(name "${built}" NAME)
  set(published "${DIST}/${name}")
  if(KEY)
    file(COPY_FILE "${built}" "${published}")
    execute_process(COMMAND rpmsign --addsign --define "_gpg_name ${KEY}"
                            --define "__gpg /usr/bin/gpg"
                            --define "_gpg_sign_cmd_extra_args --faked-system-time ${EPOCH}!"
                            "${published}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "rpmsign could not sign ${name} with ${KEY}:\n${output}")
    endif()
  elseif(SIGNATURES AND EXISTS "${SIGNATURES}/${name}")
    # rpmsign changes only what comes before the header: the signed package's header and payload
    # are the unsigned build's. Then the published package is this build with its signature.
    rpm_header_offset("${built}" built_offset)
    rpm_header_offset("${SIGNATURES}/${name}" published_offset)
    sha256_from("${built}" ${built_offset} built_sum)
    sha256_from("${SIGNATURES}/${name}" ${published_offset} published_sum)
    if(NOT built_sum STREQUAL published_sum)
      message(FATAL_ERROR "${SIGNATURES}/${name} is not this build with a signature: its header "
                          "and payload differ, so its signature can't be attached")
    endif()
    file(COPY_FILE "${SIGNATURES}/${name}" "${published}")
    message(STATUS "${name}: the published signature attached")
  else()
    file(COPY_FILE "${built}" "${published}")
  endif()
endfunction()

# rpmbuild names them as cmake/FileNames.cmake does.
temppath_file_stem(rpm ${ARCH} ${VERSION} package)
set(package "${WORK}/RPMS/${ARCH}/${package}.rpm")
publish("${package}")
if(SOURCE_RPM)
  temppath_file_stem(rpm src ${VERSION} source_package)
  publish("${source_work}/SRPMS/${source_package}.rpm")
endif()

# The tarball holds the files as the package installs them. (Through a file: cpio stops at the
# archive's last entry, before the padding after it that rpm 4.20's rpm2cpio writes, which a pipe
# would then break on.)
set(root "${WORK}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND rpm2cpio "${package}" OUTPUT_FILE "${WORK}/payload.cpio"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND cpio --quiet -idm -F "${WORK}/payload.cpio"
                WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
include("${CMAKE_CURRENT_LIST_DIR}/../modules/LinuxTarball.cmake")
linux_tarball("${root}/usr/bin/temppath" "${root}/usr/share/man/man1/temppath.1.gz"
              "${root}/usr/share/doc/temppath/README.md"
              "${root}/usr/share/licenses/temppath/LICENSE")

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What a release builds, worked out once: cmake/release/Release.cmake makes it and writes its
# manifest, the stages declare a check for each piece, and the checks read the manifest instead of
# working the paths out again. Sets
#   TEMPPATH_RELEASE_DEBS       the Debian architectures that get a package: the host's, then the
#                               others of tools/architectures.txt
#   TEMPPATH_RELEASE_RPMS       RPM's names of those that get an RPM package and a tarball of its
#                               program, each that has an RPM name in the table, the host's first
#   TEMPPATH_RELEASE_HOST_RPM   the host's RPM name, whose package also makes the source RPM, or
#                               nothing where the host has none
#   TEMPPATH_RELEASE_TARBALLS   the tarballs' names of those that have none: a static program built
#                               alone for each
#   TEMPPATH_RELEASE_WINDOWS    the Windows builds (tools/windows-builds.txt)
# and, by name, TEMPPATH_RELEASE_<rpm>_CROSS (the Debian architecture that an RPM package is
# cross-built for, nothing for the host's), TEMPPATH_RELEASE_<rpm>_MACHINE (its tarball's name)
# and TEMPPATH_RELEASE_<tarball>_ARCH (a tarball's Debian architecture); and
#   TEMPPATH_RELEASE_PROGRAMS   all of them, as KIND:NAME (KIND below), which
#                               temppath_release_program sets out one at a time
#
# The manifest, build/release/manifest.tsv, has a line for each program that ships, its fields
# separated by tabs, its paths relative to the clone and its files in dist/:
#   kind      deb, rpm, tarball or windows
#   name      the Debian architecture, RPM's, the tarball's or the Windows build's name
#   debian    the Debian architecture whose packages it links: its own, or, for a Windows build,
#             the machine's (mingw-w64's packages are of all)
#   folder    where it is built
#   program   the program as its build left it
#   map       its link's map; its trace (cmake/link-trace.sh) is beside it,
#             temppath.trace
#   sbom      its SBOM
#   files     the files that ship it, separated by commas: the first holds the program
# and then a line for each file of the release as a whole, of kind "release", its role as its name
# (sources, source-rpm, sums, keyring, rpm-key, key-text, built-on), "-" in the five fields after,
# and the file's name last.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/../Architectures.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../WindowsBuilds.cmake")
set(temppath_host_architecture ${TEMPPATH_HOST_ARCHITECTURE})
if(NOT DEFINED TEMPPATH_${temppath_host_architecture}_TRIPLET)
  message(FATAL_ERROR "This machine's architecture, ${temppath_host_architecture}, is not a line "
                      "of tools/architectures.txt: add it there to make a release here.")
endif()
set(TEMPPATH_RELEASE_DEBS ${temppath_host_architecture} ${TEMPPATH_ARCHITECTURES})
set(TEMPPATH_RELEASE_HOST_RPM ${TEMPPATH_${temppath_host_architecture}_RPM})
set(TEMPPATH_RELEASE_RPMS "")
set(TEMPPATH_RELEASE_TARBALLS "")
foreach(arch IN LISTS TEMPPATH_RELEASE_DEBS)
  set(machine ${TEMPPATH_${arch}_MACHINE})
  set(cross ${arch})
  if(arch STREQUAL temppath_host_architecture)
    set(cross "")
  endif()
  if(TEMPPATH_${arch}_RPM)
    list(APPEND TEMPPATH_RELEASE_RPMS ${TEMPPATH_${arch}_RPM})
    set(TEMPPATH_RELEASE_${TEMPPATH_${arch}_RPM}_CROSS "${cross}")
    set(TEMPPATH_RELEASE_${TEMPPATH_${arch}_RPM}_MACHINE ${machine})
  else()
    list(APPEND TEMPPATH_RELEASE_TARBALLS ${machine})
    set(TEMPPATH_RELEASE_${machine}_ARCH ${arch})
  endif()
endforeach()
set(TEMPPATH_RELEASE_WINDOWS ${TEMPPATH_WINDOWS_BUILDS})

include("${CMAKE_CURRENT_LIST_DIR}/../FileNames.cmake")
# Every program of the release, as KIND:NAME, in the order that the lists above give.
set(TEMPPATH_RELEASE_PROGRAMS "")
foreach(kind_list IN ITEMS deb:DEBS rpm:RPMS tarball:TARBALLS windows:WINDOWS)
  string(REPLACE ":" ";" kind_list ${kind_list})
  list(GET kind_list 0 kind)
  list(GET kind_list 1 list)
  foreach(name IN LISTS TEMPPATH_RELEASE_${list})
    list(APPEND TEMPPATH_RELEASE_PROGRAMS ${kind}:${name})
  endforeach()
endforeach()

# temppath_release_program(WORK KIND NAME): where a program of the release is built, under WORK
# (the folder of the release's build folder), and the files that ship it, in WORK/dist. Sets
#   program_folder    the folder of its build
#   program_file      the program as its build leaves it
#   program_map       its link's map
#   program_shipped   the files that ship it, the first holding the program
#   program_outputs   every file that its build puts in WORK/dist: those, its SBOM, and the source
#                     RPM with the host's RPM package
#   program_sbom      its SBOM
#   program_purl      its package URL, and program_version, the version that it gives
function(temppath_release_program work kind name)
  set(dist "${work}/dist")
  set(version ${TEMPPATH_VERSION})
  set(package_version ${version}-${TEMPPATH_PACKAGE_RELEASE})
  temppath_file_stem(sources "" ${version} sources)
  set(extra "")
  if(kind STREQUAL "deb")
    set(folder "${work}/deb/${name}")
    temppath_file_stem(deb ${name} ${version} stem)
    # debhelper builds in obj-<the architecture's GNU type>, where the link leaves its map.
    execute_process(COMMAND dpkg-architecture -a${name} -qDEB_HOST_GNU_TYPE
                    OUTPUT_VARIABLE gnu_type OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    set(program "${folder}/${sources}/debian/temppath/usr/bin/temppath")
    set(map "${folder}/${sources}/obj-${gnu_type}/${TEMPPATH_MAP_NAME}")
    set(shipped "${dist}/${stem}.deb")
    set(purl "pkg:deb/temppath/temppath@${package_version}?arch=${name}")
    set(purl_version ${package_version})
  elseif(kind STREQUAL "rpm")
    set(folder "${work}/rpm/${name}")
    temppath_file_stem(rpm ${name} ${version} stem)
    temppath_file_stem(tarball ${TEMPPATH_RELEASE_${name}_MACHINE} ${version} tarball)
    set(program "${folder}/root/usr/bin/temppath")
    set(map "${folder}/${TEMPPATH_MAP_NAME}")
    set(shipped "${dist}/${stem}.rpm" "${dist}/${tarball}.tar.gz")
    if(name STREQUAL TEMPPATH_RELEASE_HOST_RPM)
      temppath_file_stem(rpm src ${version} source_package)
      set(extra "${dist}/${source_package}.rpm")
    endif()
    set(purl "pkg:rpm/temppath/temppath@${package_version}?arch=${name}")
    set(purl_version ${package_version})
  elseif(kind STREQUAL "tarball")
    set(folder "${work}/static/${name}")
    temppath_file_stem(tarball ${name} ${version} stem)
    set(program "${folder}/root/usr/bin/temppath")
    set(map "${folder}/${sources}/build/${TEMPPATH_MAP_NAME}")
    set(shipped "${dist}/${stem}.tar.gz")
    set(purl "pkg:generic/temppath@${version}?arch=${name}&os=linux")
    set(purl_version ${version})
  elseif(kind STREQUAL "windows")
    set(folder "${work}/${name}")
    temppath_file_stem(windows ${name} ${version} stem)
    set(program "${folder}/temppath.exe")
    set(map "${folder}/${TEMPPATH_MAP_NAME}")
    set(shipped "${dist}/${stem}.zip")
    if(TEMPPATH_${name}_MSI)
      list(APPEND shipped "${dist}/${stem}.msi")
    endif()
    set(purl "pkg:generic/temppath@${version}?arch=${TEMPPATH_${name}_PURL_ARCH}&os=windows")
    set(purl_version ${version})
  else()
    message(FATAL_ERROR "temppath_release_program: no kind of program '${kind}'")
  endif()
  set(program_folder "${folder}" PARENT_SCOPE)
  set(program_file "${program}" PARENT_SCOPE)
  set(program_map "${map}" PARENT_SCOPE)
  set(program_shipped ${shipped} PARENT_SCOPE)
  set(program_sbom "${dist}/${stem}.cdx.json" PARENT_SCOPE)
  set(program_outputs ${shipped} "${dist}/${stem}.cdx.json" ${extra} PARENT_SCOPE)
  set(program_purl "${purl}" PARENT_SCOPE)
  set(program_version ${purl_version} PARENT_SCOPE)
endfunction()

# Adds the line of a program, that temppath_release_program has just set out, to the manifest that
# temppath_write_release_manifest writes; the paths are relative to the clone CLONE.
set(temppath_release_manifest "")
function(temppath_release_manifest_add clone kind name)
  if(kind STREQUAL "deb")
    set(debian ${name})
  elseif(kind STREQUAL "rpm" AND TEMPPATH_RELEASE_${name}_CROSS)
    set(debian ${TEMPPATH_RELEASE_${name}_CROSS})
  elseif(kind STREQUAL "tarball")
    set(debian ${TEMPPATH_RELEASE_${name}_ARCH})
  else()
    set(debian ${temppath_host_architecture})
  endif()
  set(fields ${kind} ${name} ${debian})
  foreach(path IN ITEMS "${program_folder}" "${program_file}" "${program_map}")
    file(RELATIVE_PATH path "${clone}" "${path}")
    list(APPEND fields "${path}")
  endforeach()
  get_filename_component(sbom "${program_sbom}" NAME)
  set(files "")
  foreach(file IN LISTS program_shipped)
    get_filename_component(file "${file}" NAME)
    list(APPEND files "${file}")
  endforeach()
  list(JOIN files "," files)
  list(APPEND fields ${sbom} "${files}")
  list(JOIN fields "\t" line)
  set(temppath_release_manifest "${temppath_release_manifest}${line}\n" PARENT_SCOPE)
endfunction()

# Writes the manifest: the programs' lines, then a line for each file of the release as a whole.
function(temppath_write_release_manifest file)
  set(lines "")
  temppath_file_stem(rpm src ${TEMPPATH_VERSION} source_rpm)
  foreach(role_name IN ITEMS sources:${TEMPPATH_SOURCES_NAME} source-rpm:${source_rpm}.rpm
                             sums:${TEMPPATH_SUMS_NAME}
                             keyring:${TEMPPATH_KEYRING_NAME} rpm-key:${TEMPPATH_RPM_KEY_NAME}
                             key-text:${TEMPPATH_KEY_TEXT_NAME} built-on:${TEMPPATH_BUILT_ON_NAME})
    string(REPLACE ":" ";" role_name "${role_name}")
    list(GET role_name 0 role)
    list(GET role_name 1 name)
    string(APPEND lines "release\t${role}\t-\t-\t-\t-\t-\t${name}\n")
  endforeach()
  file(WRITE "${file}"
       "# kind\tname\tdebian\tfolder\tprogram\tmap\tsbom\tfiles"
       " (cmake/release/ReleaseManifest.cmake)\n"
       "${temppath_release_manifest}${lines}")
endfunction()

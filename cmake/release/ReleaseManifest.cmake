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
# and TEMPPATH_RELEASE_<tarball>_ARCH (a tarball's Debian architecture).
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

# Adds a program's line to the manifest that temppath_write_release_manifest writes; the paths
# are absolute, under the clone CLONE.
set(temppath_release_manifest "")
function(temppath_release_manifest_add clone kind name folder program map sbom)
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
  foreach(path IN ITEMS "${folder}" "${program}" "${map}")
    file(RELATIVE_PATH path "${clone}" "${path}")
    list(APPEND fields "${path}")
  endforeach()
  get_filename_component(sbom "${sbom}" NAME)
  set(files "")
  foreach(file IN LISTS ARGN)
    get_filename_component(file "${file}" NAME)
    list(APPEND files "${file}")
  endforeach()
  list(JOIN files "," files)
  list(APPEND fields ${sbom} "${files}")
  list(JOIN fields "\t" line)
  set(temppath_release_manifest "${temppath_release_manifest}${line}\n" PARENT_SCOPE)
endfunction()

function(temppath_write_release_manifest file)
  file(WRITE "${file}"
       "# kind\tname\tdebian\tfolder\tprogram\tmap\tsbom\tfiles"
       " (cmake/release/ReleaseManifest.cmake)\n"
       "${temppath_release_manifest}")
endfunction()

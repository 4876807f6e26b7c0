# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Debian package of each file of the link (cmake/release/modules/sbom/LinkMap.cmake), for the
# SBOM (cmake/release/scripts/Sbom.cmake): by dpkg, or by the index of the sysroot that holds it.
# Sets packages, the packages' keys, sorted; for each, files_of_<key> and static_<key>, and
# fields_of_<package> where a sysroot's index gives them; depends_on_<name> and deb_architecture
# from DEB; the Debian release of this machine, distro, and that of each package, distro_of_<package>:
# the machine's for what dpkg installed, the release that a sysroot's index names for its packages.
# The Debian release of this machine, for the package URLs of what dpkg installed: debian-12.
include("${CMAKE_CURRENT_LIST_DIR}/../../../OsRelease.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../../SysrootRecord.cmake")
temppath_os_release(ID distro_id)
temppath_os_release(VERSION_ID distro_version)
set(distro "${distro_id}-${distro_version}")

# Each file's package, as dpkg knows the file: by its path with the ".." taken out, or by where its
# symbolic links lead. One query for all of them, since each start of dpkg costs a while.
foreach(linkage static shared)
  list(REMOVE_DUPLICATES ${linkage}_files)
endforeach()
set(normal_paths "")
foreach(file IN LISTS static_files shared_files)
  cmake_path(NORMAL_PATH file OUTPUT_VARIABLE normal)
  list(APPEND normal_paths "${normal}")
endforeach()
execute_process(COMMAND dpkg-query --search -- ${normal_paths} OUTPUT_VARIABLE found ERROR_QUIET)
string(REPLACE "\n" ";" found "${found}")
foreach(line IN LISTS found)
  # "package[:architecture][, another...]: path"; the architecture tells apart the copies of a
  # package that is installed for more than one (libc6:amd64 and libc6:i386).
  if(line MATCHES "^([^:, ]+(:[^:, ]+)?)(, [^:]+)*: (/.*)$")
    set(package_of_${CMAKE_MATCH_4} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Sets VARIABLE to the key of FILE's package, and records the package's fields and the file's
# location under that key: dpkg's name:architecture, or the sysroot's package.
function(package_of variable file)
  temppath_sysroot_of(sysroot "${file}")
  if(sysroot)
    set(inside "${sysroot_PATH}")
    temppath_sysroot_line(held_by "${sysroot}" file "${inside}" last)
    if(NOT held_by)
      # Merged /usr: a package installs /usr/lib/<multiarch>/libc.so.6, which the link may reach as
      # /lib/<multiarch>/libc.so.6, through the sysroot's lib -> usr/lib.
      file(REAL_PATH "${file}" real)
      cmake_path(IS_PREFIX sysroot "${real}" NORMALIZE within)
      if(within)
        string(LENGTH "${sysroot}" length)
        string(SUBSTRING "${real}" ${length} -1 inside)
        temppath_sysroot_line(held_by "${sysroot}" file "${inside}" last)
      endif()
    endif()
    if(NOT held_by)
      message(FATAL_ERROR "No package of the sysroot ${sysroot} holds ${sysroot_PATH}, which the "
                          "link in ${MAP} used")
    endif()
    list(GET held_by 0 name)
    temppath_sysroot_line(record "${sysroot}" package "${name}" first)
    list(GET record 2 architecture)
    set(package "${name}:${architecture}")
    set(fields_of_${package} "${record}" PARENT_SCOPE)
    # The Debian release that the sysroot's packages came from.
    temppath_sysroot_value(release "${sysroot}" release)
    if(NOT release MATCHES "^debian-[0-9]+$")
      message(FATAL_ERROR "The record of the sysroot ${sysroot} names no Debian release")
    endif()
    set(distro_of_${package} "${release}" PARENT_SCOPE)
    # The file as the link took it, as for what dpkg installed.
    set(location_of_${file} "${sysroot_PATH}" PARENT_SCOPE)
    set(${variable} "${package}" PARENT_SCOPE)
    return()
  endif()
  set(location_of_${file} "${file}" PARENT_SCOPE)
  cmake_path(NORMAL_PATH file OUTPUT_VARIABLE normal)
  if(DEFINED package_of_${normal})
    set(${variable} "${package_of_${normal}}" PARENT_SCOPE)
    return()
  endif()
  # With /lib a link to /usr/lib, dpkg may know a file by either.
  file(REAL_PATH "${file}" real)
  string(REGEX REPLACE "^/usr/lib/" "/lib/" in_lib "${real}")
  foreach(candidate IN ITEMS "${real}" "${in_lib}")
    execute_process(COMMAND dpkg-query --search -- "${candidate}" OUTPUT_VARIABLE found
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND found MATCHES "^([^:, ]+(:[^:, ]+)?)")
      set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "No Debian package holds ${file}, which the link in ${MAP} used: an SBOM "
                      "can name only what dpkg or tools/sysroot installed")
endfunction()

# The archives of the members that lld's map names, from the index of the sysroot of the files that
# the link loaded by their paths.
if(lld_members)
  set(link_sysroots "")
  foreach(file IN LISTS objects)
    temppath_sysroot_of(sysroot "${file}")
    if(sysroot)
      list(APPEND link_sysroots "${sysroot}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES link_sysroots)
  foreach(member IN LISTS lld_members)
    set(archive "")
    foreach(sysroot IN LISTS link_sysroots)
      temppath_sysroot_line(record "${sysroot}" member "${member}" last)
      if(record)
        list(GET record 0 archive)
        set(archive "${sysroot}${archive}")
        break()
      endif()
    endforeach()
    if(NOT archive)
      message(FATAL_ERROR "No archive of a sysroot of the link in ${MAP} holds ${member}")
    endif()
    list(APPEND static_files "${archive}")
  endforeach()
  list(REMOVE_DUPLICATES static_files)
endif()

set(packages "")
foreach(linkage static shared)
  foreach(file IN LISTS ${linkage}_files)
    package_of(package "${file}")
    if(NOT DEFINED distro_of_${package})
      set(distro_of_${package} "${distro}")
    endif()
    list(APPEND packages ${package})
    string(MAKE_C_IDENTIFIER "${package}" key)
    list(APPEND files_of_${key} "${location_of_${file}}")
    if(linkage STREQUAL static)
      set(static_${key} TRUE)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

# What the Debian package that ships the program depends on, by package name: "(>= 2.36)".
set(deb_architecture "")
if(DEB)
  execute_process(COMMAND dpkg-deb -f "${DEB}" Depends Architecture OUTPUT_VARIABLE control
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "Architecture: ([^\n]+)" found "${control}")
  set(deb_architecture "${CMAKE_MATCH_1}")
  string(REGEX MATCH "Depends: ([^\n]+)" found "${control}")
  string(REPLACE ", " ";" depends "${CMAKE_MATCH_1}")
  foreach(entry IN LISTS depends)
    if(entry MATCHES "^([^ (]+)( \\(([<>=]+) ([^)]+)\\))?$")
      set(depends_on_${CMAKE_MATCH_1} "${CMAKE_MATCH_3};${CMAKE_MATCH_4}")
    endif()
  endforeach()
endif()

# The source package that a package was built from, as "name" or "name@version" where its version
# is not the package's. A cross toolchain's build of a library (libc6-dev-riscv64-cross, of source
# cross-toolchain-base) names the library's own source among what it was built using: the source of
# the package that it stands in for on the target (libc6-dev, of glibc).
function(upstream_of variable name version source source_version built_using)
  if(name MATCHES "^(.+)-[a-z0-9]+-cross$")
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package}"
                            -- "${CMAKE_MATCH_1}"
                    OUTPUT_VARIABLE native_source ERROR_QUIET)
    string(REPLACE ", " ";" built_using "${built_using}")
    foreach(entry IN LISTS built_using)
      if(entry MATCHES "^([^ ]+) \\(= ([^)]+)\\)$" AND CMAKE_MATCH_1 STREQUAL native_source)
        set(${variable} "${CMAKE_MATCH_1}@${CMAKE_MATCH_2}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
  if(source_version STREQUAL version)
    set(${variable} "${source}" PARENT_SCOPE)
  else()
    set(${variable} "${source}@${source_version}" PARENT_SCOPE)
  endif()
endfunction()

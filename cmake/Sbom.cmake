# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Writes the software bill of materials of one program, in CycloneDX 1.6 JSON, from the linker's map
# of that program's own link: what went into it, and what it needs at run time, each as the Debian
# package that it comes from.
#
#   cmake -DMAP=file -DPROGRAM=file -DPURL=purl -DVERSION=version -DDESCRIPTION=text
#         -DOUTPUT=file -DEPOCH=seconds [-DDEB=file] -P Sbom.cmake
#
# PROGRAM is the file as it ships (its SHA-256 goes in), PURL the program's package URL, and DEB the
# Debian package that ships it, if one does.
#   - Inside it: every archive of which the link took a member, and every object file of the
#     system's (the C runtime's start files), from the archive members that the map names and its
#     LOAD lines. The project's own objects and archives, which the map names by relative paths,
#     are the program itself.
#   - What it needs at run time: the shared libraries that the link loaded and that the program's
#     dynamic section names as needed. Those are what the Debian package depends on: each is its
#     Depends' entry for it, of the package's architecture, with no version but the range that the
#     entry gives (the property temppath:version-range), not the one that the build happened to
#     link against.
# Each file is mapped to its package: by dpkg, or by the index of the sysroot that holds it
# (tools/sysroot), whose files are named as their package installs them. Each package is a
# component: its name, exact version and architecture, its package URL (pkg:deb/debian/..., with
# the Debian release, and the source package that it was built from, which for a cross toolchain's
# build of a library is the library's own source as its Built-Using names it), its license as an
# SPDX expression, the files of it that the link used (as evidence), and whether it is linked in
# (static) or needed at run time (dynamic, and a dependency of the program). The time is EPOCH and
# the serial number is derived from the rest, so the same link gives the same bytes.
cmake_minimum_required(VERSION 3.25)
foreach(variable MAP PROGRAM PURL VERSION DESCRIPTION OUTPUT EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Sbom.cmake needs -D${variable}=...")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/ProjectInfo.cmake")

# The licenses of the packages that a program of ours can link, by the name of the binary package,
# or of the source package for what tools/win-arm64-toolchain builds from one, as the copyright files
# of their Debian packaging give them (/usr/share/doc/<package>/copyright). The cross toolchains'
# packages (libc6-dev-arm64-cross) are builds of the same sources.
set(license_patterns "^libc6" "^libgcc|^gcc-mingw-w64" "^mingw-w64" "^llvm-toolchain")
set(license_expressions
  "LGPL-2.1-or-later"
  "GPL-3.0-or-later WITH GCC-exception-3.1"
  "ZPL-2.1 AND LGPL-2.1-or-later AND BSD-3-Clause AND MIT AND ISC"
  "Apache-2.0 WITH LLVM-exception")

function(json_quote variable text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Sets MEMBER of the JSON object in VARIABLE to VALUE, which is JSON already.
function(json_set variable member value)
  string(JSON json SET "${${variable}}" "${member}" "${value}")
  set(${variable} "${json}" PARENT_SCOPE)
endfunction()

# Sets MEMBER of the JSON object in VARIABLE to the string TEXT.
function(json_set_string variable member text)
  json_quote(quoted "${text}")
  json_set(${variable} "${member}" "${quoted}")
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

# Appends VALUE, which is JSON already, to the JSON array in VARIABLE.
function(json_append variable value)
  string(JSON length LENGTH "${${variable}}")
  string(JSON json SET "${${variable}}" ${length} "${value}")
  set(${variable} "${json}" PARENT_SCOPE)
endfunction()

# A package URL's version or qualifier value: '%', '+' and '@' percent-encoded, as the package-URL
# rules and their deb examples do (attr@1:2.4.47-2%2Bb1); an epoch's ':' stays as it is.
function(purl_encode variable text)
  string(REPLACE "%" "%25" text "${text}")
  string(REPLACE "+" "%2B" text "${text}")
  string(REPLACE "@" "%40" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The Debian release that the packages are of, for their package URLs: debian-12.
file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID)=")
set(distro_id "")
set(distro_version "")
foreach(line IN LISTS os_release)
  string(REGEX REPLACE "^[A-Z_]+=\"?([^\"]*)\"?$" "\\1" value "${line}")
  if(line MATCHES "^ID=")
    set(distro_id "${value}")
  else()
    set(distro_version "${value}")
  endif()
endforeach()
set(distro "${distro_id}-${distro_version}")

# The files of the link: every archive that one of the map's lines names a member of (those that
# were taken to satisfy a reference, and those that were taken whole), then what was loaded as a
# file of its own.
file(STRINGS "${MAP}" member_lines REGEX "/[^ (]+\\.a\\(")
string(REGEX MATCHALL "[^ \t;]+\\.a\\(" members "${member_lines}")
list(FILTER members INCLUDE REGEX "^/")
list(TRANSFORM members REPLACE "\\($" "")
file(STRINGS "${MAP}" loaded REGEX "^LOAD /")
list(TRANSFORM loaded REPLACE "^LOAD " "")
# lld's map names each input of a section: a file by its path, and an archive's member by its name
# alone, which the index of the sysroot that the link's files come from gives the archive of.
file(STRINGS "${MAP}" map_header LIMIT_COUNT 1)
set(lld_members "")
if(map_header MATCHES "^Address +Size +Align +Out +In +Symbol")
  file(STRINGS "${MAP}" inputs REGEX "^[0-9a-f]+ [0-9a-f]+ +[0-9]+ +[^ ]+:\\(")
  list(TRANSFORM inputs REPLACE "^[0-9a-f]+ [0-9a-f]+ +[0-9]+ +([^ ]+):\\(.*$" "\\1")
  list(REMOVE_DUPLICATES inputs)
  foreach(input IN LISTS inputs)
    if(input MATCHES "^/")
      list(APPEND loaded "${input}")
    elseif(NOT input MATCHES "\\.(obj|res)$")
      # The project's own objects and resources are the program itself.
      list(APPEND lld_members "${input}")
    endif()
  endforeach()
endif()
set(objects ${loaded})
list(FILTER objects INCLUDE REGEX "\\.o(bj)?$")
set(loaded_shared ${loaded})
list(FILTER loaded_shared INCLUDE REGEX "\\.so(\\.[0-9]+)*$")
set(static_files ${members} ${objects})

# Of the shared libraries that the link loaded, those that it made the program need (the others,
# linked as needed, were not): the ones whose names the program's dynamic section lists.
set(shared_files "")
if(loaded_shared)
  execute_process(COMMAND readelf --dynamic "${PROGRAM}" OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" needed_entries "${dynamic}")
  foreach(entry IN LISTS needed_entries)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" soname "${entry}")
    set(found "")
    foreach(file IN LISTS loaded_shared)
      get_filename_component(name "${file}" NAME)
      if(name STREQUAL soname)
        set(found "${file}")
        break()
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${PROGRAM} needs ${soname}, which the link in ${MAP} did not load")
    endif()
    list(APPEND shared_files "${found}")
  endforeach()
endif()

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

# A file in a sysroot that tools/sysroot made: the sysroot is the nearest folder above it that
# holds temppath-sysroot.tsv. Sets VARIABLE to the sysroot, and VARIABLE_PATH to the file as its
# package installs it, or VARIABLE to nothing.
function(sysroot_of variable file)
  cmake_path(NORMAL_PATH file OUTPUT_VARIABLE path)
  set(${variable} "" PARENT_SCOPE)
  while(NOT path STREQUAL "/")
    cmake_path(GET path PARENT_PATH path)
    if(EXISTS "${path}/temppath-sysroot.tsv")
      cmake_path(NORMAL_PATH file OUTPUT_VARIABLE inside)
      string(LENGTH "${path}" length)
      string(SUBSTRING "${inside}" ${length} -1 inside)
      set(${variable} "${path}" PARENT_SCOPE)
      set(${variable}_PATH "${inside}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()

# The index's line of KIND (package or file) whose field after the kind, or whose last field, is
# NAME, as a list of its fields after the kind; NAME is matched literally.
function(sysroot_index_line variable sysroot kind name field)
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${name}")
  if(field STREQUAL "first")
    set(pattern "^${kind}\t${pattern}\t")
  else()
    set(pattern "^${kind}\t[^\t]*\t${pattern}$")
  endif()
  file(STRINGS "${sysroot}/temppath-sysroot.tsv" line REGEX "${pattern}" LIMIT_COUNT 1)
  string(REPLACE "\t" ";" line "${line}")
  list(POP_FRONT line)
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# Sets VARIABLE to the key of FILE's package, and records the package's fields and the file's
# location under that key: dpkg's name:architecture, or the sysroot's package.
function(package_of variable file)
  sysroot_of(sysroot "${file}")
  if(sysroot)
    sysroot_index_line(held_by "${sysroot}" file "${sysroot_PATH}" last)
    if(NOT held_by)
      message(FATAL_ERROR "No package of the sysroot ${sysroot} holds ${sysroot_PATH}, which the "
                          "link in ${MAP} used")
    endif()
    list(GET held_by 0 name)
    sysroot_index_line(record "${sysroot}" package "${name}" first)
    list(GET record 2 architecture)
    set(package "${name}:${architecture}")
    set(fields_of_${package} "${record}" PARENT_SCOPE)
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
    sysroot_of(sysroot "${file}")
    if(sysroot)
      list(APPEND link_sysroots "${sysroot}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES link_sysroots)
  foreach(member IN LISTS lld_members)
    set(archive "")
    foreach(sysroot IN LISTS link_sysroots)
      sysroot_index_line(record "${sysroot}" member "${member}" last)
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

set(components "[]")
set(needed "[]")
foreach(package IN LISTS packages)
  string(MAKE_C_IDENTIFIER "${package}" key)
  if(DEFINED fields_of_${package})
    set(fields ${fields_of_${package}})
  else()
    execute_process(COMMAND dpkg-query --show "--showformat=\${Package}\\t\${Version}\\t\
\${Architecture}\\t\${source:Package}\\t\${source:Version}\\t\${Built-Using}\\n" -- "${package}"
                    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n.*" "" fields "${fields}")
    string(REPLACE "\t" ";" fields "${fields}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 version)
  list(GET fields 2 architecture)
  list(GET fields 3 source)
  list(GET fields 4 source_version)
  list(LENGTH fields count)
  set(built_using "")
  if(count GREATER 5)
    list(GET fields 5 built_using)
  endif()
  upstream_of(upstream "${name}" "${version}" "${source}" "${source_version}" "${built_using}")
  purl_encode(upstream_encoded "${upstream}")
  set(qualifiers "distro=${distro}&upstream=${upstream_encoded}")

  set(component "{}")
  json_set_string(component type library)
  set(properties "[]")
  if(static_${key})
    json_append(properties "{\"name\":\"temppath:linkage\",\"value\":\"static\"}")
    purl_encode(encoded "${version}")
    set(purl "pkg:deb/debian/${name}@${encoded}?arch=${architecture}&${qualifiers}")
    json_set_string(component name "${name}")
    json_set_string(component version "${version}")
  else()
    # Needed at run time: the package that the Debian package depends on, in its range.
    json_append(properties "{\"name\":\"temppath:linkage\",\"value\":\"dynamic\"}")
    string(REGEX REPLACE "-[a-z0-9]+-cross$" "" name "${name}")
    if(NOT DEFINED depends_on_${name})
      message(FATAL_ERROR "${PROGRAM} needs ${name} at run time, which ${DEB} does not depend on")
    endif()
    set(range ${depends_on_${name}})
    list(GET range 0 operator)
    list(GET range 1 bound)
    string(REGEX REPLACE "@.*" "" upstream "${upstream}")
    set(purl "pkg:deb/debian/${name}?arch=${deb_architecture}&distro=${distro}")
    string(APPEND purl "&upstream=${upstream}")
    json_set_string(component name "${name}")
    # CycloneDX 1.6 gives a component no range of versions: a property of ours does, in the
    # package-URL rules' syntax for ranges (vers).
    set(range "vers:deb/*")
    if(NOT operator STREQUAL "")
      string(REPLACE ">>" ">" operator "${operator}")
      string(REPLACE "<<" "<" operator "${operator}")
      set(range "vers:deb/${operator}${bound}")
    endif()
    json_append(properties "{\"name\":\"temppath:version-range\",\"value\":\"${range}\"}")
    string(CONCAT description "Any version of ${name} for ${deb_architecture} that the package's "
           "Depends allows (${range}); the build linked against ${package} ${version}")
    json_set_string(component description "${description}")
  endif()
  json_quote(quoted_purl "${purl}")
  if(NOT static_${key})
    json_append(needed "${quoted_purl}")
  endif()
  json_set(component bom-ref "${quoted_purl}")
  json_set(component purl "${quoted_purl}")
  foreach(pattern expression IN ZIP_LISTS license_patterns license_expressions)
    if(name MATCHES "${pattern}")
      json_quote(expression "${expression}")
      json_set(component licenses "[{\"expression\":${expression}}]")
      break()
    endif()
  endforeach()
  set(occurrences "[]")
  list(REMOVE_DUPLICATES files_of_${key})
  list(SORT files_of_${key})
  foreach(file IN LISTS files_of_${key})
    json_quote(location "${file}")
    json_append(occurrences "{\"location\":${location}}")
  endforeach()
  json_set(component evidence "{\"occurrences\":${occurrences}}")
  json_quote(source_text "${source} ${source_version}")
  json_append(properties "{\"name\":\"temppath:debian-source\",\"value\":${source_text}}")
  if(built_using)
    json_quote(built_using "${built_using}")
    json_append(properties "{\"name\":\"temppath:built-using\",\"value\":${built_using}}")
  endif()
  json_set(component properties "${properties}")
  json_append(components "${component}")
endforeach()

file(SHA256 "${PROGRAM}" sha256)
json_quote(program_purl "${PURL}")
get_filename_component(program_name "${PROGRAM}" NAME)
set(program "{}")
json_set_string(program type application)
json_set(program bom-ref "${program_purl}")
json_set_string(program name temppath)
json_set_string(program version "${VERSION}")
json_set_string(program description "${DESCRIPTION}")
json_set(program licenses "[{\"license\":{\"id\":\"MIT\"}}]")
json_set(program purl "${program_purl}")
json_set(program hashes "[{\"alg\":\"SHA-256\",\"content\":\"${sha256}\"}]")
json_set(program properties "[{\"name\":\"temppath:file\",\"value\":\"${program_name}\"}]")

# Who made the program, and with what the SBOM was made.
json_quote(authors "${TEMPPATH_AUTHORS}")
json_quote(web_address "${TEMPPATH_WEB_ADDRESS}")
set(supplier "{\"name\":${authors},\"url\":[${web_address}]}")
execute_process(COMMAND dpkg-query --show "--showformat=\${Version}" dpkg
                OUTPUT_VARIABLE dpkg_version COMMAND_ERROR_IS_FATAL ANY)
set(tools "[]")
set(tool "{\"type\":\"application\",\"name\":\"temppath-sbom\"}")
json_set(tool supplier "${supplier}")
json_set_string(tool version "${TEMPPATH_VERSION}")
json_set_string(tool description "cmake/Sbom.cmake of temppath's sources: it reads the link's map")
json_append(tools "${tool}")
json_append(tools "{\"type\":\"application\",\"name\":\"cmake\",\"version\":\"${CMAKE_VERSION}\"}")
json_append(tools "{\"type\":\"application\",\"name\":\"dpkg\",\"version\":\"${dpkg_version}\"}")

set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP timestamp "%Y-%m-%dT%H:%M:%SZ" UTC)
set(metadata "{}")
json_set_string(metadata timestamp "${timestamp}")
json_set(metadata tools "{\"components\":${tools}}")
json_set(metadata authors "[{\"name\":${authors}}]")
json_set(metadata supplier "${supplier}")
json_set(metadata component "${program}")
set(bom "{\"bomFormat\":\"CycloneDX\",\"specVersion\":\"1.6\",\"version\":1}")
json_set(bom metadata "${metadata}")
json_set(bom components "${components}")
json_set(bom dependencies "[{\"ref\":${program_purl},\"dependsOn\":${needed}}]")
# A name-based UUID of the rest, so that the serial number changes exactly when the content does.
# The layout is CMake's own, the same on every machine.
string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${bom}" TYPE SHA1)
json_set_string(bom serialNumber "urn:uuid:${serial}")
file(WRITE "${OUTPUT}" "${bom}\n")

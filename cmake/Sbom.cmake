# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Writes the software bill of materials of one program, in CycloneDX 1.6 JSON, from the linker's map
# of that program's own link: what went into it, and what it needs at run time, each as the Debian
# package that this machine installed it from.
#
#   cmake -DMAP=file -DPROGRAM=file -DPURL=purl -DVERSION=version -DDESCRIPTION=text
#         -DOUTPUT=file -DEPOCH=seconds -P Sbom.cmake
#
# PROGRAM is the file as it ships (its SHA-256 goes in), PURL the program's package URL.
#   - Inside it: every archive of which the link took a member, and every object file of the
#     system's (the C runtime's start files), from the archive members that the map names and its
#     LOAD lines. The project's own objects and archives, which the map names by relative paths,
#     are the program itself.
#   - What it needs at run time: the shared libraries that the link loaded and that the program's
#     dynamic section names as needed.
# Each file is mapped with dpkg to its package, and each package is a component: its name, exact
# version and architecture, its package URL (pkg:deb/debian/...), its license as an SPDX
# expression where Debian's packaging of it gives one, the files of it that the link used (as
# evidence), and whether it is linked in (static) or needed at run time (dynamic, and a dependency
# of the program). The time is EPOCH and the serial number is derived from the rest, so the same
# link gives the same bytes.
cmake_minimum_required(VERSION 3.25)
foreach(variable MAP PROGRAM PURL VERSION DESCRIPTION OUTPUT EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Sbom.cmake needs -D${variable}=...")
  endif()
endforeach()

# The licenses of the packages that a program of ours can link, by the name of the binary package,
# as the copyright files of their Debian packaging give them (/usr/share/doc/<package>/copyright).
# The cross toolchains' packages (libc6-dev-arm64-cross) are builds of the same sources.
set(license_patterns "^libc6" "^libgcc|^gcc-mingw-w64" "^mingw-w64")
set(license_expressions
  "LGPL-2.1-or-later"
  "GPL-3.0-or-later WITH GCC-exception-3.1"
  "ZPL-2.1 AND LGPL-2.1-or-later AND BSD-3-Clause AND MIT AND ISC")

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

# A package URL's version: its ':' (an epoch) and '+' percent-encoded.
function(purl_version variable version)
  string(REPLACE "%" "%25" version "${version}")
  string(REPLACE ":" "%3A" version "${version}")
  string(REPLACE "+" "%2B" version "${version}")
  set(${variable} "${version}" PARENT_SCOPE)
endfunction()

# The files of the link: every archive that one of the map's lines names a member of (those that
# were taken to satisfy a reference, and those that were taken whole), then what was loaded as a
# file of its own.
file(STRINGS "${MAP}" member_lines REGEX "/[^ (]+\\.a\\(")
string(REGEX MATCHALL "[^ \t;]+\\.a\\(" members "${member_lines}")
list(FILTER members INCLUDE REGEX "^/")
list(TRANSFORM members REPLACE "\\($" "")
file(STRINGS "${MAP}" loaded REGEX "^LOAD /")
list(TRANSFORM loaded REPLACE "^LOAD " "")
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

function(package_of variable file)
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
                      "can name only what dpkg installed")
endfunction()

set(packages "")
foreach(linkage static shared)
  foreach(file IN LISTS ${linkage}_files)
    package_of(package "${file}")
    list(APPEND packages ${package})
    string(MAKE_C_IDENTIFIER "${package}" key)
    list(APPEND files_of_${key} "${file}")
    if(linkage STREQUAL static)
      set(static_${key} TRUE)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES packages)
list(SORT packages)

set(components "[]")
set(needed "[]")
foreach(package IN LISTS packages)
  string(MAKE_C_IDENTIFIER "${package}" key)
  execute_process(COMMAND dpkg-query --show
                          "--showformat=\${Package}\\t\${Version}\\t\${Architecture}\\n"
                          -- "${package}"
                  OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n.*" "" fields "${fields}")
  string(REPLACE "\t" ";" fields "${fields}")
  list(GET fields 0 package)
  list(GET fields 1 version)
  list(GET fields 2 architecture)
  purl_version(encoded "${version}")
  set(purl "pkg:deb/debian/${package}@${encoded}?arch=${architecture}")
  json_quote(quoted_purl "${purl}")
  set(linkage dynamic)
  if(static_${key})
    set(linkage static)
  else()
    json_append(needed "${quoted_purl}")
  endif()

  set(component "{}")
  json_set_string(component type library)
  json_set(component bom-ref "${quoted_purl}")
  json_set_string(component name "${package}")
  json_set_string(component version "${version}")
  json_set(component purl "${quoted_purl}")
  foreach(pattern expression IN ZIP_LISTS license_patterns license_expressions)
    if(package MATCHES "${pattern}")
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
  json_set(component properties "[{\"name\":\"temppath:linkage\",\"value\":\"${linkage}\"}]")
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

set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP timestamp "%Y-%m-%dT%H:%M:%SZ" UTC)
set(bom "{\"bomFormat\":\"CycloneDX\",\"specVersion\":\"1.6\",\"version\":1}")
json_set(bom metadata "{\"timestamp\":\"${timestamp}\",\"component\":${program}}")
json_set(bom components "${components}")
json_set(bom dependencies "[{\"ref\":${program_purl},\"dependsOn\":${needed}}]")
# A name-based UUID of the rest, so that the serial number changes exactly when the content does.
# The layout is CMake's own, the same on every machine.
string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${bom}" TYPE SHA1)
json_set_string(bom serialNumber "urn:uuid:${serial}")
file(WRITE "${OUTPUT}" "${bom}\n")

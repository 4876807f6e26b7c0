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
include("${CMAKE_CURRENT_LIST_DIR}/../../ProjectInfo.cmake")

include("${CMAKE_CURRENT_LIST_DIR}/../modules/sbom/Licenses.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../modules/sbom/Json.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../modules/sbom/LinkMap.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../modules/sbom/Packages.cmake")

# Each package is a component, and the program is the SBOM's own.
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
  set(qualifiers "distro=${distro_of_${package}}&upstream=${upstream_encoded}")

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
json_set_string(tool description
                "cmake/release/scripts/Sbom.cmake of temppath's sources: it reads the link's map")
json_append(tools "${tool}")
json_append(tools "{\"type\":\"application\",\"name\":\"cmake\",\"version\":\"${CMAKE_VERSION}\"}")
json_append(tools "{\"type\":\"application\",\"name\":\"dpkg\",\"version\":\"${dpkg_version}\"}")
# The Debian release that built it, whose tools these are (sbom/Packages.cmake read it).
json_append(tools "{\"type\":\"operating-system\",\"name\":\"${distro_id}\",\"version\":\"${distro_version}\"}")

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

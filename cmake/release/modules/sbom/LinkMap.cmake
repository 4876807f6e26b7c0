# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# What the link took, from its map (MAP) and the program (PROGRAM), for the SBOM
# (cmake/release/scripts/Sbom.cmake). Sets static_files (the archives and the system's objects that
# are inside the program), objects (the objects that it loaded by their paths), lld_members (the
# archive members that lld's map names by their names alone) and shared_files (the shared libraries
# that the program needs).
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

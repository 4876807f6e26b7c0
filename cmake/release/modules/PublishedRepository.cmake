# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Included where a release takes the packages of an earlier one from its published repository
# (TEMPPATH_REPOSITORY): by the settings check, and by the scripts that make the repositories. A
# release signs the indexes of every package that it publishes, so it takes none that its key did
# not sign: what the folder holds is trusted only as far as the release key's signature of the
# index and the checksums under it reach.
#
#   published_apt_packages(FOLDER KEYRING VARIABLE)
#   published_rpm_packages(FOLDER KEYRING VARIABLE)
#   take_published_packages(apt|rpm FOLDER INTO KEY KEYRING VARIABLE)   (below)
#
# FOLDER is an apt repository (suite stable) or a dnf repository as a release publishes it, and
# KEYRING an OpenPGP keyring file that holds the release key. VARIABLE is set to the paths of its
# packages, relative to FOLDER, once the index's signature verifies with that key and each file
# that the index lists has the checksum that it gives; otherwise VARIABLE_ERROR says what is wrong.
# A file that the index doesn't list is not taken.

# Sets VARIABLE_ERROR when FOLDER/PATH is missing or its SHA-256 is not SUM.
function(published_file_matches folder path sum variable)
  set(${variable}_ERROR "" PARENT_SCOPE)
  if(NOT EXISTS "${folder}/${path}")
    set(${variable}_ERROR "${folder} lists ${path}, which it doesn't hold" PARENT_SCOPE)
  else()
    file(SHA256 "${folder}/${path}" actual)
    if(NOT actual STREQUAL sum)
      set(${variable}_ERROR "${folder}/${path} is not the file that its signed index lists (its "
                            "SHA-256 is ${actual}, not ${sum})" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Sets VARIABLE to the text that SIGNATURE signs inline (or, with SIGNED, to nothing), or
# VARIABLE_ERROR unless gpgv verifies it with KEYRING.
function(published_signature_verifies keyring variable signature)
  set(${variable}_ERROR "" PARENT_SCOPE)
  set(output -)
  if(ARGN)
    set(output /dev/null)
  endif()
  execute_process(COMMAND gpgv --keyring "${keyring}" --output ${output} "${signature}" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE signed ERROR_VARIABLE said)
  set(${variable} "${signed}" PARENT_SCOPE)
  if(NOT status EQUAL 0)
    string(REGEX REPLACE "\n$" "" said "${said}")
    string(REGEX REPLACE "(^|\n)gpgv: " "\\1" said "${said}")
    string(REPLACE "\n" "; " said "${said}")
    set(${variable}_ERROR "${signature} is not signed by the release key (gpgv: ${said})"
        PARENT_SCOPE)
  endif()
endfunction()

function(published_apt_packages folder keyring variable)
  set(${variable} "" PARENT_SCOPE)
  set(${variable}_ERROR "" PARENT_SCOPE)
  set(dists "${folder}/dists/stable")
  if(NOT EXISTS "${dists}/InRelease")
    set(${variable}_ERROR "${folder} holds no apt repository (no dists/stable/InRelease)"
        PARENT_SCOPE)
    return()
  endif()
  published_signature_verifies("${keyring}" release "${dists}/InRelease")
  if(release_ERROR)
    set(${variable}_ERROR "${release_ERROR}" PARENT_SCOPE)
    return()
  endif()
  # The SHA-256 section of the Release file: " <sum> <size> <path>" a line.
  string(REPLACE ";" "\\;" release "${release}")
  string(REPLACE "\n" ";" lines "${release}")
  set(in_sha256 FALSE)
  set(indexes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^SHA256:")
      set(in_sha256 TRUE)
    elseif(NOT line MATCHES "^ ")
      set(in_sha256 FALSE)
    elseif(in_sha256 AND line MATCHES "^ ([0-9a-f]+) +[0-9]+ +(main/binary-[a-z0-9]+/Packages)$")
      published_file_matches("${dists}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_1}" check)
      if(check_ERROR)
        set(${variable}_ERROR "${check_ERROR}" PARENT_SCOPE)
        return()
      endif()
      list(APPEND indexes "${dists}/${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(NOT indexes)
    set(${variable}_ERROR "${dists}/InRelease lists no Packages index" PARENT_SCOPE)
    return()
  endif()
  set(packages "")
  foreach(index IN LISTS indexes)
    # Each stanza names its file, then gives its SHA-256.
    file(STRINGS "${index}" fields REGEX "^(Filename|SHA256): ")
    set(path "")
    foreach(field IN LISTS fields)
      if(field MATCHES "^Filename: (pool/[^ /][^ ]*\\.deb)$")
        set(path "${CMAKE_MATCH_1}")
        if(path MATCHES "/\\.\\./")
          set(${variable}_ERROR "${index} names a package outside the pool: ${path}" PARENT_SCOPE)
          return()
        endif()
      elseif(field MATCHES "^SHA256: ([0-9a-f]+)$" AND path)
        published_file_matches("${folder}" "${path}" "${CMAKE_MATCH_1}" check)
        if(check_ERROR)
          set(${variable}_ERROR "${check_ERROR}" PARENT_SCOPE)
          return()
        endif()
        list(APPEND packages "${path}")
        set(path "")
      else()
        set(${variable}_ERROR "${index} has a stanza that names no package file in the pool "
                              "('${field}')" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${variable} "${packages}" PARENT_SCOPE)
endfunction()

function(published_rpm_packages folder keyring variable)
  set(${variable} "" PARENT_SCOPE)
  set(${variable}_ERROR "" PARENT_SCOPE)
  set(index "${folder}/repodata/repomd.xml")
  if(NOT EXISTS "${index}" OR NOT EXISTS "${index}.asc")
    set(${variable}_ERROR "${folder} holds no signed dnf repository (no repodata/repomd.xml and "
                          "repomd.xml.asc)" PARENT_SCOPE)
    return()
  endif()
  published_signature_verifies("${keyring}" check "${index}.asc" "${index}")
  if(check_ERROR)
    set(${variable}_ERROR "${check_ERROR}" PARENT_SCOPE)
    return()
  endif()
  # The primary index: its entry in repomd.xml, which the signature covers, gives its checksum.
  file(READ "${index}" repomd)
  string(FIND "${repomd}" "<data type=\"primary\">" start)
  if(start EQUAL -1)
    set(${variable}_ERROR "${index} names no primary index" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${repomd}" ${start} -1 entry)
  string(FIND "${entry}" "</data>" end)
  string(SUBSTRING "${entry}" 0 ${end} entry)
  if(NOT entry MATCHES "<checksum type=\"sha256\">([0-9a-f]+)</checksum>")
    set(${variable}_ERROR "${index} gives no SHA-256 of its primary index" PARENT_SCOPE)
    return()
  endif()
  set(primary_sum "${CMAKE_MATCH_1}")
  if(NOT entry MATCHES "<location href=\"(repodata/[^\"/]+\\.xml\\.gz)\"/>")
    set(${variable}_ERROR "${index} gives no place of its primary index" PARENT_SCOPE)
    return()
  endif()
  published_file_matches("${folder}" "${CMAKE_MATCH_1}" "${primary_sum}" check)
  if(check_ERROR)
    set(${variable}_ERROR "${check_ERROR}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND gzip -dc "${folder}/${CMAKE_MATCH_1}" OUTPUT_VARIABLE primary
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(${variable}_ERROR "${folder}/${CMAKE_MATCH_1} can't be read" PARENT_SCOPE)
    return()
  endif()
  # Each package's own checksum comes before its place, once each.
  string(REGEX MATCHALL "<checksum type=\"sha256\" pkgid=\"YES\">[0-9a-f]+</checksum>" sums
         "${primary}")
  string(REGEX MATCHALL "<location href=\"[^\"]*\"/>" places "${primary}")
  list(LENGTH sums count)
  list(LENGTH places place_count)
  if(NOT count EQUAL place_count)
    set(${variable}_ERROR "${folder}'s primary index has ${count} checksums for ${place_count} "
                          "packages" PARENT_SCOPE)
    return()
  endif()
  set(packages "")
  foreach(sum place IN ZIP_LISTS sums places)
    string(REGEX REPLACE ".*>([0-9a-f]+)<.*" "\\1" sum "${sum}")
    if(NOT place MATCHES "^<location href=\"([^\"/]+\\.rpm)\"/>$")
      set(${variable}_ERROR "${folder}'s primary index names a package outside its folder: "
                            "${place}" PARENT_SCOPE)
      return()
    endif()
    published_file_matches("${folder}" "${CMAKE_MATCH_1}" "${sum}" check)
    if(check_ERROR)
      set(${variable}_ERROR "${check_ERROR}" PARENT_SCOPE)
      return()
    endif()
    list(APPEND packages "${CMAKE_MATCH_1}")
  endforeach()
  set(${variable} "${packages}" PARENT_SCOPE)
endfunction()

# Copies into FOLDER, beside the new packages there, the packages of the published repository
# EARLIER, an apt or an rpm one (KIND): each that its signed index lists, checked with the release
# key (a keyring file, KEYRING, or else KEY). A package that both have must be the same bytes: a
# version is published once. Sets VARIABLE to the names of those that it copied.
function(take_published_packages kind earlier folder key keyring variable)
  published_keyring("${key}" "${keyring}" "${folder}.keyring" keyring_file)
  cmake_language(CALL published_${kind}_packages "${earlier}" "${keyring_file}" earlier_packages)
  if(NOT keyring)
    file(REMOVE "${folder}.keyring")
  endif()
  if(earlier_packages_ERROR)
    message(FATAL_ERROR "The published repository can't be added to: ${earlier_packages_ERROR}")
  endif()
  set(copied "")
  foreach(path IN LISTS earlier_packages)
    get_filename_component(name "${path}" NAME)
    if(EXISTS "${folder}/${name}")
      file(SHA256 "${folder}/${name}" ours)
      file(SHA256 "${earlier}/${path}" published)
      if(NOT ours STREQUAL published)
        message(FATAL_ERROR "${name} is published already, with other bytes: a version is "
                            "published once")
      endif()
    else()
      file(COPY_FILE "${earlier}/${path}" "${folder}/${name}")
      list(APPEND copied "${name}")
    endif()
  endforeach()
  set(${variable} "${copied}" PARENT_SCOPE)
endfunction()

# Sets VARIABLE to a keyring file that holds the release key: KEYRING when it is given, or else
# KEY, a key of gpg's keyring, exported into FILE.
function(published_keyring key keyring file variable)
  if(keyring)
    set(${variable} "${keyring}" PARENT_SCOPE)
  elseif(key)
    execute_process(COMMAND gpg --batch --yes --output "${file}" --export "${key}"
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${file}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "Only a release key can check the repository that a release adds to")
  endif()
endfunction()

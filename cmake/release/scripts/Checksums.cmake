# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Writes DIST/SHA256SUMS, the SHA-256 of each file of a release, as sha256sum writes it, in the
# order of the names. With KEY, an OpenPGP key in gpg's keyring (GNUPGHOME), the list gets a
# detached signature, SHA256SUMS.asc, dated EPOCH so that the same key always gives the same bytes.
# The release key's files (cmake/release/scripts/ReleaseKey.cmake) are not in the list: they are
# what checks it, and a rebuild without the key must give the same list.
#   cmake -DDIST=dir -DEPOCH=seconds [-DKEY=fingerprint] -P Checksums.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
foreach(variable DIST EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Checksums.cmake needs -D${variable}=...")
  endif()
endforeach()

set(sums_file "${DIST}/${TEMPPATH_SUMS_NAME}")
file(REMOVE "${sums_file}" "${sums_file}.asc")
set(the_keys ${TEMPPATH_KEYRING_NAME} ${TEMPPATH_RPM_KEY_NAME} ${TEMPPATH_KEY_TEXT_NAME})

file(GLOB files RELATIVE "${DIST}" "${DIST}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  if(NOT IS_DIRECTORY "${DIST}/${file}" AND NOT file IN_LIST the_keys)
    file(SHA256 "${DIST}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
  endif()
endforeach()
file(WRITE "${sums_file}" "${sums}")

if(KEY)
  execute_process(COMMAND gpg --batch --yes --quiet --faked-system-time "${EPOCH}!"
                          --local-user "${KEY}" --armor --detach-sign
                          --output "${sums_file}.asc" "${sums_file}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

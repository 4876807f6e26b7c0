# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Publishes the release key, KEY, an OpenPGP key of gpg's keyring (GNUPGHOME), for the users who
# check a release with it: its public half in DIST and in DIST/repository, as
# temppath-archive-keyring.gpg for apt and gpgv and ASCII-armored as RPM-GPG-KEY-temppath for rpm,
# dnf and zypper, and its fingerprint, as `gpg --show-keys` prints it, in
# DIST/temppath-release-key.txt, which the release prints too.
#   cmake -DKEY=fingerprint -DDIST=dir -P ReleaseKey.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
foreach(variable KEY DIST)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ReleaseKey.cmake needs -D${variable}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY "${DIST}/repository")
foreach(folder "${DIST}" "${DIST}/repository")
  execute_process(COMMAND gpg --batch --yes --output "${folder}/${TEMPPATH_KEYRING_NAME}"
                          --export "${KEY}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE "${folder}/${TEMPPATH_KEYRING_NAME}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "gpg has no key ${KEY} to sign the release with")
  endif()
  execute_process(COMMAND gpg --batch --yes --armor --output "${folder}/${TEMPPATH_RPM_KEY_NAME}"
                          --export "${KEY}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The fingerprint as `gpg --show-keys` prints it, for a user to compare, and whose key it is.
execute_process(COMMAND gpg --batch --with-colons --list-keys "${KEY}"
                OUTPUT_VARIABLE colons COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nfpr:+([0-9A-F]+):" found "\n${colons}")
set(fingerprint "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nuid:[^\n]*" uid "\n${colons}")
string(STRIP "${uid}" uid)
string(REPLACE ":" ";" uid "${uid}")
list(GET uid 9 owner)
file(WRITE "${DIST}/${TEMPPATH_KEY_TEXT_NAME}"
     "The temppath release key, which signs ${TEMPPATH_SUMS_NAME}, the packages and the "
     "repositories:\n"
     "  ${owner}\n  ${fingerprint}\n")
message(STATUS "The release key: ${owner}, ${fingerprint}")

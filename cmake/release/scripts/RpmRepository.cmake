# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes a dnf (yum) repository, in REPOSITORY, of the binary RPM packages in the folder PACKAGES,
# with createrepo_c: the packages, and repodata/, whose times are all EPOCH. With KEY, an OpenPGP
# key in gpg's keyring (GNUPGHOME), repodata/repomd.xml gets its detached signature,
# repomd.xml.asc, dated EPOCH, so that the same packages and key always give the same bytes.
# Without it, SIGNATURES may name the folder of a release's published files, whose signature is
# taken when its repomd.xml is this one.
#
# With KEY, repodata/repomd.xml.key is the key's public half too, ASCII-armored, where zypper looks
# for the key of a repository that it is given by its address.
#
# With EARLIER, the folder of the repository as it is published already, its packages stay in the
# new one, beside those of PACKAGES: each that its index lists, once the index's signature verifies
# with the release key (KEYRING, a keyring file, or else KEY) and the package's checksum is the
# index's (cmake/release/modules/PublishedRepository.cmake). A package that both have must be the
# same bytes: a version is published once.
#
# With URL, the address where the repositories are published (REPOSITORY being its rpm/ folder),
# REPO becomes the file that users put into /etc/yum.repos.d: the repository and its key at that
# address, with both the packages' and the repository's signatures checked.
#   cmake -DREPOSITORY=dir -DPACKAGES=dir -DEPOCH=seconds [-DKEY=fingerprint] [-DSIGNATURES=dir]
#         [-DEARLIER=dir [-DKEYRING=file]] [-DURL=address -DREPO=file] -P RpmRepository.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
foreach(variable REPOSITORY PACKAGES EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RpmRepository.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${REPOSITORY}")
file(MAKE_DIRECTORY "${REPOSITORY}")
file(GLOB packages "${PACKAGES}/*.rpm")
list(FILTER packages EXCLUDE REGEX "\\.src\\.rpm$")
if(NOT packages)
  message(FATAL_ERROR "No packages in ${PACKAGES}")
endif()
foreach(package IN LISTS packages)
  get_filename_component(name "${package}" NAME)
  file(COPY_FILE "${package}" "${REPOSITORY}/${name}")
endforeach()
if(EARLIER)
  include("${CMAKE_CURRENT_LIST_DIR}/../modules/PublishedRepository.cmake")
  take_published_packages(rpm "${EARLIER}" "${REPOSITORY}" "${KEY}" "${KEYRING}" earlier)
endif()
# createrepo_c writes each package's modification time into the index.
file(GLOB names RELATIVE "${REPOSITORY}" "${REPOSITORY}/*.rpm")
foreach(name IN LISTS names)
  execute_process(COMMAND touch -m -d @${EPOCH} "${REPOSITORY}/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# gzip, which every dnf and yum reads; no sqlite databases, which dnf does not need and which hold
# the time they were made.
execute_process(COMMAND createrepo_c --quiet --revision ${EPOCH} --set-timestamp-to-revision
                        --general-compress-type gz --no-database --workers 1 "${REPOSITORY}"
                COMMAND_ERROR_IS_FATAL ANY)

set(index "${REPOSITORY}/repodata/repomd.xml")
if(KEY)
  execute_process(COMMAND gpg --batch --yes --quiet --faked-system-time "${EPOCH}!"
                          --local-user "${KEY}" --armor --detach-sign --output "${index}.asc"
                          "${index}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gpg --batch --yes --armor --output "${index}.key" --export "${KEY}"
                  COMMAND_ERROR_IS_FATAL ANY)
elseif(SIGNATURES AND EXISTS "${SIGNATURES}/repository/rpm/repodata/repomd.xml.asc")
  file(SHA256 "${index}" ours)
  file(SHA256 "${SIGNATURES}/repository/rpm/repodata/repomd.xml" published)
  if(ours STREQUAL published)
    file(COPY_FILE "${SIGNATURES}/repository/rpm/repodata/repomd.xml.asc" "${index}.asc")
    file(COPY_FILE "${SIGNATURES}/repository/rpm/repodata/repomd.xml.key" "${index}.key")
    message(STATUS "repomd.xml: the published signature attached")
  else()
    message(STATUS "repomd.xml differs from the published one: its signature is not attached")
  endif()
endif()

if(URL)
  string(REGEX REPLACE "/+$" "" URL "${URL}")
  file(WRITE "${REPO}" "[temppath]
name=temppath
baseurl=${URL}/rpm
enabled=1
gpgcheck=1
repo_gpgcheck=1
gpgkey=${URL}/${TEMPPATH_RPM_KEY_NAME}
")
endif()

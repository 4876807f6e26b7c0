# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes an apt repository, in REPOSITORY, of the Debian packages in the folder PACKAGES: the
# packages in pool/main/t/temppath/, and the indexes of suite SUITE, component main, in
# dists/SUITE/, one Packages file for each architecture. With KEY, an OpenPGP key in gpg's keyring
# (GNUPGHOME), the Release file is signed into InRelease. Every date in it is EPOCH, so the same
# packages and key always give the same bytes.
#
# With EARLIER, the folder of the repository as it is published already, its packages stay in the
# new one, beside those of PACKAGES: each that its index lists, once the index's signature verifies
# with the release key (KEYRING, a keyring file, or else KEY) and the package's checksum is the
# index's (cmake/release/modules/PublishedRepository.cmake). A package that both have must be the
# same bytes: a version is published once.
#   cmake -DREPOSITORY=dir -DSUITE=stable -DPACKAGES=dir -DEPOCH=seconds [-DKEY=fingerprint]
#         [-DEARLIER=dir [-DKEYRING=file]] -P AptRepository.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable REPOSITORY SUITE PACKAGES EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AptRepository.cmake needs -D${variable}=...")
  endif()
endforeach()

set(pool pool/main/t/temppath)
set(dists "${REPOSITORY}/dists/${SUITE}")
file(REMOVE_RECURSE "${REPOSITORY}")
file(MAKE_DIRECTORY "${REPOSITORY}/${pool}")

file(GLOB debs "${PACKAGES}/*.deb")
if(NOT debs)
  message(FATAL_ERROR "No packages in ${PACKAGES}")
endif()
set(architectures "")
foreach(deb IN LISTS debs)
  get_filename_component(name "${deb}" NAME)
  file(COPY_FILE "${deb}" "${REPOSITORY}/${pool}/${name}")
  string(REGEX REPLACE "^.*_([a-z0-9]+)\\.deb$" "\\1" architecture "${name}")
  list(APPEND architectures ${architecture})
endforeach()
if(EARLIER)
  include("${CMAKE_CURRENT_LIST_DIR}/../modules/PublishedRepository.cmake")
  take_published_packages(apt "${EARLIER}" "${REPOSITORY}/${pool}" "${KEY}" "${KEYRING}" earlier)
  foreach(name IN LISTS earlier)
    string(REGEX REPLACE "^.*_([a-z0-9]+)\\.deb$" "\\1" architecture "${name}")
    list(APPEND architectures ${architecture})
  endforeach()
endif()
list(SORT architectures)
list(REMOVE_DUPLICATES architectures)

foreach(architecture IN LISTS architectures)
  set(index "${dists}/main/binary-${architecture}")
  file(MAKE_DIRECTORY "${index}")
  execute_process(COMMAND apt-ftparchive --arch ${architecture} packages ${pool}
                  WORKING_DIRECTORY "${REPOSITORY}" OUTPUT_FILE "${index}/Packages"
                  COMMAND_ERROR_IS_FATAL ANY)
  # -n: no name or time in the header.
  execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${index}/Packages"
                  OUTPUT_FILE "${index}/Packages.gz" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
list(JOIN architectures " " architecture_list)
set(release_field APT::FTPArchive::Release)
execute_process(
  COMMAND apt-ftparchive -o ${release_field}::Origin=temppath -o ${release_field}::Label=temppath
          -o ${release_field}::Suite=${SUITE} -o ${release_field}::Codename=${SUITE}
          -o "${release_field}::Architectures=${architecture_list}"
          -o ${release_field}::Components=main -o "${release_field}::Date=${date}"
          "-o${release_field}::Description=temppath: the exact bytes of the temporary directory"
          release .
  WORKING_DIRECTORY "${dists}" OUTPUT_FILE "${REPOSITORY}/Release" COMMAND_ERROR_IS_FATAL ANY)
# Written outside, so that it does not list itself.
file(RENAME "${REPOSITORY}/Release" "${dists}/Release")

if(KEY)
  execute_process(COMMAND gpg --batch --yes --quiet --faked-system-time "${EPOCH}!"
                          --local-user "${KEY}" --clearsign --output "${dists}/InRelease"
                          "${dists}/Release"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Writes DIST/SHA256SUMS, the SHA-256 of each file of a release, as sha256sum writes it, in the
# order of the names. With KEY, an OpenPGP key in gpg's keyring (GNUPGHOME), the list gets a
# detached signature, SHA256SUMS.asc, dated EPOCH so that the same key always gives the same bytes,
# and the key's public half goes beside it, as temppath-archive-keyring.gpg for apt and gpgv, and
# ASCII-armored as RPM-GPG-KEY-temppath for rpm and dnf. None of them is in the list: they are what
# checks it, and a rebuild without the key must give the same list.
#   cmake -DDIST=dir -DEPOCH=seconds [-DKEY=fingerprint] -P Checksums.cmake
foreach(variable DIST EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "Checksums.cmake needs -D${variable}=...")
  endif()
endforeach()

set(keyring "${DIST}/temppath-archive-keyring.gpg")
set(armored_key "${DIST}/RPM-GPG-KEY-temppath")
file(REMOVE "${DIST}/SHA256SUMS" "${DIST}/SHA256SUMS.asc" "${keyring}" "${armored_key}")

file(GLOB files RELATIVE "${DIST}" "${DIST}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  if(NOT IS_DIRECTORY "${DIST}/${file}")
    file(SHA256 "${DIST}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\n")
  endif()
endforeach()
file(WRITE "${DIST}/SHA256SUMS" "${sums}")

if(KEY)
  execute_process(COMMAND gpg --batch --yes --output "${keyring}" --export "${KEY}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE "${keyring}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "gpg has no key ${KEY} to sign the release with")
  endif()
  execute_process(COMMAND gpg --batch --yes --armor --output "${armored_key}" --export "${KEY}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gpg --batch --yes --quiet --faked-system-time "${EPOCH}!"
                          --local-user "${KEY}" --armor --detach-sign
                          --output "${DIST}/SHA256SUMS.asc" "${DIST}/SHA256SUMS"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

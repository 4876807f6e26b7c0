# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Checks every setting that a releaser gives (doc/releasing.md), before anything of the release is
# built, so that a wrong one stops the release at once rather than after minutes of building, and
# says which setting is wrong and why, in a line of its own:
#   TEMPPATH_AUTHENTICODE_CERT, _KEY       files that exist; a certificate that may sign code, and
#   and _PASSWORD_FILE                     the private key that belongs to it, which the password
#                                          in the file (if it has one) opens
#   TEMPPATH_AUTHENTICODE_SIGNATURES       a folder that holds every detached signature that the
#   and _CA                                release attaches; the CA, when given, a certificate
#   TEMPPATH_RELEASE_KEY                   an OpenPGP key whose secret part gpg's keyring holds,
#                                          which every verifier takes (not DSA, not RSA under
#                                          2048 bits, no SHA-1 self-signature), and which signs,
#                                          dated as the release's signatures are
#   TEMPPATH_REPOSITORY_URL                one https:// (or file://) address
#   TEMPPATH_REPOSITORY                    a folder of the repositories as a release published
#                                          them, signed by the release key, every package as its
#                                          signed index lists it
# Included by cmake/release/Release.cmake, which gives it the settings as the release presets do,
# and run by tools/release before anything else (cmake -P cmake/release/ReleaseSettings.cmake),
# which takes them from the environment, as the presets do, and SOURCE_DATE_EPOCH too.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  foreach(setting CERT KEY PASSWORD_FILE SIGNATURES CA)
    set(TEMPPATH_AUTHENTICODE_${setting} "$ENV{TEMPPATH_AUTHENTICODE_${setting}}")
  endforeach()
  foreach(setting RELEASE_KEY RELEASE_URL REPOSITORY_URL REPOSITORY)
    set(TEMPPATH_${setting} "$ENV{TEMPPATH_${setting}}")
  endforeach()
  set(TEMPPATH_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  get_filename_component(PROJECT_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
  include("${CMAKE_CURRENT_LIST_DIR}/../ProjectInfo.cmake")
  set(PROJECT_VERSION ${TEMPPATH_VERSION})
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../WindowsBuilds.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../FileNames.cmake")

# Says that SETTING is wrong, and why (the rest of the arguments, joined), and stops.
function(release_setting_wrong setting)
  string(JOIN "" why ${ARGN})
  message(NOTICE "${setting}: ${why}")
  message(FATAL_ERROR "A release setting is wrong (above): nothing has been built")
endfunction()

function(require_file setting)
  if(NOT EXISTS "${${setting}}" OR IS_DIRECTORY "${${setting}}")
    release_setting_wrong(${setting} "no file ${${setting}}")
  endif()
endfunction()

# Runs openssl with ARGN; sets VARIABLE to what it printed, and to "" when it failed.
function(openssl_output variable)
  execute_process(COMMAND "${openssl}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(output "")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

function(check_signing_settings)
  foreach(setting TEMPPATH_AUTHENTICODE_CERT TEMPPATH_AUTHENTICODE_KEY)
    if(NOT ${setting})
      release_setting_wrong(${setting} "not set, and signing needs both "
                            "TEMPPATH_AUTHENTICODE_CERT and TEMPPATH_AUTHENTICODE_KEY")
    endif()
    require_file(${setting})
  endforeach()
  set(key "${TEMPPATH_AUTHENTICODE_KEY}")
  set(password pass:)
  if(TEMPPATH_AUTHENTICODE_PASSWORD_FILE)
    require_file(TEMPPATH_AUTHENTICODE_PASSWORD_FILE)
    set(password "file:${TEMPPATH_AUTHENTICODE_PASSWORD_FILE}")
  endif()

  openssl_output(key_public pkey -in "${key}" -passin "${password}" -pubout)
  if(NOT key_public)
    file(STRINGS "${key}" encrypted REGEX "ENCRYPTED" LIMIT_COUNT 1)
    if(encrypted AND TEMPPATH_AUTHENTICODE_PASSWORD_FILE)
      release_setting_wrong(TEMPPATH_AUTHENTICODE_PASSWORD_FILE "the password in "
                            "${TEMPPATH_AUTHENTICODE_PASSWORD_FILE} does not open the key ${key}")
    elseif(encrypted)
      release_setting_wrong(TEMPPATH_AUTHENTICODE_KEY "${key} has a password: name a file that "
                            "holds it in TEMPPATH_AUTHENTICODE_PASSWORD_FILE")
    endif()
    release_setting_wrong(TEMPPATH_AUTHENTICODE_KEY
                          "${key} holds no private key that openssl reads")
  endif()

  # The first certificate of the file is the signer's; the rest is its chain.
  set(cert "${TEMPPATH_AUTHENTICODE_CERT}")
  openssl_output(cert_public x509 -in "${cert}" -noout -pubkey)
  if(NOT cert_public)
    release_setting_wrong(TEMPPATH_AUTHENTICODE_CERT "${cert} holds no certificate in PEM")
  endif()
  openssl_output(subject x509 -in "${cert}" -noout -subject -nameopt oneline)
  string(STRIP "${subject}" subject)
  if(NOT cert_public STREQUAL key_public)
    release_setting_wrong(TEMPPATH_AUTHENTICODE_KEY
                          "${key} is not the key of the certificate (${subject})")
  endif()
  openssl_output(usage x509 -in "${cert}" -noout -ext keyUsage,extendedKeyUsage)
  string(REGEX REPLACE "[ \n]+" " " usage "${usage}")
  string(STRIP "${usage}" usage)
  if(NOT usage MATCHES "Code Signing")
    release_setting_wrong(TEMPPATH_AUTHENTICODE_CERT "the certificate (${subject}) may not sign "
                          "code: its extended key usage lacks Code Signing (${usage})")
  endif()
  if(usage MATCHES "Key Usage:" AND NOT usage MATCHES "Digital Signature")
    release_setting_wrong(TEMPPATH_AUTHENTICODE_CERT "the certificate (${subject}) may not sign "
                          "code: its key usage lacks Digital Signature (${usage})")
  endif()
endfunction()

function(check_attach_settings)
  set(folder "${TEMPPATH_AUTHENTICODE_SIGNATURES}")
  if(NOT IS_DIRECTORY "${folder}")
    release_setting_wrong(TEMPPATH_AUTHENTICODE_SIGNATURES "no folder ${folder}")
  endif()
  foreach(windows IN LISTS TEMPPATH_WINDOWS_BUILDS)
    set(files exe)
    if(TEMPPATH_${windows}_MSI)
      list(APPEND files msi)
    endif()
    temppath_file_stem(windows ${windows} ${PROJECT_VERSION} stem)
    foreach(file IN LISTS files)
      set(signature "${stem}.${file}.sig")
      if(NOT EXISTS "${folder}/${signature}")
        release_setting_wrong(TEMPPATH_AUTHENTICODE_SIGNATURES
                              "${folder} has no ${signature}, which the release attaches")
      endif()
    endforeach()
  endforeach()
  if(TEMPPATH_AUTHENTICODE_CA)
    require_file(TEMPPATH_AUTHENTICODE_CA)
    openssl_output(ca x509 -in "${TEMPPATH_AUTHENTICODE_CA}" -noout -subject)
    if(NOT ca)
      release_setting_wrong(TEMPPATH_AUTHENTICODE_CA
                            "${TEMPPATH_AUTHENTICODE_CA} holds no certificate in PEM")
    endif()
  endif()
endfunction()

# gpg takes keys and signatures that the verifiers of Debian 13's apt (sqv), of rpm (Sequoia) and
# of current Fedora and RHEL refuse: DSA keys, RSA keys under 2048 bits, and keys whose user IDs and
# subkeys are bound by SHA-1 signatures. Their users could not install a release signed with one.
function(check_release_key_strength)
  execute_process(COMMAND "${gpg}" --batch --with-colons --list-keys -- "${TEMPPATH_RELEASE_KEY}"
                  OUTPUT_VARIABLE listing ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)(pub|sub):[^:]*:[0-9]*:[0-9]*:[0-9A-F]*" keys "${listing}")
  set(key_ids "")
  foreach(key IN LISTS keys)
    string(STRIP "${key}" key)
    string(REPLACE ":" ";" fields "${key}")
    list(GET fields 2 bits)
    list(GET fields 3 algorithm)
    list(GET fields 4 key_id)
    list(APPEND key_ids ${key_id})
    if(algorithm EQUAL 17)
      release_setting_wrong(TEMPPATH_RELEASE_KEY "${key_id} is a DSA key, which Debian's apt "
                            "(sqv), rpm (Sequoia), Fedora and RHEL refuse")
    elseif(algorithm MATCHES "^[123]$" AND bits LESS 2048)
      release_setting_wrong(TEMPPATH_RELEASE_KEY "${key_id} is an RSA key of ${bits} bits, which "
                            "Debian's apt (sqv), rpm (Sequoia), Fedora and RHEL refuse: 2048 at "
                            "the least")
    endif()
  endforeach()
  # The key's own signatures on its user IDs and subkeys, and their digests (2 is SHA-1).
  execute_process(COMMAND "${gpg}" --batch --export -- "${TEMPPATH_RELEASE_KEY}"
                  COMMAND "${gpg}" --batch --list-packets
                  OUTPUT_VARIABLE packets ERROR_QUIET)
  string(REGEX MATCHALL ":signature packet: algo [0-9]+, keyid [0-9A-F]+
[^
]*
[^
]*"
         signatures "${packets}")
  foreach(signature IN LISTS signatures)
    string(REGEX MATCH "keyid ([0-9A-F]+)" ignored "${signature}")
    set(signer ${CMAKE_MATCH_1})
    string(REGEX MATCH "digest algo ([0-9]+)" ignored "${signature}")
    if(signer IN_LIST key_ids AND CMAKE_MATCH_1 EQUAL 2)
      release_setting_wrong(TEMPPATH_RELEASE_KEY "${TEMPPATH_RELEASE_KEY} binds its user ID or "
                            "subkey with a SHA-1 signature, which Debian's apt (sqv), rpm "
                            "(Sequoia), Fedora and RHEL refuse: its own signatures must be "
                            "SHA-256 or stronger")
    endif()
  endforeach()
endfunction()

function(check_release_key)
  find_program(gpg gpg)
  if(NOT gpg)
    release_setting_wrong(TEMPPATH_RELEASE_KEY "gpg, which signs with it, is not installed")
  endif()
  set(keyring "$ENV{GNUPGHOME}")
  if(NOT keyring)
    set(keyring "~/.gnupg")
  endif()
  execute_process(COMMAND "${gpg}" --batch --with-colons --list-secret-keys
                          -- "${TEMPPATH_RELEASE_KEY}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    release_setting_wrong(TEMPPATH_RELEASE_KEY
                          "gpg's keyring (${keyring}) holds no secret key ${TEMPPATH_RELEASE_KEY}")
  endif()
  check_release_key_strength()
  # A signature of a few bytes, made as the release's are: by that key, at the release's time.
  execute_process(COMMAND "${gpg}" --batch --yes --quiet
                          --faked-system-time "${TEMPPATH_SOURCE_DATE_EPOCH}!"
                          --local-user "${TEMPPATH_RELEASE_KEY}" --detach-sign --output -
                  INPUT_FILE "${PROJECT_SOURCE_DIR}/LICENSE"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    # gpg's last line says why; the one before may only warn of the faked time.
    string(STRIP "${error}" error)
    string(REGEX REPLACE ".*\n" "" error "${error}")
    release_setting_wrong(TEMPPATH_RELEASE_KEY "${TEMPPATH_RELEASE_KEY} can't sign, "
                          "dated ${TEMPPATH_SOURCE_DATE_EPOCH} as the release is: ${error}")
  endif()
endfunction()

if(TEMPPATH_AUTHENTICODE_SIGNATURES OR TEMPPATH_AUTHENTICODE_CERT OR TEMPPATH_AUTHENTICODE_KEY)
  find_program(openssl openssl)
  if(NOT openssl)
    message(FATAL_ERROR "openssl, which checks the Authenticode settings, is not installed")
  endif()
endif()
if(TEMPPATH_AUTHENTICODE_SIGNATURES)
  check_attach_settings()
elseif(TEMPPATH_AUTHENTICODE_CERT OR TEMPPATH_AUTHENTICODE_KEY)
  check_signing_settings()
endif()
if(TEMPPATH_RELEASE_KEY)
  check_release_key()
endif()
# The address of a release's own files went into temppath.repo, which then never saw a later
# release: the repositories have an address of their own now, which stays from release to release.
if(TEMPPATH_RELEASE_URL)
  release_setting_wrong(TEMPPATH_RELEASE_URL "no longer read: set TEMPPATH_REPOSITORY_URL to the "
                        "address where the repositories are published, the same for every "
                        "release, and TEMPPATH_REPOSITORY to the folder that they are published "
                        "from")
endif()
# Users' dnf fetches the repository and its key from it: over plain http, anyone on the way could
# hand them another key. A space or a line break would make no address, and break temppath.repo.
if(TEMPPATH_REPOSITORY_URL AND
   NOT TEMPPATH_REPOSITORY_URL MATCHES "^(https|file)://[^ \t\r\n]+$")
  release_setting_wrong(TEMPPATH_REPOSITORY_URL "'${TEMPPATH_REPOSITORY_URL}' is not one https:// "
                        "or file:// address: dnf would take the repository and its key from it")
endif()
# The release signs the indexes of every package in the repositories, so it takes from the
# published ones only what the release key signed.
if(TEMPPATH_REPOSITORY)
  if(NOT IS_DIRECTORY "${TEMPPATH_REPOSITORY}")
    release_setting_wrong(TEMPPATH_REPOSITORY "no folder ${TEMPPATH_REPOSITORY}")
  endif()
  include("${CMAKE_CURRENT_LIST_DIR}/modules/PublishedRepository.cmake")
  if(TEMPPATH_RELEASE_KEY)
    execute_process(COMMAND mktemp OUTPUT_VARIABLE keyring_file OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    published_keyring("${TEMPPATH_RELEASE_KEY}" "" "${keyring_file}" keyring)
  elseif(TEMPPATH_AUTHENTICODE_SIGNATURES)
    set(keyring "${TEMPPATH_AUTHENTICODE_SIGNATURES}/${TEMPPATH_KEYRING_NAME}")
    if(NOT EXISTS "${keyring}")
      release_setting_wrong(TEMPPATH_AUTHENTICODE_SIGNATURES "${TEMPPATH_AUTHENTICODE_SIGNATURES} "
                            "has no ${TEMPPATH_KEYRING_NAME}, which checks TEMPPATH_REPOSITORY")
    endif()
  else()
    release_setting_wrong(TEMPPATH_REPOSITORY "adding to the published repositories needs "
                          "TEMPPATH_RELEASE_KEY, whose key signed them and signs them again")
  endif()
  published_apt_packages("${TEMPPATH_REPOSITORY}/apt" "${keyring}" apt)
  published_rpm_packages("${TEMPPATH_REPOSITORY}/rpm" "${keyring}" rpm)
  if(keyring_file)
    file(REMOVE "${keyring_file}")
  endif()
  foreach(error IN ITEMS apt_ERROR rpm_ERROR)
    if(${error})
      release_setting_wrong(TEMPPATH_REPOSITORY "${${error}}")
    endif()
  endforeach()
endif()

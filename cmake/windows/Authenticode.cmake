# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Authenticode signatures for a Windows build: the program, before it goes into the zip and the
# installer, and then the installer itself. Nothing is signed unless the settings below ask for it;
# the release presets take them from environment variables of the same names.
#
#   TEMPPATH_AUTHENTICODE_CERT           the code-signing certificate, with its chain (PEM)
#   TEMPPATH_AUTHENTICODE_KEY            its private key (PEM)
#   TEMPPATH_AUTHENTICODE_PASSWORD_FILE  a file that holds the key's password, if it has one
#   TEMPPATH_AUTHENTICODE_TIMESTAMP_URL  an RFC 3161 timestamp server; without one, the signing
#                                        time is SOURCE_DATE_EPOCH, so that signing is repeatable
#   TEMPPATH_AUTHENTICODE_SIGNATURES     instead of signing: a folder of the detached signatures
#                                        that a release published, to attach to this build's files
#   TEMPPATH_AUTHENTICODE_CA             the CA that the attached signatures are verified against
#                                        (otherwise the system's)
#
# Sets TEMPPATH_AUTHENTICODE to sign, attach or nothing, and defines temppath_sign_command().
set(TEMPPATH_AUTHENTICODE_CERT "" CACHE FILEPATH "Code-signing certificate and chain (PEM)")
set(TEMPPATH_AUTHENTICODE_KEY "" CACHE FILEPATH "The code-signing certificate's private key (PEM)")
set(TEMPPATH_AUTHENTICODE_PASSWORD_FILE "" CACHE FILEPATH "A file holding the key's password")
set(TEMPPATH_AUTHENTICODE_TIMESTAMP_URL "" CACHE STRING "RFC 3161 timestamp server")
set(TEMPPATH_AUTHENTICODE_SIGNATURES "" CACHE PATH "Detached signatures to attach, not sign")
set(TEMPPATH_AUTHENTICODE_CA "" CACHE FILEPATH "CA to verify attached signatures against")

set(TEMPPATH_AUTHENTICODE "")
if(TEMPPATH_AUTHENTICODE_SIGNATURES)
  set(TEMPPATH_AUTHENTICODE attach)
elseif(TEMPPATH_AUTHENTICODE_CERT OR TEMPPATH_AUTHENTICODE_KEY)
  if(NOT (EXISTS "${TEMPPATH_AUTHENTICODE_CERT}" AND EXISTS "${TEMPPATH_AUTHENTICODE_KEY}"))
    message(FATAL_ERROR "Signing needs both TEMPPATH_AUTHENTICODE_CERT and "
                        "TEMPPATH_AUTHENTICODE_KEY, as files that exist")
  endif()
  set(TEMPPATH_AUTHENTICODE sign)
endif()
if(TEMPPATH_AUTHENTICODE)
  find_program(TEMPPATH_OSSLSIGNCODE osslsigncode)
  if(NOT TEMPPATH_OSSLSIGNCODE)
    message(FATAL_ERROR "Authenticode signatures need osslsigncode")
  endif()
endif()

# Sets VARIABLE to the COMMAND that gives IN its signature, into OUT. SIGNATURE is the detached
# signature: written there when signing (it may be empty, for none), read from there when
# attaching.
function(temppath_sign_command variable in out signature)
  set(${variable} COMMAND "${CMAKE_COMMAND}" -DOSSLSIGNCODE=${TEMPPATH_OSSLSIGNCODE}
      -DMODE=${TEMPPATH_AUTHENTICODE} -DINPUT=${in} -DOUTPUT=${out} -DSIGNATURE=${signature}
      -DCERT=${TEMPPATH_AUTHENTICODE_CERT} -DKEY=${TEMPPATH_AUTHENTICODE_KEY}
      -DPASSWORD_FILE=${TEMPPATH_AUTHENTICODE_PASSWORD_FILE}
      -DTIMESTAMP_URL=${TEMPPATH_AUTHENTICODE_TIMESTAMP_URL} -DTIME=${TEMPPATH_SOURCE_DATE_EPOCH}
      -DNAME=${PROJECT_NAME} -DWEB_ADDRESS=${TEMPPATH_WEB_ADDRESS} -DCA=${TEMPPATH_AUTHENTICODE_CA}
      -P "${PROJECT_SOURCE_DIR}/cmake/windows/scripts/SignFile.cmake"
      PARENT_SCOPE)
endfunction()

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Gives INPUT an Authenticode signature, into OUTPUT, with osslsigncode:
#   cmake -DOSSLSIGNCODE=osslsigncode -DMODE=sign|attach -DINPUT=file -DOUTPUT=file
#         [-DSIGNATURE=file]
#         [sign: -DCERT=pem -DKEY=pem [-DPASSWORD_FILE=file] [-DTIMESTAMP_URL=url] -DTIME=seconds
#                -DNAME=text -DWEB_ADDRESS=url]
#         [attach: -DCA=pem]
#         -P SignFile.cmake
#
# sign: signs with the certificate and its key, and, with SIGNATURE, writes the detached signature
# there too. Without a timestamp server the signing time is TIME, so that the same file, key and
# certificate always give the same bytes; with one, the server's time is what counts.
#
# attach: puts the detached signature SIGNATURE, made by an earlier signing of the same bytes, onto
# INPUT. That gives back the signed file bit for bit, with no key at all: how a rebuilder checks a
# signed release. osslsigncode then verifies the result, against CA when it is given and against
# the system's certificates otherwise.
foreach(variable OSSLSIGNCODE MODE INPUT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "SignFile.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE "${OUTPUT}")
if(MODE STREQUAL "sign")
  set(command "${OSSLSIGNCODE}" sign -certs "${CERT}" -key "${KEY}" -h sha256 -n "${NAME}"
      -i "${WEB_ADDRESS}")
  if(PASSWORD_FILE)
    list(APPEND command -readpass "${PASSWORD_FILE}")
  endif()
  if(TIMESTAMP_URL)
    list(APPEND command -ts "${TIMESTAMP_URL}")
  else()
    list(APPEND command -time "${TIME}")
  endif()
elseif(MODE STREQUAL "attach")
  if(NOT EXISTS "${SIGNATURE}")
    message(FATAL_ERROR "No signature to attach to ${INPUT}: ${SIGNATURE} is missing")
  endif()
  set(command "${OSSLSIGNCODE}" attach-signature -sigin "${SIGNATURE}")
  if(CA)
    list(APPEND command -CAfile "${CA}")
  endif()
else()
  message(FATAL_ERROR "SignFile.cmake: MODE is sign or attach, not '${MODE}'")
endif()
execute_process(COMMAND ${command} -in "${INPUT}" -out "${OUTPUT}" OUTPUT_VARIABLE output
                ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "osslsigncode could not ${MODE} ${INPUT}:\n${output}")
endif()
if(MODE STREQUAL "sign" AND SIGNATURE)
  file(REMOVE "${SIGNATURE}")
  execute_process(COMMAND "${OSSLSIGNCODE}" extract-signature -in "${OUTPUT}" -out "${SIGNATURE}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

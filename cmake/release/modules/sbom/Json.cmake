# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Building JSON in CMake's strings, for the SBOM (cmake/release/scripts/Sbom.cmake).
function(json_quote variable text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Sets MEMBER of the JSON object in VARIABLE to VALUE, which is JSON already.
function(json_set variable member value)
  string(JSON json SET "${${variable}}" "${member}" "${value}")
  set(${variable} "${json}" PARENT_SCOPE)
endfunction()

# Sets MEMBER of the JSON object in VARIABLE to the string TEXT.
function(json_set_string variable member text)
  json_quote(quoted "${text}")
  json_set(${variable} "${member}" "${quoted}")
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

# Appends VALUE, which is JSON already, to the JSON array in VARIABLE.
function(json_append variable value)
  string(JSON length LENGTH "${${variable}}")
  string(JSON json SET "${${variable}}" ${length} "${value}")
  set(${variable} "${json}" PARENT_SCOPE)
endfunction()

# A package URL's version or qualifier value: '%', '+' and '@' percent-encoded, as the package-URL
# rules and their deb examples do (attr@1:2.4.47-2%2Bb1); an epoch's ':' stays as it is.
function(purl_encode variable text)
  string(REPLACE "%" "%25" text "${text}")
  string(REPLACE "+" "%2B" text "${text}")
  string(REPLACE "@" "%40" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# A field of this machine's /etc/os-release (ID, VERSION_ID, VERSION_CODENAME, PRETTY_NAME), whose
# lines are KEY=value with the value quoted or not: temppath_os_release(FIELD VARIABLE) sets
# VARIABLE to its value, or to nothing where the file has no such line.
include_guard(GLOBAL)
function(temppath_os_release field variable)
  file(STRINGS /etc/os-release line REGEX "^${field}=")
  string(REGEX REPLACE "^${field}=\"?([^\"]*)\"?$" "\\1" value "${line}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

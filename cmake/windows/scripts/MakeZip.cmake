# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes WORK_DIR/FOLDER.zip from FILES, each in FOLDER/, in that order.
#   cmake -DZIP=zip -DFOLDER=name -DEPOCH=seconds -DWORK_DIR=dir -DFILES="a;b" -P MakeZip.cmake
# The same files give the same zip wherever and whenever it is made: every entry is dated EPOCH,
# its mode is 644, or 755 for a program, whatever the umask, and zip's -X leaves out the owner and
# the extra times. A zip keeps local time, so zip runs in UTC.
foreach(variable ZIP FOLDER EPOCH WORK_DIR FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeZip.cmake needs -D${variable}=...")
  endif()
endforeach()

set(stage "${WORK_DIR}/zip-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${FOLDER}")
set(entries "")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "\\.exe$")
    set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                    WORLD_EXECUTE)
  else()
    set(permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(COPY_FILE "${file}" "${stage}/${FOLDER}/${name}")
  file(CHMOD "${stage}/${FOLDER}/${name}" PERMISSIONS ${permissions})
  list(APPEND entries "${FOLDER}/${name}")
endforeach()

execute_process(COMMAND touch -d "@${EPOCH}" ${entries} WORKING_DIRECTORY "${stage}"
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${WORK_DIR}/${FOLDER}.zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -X -D -q "${WORK_DIR}/${FOLDER}.zip"
                        ${entries}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Makes OUTPUT, the Windows installer of PROGRAM with the README and the license, from
# windows/temppath.wxs:
#   cmake -DWIXL=wixl -DMSIBUILD=msibuild -DFAKETIME=faketime -DSOURCE_DIR=dir -DWORK_DIR=dir
#         -DOUTPUT=file.msi -DEPOCH=seconds -DARCH=x86|x64 -DPROGRAM=temppath.exe
#         -DVERSION=1.2.3 -DNAME=... -DPUBLISHER=... -DDESCRIPTION=... -DCOPYRIGHT=...
#         -DWEB_ADDRESS=... -DUPGRADE_CODE=... -DPRODUCT_CODE=... -DPACKAGE_CODE=...
#         -DCOMPONENT_GUID=... -P MakeMsi.cmake
#
# wixl can't write everything that the installer needs, so msibuild adds the rest:
#   - the Environment table (windows/environment.idt), which puts the install folder on the system
#     PATH and takes it off again, and the two actions that carry it out;
#   - the summary information's package code, which wixl makes up anew on every run.
# The folder goes in front of the PATH ([INSTALLDIR];[~]) rather than behind it: Wine's installer
# leaves the separator of an appended item behind when it removes it, and a second install then
# leaves an empty item, at which Wine's cmd stops searching the PATH.
#
# The same files give the same installer wherever and whenever it is made: the files are dated
# EPOCH, and wixl and msibuild run with the clock stopped at EPOCH, in UTC.
foreach(variable WIXL MSIBUILD FAKETIME SOURCE_DIR WORK_DIR OUTPUT EPOCH ARCH PROGRAM VERSION NAME
                 PUBLISHER DESCRIPTION COPYRIGHT WEB_ADDRESS UPGRADE_CODE PRODUCT_CODE PACKAGE_CODE
                 COMPONENT_GUID)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeMsi.cmake needs -D${variable}=...")
  endif()
endforeach()

if(ARCH STREQUAL "x64")
  set(program_files ProgramFiles64Folder)
  set(win64 yes)
  set(template "x64;1033")
else()
  set(program_files ProgramFilesFolder)
  set(win64 no)
  set(template "Intel;1033")
endif()

# wixl takes each file by its name, from the folder it runs in.
set(stage "${WORK_DIR}/msi-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
set(names "")
foreach(file "${PROGRAM}" "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/LICENSE")
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${stage}/${name}")
  list(APPEND names "${name}")
endforeach()
execute_process(COMMAND touch -d "@${EPOCH}" ${names} WORKING_DIRECTORY "${stage}"
                COMMAND_ERROR_IS_FATAL ANY)

set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP clock "%Y-%m-%d %H:%M:%S" UTC)
set(stopped_clock "${CMAKE_COMMAND}" -E env TZ=UTC "${FAKETIME}" -f "${clock}")
file(REMOVE "${OUTPUT}")
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
execute_process(
  COMMAND ${stopped_clock} "${WIXL}" --arch ${ARCH} -o "${OUTPUT}"
          -D "Name=${NAME}" -D "Version=${VERSION}" -D "Publisher=${PUBLISHER}"
          -D "Description=${DESCRIPTION}" -D "Copyright=${COPYRIGHT}" -D "WebAddress=${WEB_ADDRESS}"
          -D "UpgradeCode=${UPGRADE_CODE}" -D "ProductCode=${PRODUCT_CODE}"
          -D "PackageCode=${PACKAGE_CODE}" -D "ComponentGuid=${COMPONENT_GUID}"
          -D "ProgramFilesFolder=${program_files}" -D "Win64=${win64}"
          "${SOURCE_DIR}/windows/temppath.wxs"
  WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${stopped_clock} "${MSIBUILD}" "${OUTPUT}"
          -i "${SOURCE_DIR}/windows/environment.idt"
          -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)"
          -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"
          -s "${NAME}" "${PUBLISHER}" "${template}" "{${PACKAGE_CODE}}"
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")

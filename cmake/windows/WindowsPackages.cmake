# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The zip of a Windows build, temppath-<version>-<build>.zip: the program, the README and the
# license, in a folder of the same name, made with Info-ZIP's zip, which can leave out the owner and
# the extra times, so that the zip has the same bytes wherever it is made. And its installer, where
# tools/windows-builds.txt gives the build one. The build is the toolchain file's
# TEMPPATH_WINDOWS_BUILD, a row of that table.
include("${PROJECT_SOURCE_DIR}/cmake/WindowsBuilds.cmake")
include("${PROJECT_SOURCE_DIR}/cmake/FileNames.cmake")
set(windows_name "${TEMPPATH_WINDOWS_BUILD}")
if(NOT windows_name IN_LIST TEMPPATH_WINDOWS_BUILDS)
  list(JOIN TEMPPATH_WINDOWS_BUILDS ", " known)
  message(FATAL_ERROR "A Windows build is made with its preset (${known}), whose toolchain file "
                      "names its row of tools/windows-builds.txt")
endif()
set(msi_arch "${TEMPPATH_${windows_name}_MSI}")
temppath_file_stem(windows ${windows_name} ${PROJECT_VERSION} zip_folder)

# The program that goes into the zip and the installer: the one just linked, or, when the build
# signs (cmake/windows/Authenticode.cmake), a signed copy of it, signed/temppath.exe. Its detached
# signature is <zip_folder>.exe.sig, beside the zip.
include("${PROJECT_SOURCE_DIR}/cmake/windows/Authenticode.cmake")
set(packaged_program "$<TARGET_FILE:temppath>")
set(packaged_target temppath)
if(TEMPPATH_AUTHENTICODE)
  set(signed_program "${CMAKE_CURRENT_BINARY_DIR}/signed/temppath.exe")
  if(TEMPPATH_AUTHENTICODE STREQUAL "sign")
    set(program_signature "${CMAKE_CURRENT_BINARY_DIR}/${zip_folder}.exe.sig")
    set(signing_outputs "${signed_program}" "${program_signature}")
  else()
    set(program_signature "${TEMPPATH_AUTHENTICODE_SIGNATURES}/${zip_folder}.exe.sig")
    set(signing_outputs "${signed_program}")
  endif()
  temppath_sign_command(sign_program "$<TARGET_FILE:temppath>" "${signed_program}"
                        "${program_signature}")
  add_custom_command(OUTPUT ${signing_outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/signed"
    ${sign_program}
    DEPENDS temppath
    COMMENT "Signing temppath.exe (${TEMPPATH_AUTHENTICODE})"
    VERBATIM)
  add_custom_target(signed_program ALL DEPENDS ${signing_outputs})
  set(packaged_program "${signed_program}")
  set(packaged_target signed_program)
endif()
# Both targets are there whatever this machine has, so that a build may always name them; without
# their tools, they say what is missing and make nothing.
find_program(TEMPPATH_ZIP zip)
if(NOT TEMPPATH_ZIP)
  add_custom_target(zip COMMAND "${CMAKE_COMMAND}" -E echo
    "No zip: install Info-ZIP's zip to make ${zip_folder}.zip"
    VERBATIM)
else()
  add_custom_target(zip
    COMMAND "${CMAKE_COMMAND}" -DZIP=${TEMPPATH_ZIP} -DFOLDER=${zip_folder}
            -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}
            "-DFILES=${packaged_program};${PROJECT_SOURCE_DIR}/README.md;${PROJECT_SOURCE_DIR}/LICENSE"
            -P "${PROJECT_SOURCE_DIR}/cmake/windows/scripts/MakeZip.cmake"
    DEPENDS ${packaged_target}
    COMMENT "Making ${zip_folder}.zip"
    VERBATIM)
endif()

# The installer, temppath-<version>-<build>.msi, made with msitools' wixl and msibuild, and
# faketime, and signed when the build signs (its detached signature beside it, as <name>.msi.sig).
# With the tests, or TEMPPATH_NEXT_MSI, a second one a patch version higher, in msi-upgrade/, to
# upgrade the first with; it is signed too, but only by a build that signs.
find_program(TEMPPATH_WIXL wixl)
find_program(TEMPPATH_MSIBUILD msibuild)
find_program(TEMPPATH_FAKETIME faketime)
if(NOT msi_arch)
  add_custom_target(msi COMMAND "${CMAKE_COMMAND}" -E echo
    "${windows_name} has no installer (tools/windows-builds.txt): its zip is what ships"
    VERBATIM)
elseif(NOT (TEMPPATH_WIXL AND TEMPPATH_MSIBUILD AND TEMPPATH_FAKETIME))
  add_custom_target(msi COMMAND "${CMAKE_COMMAND}" -E echo
    "No wixl, msibuild or faketime: install msitools, wixl and faketime to make the installer"
    VERBATIM)
else()
  include("${PROJECT_SOURCE_DIR}/cmake/windows/MsiCodes.cmake")
  temppath_msi_files("${CMAKE_CURRENT_BINARY_DIR}" ${windows_name} msi)
  set(msi_versions ${PROJECT_VERSION})
  set(msi_outputs "${msi_FILE}")
  if(BUILD_TESTING OR TEMPPATH_NEXT_MSI)
    list(APPEND msi_versions ${TEMPPATH_NEXT_VERSION})
    list(APPEND msi_outputs "${msi_NEXT_FILE}")
  endif()
  set(msi_commands "")
  foreach(version output IN ZIP_LISTS msi_versions msi_outputs)
    temppath_msi_codes(${windows_name} ${version} msi)
    get_filename_component(work_dir "${output}" DIRECTORY)
    get_filename_component(name "${output}" NAME)
    set(unsigned_output "${output}")
    set(sign_msi "")
    if(TEMPPATH_AUTHENTICODE STREQUAL "sign")
      set(unsigned_output "${work_dir}/unsigned/${name}")
      set(msi_signature "")
      if(version STREQUAL PROJECT_VERSION)
        set(msi_signature "${output}.sig")
      endif()
      temppath_sign_command(sign_msi "${unsigned_output}" "${output}" "${msi_signature}")
    elseif(TEMPPATH_AUTHENTICODE STREQUAL "attach" AND version STREQUAL PROJECT_VERSION)
      set(unsigned_output "${work_dir}/unsigned/${name}")
      temppath_sign_command(sign_msi "${unsigned_output}" "${output}"
                            "${TEMPPATH_AUTHENTICODE_SIGNATURES}/${name}.sig")
    endif()
    list(APPEND msi_commands COMMAND "${CMAKE_COMMAND}"
         -DWIXL=${TEMPPATH_WIXL} -DMSIBUILD=${TEMPPATH_MSIBUILD} -DFAKETIME=${TEMPPATH_FAKETIME}
         -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${work_dir} -DOUTPUT=${unsigned_output}
         -DEPOCH=${TEMPPATH_SOURCE_DATE_EPOCH} -DARCH=${msi_arch}
         -DPROGRAM=${packaged_program}
         -DVERSION=${version} -DNAME=${PROJECT_NAME} -DPUBLISHER=${TEMPPATH_AUTHORS}
         -DDESCRIPTION=${PROJECT_DESCRIPTION} -DCOPYRIGHT=${TEMPPATH_COPYRIGHT}
         -DWEB_ADDRESS=${TEMPPATH_WEB_ADDRESS}
         -DUPGRADE_CODE=${msi_UPGRADE_CODE} -DPRODUCT_CODE=${msi_PRODUCT_CODE}
         -DPACKAGE_CODE=${msi_PACKAGE_CODE} -DCOMPONENT_GUID=${msi_COMPONENT_GUID}
         -P "${PROJECT_SOURCE_DIR}/cmake/windows/scripts/MakeMsi.cmake"
         ${sign_msi})
  endforeach()
  add_custom_target(msi ${msi_commands}
    DEPENDS ${packaged_target}
    COMMENT "Making ${zip_folder}.msi"
    VERBATIM)
endif()

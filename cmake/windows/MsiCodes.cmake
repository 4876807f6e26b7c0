# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The codes that identify temppath's Windows installers, one installer for each Windows build.
#
# The upgrade code is fixed for all time (tools/windows-builds.txt): every version of one installer
# carries the same one, so that installing a newer version replaces the older in place. The product
# and package codes are name-based (SHA-1) UUIDs of the build and the version, so that the same
# sources always give the same codes and each version gets its own. The component keeps one code for
# each build, since it always installs the same files in the same place.
include("${CMAKE_CURRENT_LIST_DIR}/../WindowsBuilds.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../FileNames.cmake")
set(TEMPPATH_MSI_NAMESPACE d4f7e118-86b7-446b-9cd7-89b60b325e47)

# Sets <prefix>_UPGRADE_CODE, _PRODUCT_CODE, _PACKAGE_CODE and _COMPONENT_GUID for the installer of
# BUILD (a row of tools/windows-builds.txt that has one) at VERSION.
function(temppath_msi_codes build version prefix)
  foreach(code PRODUCT_CODE PACKAGE_CODE)
    string(TOLOWER "${code} ${build} ${version}" name)
    string(UUID uuid NAMESPACE ${TEMPPATH_MSI_NAMESPACE} NAME "${name}" TYPE SHA1 UPPER)
    set(${prefix}_${code} ${uuid} PARENT_SCOPE)
  endforeach()
  string(UUID component NAMESPACE ${TEMPPATH_MSI_NAMESPACE} NAME "component ${build}" TYPE SHA1
         UPPER)
  set(${prefix}_COMPONENT_GUID ${component} PARENT_SCOPE)
  set(${prefix}_UPGRADE_CODE ${TEMPPATH_${build}_UPGRADE_CODE} PARENT_SCOPE)
endfunction()

# The installers that a Windows build in BUILD_DIR makes for BUILD: this version's, and, with the
# tests, one a patch version higher, TEMPPATH_NEXT_VERSION (cmake/ProjectInfo.cmake), to upgrade it
# with. Sets <prefix>_FILE and <prefix>_NEXT_FILE.
function(temppath_msi_files build_dir build prefix)
  temppath_file_stem(windows ${build} ${PROJECT_VERSION} stem)
  temppath_file_stem(windows ${build} ${TEMPPATH_NEXT_VERSION} next_stem)
  set(${prefix}_FILE "${build_dir}/${stem}.msi" PARENT_SCOPE)
  set(${prefix}_NEXT_FILE "${build_dir}/msi-upgrade/${next_stem}.msi" PARENT_SCOPE)
endfunction()

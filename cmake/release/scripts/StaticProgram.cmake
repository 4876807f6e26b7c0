# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Builds the static program of an architecture that has no RPM package from the source archive, as
# rpm/temppath.spec builds the RPM packages' (the same CMake options, cross-built with
# cmake/toolchains/linux-cross.cmake, without the tests, which the project's test run runs under
# qemu), and makes its static tarball (cmake/release/modules/LinuxTarball.cmake):
#   DIST/<MACHINE's name (cmake/FileNames.cmake)>.tar.gz
# CROSS is the architecture's Debian name (tools/architectures.txt). The build is in the sources'
# folder's build/, where the link leaves its map, and it installs into WORK/root. Every
# time in it is EPOCH, and the build's output goes to LOG.
#   cmake -DTARBALL=file -DWORK=dir -DCROSS=armel -DMACHINE=armv5tel -DVERSION=1.0.0
#         -DEPOCH=seconds -DDIST=dir -DLOG=file -P StaticProgram.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
foreach(variable TARBALL WORK CROSS MACHINE VERSION EPOCH DIST LOG)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "StaticProgram.cmake needs -D${variable}=...")
  endif()
endforeach()

set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${DIST}")
execute_process(COMMAND tar -xzf "${TARBALL}" -C "${WORK}" COMMAND_ERROR_IS_FATAL ANY)
temppath_file_stem(sources "" ${VERSION} source)
set(source "${WORK}/${source}")

# Runs COMMAND..., its output in LOG, under umask 022, so that no file that it writes takes its mode
# from the releaser's umask.
file(WRITE "${LOG}" "")
function(run)
  execute_process(COMMAND sh -c "umask 022 && exec \"$@\"" sh ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
  file(APPEND "${LOG}" "${output}")
  if(NOT status EQUAL 0)
    execute_process(COMMAND tail -n 40 "${LOG}")
    message(FATAL_ERROR "The ${CROSS} build failed (${status}): see ${LOG}")
  endif()
endfunction()
run("${CMAKE_COMMAND}" -S "${source}" -B "${source}/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=/usr -DTEMPPATH_WINE_TESTS=OFF -DBUILD_TESTING=OFF
    "-DCMAKE_TOOLCHAIN_FILE=${source}/cmake/toolchains/linux-cross.cmake" -DTEMPPATH_ARCH=${CROSS})
run("${CMAKE_COMMAND}" --build "${source}/build")
run("${CMAKE_COMMAND}" -E env "DESTDIR=${WORK}/root" "${CMAKE_COMMAND}" --install "${source}/build"
    --strip)

include("${CMAKE_CURRENT_LIST_DIR}/../modules/LinuxTarball.cmake")
linux_tarball("${WORK}/root/usr/bin/temppath" "${WORK}/root/usr/share/man/man1/temppath.1"
              "${source}/README.md" "${source}/LICENSE")

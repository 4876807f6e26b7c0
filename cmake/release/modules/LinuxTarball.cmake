# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Included by the scripts that make a static Linux program's tarball
# (cmake/release/scripts/RpmPackage.cmake, cmake/release/scripts/StaticProgram.cmake), with VERSION,
# MACHINE, EPOCH, WORK and DIST set:
#   linux_tarball(PROGRAM MANPAGE README LICENSE)
# makes DIST/<its name (cmake/FileNames.cmake)>.tar.gz, which holds in a folder of that name the
# program, its man page (uncompressed, whether MANPAGE is or not), the README and the license, with
# their modes, owned by root, sorted by name and dated EPOCH, gzipped without a name or a time: the
# same files always give the same bytes. It is staged in WORK/tarball.
include("${CMAKE_CURRENT_LIST_DIR}/../../FileNames.cmake")
function(linux_tarball program manpage readme license)
  temppath_file_stem(tarball ${MACHINE} ${VERSION} folder)
  set(staged "${WORK}/tarball/${folder}")
  file(REMOVE_RECURSE "${WORK}/tarball")
  file(MAKE_DIRECTORY "${staged}")
  file(COPY_FILE "${program}" "${staged}/temppath")
  if(manpage MATCHES "\\.gz$")
    execute_process(COMMAND gzip -dc "${manpage}" OUTPUT_FILE "${staged}/temppath.1"
                    COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(COPY_FILE "${manpage}" "${staged}/temppath.1")
  endif()
  file(COPY_FILE "${readme}" "${staged}/README.md")
  file(COPY_FILE "${license}" "${staged}/LICENSE")
  set(readable OWNER_READ GROUP_READ WORLD_READ)
  file(CHMOD "${staged}/temppath" "${staged}" PERMISSIONS OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE
             WORLD_EXECUTE ${readable})
  file(CHMOD "${staged}/temppath.1" "${staged}/README.md" "${staged}/LICENSE"
       PERMISSIONS OWNER_WRITE ${readable})
  execute_process(
    COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@${EPOCH} --format=gnu
            -cf - ${folder}
    COMMAND gzip -9 -n
    WORKING_DIRECTORY "${WORK}/tarball" OUTPUT_FILE "${DIST}/${folder}.tar.gz"
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()

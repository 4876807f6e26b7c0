# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The name of every file that temppath ships, worked out here alone. The builds, the release
# (cmake/release/Release.cmake), its cmake -P scripts and the stages take them from here; the
# checks, from the manifest that the release writes with them (build/release/manifest.tsv).
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/ProjectInfo.cmake")

# The files of the release as a whole, in dist/.
set(TEMPPATH_SOURCES_NAME temppath-${TEMPPATH_VERSION}.tar.gz)  # (temppath_file_stem's sources)
set(TEMPPATH_BUILT_ON_NAME temppath-${TEMPPATH_VERSION}-built-on.txt)
set(TEMPPATH_SUMS_NAME SHA256SUMS)
# The release key's public half: a keyring for apt and gpgv, the armored key for rpm, and its
# fingerprint for people. SHA256SUMS leaves them out: they are what checks it.
set(TEMPPATH_KEYRING_NAME temppath-archive-keyring.gpg)
set(TEMPPATH_RPM_KEY_NAME RPM-GPG-KEY-temppath)
set(TEMPPATH_KEY_TEXT_NAME temppath-release-key.txt)
# What the link of every program leaves beside it (cmake/link-trace.sh): its map.
set(TEMPPATH_MAP_NAME temppath.map)

# The first packaging of a version: debian/changelog and rpm/temppath.spec say the same.
set(TEMPPATH_PACKAGE_RELEASE 1)

# temppath_file_stem(KIND NAME VERSION VARIABLE): the name, without its ending, of the files that
# ship a program of version VERSION:
#   sources  NAME nothing (""): <stem>.tar.gz, the sources in a folder <stem>
#   deb      NAME a Debian architecture: <stem>.deb, and <stem>.cdx.json its SBOM
#   rpm      NAME RPM's architecture, or src for the source package: <stem>.rpm and <stem>.cdx.json
#   tarball  NAME the machine's name (uname -m): <stem>.tar.gz and <stem>.cdx.json
#   windows  NAME a row of tools/windows-builds.txt: <stem>.zip, <stem>.msi, their and the
#            program's signatures (<stem>.exe.sig, <stem>.msi.sig) and <stem>.cdx.json
# The version is given, not taken from the project, since the upgrade checks build the next one.
function(temppath_file_stem kind name version variable)
  set(package_version ${version}-${TEMPPATH_PACKAGE_RELEASE})
  if(kind STREQUAL "sources")
    set(stem temppath-${version})
  elseif(kind STREQUAL "deb")
    set(stem temppath_${package_version}_${name})
  elseif(kind STREQUAL "rpm")
    set(stem temppath-${package_version}.${name})
  elseif(kind STREQUAL "tarball")
    set(stem temppath-${version}-linux-${name})
  elseif(kind STREQUAL "windows")
    set(stem temppath-${version}-${name})
  else()
    message(FATAL_ERROR "temppath_file_stem: no kind of file '${kind}'")
  endif()
  set(${variable} ${stem} PARENT_SCOPE)
endfunction()

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Windows builds of a release, each by the name that its files carry (temppath-<v>-<name>.zip):
# TEMPPATH_WINDOWS_BUILDS. For each, TEMPPATH_<name>_PURL_ARCH is the architecture of its program's
# package URL, and TEMPPATH_<name>_MSI says whether it ships an installer: msitools' wixl makes
# none for ARM64. Its presets are <name> and release-<name>.
set(TEMPPATH_WINDOWS_BUILDS win32 win64 win-arm64)
set(TEMPPATH_win32_PURL_ARCH x86)
set(TEMPPATH_win64_PURL_ARCH x86_64)
set(TEMPPATH_win-arm64_PURL_ARCH aarch64)
set(TEMPPATH_win32_MSI ON)
set(TEMPPATH_win64_MSI ON)
set(TEMPPATH_win-arm64_MSI OFF)

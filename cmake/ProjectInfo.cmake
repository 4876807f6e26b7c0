# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# Who makes temppath, and where it lives: for the version information, the installers and the
# packages, and for the tests that check them.
set(TEMPPATH_AUTHORS "the temppath authors")
set(TEMPPATH_COPYRIGHT "Copyright (c) 2026 ${TEMPPATH_AUTHORS}. MIT License.")
# A placeholder until the project has a web address of its own.
set(TEMPPATH_WEB_ADDRESS "https://temppath.example.org/")

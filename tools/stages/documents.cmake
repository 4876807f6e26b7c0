# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The documents and the licenses against the code (labels docs, licenses, once), included by
# CMakeLists.txt.

# Every file of the repository says its license and copyright.
stage(licenses COMMAND "${top}/test/licenses.sh" NEEDS reuse git LABELS licenses once
      AFTER packages.late COST 10)


# The documents against the code: the labels, the release checks, the architectures, the paths
# that they name, the Windows builds that they count, and the C library that the first release's
# Debian packages ask for. It reads the stages as this configure declares them (stage_list).
stage(docs COMMAND "${top}/test/docs.sh" "${top}" "${stage_list}" "${first}"
      NEEDS git LABELS docs once AFTER release.first COST 5)

# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Linux suite on the other architectures, under qemu (label arch), included by
# CMakeLists.txt.

# The Linux suite on every other architecture of tools/architectures.txt, cross-built and run under
# qemu: no Wine and no valgrind, which belong to the host.
foreach(arch IN LISTS TEMPPATH_ARCHITECTURES)
  # riscv64's emulator is the slowest by far: at full priority it still ends with the rest. The
  # others end a minute before the longest chains.
  set(nice 10)
  if(arch STREQUAL riscv64)
    set(nice 0)
  endif()
  stage(arch.${arch} COMMAND "${CMAKE_COMMAND}" --workflow --preset cross
        NEEDS ${TEMPPATH_${arch}_TRIPLET}-g++ ${TEMPPATH_${arch}_QEMU} LABELS arch
        AFTER packages.release packages.sysroots ENVIRONMENT TEMPPATH_ARCH=${arch} COST 150
        NICE ${nice})
endforeach()

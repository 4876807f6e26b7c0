# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The Linux suite again under the sanitizers, valgrind and gcov, the start-up benchmark, and the
# fuzzers (labels sanitize, memcheck, coverage, bench, fuzz), included by CMakeLists.txt.

# The Linux suite again, under the sanitizers, valgrind, and gcov.
stage(sanitize COMMAND "${CMAKE_COMMAND}" --workflow --preset sanitize
      LABELS linux sanitize COST 60 NICE 10)
# valgrind can't follow the allocations of a static program, so memcheck runs the Linux build's
# dynamic one.
stage(memcheck COMMAND "${CMAKE_CTEST_COMMAND}" --preset memcheck
      NEEDS valgrind LABELS linux memcheck AFTER build.linux COST 30 NICE 10)
# A report, not a gate: no figure fails it. The tests themselves are left out of it.
stage(coverage COMMAND "${CMAKE_COMMAND}" --workflow --preset coverage
      LABELS linux coverage SETS_UP coverage COST 60 NICE 10)
stage(coverage.report
      COMMAND gcovr --root "${top}" --filter "${top}/src/" --exclude ".*_test\\.cc"
              --branches --print-summary --txt "${top}/build/coverage/coverage.txt"
              "${top}/build/coverage"
      NEEDS gcovr LABELS coverage AFTER coverage COST 10)

# The program's start-up against its floors, in instructions and peak memory, and the i686
# program's size (bench/startup.sh, which holds the targets): its own builds, in build/bench*.
stage(bench.startup COMMAND "${top}/bench/startup.sh"
      NEEDS valgrind gcc i686-w64-mingw32-g++ LABELS bench AFTER packages.release
      COST 60 NICE 10)

# Each libFuzzer target for TEMPPATH_FUZZ_SECONDS, on top of its corpus in fuzz/corpus/. New
# inputs go to build/stages/fuzz/<target>/; an input that crashes a target is left there as
# crash-*, to be fixed and then added to the corpus.
stage(fuzz.build COMMAND "${CMAKE_COMMAND}" --workflow --preset fuzz
      NEEDS clang++-${llvm} LABELS fuzz SETS_UP fuzz.build COST 60 NICE 10)
# libFuzzer's limit on one input is wall time, and on a busy machine the fuzzers, at the lowest
# priority, wait for a core: an input that takes well under a second here has hit a limit of 10 s
# there (the run's load average was over 100 on 6 cores). Every input of ours takes milliseconds,
# so a minute still tells a loop that never ends, whose input is kept, from a wait. The stage's own
# limit leaves room for such an input started as the fuzzing time runs out.
set(fuzz_input_seconds 60)
math(EXPR fuzz_timeout "${TEMPPATH_FUZZ_SECONDS} + ${fuzz_input_seconds} + 120")
file(GLOB corpora LIST_DIRECTORIES true "${top}/fuzz/corpus/*")
foreach(corpus IN LISTS corpora)
  get_filename_component(target "${corpus}" NAME)
  set(work "${CMAKE_BINARY_DIR}/fuzz/${target}")
  file(MAKE_DIRECTORY "${work}")
  stage(fuzz.${target}
        COMMAND "${top}/build/fuzz/fuzz/${target}_fuzzer" -max_total_time=${TEMPPATH_FUZZ_SECONDS}
                -timeout=${fuzz_input_seconds} -rss_limit_mb=2048 -print_final_stats=1
                "-artifact_prefix=${work}/" "${work}" "${corpus}"
        LABELS fuzz AFTER fuzz.build COST 250 NICE 10
        TIMEOUT ${fuzz_timeout})
endforeach()

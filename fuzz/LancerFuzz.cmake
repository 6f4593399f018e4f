# One bounded fuzz run: the seed corpus is read, new inputs go to an empty
# work folder, a failing input is kept in the work folder's "echecs"
# sub-folder. Fails when the fuzzer reports anything.
#   cmake -DPROGRAMME=... -DCORPUS=... -DTRAVAIL=... -DSECONDES=60
#         -DRSS_MB=2048 -DMALLOC_MB=256 -P LancerFuzz.cmake
file(REMOVE_RECURSE ${TRAVAIL}/nouveaux)
file(MAKE_DIRECTORY ${TRAVAIL}/nouveaux ${TRAVAIL}/echecs)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:allocator_may_return_null=0")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
execute_process(
  COMMAND ${PROGRAMME} ${TRAVAIL}/nouveaux ${CORPUS}
          -max_total_time=${SECONDES} -rss_limit_mb=${RSS_MB} -malloc_limit_mb=${MALLOC_MB}
          -timeout=10 -print_final_stats=1 -artifact_prefix=${TRAVAIL}/echecs/
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAMME}: the fuzzer stopped on a fault (code ${code}); the input is in ${TRAVAIL}/echecs")
endif()

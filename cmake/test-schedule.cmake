# How ctest runs the tests: many at a time (the test presets' jobs), but those whose verdicts
# hang on time one at a time and beside no other (RUN_SERIAL), so that no other test slows one
# of their programs past a time limit or turns round the order in which two programs end: the
# interactions (time limits, and which of interactor and solution ended first), those of the
# single header's interactors among them, and the FIFO race (a writer timed against strace's
# delays of the checker). Each directory of tests calls checker_schedule_tests() after its last
# test, so that a test added later is marked by its name alone.

# The tests whose verdicts hang on time, by name.
set(CHECKER_TIMED_TESTS
    "^(e2e_fifo_race|e2e_interaction|single_header_interaction|wine_interaction)[.]")

# How many compiles a single-header test runs at once, up to the machine's cores; ctest counts
# it as that many tests (PROCESSORS).
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(SINGLE_HEADER_JOBS 4)
if(cores LESS SINGLE_HEADER_JOBS)
  set(SINGLE_HEADER_JOBS ${cores})
endif()

function(checker_schedule_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(FILTER tests INCLUDE REGEX "${CHECKER_TIMED_TESTS}")
  if(tests)
    set_tests_properties(${tests} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# samtrak_add_suite_tests(<target> [ENVIRONMENT <vars>...])
#
# One ctest test per GoogleTest suite of the test program, found by asking
# the program for its list when ctest loads the tests (so new suites appear
# without configuring again). A suite runs its cases in one process: a test
# program of a few hundred cases then starts a few dozen processes, not
# hundreds, which is most of the time a sanitizer build spends on tests.
# GoogleTest's own report still names every failing case.

set(_SAMTRAK_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake")

function(samtrak_add_suite_tests target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(SUITES_EXECUTABLE \"$<TARGET_FILE:${target}>\")
set(SUITES_PREFIX \"${target}.\")
set(SUITES_WORKING_DIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(SUITES_ENVIRONMENT \"${ARG_ENVIRONMENT}\")
set(SUITES_COSTS \"$<TARGET_PROPERTY:${target},SAMTRAK_SUITE_COSTS>\")
include(\"${_SAMTRAK_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# samtrak_suite_costs(<target> <suite>=<seconds>...)
#
# The suites of the test program that run longest, with their usual time in
# the checked build: ctest starts the costliest tests first. After a run it
# orders by the times it measured; a fresh build folder (CI) has none, and a
# long suite that happens to start last keeps the whole run waiting for it.
function(samtrak_suite_costs target)
  set_property(TARGET ${target} APPEND PROPERTY SAMTRAK_SUITE_COSTS ${ARGN})
endfunction()

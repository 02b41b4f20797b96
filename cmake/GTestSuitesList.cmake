# Run by ctest (through TEST_INCLUDE_FILES) for one test program: lists its
# GoogleTest suites and adds a test for each, and one test that runs the
# whole program. Set before including: SUITES_EXECUTABLE, SUITES_PREFIX,
# SUITES_WORKING_DIR, SUITES_ENVIRONMENT, SUITES_COSTS (<suite>=<seconds>
# for the long suites; "whole" for the whole program).

if(NOT EXISTS "${SUITES_EXECUTABLE}")
  add_test("${SUITES_PREFIX}NOT_BUILT" "${SUITES_EXECUTABLE}")
  return()
endif()

# Listing may create the program's QApplication: keep it off any display.
foreach(var IN LISTS SUITES_ENVIRONMENT)
  if(var MATCHES "^([^=]+)=(.*)$")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endif()
endforeach()
execute_process(COMMAND "${SUITES_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${SUITES_WORKING_DIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors
                RESULT_VARIABLE listing_result TIMEOUT 120)
if(NOT listing_result EQUAL 0)
  # A program that cannot even list its tests fails as one test, with the
  # reason in its output.
  add_test("${SUITES_PREFIX}LISTING" "${SUITES_EXECUTABLE}" --gtest_list_tests)
  return()
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(cost IN LISTS SUITES_COSTS)
  if(cost MATCHES "^([^=]+)=([0-9.]+)$")
    set("_samtrak_cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(suite "")
set(suite_has_enabled OFF)
macro(_samtrak_flush_suite)
  if(NOT suite STREQUAL "" AND suite_has_enabled)
    add_test("${SUITES_PREFIX}${suite}" "${SUITES_EXECUTABLE}" "--gtest_filter=${suite}.*")
    set_tests_properties("${SUITES_PREFIX}${suite}" PROPERTIES
        WORKING_DIRECTORY "${SUITES_WORKING_DIR}"
        ENVIRONMENT "${SUITES_ENVIRONMENT}")
    if(DEFINED "_samtrak_cost_${suite}")
      set_tests_properties("${SUITES_PREFIX}${suite}" PROPERTIES COST "${_samtrak_cost_${suite}}")
    endif()
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    _samtrak_flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_has_enabled OFF)
  elseif(line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      set(suite_has_enabled ON)
    endif()
  endif()
endforeach()
_samtrak_flush_suite()

# The whole program once, every suite in one process and the tests in a
# shuffled order: a test that leaves the process otherwise than it found it
# (a setting, a hook, a separator, the mouse) fails a later test here, which
# the runs per suite would never show. The seed is fixed, so that a failure
# comes back in the same order; SAMTRAK_SHUFFLE_SEED in ctest's environment
# tries another. Label "whole": "ctest -LE whole" leaves these out.
set(seed 1)
if(DEFINED ENV{SAMTRAK_SHUFFLE_SEED} AND "$ENV{SAMTRAK_SHUFFLE_SEED}" MATCHES "^[0-9]+$")
  set(seed "$ENV{SAMTRAK_SHUFFLE_SEED}")
endif()
add_test("${SUITES_PREFIX}whole" "${SUITES_EXECUTABLE}" --gtest_shuffle "--gtest_random_seed=${seed}")
set_tests_properties("${SUITES_PREFIX}whole" PROPERTIES
    WORKING_DIRECTORY "${SUITES_WORKING_DIR}"
    ENVIRONMENT "${SUITES_ENVIRONMENT}"
    LABELS whole)
if(DEFINED "_samtrak_cost_whole")
  set_tests_properties("${SUITES_PREFIX}whole" PROPERTIES COST "${_samtrak_cost_whole}")
endif()

# Run by ctest (through TEST_INCLUDE_FILES) for one test program: lists its
# GoogleTest suites and adds a test for each. Set before including:
# SUITES_EXECUTABLE, SUITES_PREFIX, SUITES_WORKING_DIR, SUITES_ENVIRONMENT,
# SUITES_COSTS (<suite>=<seconds> for the long suites).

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

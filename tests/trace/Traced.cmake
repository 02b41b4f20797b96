# The tests that reach a group, once more under strace (traced_run.py): each
# fails on a call of the program that names a path inside a group or company
# folder. Label "traced"; "ctest -L traced" runs them alone. The checker's
# self-test runs a scratch program with one by-name open and one held one.
# The suites' traces unwind the stack at every call, which takes a suite
# from seconds to up to half an hour: they are made only in a build folder
# configured with -DSAMTRAK_TRACED=ON; the self-test is always made.
option(SAMTRAK_TRACED "Run the group-reaching suites once more under strace" OFF)
set(_TRACE_DIR ${PROJECT_SOURCE_DIR}/tests/trace)
find_program(SAMTRAK_PYTHON3 NAMES python3)
file(STRINGS ${_TRACE_DIR}/traced-suites.txt _traced_lines)
if(NOT SAMTRAK_TRACED)
  set(_traced_lines "")
endif()
foreach(_line IN LISTS _traced_lines)
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +([^ ]+)$" _ok "${_line}")
  if(NOT _ok)
    message(FATAL_ERROR "tests/trace/traced-suites.txt: cannot read: ${_line}")
  endif()
  set(_name ${CMAKE_MATCH_1})
  set(_program ${CMAKE_MATCH_2})
  set(_filter ${CMAKE_MATCH_3})
  add_test(NAME traced.${_name}
           COMMAND ${SAMTRAK_PYTHON3} ${_TRACE_DIR}/traced_run.py --source-root ${PROJECT_SOURCE_DIR}
                   --allow ${_TRACE_DIR}/left-for-next-change.txt
                   -- $<TARGET_FILE:${_program}> --gtest_filter=${_filter})
  set_tests_properties(traced.${_name} PROPERTIES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;DBUS_SESSION_BUS_ADDRESS=${SAMTRAK_NO_SESSION_BUS}"
      LABELS traced TIMEOUT 2400 COST 600)
endforeach()

add_executable(trace_scratch ${_TRACE_DIR}/scratch/ScratchByName.cpp)
target_include_directories(trace_scratch PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(trace_scratch PRIVATE platform)
samtrak_test_compile_options(trace_scratch)
add_test(NAME traced.checker_selftest
         COMMAND ${SAMTRAK_PYTHON3} ${_TRACE_DIR}/traced_run.py --source-root ${PROJECT_SOURCE_DIR}
                 --program-dir tests/trace/scratch --expect ScratchReadByName,ScratchStatByName
                 -- $<TARGET_FILE:trace_scratch>)
set_tests_properties(traced.checker_selftest PROPERTIES LABELS traced TIMEOUT 300)

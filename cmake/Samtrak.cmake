# Helpers shared by every source folder.
#
# samtrak_add_library(<folder> [DEPS <targets>...] [EXCLUDE <subfolders>...])
#   One static library per source folder, built from every .cpp below
#   src/<folder>/ (files named main.cpp are left to executables, and the
#   subfolders named by EXCLUDE to the libraries of their own). New files
#   are picked up without editing any CMakeLists.
#
# samtrak_add_tests(<folder> [NO_GTEST_MAIN] [DEPS <targets>...])
#   One GoogleTest executable per test folder, from every .cpp below
#   tests/<folder>/; each GoogleTest suite becomes a ctest test. NO_GTEST_MAIN: the
#   folder brings its own main (for instance one that makes a QApplication).

include(${CMAKE_CURRENT_LIST_DIR}/GTestSuites.cmake)

function(samtrak_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/src/${folder}/${sub}/")
  endforeach()
  add_library(${folder} STATIC ${srcs})
  target_include_directories(${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${folder} PUBLIC ${ARG_DEPS})
endfunction()

# samtrak_precompile_headers(<target> <header>...)
#   Precompiles the headers for the target's batches. A target compiled as
#   one batch (CMAKE_UNITY_BUILD_BATCH_SIZE 0, the default) would make the
#   precompiled header and read it once, which costs more than parsing the
#   headers in the batch: there the headers are left to the batch.
function(samtrak_precompile_headers target)
  if(NOT SAMTRAK_UNITY OR NOT CMAKE_UNITY_BUILD_BATCH_SIZE EQUAL 0)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The test programs' own code (the tests, not the code they test) is compiled
# without optimisation in the checked build: optimising and generating the
# instrumented test bodies was most of a clean build. The libraries under
# test keep their optimisation, so what the tests exercise is what the
# program runs.
#
# The test programs are linked at a fixed address (not position-independent
# like the program): a sanitizer build of a test program holds over a
# million relocations, and applying them took a third of the start of each
# of the several hundred test processes a run starts.
function(samtrak_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O0>)
  target_link_options(${target} PRIVATE -no-pie)
endfunction()

# The session-bus address of every test: one that cannot be reached.
set(SAMTRAK_NO_SESSION_BUS "unix:path=/dev/null/no-session-bus")

function(samtrak_add_tests folder)
  cmake_parse_arguments(ARG "NO_GTEST_MAIN" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h)
  set(target test_${folder})
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${folder} ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_NO_GTEST_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE
      SAMTRAK_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${folder}/data"
      SAMTRAK_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  # Every test file includes GoogleTest; compiling it once saves most of
  # the test build when the program is compiled in several batches.
  samtrak_precompile_headers(${target} <gtest/gtest.h> <string> <vector> <memory>)
  samtrak_test_compile_options(${target})
  # No test, and no program a test starts, reaches the user's own session
  # bus: the tests that need one start their own.
  samtrak_add_suite_tests(${target} ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;DBUS_SESSION_BUS_ADDRESS=${SAMTRAK_NO_SESSION_BUS}")
endfunction()

# samtrak_check_link_order(<layers>)
#   Fails the configuration when a library of <layers> (the build order,
#   lowest first) links one that stands after it in the order.
function(samtrak_check_link_order layers)
  foreach(lib IN LISTS layers)
    if(NOT TARGET ${lib})
      continue()
    endif()
    list(FIND layers ${lib} own)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      list(FIND layers "${dep}" rank)
      if(rank GREATER own)
        message(FATAL_ERROR "${lib} links ${dep}, which stands after it in the build order (SAMTRAK_LAYERS, src/CMakeLists.txt)")
      endif()
    endforeach()
  endforeach()
endfunction()

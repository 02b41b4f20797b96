#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$REPO_ROOT/scripts/install-deps.sh"
# No library includes one built after it (the order in src/CMakeLists.txt);
# after the build the ctest test "layering" checks the archives' symbols too.
bash "$REPO_ROOT/scripts/check-layers.sh"
# -O1 with line tables: sanitizer reports keep their stack traces, and the
# build stays quick on a small machine. Warnings are errors, and the
# benchmarks are built too (not run: their figures need a Release build), so
# that neither a warning nor a broken benchmark slips in unseen.
cmake -S "$REPO_ROOT" -B "$REPO_ROOT/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSAMTRAK_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DSAMTRAK_WERROR=ON -DSAMTRAK_BUILD_BENCH=ON
cmake --build "$REPO_ROOT/build-test" -j "$JOBS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$REPO_ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$REPO_ROOT/build-test"
# One process per GoogleTest suite, and each test program whole once in a
# shuffled order with a fixed seed (the tests labelled "whole",
# cmake/GTestSuitesList.cmake): a test that leaves the process otherwise
# than it found it fails a later test there.
ctest --output-on-failure -j "$JOBS" --timeout 600

#!/usr/bin/env bash
# The layering check (scripts/check-layers.sh) on scratch trees of two
# libraries, "low" (windowless) and "high" above it: a widget header reached
# by a windowless file in each way it can be named fails the check and is
# named with the file; what is not one passes.
#
#   CheckLayersTest.sh <check-layers.sh>
set -uo pipefail
check="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree of the two libraries with the given files ("path" "text" pairs,
# paths below src/), checked; the output in $scratch/out, the exit code
# returned.
run_check() {
  local tree
  tree="$(mktemp -d "$scratch/tree-XXXXXX")"
  mkdir -p "$tree/src/low" "$tree/src/high"
  printf 'set(SAMTRAK_LAYERS low high)\nset(SAMTRAK_WINDOWLESS low)\n' >"$tree/src/CMakeLists.txt"
  printf '#pragma once\n' >"$tree/src/low/Plain.h"
  printf '#include "low/Plain.h"\n' >"$tree/src/low/Plain.cpp"
  while (( $# >= 2 )); do
    mkdir -p "$(dirname "$tree/src/$1")"
    printf '%s\n' "$2" >"$tree/src/$1"
    shift 2
  done
  bash "$check" "$tree/src" "$tree/src/CMakeLists.txt" >"$scratch/out" 2>&1
}

# The check fails and its output names the file and the include.
expect_caught() {
  local name="$1" file="$2" include="$3"
  shift 3
  if run_check "$@"; then
    echo "FAILED: $name: the check passed"
    failures=$((failures + 1))
  elif ! grep -F "src/$file:" "$scratch/out" | grep -qF "$include"; then
    echo "FAILED: $name: the check did not name src/$file and $include:"
    cat "$scratch/out"
    failures=$((failures + 1))
  fi
}

expect_passed() {
  local name="$1"
  shift
  if ! run_check "$@"; then
    echo "FAILED: $name: the check failed:"
    cat "$scratch/out"
    failures=$((failures + 1))
  fi
}

expect_passed "a tree without widgets"
expect_passed "widgets above the windowless library" \
  high/Window.cpp '#include <QWidget>' high/Print.cpp '#include "QPrintDialog"'
expect_passed "Qt's non-widget headers" \
  low/Text.cpp '#include <QString>' low/Image.cpp '#include "QImage"'
expect_passed "a file of ours named as a widget header, beside the one that includes it" \
  low/QWidget '#pragma once' low/Own.cpp '#include "QWidget"'

expect_caught "a widget header in angle brackets" low/Angle.cpp '<QWidget>' \
  low/Angle.cpp '#include <QWidget>'
expect_caught "a widget header in quotes" low/Quoted.cpp '"QWidget"' \
  low/Quoted.cpp '#include "QWidget"'
expect_caught "a widget header with its module" low/Module.cpp '<QtWidgets/QLabel>' \
  low/Module.cpp '#include <QtWidgets/QLabel>'
expect_caught "the print dialog of Qt Print Support" low/Dialog.cpp '<QPrintDialog>' \
  low/Dialog.cpp '#include <QPrintDialog>'
expect_caught "Qt Print Support's printer, with its module" low/Printer.cpp '<QtPrintSupport/QPrinter>' \
  low/Printer.cpp '#include <QtPrintSupport/QPrinter>'
expect_caught "the print preview in quotes" low/Preview.cpp '"QPrintPreviewWidget"' \
  low/Preview.cpp '#  include "QPrintPreviewWidget"'
expect_caught "a widget header two project headers deep" low/User.cpp '"QPrintDialog"' \
  low/User.cpp '#include "low/Middle.h"' low/Middle.h '#include "Deep.h"' low/Deep.h '#include "QPrintDialog"'

if (( failures > 0 )); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"

// Where the printed report breaks a word too wide for its column: between
// the parts of the compound words of the shipped report and statement
// texts (ReportCompounds.inc), with a hyphen ("Moder-" / "bolaget"). A word
// not in the list is never broken: its column is widened or its font made
// smaller instead (RepVisitorPrintTable.cpp).
#pragma once

#include "printroad/print/WordBreaks.h"

// The list, made on first use; it never changes.
const CWordBreaks& ReportWordBreaks();

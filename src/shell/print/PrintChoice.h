// The print centre's choice, kept in the settings file from one run to the
// next and over the program's starts: the ticked printouts, the entry shown
// and every page's options and marks, with the group folder they were made
// in. A run in another group starts from the defaults, since the marks name
// that group's companies, worksheets, columns and documents. The run options
// are not kept: each pass starts with all pages and one copy.
//
// The keys, in the program's section of the settings file (a text inside a
// value has '%', ',', ';', quotes, blanks and control bytes as "%XX"):
//   PrintCentreGroup    the group folder
//   PrintCentreChoice   "shown,ticked,ticked,..."         printout indexes
//   PrintCentrePage0    "allRows,kind,landscape;id,..."   company tables
//   PrintCentrePage1    "allRows,kind,landscape,perPage;title,..."
//                       group table, the ticked columns by their titles
//   PrintCentrePage3    "notes;worksheet id,...;attachment id,..."
//   PrintCentrePage5    "name,..."                        the chosen documents
//   PrintCentrePage6    "id,..."                          company details
//   PrintCentrePage7    "company,allRows;column;row"      trace
//   PrintCentrePage9    "id,..."                          linking tables
//   PrintCentrePage10   "withAdjustments,allRows,previousYear"
//   PrintCentrePage11   "allRows;id,..."                  specification
// A key that does not read as its form leaves its page at the defaults.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "shell/print/PrintSelection.h"

// The keys and values of the record's choice made in the group folder, in
// the order above.
std::vector<std::pair<CString, CString>> FormatPrintCentreChoice(const PrintSelection& selection,
                                                                 const CString& groupFolder);
// Reads the choice (value gives a key's text, empty when missing) into a
// record that holds the defaults, its group-table columns and its annual
// report's documents, when it was made in the group folder; false, and the
// record as it was, otherwise.
bool ReadPrintCentreChoice(const std::function<CString(const char* key)>& value, const CString& groupFolder,
                           PrintSelection& selection);

// The same through the application's settings for the open group: reads
// the kept choice into a run's record, and keeps the record's (a key whose
// value is unchanged is not written again).
void LoadPrintCentreChoice(PrintSelection& selection);
void SavePrintCentreChoice(const PrintSelection& selection);

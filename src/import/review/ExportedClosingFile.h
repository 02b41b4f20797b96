// Reading one company's year-end accounts from the sibling year-end
// program: from an export file the user picks, or directly (the program
// is asked to export first and its file is removed after reading).
#pragma once

#include "platform/CString.h"

class CArRefHanterare;
class CBolag;
class CKontoHanterare;
class CPDate;

// Fills the list and the references: 1 read, 0 stopped, -1 back to the
// choice of source. header receives the information line of the file
// list or of the program's export dialog, intervals the three rounding-row
// intervals. Both lists are emptied at every attempt.
int ImportExportedClosingFile(CKontoHanterare& list, CArRefHanterare& refs, const CBolag* company, bool direct,
                              CString& header, CString intervals[3]);

// False only when the file's name has the prefix "BSL" (case counts), an
// organisation number in positions 3 to 13 that is valid or empty, a date
// from position 14 on, and that date is not the closing date (or the
// closing date is unset). Blanks are skipped but keep their position.
bool FileNameMatchesClosingDate(const CString& path, const CPDate& closingDate);

// Removes the export file a sibling program named, the empty folders below
// the file's folder, and then the folders that became empty on the way up,
// but only inside the data folder its company query named: the file must be
// a regular ".xml" file (any case) below that folder; folders are removed up
// to, never including, it. True when the file was removed.
bool DeleteSiblingExportFile(const CString& path, const CString& dataFolder);

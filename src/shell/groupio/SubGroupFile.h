// The sub-group file (".smk"): the values a sub-group's group accounts hand
// to the parent group that holds the sub-group as one of its companies.
//
// The file is tagged text in cp1252 (CR LF): the header of
// WriteSubGroupExportHeader (shell/group/GroupFolderOps.h), then
//   #OMFATTN <period end>
//   #RADID <row id> <row name> <amount>      one per exported table row
//   #ENHET <unit>                            with annual-report details only
//   #UPPGÅR <key> <amount> <previous> <row id> <text>   one per detail
// Every amount is written with "." as decimal character and without
// thousands separators; the reader takes "," as well, so that files whose
// details were written with the system's decimal character import too.
//
// The rows exported are the current-year group table's value rows (kind 0)
// and, whatever their kind, the rows "EKBR3" and "EKFR1"; the amount is the
// row's "Samtrak" cell taken out of the group's amount unit into kronor.
#pragma once

#include "platform/CString.h"

class CKHAppData;
class CSamtrakData;

// The annual-report details come from GroupIoServices().annualReportDetails
// (shell/groupio/GroupIoServices.h); the file question from its askFile.

// Writes the open group's values into the sub-group file at path; an empty
// path asks the user for one ("XV <customer or organisation number> <period
// end>" in the SIE folder). Nothing happens without an open group or when
// the active worksheet may not be left. The file is written beside the
// target and renamed over it when complete: a file that cannot be written
// is told ("Kan ej skapa '%s'.") and an earlier file stays as it was.
// Success is told ("Export av samtrakens värden klar.") unless the program
// runs silently (automation).
void ExportSubGroupValues(const CString& path);

// The default file name of the export: "XV %s %s" with the customer number
// of the launch data (client-manager start) or its organisation number
// (standalone), then the period end in the date values' form.
CString SubGroupExportFileName(const CKHAppData& launch, const CSamtrakData& group, bool standalone);

// Writes the file (header, rows and details) to path through a private file
// beside it; true when the file is complete under its name. Says nothing.
[[nodiscard]] bool WriteSubGroupFile(const CString& path, const CKHAppData& launch, const CSamtrakData& group);

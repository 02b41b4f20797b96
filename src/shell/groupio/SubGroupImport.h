// The import of a sub-group's values into its company of the parent group:
// from a sub-group file (".smk", shell/groupio/SubGroupFile.h) the user
// picks, or from the file the other installation exports.
//
// The file's rows ("RADID") go into the company's closing balances (rows
// the table lacks are listed afterwards), its annual-report details
// ("UPPGÅR") into the company's annual-report references; amounts are read
// with "." or "," as decimal character, and a row or a detail whose amount
// does not read is left out. The import asks first about an
// organisation number, a fiscal year or a period end that does not agree;
// "Nej" to any of them, and every cancel, leaves the company as it was.
#pragma once

#include "platform/CString.h"

class CBolag;

// detailsOnly: the import of annual-report details (only "UPPGÅR" is
// taken; the table values stay as they are); otherwise the balance import
// (rows and, when chosen, details). True when the file was read to its end.
bool ImportSubGroupValues(CBolag& company, bool detailsOnly);

// After a details import: details of a closing kept in the sibling
// program's e-accounting mode, or in another unit than the group's, cannot
// be used: told, and the company's flag for annual-report details cleared.
void CheckImportFileCompany(CBolag& company);

// The temporary export file of the other installation and the folders it
// leaves empty: deleted only inside the user's private runtime folder,
// where the other installation writes it, or the temporary folder (never
// those folders themselves), never through a link (DeleteFetchedFile,
// foundation/files/RuntimeFolder.h).
void DeleteFetchedSubGroupFile(const CString& path);

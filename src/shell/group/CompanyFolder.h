// The company file "BOLAG.BIN" of a company data folder.
//
// A standalone start keeps one company data folder per parent company in its
// data-files folder, named by the company's organisation number. Its
// company file marks it as such and names the company; the group-accounts
// folders of that parent company lie beside the file. The file is tagged
// text in cp1252, one record per line ("#" keyword, a blank, the field, CR
// LF; the field quoted when it holds a blank, tab or double quote):
//   BOLAG        the company's name (always written)
//   COMPANYTYPE  the company form received with transferred group accounts
// Readers take the first field of the first record with the keyword; a
// missing file or record reads as the empty text.
#pragma once

#include "platform/CString.h"
#include "platform/FileSystem.h"

inline constexpr const char* kBolagFileName = "BOLAG.BIN";

// The company data folder of an organisation number in the data folder
// (folder form), and with a sub-path the path below it. The number is the
// folder's name as typed.
CString GetCompanyFolderPath(const CString& dataFolder, const CString& orgNr, const CString& subPath = CString());

// Creates the company data folder of the number with its company file
// holding the name. A number that is no valid folder name or that names
// anything existing, a folder or file that cannot be made: a message, and
// nothing is left on the disk. True when folder and file exist.
[[nodiscard]] bool CreateBolagDataFolder(const CString& dataFolder, const CString& orgNr, const CString& name);

// One record line of the company file: "#", the keyword, a blank and the
// field as the tagged-text files quote it, CR LF.
CString FormatBolagRecord(const char* keyword, const CString& value);
// The text of the file with its "COMPANYTYPE" record set to the form: the
// first such line replaced, or a record appended; the rest unchanged.
CString SetCompanyTypeRecord(const CString& fileText, const CString& companyType);

// The company name of the folder's company file (fileName empty: the
// company file itself); empty when the file or the record is missing.
CString ReadCompanyName(const CString& folder, const CString& fileName = CString());
// The company form of the folder's company file; empty for an empty folder
// path, a missing file or a missing record.
CString ReadCompanyType(const CString& folder);

// Reads the whole file folder + fileName into text (up to its first zero
// byte). A missing file: the warning "Hittar ej filen '%s'."; any other
// failure: false.
// The company folder is shared: the folder is held and the file read in
// it, only a regular file and never through a link ("Kan inte öppna '%s'."
// otherwise).
[[nodiscard]] bool ReadWholeFile(const CString& folder, const CString& fileName, CString& text);
// The same for the file of the held folder.
[[nodiscard]] bool ReadWholeFileIn(const filesys::HeldFolder& folder, const CString& fileName, CString& text);
// Writes the text as the folder's company file, unchanged and without a
// terminator: under a private name beside it, renamed over the old file
// only when complete, so a failure leaves the old file whole. A file that
// cannot be made: the warning "Kan ej spara '%s%s'."; false on any failure.
// Made and renamed in the folder held (CReplacingFile::OpenIn): a link at
// the name is replaced, never written through.
[[nodiscard]] bool WriteBolagBin(const CString& folder, const CString& text);
// The same for the held folder.
[[nodiscard]] bool WriteBolagBinIn(const filesys::HeldFolder& folder, const CString& text);

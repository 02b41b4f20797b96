// The frame's operations on whole group and company folders: deleting a
// closing (a group-accounts folder) or a company data folder, deleting a
// folder tree, checking a received group data file, opening a closing while
// remembering its names, the header of the sub-group export file and the
// remembered SIE folder. The company file itself is CompanyFolder.h.
//
// Deleting never follows a symbolic link: a linked folder is removed as the
// link, and nothing behind it is touched.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBaseBokfData;
class CGroupFrameOps;
class CKHAppData;
class CSamtrakApp;
class CSieFile;

// Deletes a closing (closing true: its "bin" folder and its files; other
// subfolders are kept, and so is the closing folder then) or a company data
// folder with everything in it, after the question "Ska bokslutet '%s' tas
// bort?" / "Ska företaget '%s' tas bort?" ("Ja;Avbryt", Avbryt the
// default). An open group is closed first; a refusal ends with false.
// Before anything goes, the folder lock of every group-accounts folder
// concerned is taken (one held elsewhere: its message, nothing deleted) and
// every entry is checked ("Kan inte ta bort '%s'. Ingenting har tagits
// bort."); an entry that fails later ends with "Kan inte ta bort '%s'.
// Bokslutet är bara delvis borttaget." (Företaget ...) and false. A parent
// folder that is left holding only its company file goes too. Success is
// told with "Bokslutet borttaget" / "Företaget borttaget" and answers true.
bool DeleteGroupFolder(CGroupFrameOps& frame, const CString& folder, bool closing);

// An entry of the delete dialog's list: its text and its key, the folder's
// name.
struct DeleteListEntry {
    CString text;
    CString key;
};
// The folders of the listing folder that can be deleted, in the order of
// the scan: the group-accounts folders by name (closings), or the company
// data folders as company name, a tab and the folder's name.
std::vector<DeleteListEntry> ListDeletableFolders(const CString& listingFolder, bool closings);
// The delete dialog's "&Ta bort" on the entry with the key: the open group
// is asked whether it may be changed (a locked closing asks to be unlocked;
// "&Nej" or a group without write access deletes nothing), then
// DeleteGroupFolder on the listing folder's entry.
bool DeleteListedFolder(CGroupFrameOps& frame, CBaseBokfData& group, const CString& listingFolder, const CString& key,
                        bool closings);

// Deletes the folder with all its files and subfolders (links removed as
// entries); the first entry that cannot go ends the walk. True when the
// folder was removed.
bool DeleteFolderTree(const CString& folder);

// The file version from which the group data file needs no conversion.
inline constexpr int kReceivedFileCurrentVersion = 80;
// Checks the group data file of a received or restored closing: a file
// that cannot be opened ("Kan inte öppna '%s'.") or is no group data file
// ("Felaktig datafil.") answers false and is left alone; a file older than
// version 80 is opened as the group, marked modified, saved and closed, so
// that it is written in the current version; a newer one is left as it is.
// While the header is examined its version is the reader's file version;
// afterwards none (-1). The folder, in any spelling, is taken in its
// canonical form (CanonicalGroupFolder).
bool ReceiveGroupFile(CGroupFrameOps& frame, const CString& closingFolder);

// Opens the closing (in any spelling, taken in its canonical form,
// CanonicalGroupFolder) with the document tree shown, then makes companyFolder
// the data folder of the open group's launch data and signature its
// signature (in standalone mode this start's signature too). The open's
// answer.
bool OpenClosingAndRemember(CGroupFrameOps& frame, CSamtrakApp& app, const CString& closingFolder,
                            const CString& companyFolder, const CString& signature);

// Writes the header records of the sub-group export file: PROGRAM, FORMAT,
// GEN (today, signature), TYP, FNR, ORGNR, FNAMN, the two RAR records of the
// current and the previous fiscal year, and an empty line. True when all
// was written.
bool WriteSubGroupExportHeader(CSieFile& file, const CKHAppData& launch, const CBaseBokfData& group);

// Standalone only: remembers the folder of the SIE file for the next import
// ("SiePath" in section "Pelgo Samtrak" of the application's "samtrak.ini").
void SaveSiePath(CSamtrakApp& app, const CString& filePath);

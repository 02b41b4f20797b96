// Folders of the group accounts on the disk and the small folder and period
// functions around them.
//
// Layouts: started by the client-manager program, every group-accounts
// folder lies directly in the client's data folder. A standalone start's
// data-files folder holds company data folders (marked by their company
// file, CompanyFolder.h), and the group-accounts folders of a parent company
// lie in its company folder. A group-accounts folder is one whose "BIN"
// folder holds the group data file "SAMKDATA.BIN"; both names are found in
// any letter case, as copies made on Windows spell them.
//
// Folders are taken and given in folder form. No scan or removal here
// follows a symbolic link into another folder.
#pragma once

#include <vector>

#include "foundation/values/Date.h"
#include "platform/CString.h"

// When the process works in the folder (letter case not counted), it
// moves to the parent, so that the folder can be removed.
void LeaveFolderBeforeRemoval(const CString& folder);
// Removes the folder after deleting the files directly in it (a symbolic
// link is deleted as an entry, never followed); its subfolders are left
// alone, so a folder that still holds one stays and gives false. The
// first entry that cannot be deleted ends with false and the folder stays.
// A folder that is itself a symbolic link is removed as the link. When the
// process works in the folder, it moves to the parent first.
bool RemoveFolder(const CString& folder);

// The leading account number of a text: the part before the first blank, at
// most four characters.
CString GetLeadingAccountNo(const CString& text);
// The month ends from the month of start up to end, as "YYYY-MM-DD" texts
// separated by tabs; empty when either date is not set or start lies after
// end.
CString BuildPeriodList(const CPDate& start, const CPDate& end);
// Entry n (from 1) of BuildPeriodList; past the list, the end date's text;
// for n below 1, the empty text.
CString FormatPeriodText(const CPDate& start, const CPDate& end, int n);

// The folder's "BIN/SAMKDATA.BIN" is a file (letter case not counted).
bool IsGroupAccountsFolder(const CString& folder);

// The restore's working folders beside the groups: the group being
// unpacked, and the old group while it steps aside for it. Each is named
// by its prefix and kRestoreWorkSuffixLength random lowercase letters and
// digits, and holds a whole group. One left behind by a restore that died
// is no group of the user's: every listing of groups passes it over.
inline constexpr char kRestoreUnpackPrefix[] = ".aterstalls-";
inline constexpr char kRestoreAsidePrefix[] = ".ersatt-";
inline constexpr int kRestoreWorkSuffixLength = 6;
bool IsRestoreWorkFolderName(const CString& name);
// The folder holds a file "BOLAG.BIN" (letter case not counted).
bool IsCompanyDataFolder(const CString& folder);

// The company data folders of a data folder, in the order of the scan: three
// lists of one entry per folder, each separated by tabs. A company without a
// readable name is named by a single blank.
struct CompanyFolderLists {
    CString names;         // the company names, left-trimmed
    CString displayTexts;  // name, a blank, folder name
    CString folderNames;   // the folders' names (the organisation numbers)
    int count = 0;
};
CompanyFolderLists FindCompanyFolders(const CString& dataFolder);

// The folder whose group-accounts folders are listed: the data folder, or
// in standalone mode the company folder in it.
CString GetGroupScanFolder(const CString& dataFolder, const CString& companyFolder, bool standalone);
// The names of the group-accounts folders directly in the folder, in the
// order of the scan; the restore's working folders are none.
std::vector<CString> FindGroupFolders(const CString& folder);

// Where a folder the user browsed to leads: as long as the folder is marked
// as part of the data (a company file "BOLAG.BIN", a sibling program's
// "KONTO.DBF" or "BLKDATA.BIN", or the group data file of group accounts),
// the walk goes up one level. It stops before a parent named "XELDData" and
// at the root. The folder where it stops is the data folder; the folder it
// left last is the company and the one left before it the group accounts
// (names; empty when the walk did not get that far).
struct BrowsedDataFolder {
    CString dataFolder;
    CString company;
    CString group;
};
BrowsedDataFolder WalkUpToDataFolder(const CString& chosenFolder);

// The user's signature: 1 to 10 characters after trimming the blanks.
inline constexpr int kMaxSignatureLength = 10;
enum class SignatureCheck { kOk, kEmpty, kTooLong };
// Trims the signature in place and answers what is wrong with it.
SignatureCheck CheckSignatureText(CString& signature);
// The warning for a refused signature; empty for kOk.
CString SignatureCheckMessage(SignatureCheck check);

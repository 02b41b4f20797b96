/*
 * Recognises company and group folders by marker files inside them, lists them, and finds the data
 * folder above a folder the user chose. It also empties and removes a folder, builds the month
 * ends of a period, and checks a signature. The listing functions walk one level of real
 * subfolders and test each with the matching marker check. No state is kept between calls, but
 * removing a folder can change the process's current folder.
 */
#include "shell/group/DataFolders.h"

#include <algorithm>
#include <string_view>

#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"
#include "shell/group/CompanyFolder.h"

namespace {

// The folder form's path without its final '/'.
CString EntryPath(const CString& folder) {
    CString path(folder);
    RemoveBackslash(path);
    return path;
}

// The last name of a folder path.
CString LastFolderName(const CString& folder) { return GetFileNameOfPath(EntryPath(folder)); }

// Whether the path names a regular file (links followed).
bool IsFileEntry(const CString& path) { return GetPathState(path) == kPathIsFile; }

CString DateText(const CPDate& date) { return date.Format(2, '-'); }

}  // namespace

// Steps out to the parent only when the current folder is the very folder given. The comparison
// ignores case and the final slash; a current folder deeper inside is left alone.
void LeaveFolderBeforeRemoval(const CString& folder) {
    const CString current = filesys::GetCurrentFolder();
    if (!current.IsEmpty() && current.CompareNoCase(EntryPath(folder).c_str()) == 0)
        (void)filesys::SetCurrentFolder(GetParentFolder(folder));
}

bool RemoveFolder(const CString& path) {
    if (path.IsEmpty()) return false;
    const CString entry = EntryPath(path);
    // A link is deleted itself and its target is left untouched. The test uses the path without
    // its final slash, since a slash there would make the system follow the link.
    if (filesys::IsSymbolicLink(entry)) return filesys::DeleteFile(entry);
    CString folder(path);
    AddBackslash(folder);
    CPFileFind find;
    if (find.FindFile(folder + "*.*")) {
        while (find.FindNextFile()) {
            // Real subfolders are not entered or deleted; only the other entries go. The first one
            // that cannot be deleted ends the work, and those already deleted stay deleted.
            if (find.IsDots() || IsRealFolder(find)) continue;
            if (!filesys::DeleteFile(find.GetFilePath())) return false;
        }
    }
    LeaveFolderBeforeRemoval(folder);
    return filesys::RemoveDir(entry);
}

// Gives at most four characters, fewer when a blank comes earlier. "1910 Kassa" gives "1910", "19
// Kassa" gives "19", and "19101 Kassa" is cut to "1910". A leading blank gives the empty text.
CString GetLeadingAccountNo(const CString& text) {
    const int blank = text.Find(' ');
    if (blank < 0 || blank > 4) return text.Left(4);
    return text.Left(blank);
}

// Adds one month end for each monthly step from start that is not after end. From 15 January to 14
// March the steps are 15 January and 15 February, so the list holds the ends of January and
// February; 15 March is past the end. An unset date, or a start after the end, gives an empty
// list.
CString BuildPeriodList(const CPDate& start, const CPDate& end) {
    CString list;
    if (!start.IsSet() || !end.IsSet()) return list;
    CPDate running(start);
    while (running.IsSet() && running <= end) {
        const int nextYear = running.GetMonth() == 12 ? running.GetYear() + 1 : running.GetYear();
        const int nextMonth = running.GetMonth() == 12 ? 1 : static_cast<int>(running.GetMonth()) + 1;
        // The day before the first of the next month is the month's end, which needs no table of
        // month lengths or leap years. For December the next month is January of the following
        // year.
        const CPDate monthEnd = CPDate(nextYear, nextMonth, 1) - 1;
        if (!list.IsEmpty()) list += '\t';
        list += DateText(monthEnd);
        // The same day of the next month; a day the month lacks becomes its
        // last day.
        running = CPDate::MakeClampedDate(nextYear, nextMonth, static_cast<int>(running.GetDay()));
    }
    return list;
}

// Here n counts from 1. A number beyond the last period gives the end date instead, and one below
// 1 gives the empty text.
CString FormatPeriodText(const CPDate& start, const CPDate& end, int n) {
    if (n < 1) return CString();
    const CString list = BuildPeriodList(start, end);
    int position = 0;
    for (int index = 0; position <= list.GetLength() && !list.IsEmpty(); ++index) {
        int tab = list.Find('\t', position);
        if (tab < 0) tab = list.GetLength();
        if (index == n - 1) return list.Mid(position, tab - position);
        // After the last entry this is one past the list's length, which ends the loop.
        position = tab + 1;
    }
    return DateText(end);
}

bool IsGroupAccountsFolder(const CString& folder) {
    if (folder.IsEmpty()) return false;
    return IsFileEntry(JoinGroupPath(folder, "BIN/SAMKDATA.BIN"));
}

bool IsRestoreWorkFolderName(const CString& name) {
    const std::string_view text = name.view();
    for (const std::string_view prefix : {std::string_view(kRestoreUnpackPrefix), std::string_view(kRestoreAsidePrefix)}) {
        // The length must match exactly, so a folder that merely begins with a prefix is not taken
        // for a work folder.
        if (text.size() != prefix.size() + kRestoreWorkSuffixLength || text.substr(0, prefix.size()) != prefix) continue;
        const std::string_view suffix = text.substr(prefix.size());
        if (std::all_of(suffix.begin(), suffix.end(),
                        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
            return true;
    }
    return false;
}

bool IsCompanyDataFolder(const CString& folder) {
    if (folder.IsEmpty()) return false;
    return IsFileEntry(CombinePath(folder, kBolagFileName));
}

// The three texts are parallel lists separated by tabs, so the entry at a given position belongs
// to the same folder in each.
CompanyFolderLists FindCompanyFolders(const CString& dataFolder) {
    CompanyFolderLists lists;
    if (dataFolder.IsEmpty()) return lists;
    CPFileFind find;
    if (!find.FindFile(CombinePath(dataFolder, "*.*"))) return lists;
    while (find.FindNextFile()) {
        if (find.IsDots() || !IsRealFolder(find)) continue;
        const CString folder = find.GetFilePath();
        if (!IsCompanyDataFolder(folder)) continue;
        CString name = ReadCompanyName(folder);
        // A company without a name still gets an entry. It is trimmed to nothing in names, but the
        // separators depend on count and not on the text, so the lists stay in step.
        if (name.IsEmpty()) name = " ";
        if (lists.count > 0) {
            lists.names += '\t';
            lists.displayTexts += '\t';
            lists.folderNames += '\t';
        }
        CString trimmed(name);
        trimmed.TrimLeft();
        lists.names += trimmed;
        lists.displayTexts += name + " " + find.GetFileName();
        lists.folderNames += find.GetFileName();
        ++lists.count;
    }
    return lists;
}

// companyFolder is used only in a standalone start; otherwise the data folder itself is scanned.
CString GetGroupScanFolder(const CString& dataFolder, const CString& companyFolder, bool standalone) {
    CString folder(dataFolder);
    if (standalone) {
        if (companyFolder.IsEmpty() || companyFolder[0] != '/') AddBackslash(folder);
        folder += companyFolder;
    }
    AddBackslash(folder);
    return folder;
}

std::vector<CString> FindGroupFolders(const CString& folder) {
    std::vector<CString> names;
    if (folder.IsEmpty()) return names;
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, "*.*"))) return names;
    while (find.FindNextFile()) {
        if (find.IsDots() || !IsRealFolder(find)) continue;
        // Tested by name before the marker file, so a restore's work folder is not listed even
        // when it holds complete group accounts.
        if (IsRestoreWorkFolderName(find.GetFileName())) continue;
        if (IsGroupAccountsFolder(find.GetFilePath())) names.push_back(find.GetFileName());
    }
    return names;
}

// Climbs for as long as the folder holds one of the marker files. From a group folder
// /data/5560/G1 inside a company folder, the first step sets company to G1. The second moves G1 to
// group and sets company to 5560, and the walk ends with /data/ as the data folder. When only the
// chosen folder is marked, its name stays in company and group is empty.
BrowsedDataFolder WalkUpToDataFolder(const CString& chosenFolder) {
    BrowsedDataFolder result;
    CString folder(chosenFolder);
    AddBackslash(folder);
    const auto isMarked = [](const CString& f) {
        return IsCompanyDataFolder(f) || IsFileEntry(CombinePath(f, "KONTO.DBF")) ||
               IsFileEntry(CombinePath(f, "BLKDATA.BIN")) || IsGroupAccountsFolder(f);
    };
    while (folder != "/" && isMarked(folder)) {
        const CString parent = GetParentFolder(folder);
        // A marked folder directly below one of this name is itself taken as the data folder, and
        // its name is not recorded.
        if (parent.IsEmpty() || LastFolderName(parent).CompareNoCase("XELDData") == 0) break;
        // The name found one level down must move to group before company is overwritten.
        result.group = result.company;
        result.company = LastFolderName(folder);
        folder = parent;
        AddBackslash(folder);
    }
    result.dataFolder = folder;
    return result;
}

// Trims the caller's text in place, so the length limit applies to what remains and blanks alone
// count as empty.
SignatureCheck CheckSignatureText(CString& signature) {
    signature.Trim();
    if (signature.IsEmpty()) return SignatureCheck::kEmpty;
    if (signature.GetLength() > kMaxSignatureLength) return SignatureCheck::kTooLong;
    return SignatureCheck::kOk;
}

CString SignatureCheckMessage(SignatureCheck check) {
    switch (check) {
        case SignatureCheck::kEmpty: return "Signatur måste vara ifyllt.";
        case SignatureCheck::kTooLong: return FormatString("Signatur får ha maximalt %d tecken.", kMaxSignatureLength);
        case SignatureCheck::kOk: break;
    }
    return CString();
}

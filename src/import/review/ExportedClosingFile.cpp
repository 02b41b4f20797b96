/*
 * Fetches one company's year-end accounts from an export file, in a loop of attempts that ends
 * when a file has been read, the user stops or goes back, or a step fails. Each attempt empties
 * the lists, gets a path from the sibling program's export or from a file list, and hands it to
 * ReadYearEndExportFile. A picked file is first checked by name against the closing date. An
 * exported file is removed after reading, with the folders left empty around it inside the
 * sibling's data folder.
 */
#include "import/review/ExportedClosingFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/OrgNo.h"
#include "import/automation/SiblingLink.h"
#include "import/dialogs/OpenSiblingCOM.h"
#include "import/dialogs/SieImportFileListDlg.h"
#include "import/sie/BalanceImport.h"
#include "import/sources/YearEndExport.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/ArRef.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "platform/FileSystem.h"

bool FileNameMatchesClosingDate(const CString& path, const CPDate& closingDate) {
    const CString name = GetFileNameOfPath(path);
    CString prefix;
    CString orgNr;
    CString datePart;
    // The index counts blanks although they are skipped, so a short number must be padded to keep
    // the date in place: ten digits and a hyphen fill positions 3 to 13 exactly, and the date
    // starts at 14.
    for (int i = 0; i < name.GetLength() && name[i] != '.'; ++i) {
        const char c = name[i];
        if (c == ' ') continue;
        if (i <= 2) {
            prefix += c;
        } else if (i <= 13) {
            orgNr += c;
        } else {
            datePart += c;
        }
    }
    if (prefix != "BSL") return true;
    CPOrgNo number;
    (void)number.SetText(orgNr.c_str(), 1);
    // A name that cannot be taken apart gives no ground for a question, so it counts as matching;
    // the same goes for an unreadable date below.
    if (!number.IsValid()) return true;
    CPDate date;
    (void)date.SetText(datePart);
    if (!date.IsSet()) return true;
    if (!closingDate.IsSet()) return false;
    return date.GetYear() == closingDate.GetYear() && date.GetMonth() == closingDate.GetMonth() &&
           date.GetDay() == closingDate.GetDay();
}

bool DeleteSiblingExportFile(const CString& path, const CString& dataFolder) {
    if (path.IsEmpty() || dataFolder.IsEmpty()) return false;
    const CString base = NormaliseFolderPath(dataFolder);
    const CString file = NormaliseFolderPath(path);
    if (base.IsEmpty() || base == "/" || file.GetLength() <= base.GetLength() + 1) return false;
    // The slash belongs to the comparison: with the data folder /d/ab, the file /d/abc/x.xml is
    // refused although its path begins with the same letters.
    if (file.Left(base.GetLength() + 1) != base + "/") return false;
    if (GetExtensionOfPath(file).CompareNoCase(".xml") != 0) return false;
    if (filesys::IsSymbolicLink(file) || filesys::GetEntryKind(file) != filesys::EntryKind::kDocument) return false;
    if (!DeleteFileEx(file, true)) return false;
    // The empty folders the export left below the file's folder, then the
    // folders that became empty on the way up to the data folder. Links
    // are never followed.
    CString folder = GetFolderOfPath(file);
    {
        namespace fs = std::filesystem;
        std::error_code error;
        // The subfolders are collected before any is removed, because it is unspecified whether a
        // running directory iterator notices removals.
        std::vector<fs::path> subfolders;
        for (const fs::directory_entry& entry : fs::directory_iterator(filesys::ToNative(folder.view()), error))
            if (entry.is_directory(error) && !entry.is_symlink(error)) subfolders.push_back(entry.path());
        for (const fs::path& sub : subfolders) (void)RemoveEmptyFolderTree(filesys::FromNative(sub.string()));
    }
    // Climbs one folder per round. With the data folder /d and the file /d/a/b/x.xml it tries
    // /d/a/b, then /d/a, and stops at /d, which is no longer than the base. A folder that is not
    // empty or cannot be removed ends the climb, but the result stays true since the file is gone.
    for (;;) {
        const CString normal = NormaliseFolderPath(folder);
        if (normal.GetLength() <= base.GetLength() || normal.Left(base.GetLength() + 1) != base + "/") break;
        if (filesys::IsSymbolicLink(normal) || !IsFolderEmpty(normal) || !filesys::RemoveDir(normal)) break;
        folder = GetFolderOfPath(normal);
    }
    return true;
}

int ImportExportedClosingFile(CKontoHanterare& list, CArRefHanterare& refs, const CBolag* company, bool direct,
                              CString& header, CString intervals[3]) {
    // The export file is read for a company of the group; the dispatcher
    // always gives one.
    if (!company) return 0;
    CBalanceImportUi& ui = GetBalanceImportUi();
    const CSamtrakData* group = GetSamtrakData();
    CSieImportFileListDlg files(IDD_SIE_FILE_LIST);
    files.SetExpected(group, company);
    YearEndPeriods periods;
    CPDate closing;
    // The parent company has period dates of its own in the group; the other companies share the
    // group's. The closing date serves the file name check, the periods go to the reader.
    if (group) {
        if (company && company->m_nRoll == CBolag::kModer) {
            periods = {group->m_ModerPeriodStart, group->m_ModerRakSlut, group->m_ModerFgPeriodStart,
                       group->m_ModerFgRakSlut};
            closing = group->m_ModerPeriodSlut;
        } else {
            periods = {group->m_RakStart, group->m_RakSlut, group->m_FgPeriodStart, group->m_FgRakSlut};
            closing = group->m_PeriodSlut;
        }
    }
    for (;;) {
        // Emptied in every round, so that accounts from a file that turned out to be of another
        // kind do not mix with those of the next one.
        list.RemoveAll(true);
        refs.RemoveAll();
        CString path;
        CString dataFolder;
        if (direct) {
            COpenBokslutCOM sibling;
            sibling.SetCompany(company);
            CString folder;
            if (!ShellServices().standalone && company && !company->m_strKundNr.IsEmpty()) {
                sibling.SetCustomerNumber(company->m_strKundNr);
                folder = StartKHAppData().m_clientData;
                if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/') folder += '/';
            }
            if (!sibling.CallSiblingOverCom(folder)) return 0;
            const int ended = ui.RunSiblingExport(sibling);
            // 1 means the export was carried through; -1 is passed on as "back to the choice of
            // source", and any other answer stops the import.
            if (ended != 1) return ended == -1 ? -1 : 0;
            path = sibling.GetExportPath();
            header = sibling.GetInfoText();
            dataFolder = sibling.GetDataFolder();
            if (path.IsEmpty()) return 0;
            if (!FileExists(path)) {
                MessageWarning("Importen misslyckades. Fil kunde ej skapas.");
                (void)DeleteSiblingExportFile(path, dataFolder);
                return 0;
            }
        } else {
            files.m_strFolder = ui.GetCompanySieFolder(company);
            files.m_bSieMode = false;
            const int ended = ui.RunFileList(files);
            if (ended != 1) return ended == -1 ? -1 : 0;
            path = files.m_strSelectedPath;
            header = files.m_strInfo;
            // Saved before the date question, so the folder is remembered even when the user then
            // declines the file.
            if (ShellServices().standalone) ui.SaveSieFolder(path);
            if (!FileNameMatchesClosingDate(path, closing) &&
                MessageQuestion("Samtrakbokslutets bokslutsdatum överensstämmer inte med importfilens. Vill du "
                                "trots det importera?",
                                MB_YESNO) != IDYES)
                return 0;
        }
        const int read = ReadYearEndExportFile(*company, list, path, refs, periods, false, intervals);
        // Removed before the result is looked at, so a failed read does not leave the exported
        // file behind either.
        if (direct) (void)DeleteSiblingExportFile(path, dataFolder);
        if (read == kYearEndRead) return 1;
        // A file of another kind starts a new round, with a new export or the file list again;
        // other failures stop here.
        if (read != kYearEndOtherFile) return 0;
    }
}

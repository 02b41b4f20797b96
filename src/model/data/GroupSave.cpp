#include "model/data/GroupSave.h"

#include <string_view>
#include <utility>

#include "foundation/files/FileFind.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

constexpr char kDataFile[] = "SamkData.bin";
constexpr char kDataTemp[] = "~SamkData.tmp";
// The files a save writes besides the data file.
constexpr const char* kSaveFiles[] = {"Valuta.mal", "BrModer.bin", "RrModer.bin", "BrSamk.bin", "RrSamk.bin"};
// The length of the random part of a private copy's name.
constexpr size_t kCopySuffix = 6;

bool SameName(std::string_view a, std::string_view b) { return cp1252::CompareNoCase(a, b) == 0; }

// The file of the save whose temporary the name is; none for other names.
const char* SaveFileOfTemp(std::string_view name) {
    for (const char* file : kSaveFiles)
        if (SameName(name, GroupSaveTempName(file).view())) return file;
    return nullptr;
}

// Whether the name is a private copy of one of the save's files (or of
// the data file) as a single-file write makes it, or of one of the save's
// temporaries as the save creates them before they take their names:
// ".<name>-" and six characters.
bool IsPrivateCopy(std::string_view name) {
    if (name.size() < 2 + kCopySuffix || name.front() != '.' || name[name.size() - kCopySuffix - 1] != '-')
        return false;
    const std::string_view of = name.substr(1, name.size() - kCopySuffix - 2);
    if (SameName(of, kDataFile) || SameName(of, kDataTemp)) return true;
    for (const char* file : kSaveFiles)
        if (SameName(of, file) || SameName(of, GroupSaveTempName(file).view())) return true;
    return false;
}

bool Delete(const CString& path) {
    (void)ClearReadOnly(path);
    return filesys::DeleteFile(path);
}

// A temporary takes its file's name. Only a file the save wrote does: a
// link another user put at the temporary's name goes instead, so that the
// group never reads someone's file as its own.
bool PutInPlace(const CString& temp, const CString& file) {
    if (filesys::IsSymbolicLink(temp)) return filesys::DeleteFile(temp);
    return filesys::Rename(temp, file, true);
}

}  // namespace

CString GroupSaveTempName(const char* name) { return "~" + CString(name) + ".tmp"; }

CGroupSaveFiles::CGroupSaveFiles(const CString& binFolder) : m_binFolder(binFolder) {}

CGroupSaveFiles::~CGroupSaveFiles() {
    if (!m_settled) Abandon();
}

CString CGroupSaveFiles::DataTempPath() const { return CombinePath(m_binFolder, kDataTemp); }

CString CGroupSaveFiles::DataFilePath() const { return CombinePath(m_binFolder, kDataFile); }

CString CGroupSaveFiles::AddFile(const char* name) {
    m_names.emplace_back(name);
    return CombinePath(m_binFolder, GroupSaveTempName(name));
}

void CGroupSaveFiles::Abandon() {
    // The data file's temporary goes last, and only when the others are
    // gone: while it is there, what is left counts as a save that never
    // reached its commit point (and goes at the next open or save).
    bool othersGone = true;
    for (const CString& name : m_names) {
        const CString temp = CombinePath(m_binFolder, GroupSaveTempName(name));
        if (filesys::GetEntryKind(temp) != filesys::EntryKind::kMissing && !Delete(temp)) othersGone = false;
    }
    m_names.clear();
    if (othersGone && filesys::GetEntryKind(DataTempPath()) != filesys::EntryKind::kMissing)
        (void)Delete(DataTempPath());
    m_settled = true;
}

bool CGroupSaveFiles::CommitDataFile() {
    // One step replaces the old data file (read-only or not): from here on
    // the folder holds the new save.
    if (!filesys::Rename(DataTempPath(), DataFilePath(), true)) {
        const int error = winerr::GetLast();
        Abandon();
        winerr::SetLast(error);
        return false;
    }
    m_settled = true;
    (void)filesys::SyncFolder(m_binFolder);  // the rename is done; a folder that cannot be flushed keeps it
    return true;
}

void CGroupSaveFiles::PutFilesInPlace() {
    for (const CString& name : m_names)
        (void)PutInPlace(CombinePath(m_binFolder, GroupSaveTempName(name)),
                         CombinePath(m_binFolder, name));  // one that stays is put in place at the next open or save
    m_names.clear();
    (void)filesys::SyncFolder(m_binFolder);
}

void FinishInterruptedGroupSave(const CString& binFolder) {
    CString dataTemp;
    std::vector<std::pair<CString, const char*>> temps;  // a temporary and its file
    std::vector<CString> copies;
    CPFileFind find;
    if (!find.FindFile(CombinePath(binFolder, "*.*"))) return;
    while (find.FindNextFile()) {
        if (find.IsDots() || find.IsDirectory()) continue;
        const CString name = find.GetFileName();
        if (SameName(name.view(), kDataTemp)) {
            dataTemp = find.GetFilePath();
        } else if (const char* file = SaveFileOfTemp(name.view())) {
            temps.emplace_back(find.GetFilePath(), file);
        } else if (IsPrivateCopy(name.view())) {
            copies.push_back(find.GetFilePath());
        }
    }
    if (dataTemp.IsEmpty() && temps.empty() && copies.empty()) return;
    if (!dataTemp.IsEmpty()) {
        // Never committed: the last complete save stays. The data file's
        // temporary goes last, as when a save is abandoned.
        bool othersGone = true;
        for (const auto& temp : temps) othersGone = Delete(temp.first) && othersGone;
        if (othersGone) (void)Delete(dataTemp);
    } else {
        // Committed: the new data file is in place and the other files
        // follow it.
        for (const auto& [temp, file] : temps) (void)PutInPlace(temp, CombinePath(binFolder, file));
    }
    for (const CString& copy : copies) (void)Delete(copy);
    (void)filesys::SyncFolder(binFolder);
}

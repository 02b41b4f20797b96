#include "model/data/GroupSave.h"

#include <string_view>
#include <utility>

#include "taggedtext/SieFile.h"
#include "platform/CharCase.h"
#include "platform/File.h"
#include "platform/WinError.h"

namespace {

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
    if (SameName(of, kGroupDataFile) || SameName(of, kGroupDataTemp)) return true;
    for (const char* file : kSaveFiles)
        if (SameName(of, file) || SameName(of, GroupSaveTempName(file).view())) return true;
    return false;
}

// Deletes a file of the held folder, a read-only one too.
bool DeleteIn(const filesys::HeldFolder& folder, const CString& name) {
    (void)filesys::ClearReadOnlyAt(folder.Descriptor(), filesys::ToNative(name.view()), folder.Name() + name);
    return filesys::DeleteFileIn(folder, name);
}

// A temporary takes its file's name. Only a file the save wrote does: a
// link (or anything else) another user put at the temporary's name goes
// instead, so that the group never reads someone's file as its own.
bool PutInPlace(const filesys::HeldFolder& folder, const CString& temp, const CString& file) {
    if (filesys::GetEntryTypeIn(folder, temp) != filesys::HeldEntryType::kFile)
        return filesys::DeleteFileIn(folder, temp);
    return filesys::RenameIn(folder, temp, folder, file, true);
}

}  // namespace

CString GroupSaveTempName(const char* name) { return "~" + CString(name) + ".tmp"; }

CGroupSaveFiles::CGroupSaveFiles(const filesys::HeldFolder& binFolder) : m_binFolder(binFolder) {}

CGroupSaveFiles::~CGroupSaveFiles() {
    if (!m_settled) Abandon();
}

bool CGroupSaveFiles::OpenDataTemp(CFile& file, unsigned openFlags) {
    return file.OpenIn(m_binFolder, kGroupDataTemp, openFlags | CFile::modeCreateReplacing);
}

bool CGroupSaveFiles::OpenFile(const char* name, CSieFile& file) {
    const CString temp = GroupSaveTempName(name);
    filesys::FileDescriptor fd = filesys::CreateFileReplacingIn(m_binFolder, temp);
    if (!fd) return false;
    m_names.emplace_back(name);
    return file.OpenWrite(std::move(fd), m_binFolder.Name() + temp);
}

void CGroupSaveFiles::Abandon() {
    // The data file's temporary goes last, and only when the others are
    // gone: while it is there, what is left counts as a save that never
    // reached its commit point (and goes at the next open or save).
    bool othersGone = true;
    for (const CString& name : m_names) {
        const CString temp = GroupSaveTempName(name);
        if (filesys::GetEntryTypeIn(m_binFolder, temp) != filesys::HeldEntryType::kMissing &&
            !DeleteIn(m_binFolder, temp))
            othersGone = false;
    }
    m_names.clear();
    if (othersGone && filesys::GetEntryTypeIn(m_binFolder, kGroupDataTemp) != filesys::HeldEntryType::kMissing)
        (void)DeleteIn(m_binFolder, kGroupDataTemp);
    m_settled = true;
}

bool CGroupSaveFiles::CommitDataFile() {
    // One step replaces the old data file (read-only or not): from here on
    // the folder holds the new save.
    if (!filesys::RenameIn(m_binFolder, kGroupDataTemp, m_binFolder, kGroupDataFile, true)) {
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
        (void)PutInPlace(m_binFolder, GroupSaveTempName(name), name);  // one that stays is put in place at the next open or save
    m_names.clear();
    (void)filesys::SyncFolder(m_binFolder);
}

void FinishInterruptedGroupSave(const filesys::HeldFolder& binFolder) {
    std::vector<CString> names;
    if (!filesys::ListFolderIn(binFolder, names)) return;
    CString dataTemp;
    std::vector<std::pair<CString, const char*>> temps;  // a temporary and its file
    std::vector<CString> copies;
    for (const CString& name : names) {
        if (filesys::GetEntryTypeIn(binFolder, name) == filesys::HeldEntryType::kFolder) continue;
        if (SameName(name.view(), kGroupDataTemp)) {
            dataTemp = name;
        } else if (const char* file = SaveFileOfTemp(name.view())) {
            temps.emplace_back(name, file);
        } else if (IsPrivateCopy(name.view())) {
            copies.push_back(name);
        }
    }
    if (dataTemp.IsEmpty() && temps.empty() && copies.empty()) return;
    if (!dataTemp.IsEmpty()) {
        // Never committed: the last complete save stays. The data file's
        // temporary goes last, as when a save is abandoned.
        bool othersGone = true;
        for (const auto& temp : temps) othersGone = DeleteIn(binFolder, temp.first) && othersGone;
        if (othersGone) (void)DeleteIn(binFolder, dataTemp);
    } else {
        // Committed: the new data file is in place and the other files
        // follow it.
        for (const auto& [temp, file] : temps) (void)PutInPlace(binFolder, temp, file);
    }
    for (const CString& copy : copies) (void)DeleteIn(binFolder, copy);
    (void)filesys::SyncFolder(binFolder);
}

void FinishInterruptedGroupSave(const CString& binFolder) {
    filesys::HeldFolder folder;
    if (filesys::OpenFolder(binFolder, folder)) FinishInterruptedGroupSave(folder);
}

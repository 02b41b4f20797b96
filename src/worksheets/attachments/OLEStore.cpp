#include "worksheets/attachments/OLEStore.h"

#include <QMimeDatabase>
#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/files/SafeReplace.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "uiframework/text/QtText.h"
#include "worksheets/attachments/OLEPrint.h"
#include "worksheets/attachments/OLEStoreFile.h"

namespace {

constexpr const char* kWriteErrorQuestion =
    "Ett fel uppstod då OLE-bilagorna skulle sparas.\n\nOm du väljer Avbryt kommer dina senaste ändringar av "
    "OLE-bilagorna inte att sparas. Försök aktivera OLE-bilagorna och välj sedan 'Spara som' i respektive program.";
constexpr unsigned kOLECopyChunk = 64 * 1024;

CString QuotedOLEPath(const char* before, const CString& path, const char* after) { return before + path + after; }

// The whole file, or false when it cannot be opened or read.
bool ReadOLEStoreFile(const CString& path, std::string& bytes) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    try {
        bytes.clear();
        char buffer[kOLECopyChunk];
        for (;;) {
            const unsigned got = file.Read(buffer, sizeof buffer);
            if (got == 0) break;
            bytes.append(buffer, got);
        }
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// Copies the file into a new file under a private name beside target
// (temp names it once made) and flushes it to the disk; false on any
// failure.
bool CopyIntoKeptFile(const CString& source, const CString& target, CString& temp) {
    CFile in, out;
    if (!in.Open(source.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    if (!out.Open(target.c_str(), CFile::modeWrite | CFile::modeCreatePrivate | CFile::typeBinary)) return false;
    temp = out.GetFilePath();
    try {
        std::vector<char> buffer(kOLECopyChunk);
        for (;;) {
            const unsigned got = in.Read(buffer.data(), kOLECopyChunk);
            if (got == 0) break;
            out.Write(buffer.data(), got);
        }
        out.Flush();
        out.Close();
        in.Close();
    } catch (const CFileException&) {
        out.Abort();
        in.Abort();
        return false;
    }
    return true;
}

// The folder exists afterwards (its parents too).
bool EnsureKeptFolder(const CString& folder) {
    CString path = folder;
    if (path.GetLength() > 1 && path[path.GetLength() - 1] == '/') path = path.Left(path.GetLength() - 1);
    if (filesys::GetEntryKind(path) == filesys::EntryKind::kFolder) return true;
    const int slash = path.ReverseFind('/');
    if (slash > 0 && !EnsureKeptFolder(path.Left(slash))) return false;
    return filesys::CreateDir(path) || filesys::GetEntryKind(path) == filesys::EntryKind::kFolder;
}

CAttachmentUi* g_attachmentUi = nullptr;

}  // namespace

CString AttachmentMimeType(const CString& path) {
    static const QMimeDatabase database;
    return FromQString(database.mimeTypeForFile(ToQString(path)).name());
}

COLEStore::COLEStore(int kind) : COLEHandler(kind) {}

COLEStore::~COLEStore() = default;

void COLEStore::CreateDoc() {
    m_bInitialised = true;
    m_bEnabled = true;
}

void COLEStore::Reset() {
    m_items.clear();
    m_deletedFiles.clear();
    m_bForeign = false;
    m_bModified = false;
    m_nLoadVersion = -1;
    CreateDoc();
}

void COLEStore::CloseDoc() {
    if (!m_bEnabled) return;
    m_bEnabled = false;
    m_items.clear();
    m_deletedFiles.clear();
    m_bForeign = false;
    m_bModified = false;
}

COLEExCntrItem* COLEStore::GetItemAt(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

CString COLEStore::GetBaseName() const { return IsPreviousYear() ? "BlkOLEFGAR" : "BlkOLE"; }
CString COLEStore::GetStorePath() const { return GetGroupBinFilePath((GetBaseName() + ".bin").c_str()); }
CString COLEStore::GetTempPath() const { return GetGroupBinFilePath(("~" + GetBaseName() + ".tmp").c_str()); }
CString COLEStore::GetKeptFolder() const { return GetGroupBinFilePath((GetBaseName() + "/").c_str()); }
CString COLEStore::GetKeptPath(const COLEExCntrItem& item) const { return GetKeptFolder() + item.m_strFile; }

bool COLEStore::Load() {
    if (!m_bEnabled) return false;
    m_items.clear();
    m_deletedFiles.clear();
    m_bForeign = false;
    m_bModified = false;
    m_nLoadVersion = -1;
    const CString path = GetStorePath();
    if (filesys::GetEntryKind(path) == filesys::EntryKind::kMissing) return false;
    std::string bytes;
    int version = -1;
    std::vector<std::unique_ptr<COLEExCntrItem>> items;
    // What cannot be read (the Windows program's compound file, a damaged
    // file) is kept as it is and never written over.
    if (!ReadOLEStoreFile(path, bytes) || !olestore::Decode(bytes, kSamtrakFileVersion, version, items)) {
        m_bForeign = true;
        return false;
    }
    m_nLoadVersion = version;
    for (auto& item : items) item->m_strMimeType = AttachmentMimeType(GetKeptPath(*item));
    m_items = std::move(items);
    return true;
}

int COLEStore::SaveOnce(const std::string& bytes) {
    const CString finalPath = GetStorePath();
    const CString tempPath = GetTempPath();
    // A temporary file left by an earlier run goes first; the new one is
    // made afresh, never through a link.
    if (filesys::GetEntryKind(tempPath) != filesys::EntryKind::kMissing) (void)filesys::DeleteFile(tempPath);
    CFile file;
    if (!file.Open(tempPath.c_str(), CFile::modeWrite | CFile::modeCreateNew | CFile::typeBinary)) {
        MessageWarning(QuotedOLEPath("Kan ej skapa '", finalPath, "' för att spara OLE-bilagor."));
        return 0;
    }
    try {
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    } catch (const CFileException&) {
        file.Abort();
        (void)filesys::DeleteFile(tempPath);
        // Cancel keeps the previous file, and the save has failed.
        return MessageQuestion(kWriteErrorQuestion, MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY ? -1 : 0;
    }
    try {
        file.Flush();
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        (void)filesys::DeleteFile(tempPath);
        MessageWarning("Kan ej spara OLE-fil.");
        return 0;
    }
    // The new file takes the old one's place in one step: there is never a
    // moment without a store file.
    if (!filesys::Rename(tempPath, finalPath, true)) {
        MessageWarning("Kan ej döpa om '" + tempPath + "' till '" + finalPath + "'");
        (void)filesys::DeleteFile(tempPath);
        return 0;
    }
    (void)filesys::SyncFolder(GetGroupBinFilePath(""));
    return 1;
}

bool COLEStore::Save() {
    if (!m_bEnabled) return false;
    if (m_bForeign) return true;  // a file this program cannot read stays as it is
    const CString finalPath = GetStorePath();
    // A group that never had attachments gets no store file.
    if (m_items.empty() && m_deletedFiles.empty() && filesys::GetEntryKind(finalPath) == filesys::EntryKind::kMissing)
        return true;
    std::vector<const COLEExCntrItem*> items;
    for (const auto& item : m_items) items.push_back(item.get());
    const std::string bytes = olestore::Encode(kSamtrakFileVersion, items);
    int result = -1;
    while (result < 0) result = SaveOnce(bytes);
    if (result == 0) return false;
    // The old store no longer names the deleted items' files.
    for (const CString& name : m_deletedFiles) {
        const bool inUse = std::any_of(m_items.begin(), m_items.end(),
                                       [&](const auto& item) { return item->m_strFile == name; });
        if (!inUse) (void)filesys::DeleteFile(GetKeptFolder() + name);
    }
    m_deletedFiles.clear();
    m_nLoadVersion = kSamtrakFileVersion;
    m_bModified = false;
    return true;
}

CString COLEStore::CopyIntoStore(const CString& source, int id) {
    const CString folder = GetKeptFolder();
    const CString extension = olestore::KeptExtension(source);
    const CString suffix = extension.IsEmpty() ? CString() : "." + extension;
    // A name still used by a file of the saved store (an id given again
    // after a deletion) is never overwritten.
    CString name = CString(std::to_string(id)) + suffix;
    for (int n = 2; filesys::GetEntryKind(folder + name) != filesys::EntryKind::kMissing; ++n)
        name = CString(std::to_string(id) + "_" + std::to_string(n)) + suffix;
    const CString target = folder + name;
    CString temp;
    if (!EnsureKeptFolder(folder)) return CString();
    if (!CopyIntoKeptFile(source, target, temp) || !filesys::Rename(temp, target, false)) {
        if (!temp.IsEmpty()) (void)filesys::DeleteFile(temp);
        return CString();
    }
    (void)filesys::SyncFolder(folder);
    return name;
}

COLEExCntrItem* COLEStore::CreateItemFromFile(const CString& name, int placement, const CString& path) {
    if (!m_bEnabled) return nullptr;
    if (m_bForeign) {
        MessageWarning("OLE-bilagorna i '" + GetStorePath() +
                       "' kan inte läsas av programmet. Nya OLE-bilagor kan inte skapas förrän filen har tagits "
                       "bort; den lämnas som den är.");
        return nullptr;
    }
    const filesys::EntryKind kind = filesys::GetEntryKind(path);
    if ((kind != filesys::EntryKind::kDocument && kind != filesys::EntryKind::kProgram) ||
        !filesys::CanReadFile(path)) {
        MessageWarning(QuotedOLEPath("Filen '", path, "' kan inte läsas."));
        return nullptr;
    }
    const int id = NextItemId();
    const CString kept = CopyIntoStore(path, id);
    if (kept.IsEmpty()) {
        MessageWarning(QuotedOLEPath("Filen '", path, "' kunde inte kopieras till samtrakens OLE-bilagor."));
        return nullptr;
    }
    auto item = std::make_unique<COLEExCntrItem>();
    item->m_nID = id;
    item->m_strName = name;
    item->m_nPlacement = placement;
    item->m_strFile = kept;
    item->m_strOriginalName = GetFileNameOfPath(path);
    item->m_strMimeType = AttachmentMimeType(GetKeptPath(*item));
    m_items.push_back(std::move(item));
    m_bModified = true;
    return m_items.back().get();
}

COLEExCntrItem* COLEStore::CloneItem(const COLEHandler& from, int id) {
    const COLEExCntrItem* source = from.FindItem(id);
    const auto* store = dynamic_cast<const COLEStore*>(&from);
    if (!source || !store) return nullptr;
    COLEExCntrItem* item = CreateItemFromFile(source->m_strName, source->m_nPlacement, store->GetKeptPath(*source));
    if (!item) return nullptr;
    item->CopyFrom(*source);
    item->m_strOriginalName = source->m_strOriginalName;
    return item;
}

bool COLEStore::DeleteItem(int id) {
    if (!m_bEnabled) return false;
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [id](const auto& item) { return item->m_nID == id; });
    if (it == m_items.end()) return true;
    m_deletedFiles.push_back((*it)->m_strFile);
    m_items.erase(it);
    m_bModified = true;
    return true;
}

int COLEStore::OpenItem(int id) {
    COLEExCntrItem* item = FindItem(id);
    if (!m_bEnabled || !item) return 0;
    const CString kept = GetKeptPath(*item);
    if (filesys::GetEntryKind(kept) != filesys::EntryKind::kDocument) {
        MessageWarning("Filen '" + kept + "' till OLE-bilagan \"" + item->m_strName + "\" finns inte.");
        return 0;
    }
    CString target = kept;
    if (!GroupMayBeWritten()) {
        // The group may not be changed: the user works on a copy of their
        // own, under the name the file had when it was attached.
        const CString folder = MakeFolderKeptUntilExit(CString());
        CString name = item->m_strOriginalName;
        if (name.IsEmpty() || name.Find('/') >= 0 || name[0] == '.') name = item->m_strFile;
        if (folder.IsEmpty() || !filesys::CopyFile(kept, folder + name)) {
            MessageWarning(QuotedOLEPath("Filen '", kept, "' kunde inte kopieras för att öppnas."));
            return 0;
        }
        target = folder + name;
    }
    item->m_bOpen = true;
    (void)OpenDocument(target.c_str());
    return 0;
}

bool COLEStore::CopyToPreviousYear(COLEHandler& to) {
    auto* previous = dynamic_cast<COLEStore*>(&to);
    if (!m_bEnabled || !previous || previous == this) return false;
    const CString source = GetStorePath();
    if (m_bForeign || filesys::GetEntryKind(source) != filesys::EntryKind::kDocument) {
        (void)previous->Load();
        return true;
    }
    // The kept files first, then the store file that names them: whatever
    // fails, the previous year's store names only files that are there.
    const CString target = previous->GetKeptFolder();
    if (!EnsureKeptFolder(target)) {
        MessageWarning(QuotedOLEPath("Kan ej skapa mappen '", target, "'."));
        return false;
    }
    for (const auto& item : m_items) {
        if (filesys::GetEntryKind(GetKeptPath(*item)) != filesys::EntryKind::kDocument) continue;
        if (ReplaceFileSafe(GetKeptPath(*item), target + item->m_strFile, false) != 0) {
            MessageWarning(QuotedOLEPath("Kan ej kopiera '", GetKeptPath(*item), "' till föregående års OLE-bilagor."));
            return false;
        }
    }
    if (ReplaceFileSafe(source, previous->GetStorePath(), false) != 0) {
        MessageWarning(QuotedOLEPath("Kan ej kopiera '", source, "' till föregående års OLE-bilagor."));
        return false;
    }
    // Files of the previous year's store that the new one does not name.
    std::vector<std::string> names;
    if (filesys::ListFolder(target, names)) {
        for (const std::string& native : names) {
            const CString name = filesys::FromNative(native);
            if (!olestore::IsKeptFileName(name)) continue;
            const bool named = std::any_of(m_items.begin(), m_items.end(),
                                           [&](const auto& item) { return item->m_strFile == name; });
            if (!named) (void)filesys::DeleteFile(target + name);
        }
    }
    return previous->Load();
}

int COLEStore::PrintItem(int id, CLinePrint& printout) {
    const COLEExCntrItem* item = FindItem(id);
    if (!m_bEnabled || !item) return 0;
    return PrintAttachment(id, *item, GetKeptPath(*item), printout);
}

CAttachmentUi* SetAttachmentUi(CAttachmentUi* ui) {
    CAttachmentUi* previous = g_attachmentUi;
    g_attachmentUi = ui;
    return previous;
}

CAttachmentUi& GetAttachmentUi() {
    static CAttachmentUi standard;
    return g_attachmentUi ? *g_attachmentUi : standard;
}

bool COLEStore::InsertFromDialog() {
    if (!m_bEnabled) return false;
    CString name;
    int placement = -1;
    if (!GetAttachmentUi().AskSettings(name, placement)) return false;
    CString path;
    if (!GetAttachmentUi().ChooseFile(path) || path.IsEmpty()) return false;
    COLEExCntrItem* item = CreateItemFromFile(name, placement, path);
    if (!item) return false;
    (void)OpenItem(item->m_nID);
    return true;
}

void InstallAttachments() {
    (void)SetOLEHandlerFactory([](int kind) { return std::make_unique<COLEStore>(kind); });
}

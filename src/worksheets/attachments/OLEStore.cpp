#include "worksheets/attachments/OLEStore.h"

#include <QMimeDatabase>
#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/env/Shell.h"
#include "foundation/files/Path.h"
#include "foundation/files/PrivateFolder.h"
#include "foundation/format/StrUtil.h"
#include "model/data/DataFile.h"
#include "model/data/GroupFiles.h"
#include "model/services/ShellServices.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "printroad/device/PictureFile.h"
#include "uiframework/text/QtText.h"
#include "worksheets/attachments/OLEPrint.h"
#include "worksheets/attachments/OLEStoreFile.h"

namespace {

constexpr const char* kWriteErrorQuestion =
    "Ett fel uppstod då OLE-bilagorna skulle sparas.\n\nOm du väljer Avbryt kommer dina senaste ändringar av "
    "OLE-bilagorna inte att sparas. Försök aktivera OLE-bilagorna och välj sedan 'Spara som' i respektive program.";
constexpr unsigned kOLECopyChunk = 64 * 1024;
// As much of a file as the desktop's type database looks at.
constexpr unsigned kOLEMimeSniff = 16 * 1024;

CString QuotedOLEPath(const char* before, const CString& path, const char* after) { return before + path + after; }

// The whole open file, or false when it cannot be read.
bool ReadOLEStoreFile(CFile& file, std::string& bytes) {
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

// Copies the open file into a new file under a private name beside name in
// the kept folder, flushes it to the disk and gives it the name, which must
// be free; false on any failure, with nothing left.
bool CopyIntoKeptFile(CFile& in, const filesys::HeldFolder& kept, const CString& name) {
    CFile out;
    if (!out.OpenIn(kept, name, CFile::modeCreatePrivate)) return false;
    const CString temp = out.GetFileName();
    bool copied = true;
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
        copied = false;
    }
    if (copied && filesys::RenameIn(kept, temp, kept, name, false)) {
        (void)filesys::SyncFolder(kept);
        return true;
    }
    (void)filesys::DeleteFileIn(kept, temp);
    return false;
}

// The folder a printout reads its copies of kept files from: private, kept
// until the program ends.
const CString& OLEPrintCopyFolder() {
    static const CString folder = MakeFolderKeptUntilExit(CString());
    return folder;
}

CAttachmentUi* g_attachmentUi = nullptr;

// Whether the kept file is larger than a picture that is printed; looked
// at on the file opened in the held folder.
bool KeptPictureTooLarge(const filesys::HeldFolder& kept, const CString& name) {
    CFile file;
    if (!file.OpenIn(kept, name, CFile::modeRead)) return false;
    bool tooLarge = false;
    try {
        tooLarge = file.GetLength() > kMaxPictureFileBytes;
    } catch (const CFileException&) {
    }
    file.Abort();
    return tooLarge;
}

}  // namespace

CString AttachmentMimeType(const filesys::HeldFolder& folder, const CString& name) {
    static const QMimeDatabase database;
    QByteArray head;
    CFile file;
    if (file.OpenIn(folder, name, CFile::modeRead)) {
        try {
            head.resize(kOLEMimeSniff);
            head.resize(static_cast<int>(file.Read(head.data(), kOLEMimeSniff)));
        } catch (const CFileException&) {
            head.clear();
        }
        file.Abort();
        return FromQString(database.mimeTypeForFileNameAndData(ToQString(name), head).name());
    }
    return FromQString(database.mimeTypeForFile(ToQString(name), QMimeDatabase::MatchExtension).name());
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
CString COLEStore::GetStorePath() const { return ShownGroupBinPath((GetBaseName() + ".bin").c_str()); }
CString COLEStore::GetKeptFolder() const { return ShownGroupBinPath((GetBaseName() + "/").c_str()); }
CString COLEStore::GetKeptPath(const COLEExCntrItem& item) const { return GetKeptFolder() + item.m_strFile; }

bool COLEStore::OpenKeptFolder(filesys::HeldFolder& kept) const {
    filesys::HeldFolder bin;
    return OpenGroupBinForRead(bin) && filesys::OpenFolderIn(bin, GetBaseName(), false, kept);
}

bool COLEStore::Load() {
    if (!m_bEnabled) return false;
    m_items.clear();
    m_deletedFiles.clear();
    m_bForeign = false;
    m_bModified = false;
    m_nLoadVersion = -1;
    filesys::HeldFolder bin;
    if (!OpenGroupBinForRead(bin)) return false;
    CFile file;
    const GroupFileOpen opened = OpenGroupFileForRead(bin, GetBaseName() + ".bin", file, GetStorePath());
    if (opened == GroupFileOpen::kMissing) return false;
    std::string bytes;
    int version = -1;
    std::vector<std::unique_ptr<COLEExCntrItem>> items;
    // What cannot be read (the Windows program's compound file, a damaged
    // file, a link or a pipe at its name) is kept as it is and never
    // written over.
    if (opened != GroupFileOpen::kOpened || !ReadOLEStoreFile(file, bytes) ||
        !olestore::Decode(bytes, kSamtrakFileVersion, version, items)) {
        m_bForeign = true;
        return false;
    }
    m_nLoadVersion = version;
    filesys::HeldFolder kept;
    (void)filesys::OpenFolderIn(bin, GetBaseName(), false, kept);  // none: the types by name alone
    for (auto& item : items) item->m_strMimeType = AttachmentMimeType(kept, item->m_strFile);
    m_items = std::move(items);
    return true;
}

int COLEStore::SaveOnce(const filesys::HeldFolder& bin, const std::string& bytes) {
    const CString name = GetBaseName() + ".bin";
    CFile file;
    if (!file.OpenIn(bin, name, CFile::modeCreatePrivate)) {
        MessageWarning(QuotedOLEPath("Kan ej skapa '", GetStorePath(), "' för att spara OLE-bilagor."));
        return 0;
    }
    const CString temp = file.GetFileName();
    try {
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    } catch (const CFileException&) {
        file.Abort();
        (void)filesys::DeleteFileIn(bin, temp);
        // Cancel keeps the previous file, and the save has failed.
        return MessageQuestion(kWriteErrorQuestion, MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY ? -1 : 0;
    }
    try {
        file.Flush();
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        (void)filesys::DeleteFileIn(bin, temp);
        MessageWarning("Kan ej spara OLE-fil.");
        return 0;
    }
    // The new file takes the old one's place in one step: there is never a
    // moment without a store file.
    if (!filesys::RenameIn(bin, temp, bin, name, true)) {
        MessageWarning("Kan ej döpa om '" + ShownGroupBinPath(temp.c_str()) + "' till '" + GetStorePath() + "'");
        (void)filesys::DeleteFileIn(bin, temp);
        return 0;
    }
    (void)filesys::SyncFolder(bin);
    return 1;
}

bool COLEStore::Save(const filesys::HeldFolder& bin) {
    if (!m_bEnabled) return false;
    if (m_bForeign) return true;  // a file this program cannot read stays as it is
    // A group that never had attachments gets no store file.
    if (m_items.empty() && m_deletedFiles.empty() &&
        filesys::GetEntryTypeIn(bin, GetBaseName() + ".bin") == filesys::HeldEntryType::kMissing)
        return true;
    std::vector<const COLEExCntrItem*> items;
    for (const auto& item : m_items) items.push_back(item.get());
    const std::string bytes = olestore::Encode(kSamtrakFileVersion, items);
    int result = -1;
    while (result < 0) result = SaveOnce(bin, bytes);
    if (result == 0) return false;
    // The old store no longer names the deleted items' files: they go from
    // the kept folder of this "bin".
    filesys::HeldFolder kept;
    if (!m_deletedFiles.empty() && filesys::OpenFolderIn(bin, GetBaseName(), false, kept)) {
        for (const CString& name : m_deletedFiles) {
            const bool inUse = std::any_of(m_items.begin(), m_items.end(),
                                           [&](const auto& item) { return item->m_strFile == name; });
            if (!inUse) (void)filesys::DeleteFileIn(kept, name);
        }
    }
    m_deletedFiles.clear();
    m_nLoadVersion = kSamtrakFileVersion;
    m_bModified = false;
    return true;
}

CString COLEStore::CopyIntoStore(CFile& source, const CString& extension, int id) {
    filesys::HeldFolder bin;
    filesys::HeldFolder kept;
    if (!OpenGroupBinForWrite(bin) || !filesys::OpenFolderIn(bin, GetBaseName(), true, kept)) return CString();
    const CString suffix = extension.IsEmpty() ? CString() : "." + extension;
    // A name still used by a file of the saved store (an id given again
    // after a deletion) is never overwritten.
    CString name = CString(std::to_string(id)) + suffix;
    for (int n = 2; filesys::GetEntryTypeIn(kept, name) != filesys::HeldEntryType::kMissing; ++n)
        name = CString(std::to_string(id) + "_" + std::to_string(n)) + suffix;
    return CopyIntoKeptFile(source, kept, name) ? name : CString();
}

bool COLEStore::RefusedAsForeign() const {
    if (!m_bForeign) return false;
    MessageWarning("OLE-bilagorna i '" + GetStorePath() +
                   "' kan inte läsas av programmet. Nya OLE-bilagor kan inte skapas förrän filen har tagits "
                   "bort; den lämnas som den är.");
    return true;
}

COLEExCntrItem* COLEStore::CreateItemFromFile(const CString& name, int placement, const CString& path) {
    if (!m_bEnabled || RefusedAsForeign()) return nullptr;
    CFile source;
    const filesys::EntryKind kind = filesys::GetEntryKind(path);
    if ((kind != filesys::EntryKind::kDocument && kind != filesys::EntryKind::kProgram) ||
        !filesys::CanReadFile(path) || !source.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) {
        MessageWarning(QuotedOLEPath("Filen '", path, "' kan inte läsas."));
        return nullptr;
    }
    return AddItemFromOpenFile(name, placement, source, path);
}

COLEExCntrItem* COLEStore::AddItemFromOpenFile(const CString& name, int placement, CFile& source,
                                                  const CString& sourceName) {
    const int id = NextItemId();
    const CString kept = CopyIntoStore(source, olestore::KeptExtension(sourceName), id);
    if (kept.IsEmpty()) {
        MessageWarning(QuotedOLEPath("Filen '", sourceName, "' kunde inte kopieras till samtrakens OLE-bilagor."));
        return nullptr;
    }
    auto item = std::make_unique<COLEExCntrItem>();
    item->m_nID = id;
    item->m_strName = name;
    item->m_nPlacement = placement;
    item->m_strFile = kept;
    item->m_strOriginalName = GetFileNameOfPath(sourceName);
    filesys::HeldFolder keptFolder;
    (void)OpenKeptFolder(keptFolder);
    item->m_strMimeType = AttachmentMimeType(keptFolder, kept);
    m_items.push_back(std::move(item));
    m_bModified = true;
    return m_items.back().get();
}

COLEExCntrItem* COLEStore::CloneItem(const COLEHandler& from, int id) {
    const COLEExCntrItem* source = from.FindItem(id);
    const auto* store = dynamic_cast<const COLEStore*>(&from);
    if (!source || !store || !m_bEnabled || RefusedAsForeign()) return nullptr;
    // The other store's kept file, read through the folders held.
    filesys::HeldFolder kept;
    CFile file;
    if (!store->OpenKeptFolder(kept) || !file.OpenIn(kept, source->m_strFile, CFile::modeRead)) {
        MessageWarning(QuotedOLEPath("Filen '", store->GetKeptPath(*source), "' kan inte läsas."));
        return nullptr;
    }
    COLEExCntrItem* item =
        AddItemFromOpenFile(source->m_strName, source->m_nPlacement, file, store->GetKeptPath(*source));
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
    const CString shown = GetKeptPath(*item);
    filesys::HeldFolder kept;
    if (!OpenKeptFolder(kept) || filesys::GetEntryTypeIn(kept, item->m_strFile) != filesys::HeldEntryType::kFile) {
        MessageWarning("Filen '" + shown + "' till OLE-bilagan \"" + item->m_strName + "\" finns inte.");
        return 0;
    }
    // The desktop's program opens the kept file under its name in the
    // group folder, where the user edits it.
    CString target = shown;
    if (!GroupMayBeWritten()) {
        // The group may not be changed: the user works on a copy of their
        // own, under the name the file had when it was attached.
        const CString folder = MakeFolderKeptUntilExit(CString());
        CString name = item->m_strOriginalName;
        if (name.IsEmpty() || name.Find('/') >= 0 || name[0] == '.') name = item->m_strFile;
        filesys::HeldFolder own;
        if (folder.IsEmpty() || !filesys::OpenFolder(folder, own) ||
            !filesys::CopyFileIn(kept, item->m_strFile, own, name)) {
            MessageWarning(QuotedOLEPath("Filen '", shown, "' kunde inte kopieras för att öppnas."));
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
    // Both stores' files, in the group's "bin" as the lock holds it.
    filesys::HeldFolder bin;
    if (!OpenGroupBinForWrite(bin)) return false;  // told
    const CString storeName = GetBaseName() + ".bin";
    if (m_bForeign || filesys::GetEntryTypeIn(bin, storeName) != filesys::HeldEntryType::kFile) {
        (void)previous->Load();
        return true;
    }
    // The kept files first, then the store file that names them: whatever
    // fails, the previous year's store names only files that are there.
    filesys::HeldFolder target;
    if (!filesys::OpenFolderIn(bin, previous->GetBaseName(), true, target)) {
        MessageWarning(QuotedOLEPath("Kan ej skapa mappen '", previous->GetKeptFolder(), "'."));
        return false;
    }
    filesys::HeldFolder kept;
    const bool haveKept = filesys::OpenFolderIn(bin, GetBaseName(), false, kept);
    for (const auto& item : m_items) {
        if (!haveKept || filesys::GetEntryTypeIn(kept, item->m_strFile) != filesys::HeldEntryType::kFile) continue;
        if (!filesys::CopyFileIn(kept, item->m_strFile, target, item->m_strFile)) {
            MessageWarning(QuotedOLEPath("Kan ej kopiera '", GetKeptPath(*item), "' till föregående års OLE-bilagor."));
            return false;
        }
    }
    if (!filesys::CopyFileIn(bin, storeName, bin, previous->GetBaseName() + ".bin")) {
        MessageWarning(QuotedOLEPath("Kan ej kopiera '", GetStorePath(), "' till föregående års OLE-bilagor."));
        return false;
    }
    // Files of the previous year's store that the new one does not name.
    std::vector<CString> names;
    if (filesys::ListFolderIn(target, names)) {
        for (const CString& name : names) {
            if (!olestore::IsKeptFileName(name)) continue;
            const bool named = std::any_of(m_items.begin(), m_items.end(),
                                           [&](const auto& item) { return item->m_strFile == name; });
            if (!named) (void)filesys::DeleteFileIn(target, name);
        }
    }
    return previous->Load();
}

int COLEStore::PrintItem(int id, CLinePrint& printout) {
    const COLEExCntrItem* item = FindItem(id);
    if (!m_bEnabled || !item) return 0;
    // The printout reads a private copy, taken through the folders held:
    // the readers of PDF files and pictures open files by name, and a name
    // in the group folder may be another user's link or pipe by then. A
    // kept file that cannot be copied prints the page that says so.
    CString copy;
    filesys::HeldFolder kept;
    filesys::HeldFolder own;
    const CString copyName = GetBaseName() + "-" + item->m_strFile;
    const bool opened = OpenKeptFolder(kept);
    // A picture larger than any that is printed is neither copied nor
    // decoded: the user is told, and its page says it cannot be shown.
    if (opened && item->m_strMimeType.Left(6) == "image/" && KeptPictureTooLarge(kept, item->m_strFile)) {
        const CString& shown = item->m_strOriginalName.IsEmpty() ? item->m_strFile : item->m_strOriginalName;
        MessageWarning(FormatString(kPictureTooLargeText, shown));
        return PrintAttachment(id, *item, CString(), printout);
    }
    if (!OLEPrintCopyFolder().IsEmpty() && opened && filesys::OpenFolder(OLEPrintCopyFolder(), own) &&
        filesys::CopyFileIn(kept, item->m_strFile, own, copyName))
        copy = OLEPrintCopyFolder() + copyName;
    return PrintAttachment(id, *item, copy, printout);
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

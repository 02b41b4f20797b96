// Reading an archive record by record, without its index: the way to an
// archive whose index is missing or damaged. Every module met is unpacked
// into a new folder, the first into the folder itself and each later one
// into a folder below it named "Module" and its number; the user is told
// where the files are. The read touches nothing but that folder: the
// owner's hooks about the places of restored files and about restored
// submodules are not asked, for the modules here are no modules the owner
// chose, and their names say nothing.
#include <new>

#include "foundation/env/Message.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/files/ShellFolder.h"
#include "foundation/format/StrUtil.h"
#include "backup/ArchiveFormat.h"
#include "backup/BackupTexts.h"
#include "backup/ImplodeKit.h"
#include "backup/PBackup.h"
#include "platform/ScopedValue.h"

int CPBackup::SeqBackupRead() {
    m_strSequentialRoot.Empty();
    const CString root = CreateTempFolder("SeqBackupRead", backuptext::kTempFolderFailed);
    if (root.IsEmpty()) return 0;  // told

    // The module being read; it is not put into the module list.
    CPModuleInfo module;
    module.m_bPacked = 1;
    module.m_bSelected = 1;
    const ScopedValue<CPModuleInfo*> current(m_pModule, &module);
    const ScopedValue sequential(m_bSequential, true);
    m_nVolume = 0;
    m_strFolder.Empty();
    m_tempFiles.clear();
    m_madeFolders.clear();
    m_bPacking = 0;
    try {
        const implodekit::CWorkBuffer work;
        const ScopedValue<const implodekit::CWorkBuffer*> workGuard(m_pUnpackWork, &work);
        if (!OpenVolume(m_strFolder, 2)) throw CBackupCancel();
        if (archive::ReadU16(m_file) != archive::kTagModule) ThrowDamage();

        int number = 0;
        uint16_t tag = ReadTagAt(m_strFolder, false);
        // The end: after the last record, or at the index.
        while (tag != 0 && tag != archive::kTagIndex) {
            if (tag == archive::kTagModule) {
                // A module without submodules (information) holds nothing.
                tag = ReadTagAt(m_strFolder, false);
                continue;
            }
            if (tag != archive::kTagSubmodule) ThrowDamage();
            ++number;
            module.m_strName = FormatString("Module%d", number);
            module.m_strFolder = number == 1 ? root : root + module.m_strName + "/";
            if (!CreateFolderTree(module.m_strFolder)) {
                OnOpenError(module.m_strFolder);
                throw CBackupCancel();
            }
            while (tag == archive::kTagSubmodule) {
                EnsureBytes(m_strFolder, 4);
                const CString submodule = archive::ReadText(m_file);
                RestoreSubmoduleFiles(module, module.m_strFolder, submodule);
                tag = ReadTagAt(m_strFolder, false);
            }
            if (tag == archive::kTagModule)
                tag = ReadTagAt(m_strFolder, false);
            else if (tag != 0 && tag != archive::kTagIndex)
                ThrowDamage();
        }
        m_file.Abort();
    } catch (const CFileException& e) {
        const CString path = e.m_strFileName.IsEmpty() ? CurrentVolumePath() : e.m_strFileName;
        EndFailedRead();
        (void)DeleteDirectoryTree(root);
        ReportReadFailure(e, path);
        return 0;
    } catch (const CBackupCancel&) {
        EndFailedRead();
        (void)DeleteDirectoryTree(root);
        return 0;
    } catch (const std::bad_alloc&) {
        EndFailedRead();
        (void)DeleteDirectoryTree(root);
        OnOutOfMemory();
        return 0;
    }

    m_tempFiles.clear();
    m_madeFolders.clear();
    if (!RenameAllTempFiles(root)) OnRenameFailed(root);
    m_strSequentialRoot = root;
    if (PInfoBox(FormatResString(backuptext::kSequentialDone, root), LoadResString(backuptext::kDoneButtons), 1, 1, 0) ==
        2)
        (void)OpenFolder(root, true, true);  // it tells the user when it fails
    return 0;
}

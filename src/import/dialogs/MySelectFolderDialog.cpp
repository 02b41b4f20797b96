#include "import/dialogs/MySelectFolderDialog.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>

#include "foundation/files/Path.h"
#include "platform/File.h"
#include "uiframework/text/QtText.h"

bool CMySelectFolderDialog::OnFileNameOK() {
    QFileDialog* window = GetWindow();
    if (!window) return true;
    // A highlighted folder is opened first, as OK on a folder does in any
    // picker; OK in it then chooses it.
    if (EnterSelectedFolder()) return true;
    CString folder = FromQString(window->directory().absolutePath());
    // The picker's own limit on the folder it hands back.
    if (folder.GetLength() > kMaxPathLength) folder = folder.Left(kMaxPathLength);
    AddBackslash(folder);
    m_folder = folder;
    static_cast<QDialog*>(window)->done(QDialog::Accepted);
    return false;
}

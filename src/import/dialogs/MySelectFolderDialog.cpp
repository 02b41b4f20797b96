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
    CString folder = FromQString(window->directory().absolutePath());
    // The picker's own limit on the folder it hands back.
    if (folder.GetLength() > kMaxPathLength) folder = folder.Left(kMaxPathLength);
    AddBackslash(folder);
    m_folder = folder;
    static_cast<QDialog*>(window)->done(QDialog::Accepted);
    return false;
}

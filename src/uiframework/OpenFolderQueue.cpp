/*
 * Routes open-folder requests through the application's event loop; the lambda captures the folder
 * name by value because it runs after the request has returned.
 */
#include "uiframework/OpenFolderQueue.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "foundation/files/ShellFolder.h"

void InstallQueuedOpenFolder() {
    SetOpenFolderRequestHandler([](const CString& folder, bool reportFailure) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [folder, reportFailure] { OpenFolder(folder, reportFailure, false); },
            Qt::QueuedConnection);
    });
}

void RemoveQueuedOpenFolder() { SetOpenFolderRequestHandler({}); }

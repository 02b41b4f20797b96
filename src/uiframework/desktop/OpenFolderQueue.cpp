/*
 * Puts deferred open-folder requests on the event loop instead of running them inside the caller.
 */
#include "uiframework/desktop/OpenFolderQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "foundation/files/ShellFolder.h"
#include "uiframework/desktop/PApp.h"

void InstallQueuedOpenFolder() {
    SetOpenFolderRequestHandler([](const CString& folder, bool reportFailure) {
        CPApp* app = CPApp::GetApp();
        // The window may be destroyed before the queued call runs. The QPointer is then null, the
        // cast fails and OpenFolder runs directly, with deferred false so that the request is not
        // queued again.
        const QPointer<QWidget> mainWindow = app ? app->GetMainWnd() : nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [mainWindow, folder, reportFailure] {
                if (auto* target = dynamic_cast<COpenFolderTarget*>(mainWindow.data()))
                    target->OnOpenFolder(folder, reportFailure);
                else
                    (void)OpenFolder(folder, reportFailure, false);
            },
            Qt::QueuedConnection);
    });
}

void RemoveQueuedOpenFolder() { SetOpenFolderRequestHandler({}); }

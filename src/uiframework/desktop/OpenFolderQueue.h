// The GUI's answer to deferred open-folder requests (OpenFolder with
// deferred set, foundation/files/ShellFolder.h): the request is queued on
// the application's event loop and, when the loop comes round to it (after
// the command that asked has finished), handed to the main window when it
// takes such requests (an COpenFolderTarget: the dialogs, the main frame),
// else opened directly.
#pragma once

#include "platform/CString.h"

// A window that answers the open-folder request by opening the folder.
class COpenFolderTarget {
public:
    virtual ~COpenFolderTarget() = default;
    virtual void OnOpenFolder(const CString& folder, bool reportFailure) = 0;
};

// Installs the queued handler; the application calls it once at start-up.
void InstallQueuedOpenFolder();
// Takes it away again (deferred requests then open at once).
void RemoveQueuedOpenFolder();

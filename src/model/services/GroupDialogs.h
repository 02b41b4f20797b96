// The dialogs of the open group whose answers the group's own operations
// work with: the group size dialog ("Välj rapporttyp") and the lock dialog.
// The dialogs belong to higher subsystems (the group dialogs, the
// annual-report editor), which install an implementation at start-up; the
// group keeps what it does with the answers. Without one every dialog
// counts as cancelled.
#pragma once

#include "platform/CString.h"

class CGroupDialogs {
public:
    // The choices of the size dialog: annual accounts (radio button 9511)
    // or interim report (9513); large (9606) or small (9607) group.
    struct StorlekChoice {
        bool arsredovisning = true;
        bool stor = false;
    };
    // The lock dialog: a check box for each lock, the export check box, the
    // lock date and the locked-by text as shown.
    struct LockChoice {
        bool lastBokslut = false;
        bool lastAR = false;
        bool exportera = false;
        CString datum;
        CString av;
    };

    virtual ~CGroupDialogs() = default;
    // Shows the size dialog with the choice as it stands; true on OK with
    // the choice made.
    virtual bool AskStorlek(void* parentWindow, StorlekChoice& choice) = 0;
    // Shows the lock dialog with the state as it stands; true on OK with
    // the boxes as ticked.
    virtual bool ShowLockDialog(LockChoice& choice) = 0;
};

// Installs the dialogs (null: none) and returns the ones they replace; the
// caller keeps ownership.
CGroupDialogs* SetGroupDialogs(CGroupDialogs* dialogs);
CGroupDialogs* GetGroupDialogs();

// The dialogs of the open group whose answers the group's own operations
// work with: the group size dialog ("Välj rapporttyp", the group dialogs)
// and the lock dialog (the annual-report editor). Each owning subsystem
// installs its dialog at start-up; the group keeps what it does with the
// answers. Without one the dialog counts as cancelled.
#pragma once

#include "platform/CString.h"

class CStorlekDialogUi {
public:
    // The choices of the size dialog: annual accounts (radio button 9511)
    // or interim report (9513); large (9606) or small (9607) group.
    struct Choice {
        bool arsredovisning = true;
        bool stor = false;
    };

    virtual ~CStorlekDialogUi() = default;
    // Shows the dialog with the choice as it stands; true on OK with the
    // choice made.
    virtual bool AskStorlek(void* parentWindow, Choice& choice) = 0;
};

class CLockDialogUi {
public:
    // A check box for each lock, the export check box, the lock date and
    // the locked-by text as shown.
    struct Choice {
        bool lastBokslut = false;
        bool lastAR = false;
        bool exportera = false;
        CString datum;
        CString av;
    };

    virtual ~CLockDialogUi() = default;
    // Shows the dialog with the state as it stands; true on OK with the
    // boxes as ticked.
    virtual bool ShowLockDialog(Choice& choice) = 0;
};

// Install the dialogs (null: none) and return the ones they replace; the
// caller keeps ownership.
CStorlekDialogUi* SetStorlekDialogUi(CStorlekDialogUi* dialog);
CStorlekDialogUi* GetStorlekDialogUi();
CLockDialogUi* SetLockDialogUi(CLockDialogUi* dialog);
CLockDialogUi* GetLockDialogUi();

// The dialogs of the open group whose answers the group's own operations
// work with: the group size dialog ("Välj rapporttyp", the group dialogs)
// and the lock dialog (the annual-report editor). Each owning subsystem
// installs its dialog at start-up; the group keeps what it does with the
// answers. Without one the dialog counts as cancelled.
#pragma once

#include <functional>
#include <vector>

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

// The choice the size dialog opens with: with the size set, a large group
// when the large-company value is non-zero and annual accounts only for the
// closing kind 0 (any other kind, unset included, shows the interim
// report); with the size not set, a large group and annual accounts.
CStorlekDialogUi::Choice InitialStorlekChoice(int sizeSet, int large, int closingKind);

// What the group's own dialogs (group details, group size, base chart of
// accounts) ask of the shell and the annual report. Each hook the shell or
// the annual report has not set keeps the default described.
struct GroupDialogServicesState {
    // The text with its name placeholders (a name between two '#') replaced
    // by the program's names; by default the text as it stands.
    std::function<CString(const CString& text)> substituteNames;
    // The main window's group-structure command; by default nothing.
    std::function<void()> runGroupStructure;
    // Edits the group's currency table; by default nothing.
    std::function<void()> editCurrencyTable;
    // The annual report refreshes its fields that use any of the period
    // keywords and repaints its open windows; by default nothing. The
    // dialog empties its list afterwards either way.
    std::function<void(const std::vector<CString>& keywords)> applyChangedKeywords;
};
GroupDialogServicesState& GroupDialogServices();
// Back to the defaults (used by tests).
void ResetGroupDialogServices();

// Install the dialogs (null: none) and return the ones they replace; the
// caller keeps ownership.
CStorlekDialogUi* SetStorlekDialogUi(CStorlekDialogUi* dialog);
CStorlekDialogUi* GetStorlekDialogUi();
CLockDialogUi* SetLockDialogUi(CLockDialogUi* dialog);
CLockDialogUi* GetLockDialogUi();

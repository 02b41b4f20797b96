// Info texts of dialogs: statics that explain a dialog to the user, whose
// wording lives in the program's info-text catalogue (InfoCatalogue.h)
// rather than in the dialog templates. A static whose text is a catalogue
// key ("#INFO[KONTOPLAN]") receives the section's text when the dialog
// opens, is sized to it, and the controls under it make room as the
// section's layout tags say.
//
// Which statics are info texts (their ids), which control is the info area
// and where the catalogue is, the application tells through its
// application-support object (CAppSupport::GetInfoTextIds, GetInfoAreaId,
// GetInfoTextResource).
//
// A dialog adds CInfoTextSupport and calls Init at the end of its
// initialisation, after its marked-up texts exist.
#pragma once

#include <vector>

#include "platform/CString.h"

class CPDialog2;
class CResourceModule;

// A dialog that hosts pages (the application's page dialogs): the info
// texts are filled and shown in each page too.
class CInfoTextPageHost {
public:
    virtual ~CInfoTextPageHost() = default;
    virtual int GetInfoTextPageCount() const = 0;
    virtual CPDialog2* GetInfoTextPage(int index) const = 0;
};

class CInfoTextSupport {
public:
    virtual ~CInfoTextSupport() = default;

    // Remembers the dialog, loads the catalogue and fills the dialog's info
    // texts. showInFull: the first info text always makes room for itself.
    void Init(CPDialog2* dialog, bool showInFull);
    // The catalogue from the application's resource (empty when there is
    // none).
    void LoadCatalogue();
    // Loads the catalogue again and fills the info texts again.
    void Refresh();
    // Shows or hides every info text of the dialog.
    void ShowAll(bool show);

    const CString& GetCatalogue() const { return m_catalogue; }
    // The module the catalogue is loaded from; null: the program's.
    void SetResourceModule(const CResourceModule* module) { m_module = module; }
    void SetRelayout(bool relayout) { m_relayout = relayout; }

private:
    bool m_showInFull = false;
    CPDialog2* m_dialog = nullptr;
    CString m_catalogue;
    bool m_relayout = true;
    const CResourceModule* m_module = nullptr;
};

// Fills every info text of the dialog (and of its pages) from the catalogue.
void ShowInfoTexts(CPDialog2* dialog, bool showInFull, const CString& catalogue);
// Shows or hides the dialog's info texts (and its info area); with
// relayout the dialog is sized and laid out again.
void SetInfoTextsVisible(CPDialog2* dialog, bool show, bool relayout);
// The id is one of the application's info-text ids.
bool IsInfoTextId(int id);
// The dialog's info texts, in the application's order: the ids of its
// controls whose text is not a hide section; at most eleven.
std::vector<int> CollectInfoTexts(const CPDialog2* dialog);

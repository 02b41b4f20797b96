// The base-data commands of the open group: its base data ("Grunduppgifter",
// 33002) with the rename of its folder, the annual report's base data
// (33224) and the annual report's details (33017). The dialogs are reached
// through SetupDialogs(); the windows around the command through a host the
// frame gives (tests give a recording one).
#pragma once

#include "model/dialogs/SamtrakUppg.h"
#include "platform/CString.h"

class CKHAppData;
class CSamtrakData;

// What the base-data commands ask of the main window.
class CBaseDataHost {
public:
    virtual ~CBaseDataHost() = default;
    // Closes every MDI child but the "Min sida" window; false when one
    // refused (it stays open).
    virtual bool CloseOtherChildren() = 0;
    virtual void RefreshTitle() = 0;
    // The document tree's list built again.
    virtual void RebuildDocumentList() = 0;
    // Redraw the company-table window and the annual-report window when
    // they are open.
    virtual void RedrawCompanyTable() = 0;
    virtual void RedrawAnnualReport() = 0;
};

// The answers of the annual report's base-data dialog that the group keeps.
struct ArBaseDataChoice {
    bool stor = true;            // 9606 "S&tor samtrak", else 9607
    bool delarsrapport = false;  // 9513 "De&lårsrapport", else 9511
    int unitIndex = 0;           // the amount unit: 0 kronor, 1 thousands, 2 millions
    CString unitLook;            // combo 1675: "kr", "kkr", "Mkr", "SEK" or the user's own word
    CString dispositionUnit;     // combo 1833: "kr", "SEK", "kkr" or "Mkr"; gives the unit state
};

// The unit look shown for a unit state: "kr", "kkr", "Mkr", "SEK"; "kr" for
// any other state.
CString UnitLookOfState(int state);
// The unit state of a look: 0 to 3 for "KR", "KKR", "MKR", "SEK" (letter
// case not counting); the state given for any other text.
int UnitStateOfLook(const CString& look, int state);

// The dialog's record filled from the group: the dates as YYYY-MM-DD, the
// month counts of an interim report from each fiscal-year start to its
// period end.
SamtrakUppgFields BaseDataFieldsOfGroup(const CSamtrakData& group);
// The dates, texts, kind and numbering taken back into the group; the
// period ends follow the kind the fields hold (annual: the fiscal-year
// ends; interim: the end of the month count from each fiscal-year start,
// bounded by its end). The name is not touched.
void ApplyBaseDataFields(CSamtrakData& group, const SamtrakUppgFields& fields);
// Gives the open group's folder the new name (the rules of 33002): an empty
// name, one with a forbidden character, one taken in any letter case in the
// data folder or a move that fails is refused with its message and keeps
// name and folder. The folder lock is taken again whatever happened. True
// when renamed.
bool RenameGroupFolder(CSamtrakData& group, const CString& newName);

// 33002: the base-data dialog over the open group.
void OnGroupBaseData(CBaseDataHost& host);
// 33224: the annual report's base-data dialog over the open group.
void OnAnnualReportBaseData(CBaseDataHost& host);
// 33017: the annual report's detail dialog, or the message when the group
// has no annual report yet.
void OnAnnualReportDetails();

/*
 * Runs the dialog that edits a row of the group's company table or describes a new one, and the
 * dialog that places a new row in the templates. The row dialog looks up the open group's table at
 * each step, fills its controls under a flag that mutes its change handling, and rebuilds the
 * group list when the standard row or the place-within row changes. OK checks the input and
 * gathers a result record; the table is not changed here. The placement dialog holds two records
 * by reference and writes them on OK.
 */
#include "setup/rows/ChangeRadDlg.h"

#include <iterator>

#include <QAbstractButton>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/dialogs/BaskontoDlg.h"
#include "setup/Rader.h"
#include "setup/rows/ChangeRadRules.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PList.h"
#include "uiframework/dialog/PMessageBox.h"
#include "uiframework/text/QtText.h"
#include "foundation/format/TextUtil.h"
#include "setup/BrRrMall.h"
#include "setup/MallLoading.h"

namespace {

// clang-format off
const DlgItem kChangeRadItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Rad-id:", 7, 9, 52, 8, 0},
    {IDC_CHANGERAD_RADID, DlgItemKind::Edit, "", 62, 7, 90, 12, DIS_TABSTOP | DIS_READONLY},
    {IDC_STATIC, DlgItemKind::Static, "&Benämning:", 7, 25, 52, 8, 0},
    {IDC_CHANGERAD_NAMN, DlgItemKind::Edit, "", 62, 23, 220, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Tillhör\ntablårad:", 7, 39, 52, 16, 0},
    {IDC_CHANGERAD_TILLHOR, DlgItemKind::ComboBox, "", 62, 41, 220, 150, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Baskonto-\n&intervall:", 7, 57, 52, 16, 0},
    {IDC_CHANGERAD_INTERVALL, DlgItemKind::Edit, "", 62, 59, 220, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Placera inom:", 7, 79, 52, 8, 0},
    {IDC_CHANGERAD_PLACERA, DlgItemKind::ComboBox, "", 62, 77, 220, 150, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Placering inom grupp:", 7, 95, 120, 8, 0},
    {IDC_CHANGERAD_GRUPP, DlgItemKind::ListBox, "", 7, 106, 220, 70, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_CHANGERAD_UPP, DlgItemKind::PushButton, "&Upp", 232, 106, 50, 14, DIS_TABSTOP},
    {IDC_CHANGERAD_NER, DlgItemKind::PushButton, "&Ner", 232, 123, 50, 14, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Kurs:", 7, 184, 52, 8, 0},
    {IDC_CHANGERAD_KURS, DlgItemKind::Edit, "", 62, 182, 60, 12, DIS_READONLY},
    {IDC_CHANGERAD_UNDERRAD, DlgItemKind::CheckBox, "Utgör underrad i &företagstablån", 7, 200, 180, 10, DIS_TABSTOP},
    {IDC_CHANGERAD_NOLLSALDO, DlgItemKind::CheckBox, "Visa i tablå även vid nollsaldo", 7, 213, 180, 10, DIS_TABSTOP},
    {IDC_CHANGERAD_SIDBRYT, DlgItemKind::CheckBox, "Infoga &sidbrytning", 7, 226, 180, 10, DIS_TABSTOP},
    {IDC_CHANGERAD_ELIMINERA, DlgItemKind::CheckBox, "Saldot på raden ska elimineras", 7, 239, 180, 10,
     DIS_TABSTOP | DIS_HIDDEN},
    {IDC_CHANGERAD_MALL, DlgItemKind::PushButton, "Plac. i BR/RR-&mall ...", 192, 198, 90, 14, DIS_TABSTOP},
    {IDC_CHANGERAD_KONTOINFO, DlgItemKind::PushButton, "&Kontoinfo ...", 192, 215, 90, 14, DIS_TABSTOP},
    {IDC_CHANGERAD_OK, DlgItemKind::DefPushButton, "&OK", 122, 254, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 177, 254, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 232, 254, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kChangeRadTemplate{IDD_CHANGERAD, "Ändra rad i tablå;Infoga ny rad i tablå", 289, 275, 0,
                                     kChangeRadItems, static_cast<int>(std::size(kChangeRadItems))};

// clang-format off
const DlgItem kPlaceraItems[] = {
    {IDC_STATIC, DlgItemKind::GroupBox, "Moderföretagets mall", 7, 5, 300, 86, 0},
    {IDC_PLACERA_MODER_SAMMA, DlgItemKind::RadioButton,
     "&Placera tablårad enligt samma placering som gäller för den tablårad den tillhör.", 14, 17, 288, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_PLACERA_MODER_EGEN, DlgItemKind::RadioButton, "Tablåraden &utgör egen rad i moderföretagets %s.", 14, 31,
     288, 10, 0},
    {IDC_STATIC, DlgItemKind::Static, "&Text:", 26, 48, 50, 8, 0},
    {IDC_PLACERA_MODER_TEXT, DlgItemKind::Edit, "", 80, 46, 220, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "P&lacera inom:", 26, 66, 50, 8, 0},
    {IDC_PLACERA_MODER_INOM, DlgItemKind::ComboBox, "", 80, 64, 220, 150, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::GroupBox, "Samtrakens mall", 7, 97, 300, 86, 0},
    {IDC_PLACERA_SAMTRAK_SAMMA, DlgItemKind::RadioButton,
     "Placera tablårad enligt &samma placering som gäller för den tablårad den tillhör.", 14, 109, 288, 10,
     DIS_TABSTOP | DIS_GROUP},
    {IDC_PLACERA_SAMTRAK_EGEN, DlgItemKind::RadioButton, "Tablåraden &utgör egen rad i samtrakens %s.", 14, 123, 288,
     10, 0},
    {IDC_STATIC, DlgItemKind::Static, "T&ext:", 26, 140, 50, 8, 0},
    {IDC_PLACERA_SAMTRAK_TEXT, DlgItemKind::Edit, "", 80, 138, 220, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "Placera &inom:", 26, 158, 50, 8, 0},
    {IDC_PLACERA_SAMTRAK_INOM, DlgItemKind::ComboBox, "", 80, 156, 220, 150, DIS_TABSTOP},
    {IDC_PLACERA_OK, DlgItemKind::DefPushButton, "&OK", 147, 190, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 202, 190, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 257, 190, 50, 14, DIS_TABSTOP},
};
// clang-format on

const DlgTemplate kPlaceraTemplate{IDD_PLACERA_BRRR, "Placering i balans- och resultaträkningsmallar", 314, 211, 0,
                                   kPlaceraItems, static_cast<int>(std::size(kPlaceraItems))};

// Puts a control object on the template's control with this id. The object is set to delete
// itself, so the dialog keeps a plain pointer and must not delete it.
template <class Ctrl>
Ctrl* AttachNew(CPDialog* dialog, int id) {
    auto* ctrl = new Ctrl(dialog);
    ctrl->SetAutoDelete(true);
    ctrl->Attach(dialog, id, PEF_DEFAULT);
    return ctrl;
}

// An id that is missing or is not a button counts as not checked.
bool IsChecked(const CPDialog& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    return button && button->isChecked();
}

void SetChecked(CPDialog& dialog, int id, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))) button->setChecked(checked);
}

// Null when no group is open; the callers test for it.
CKolumnHanterare* GroupTable() {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_KolumnHanterare : nullptr;
}

// The columns are separate arrays and may differ in length, so an index past the end of this one
// gives an empty text. A negative index is not caught here and must be sorted out by the caller.
CString TableId(const CKolumnHanterare& table, int index) {
    return index < table.m_RadId.GetCount() ? table.m_RadId.GetAt(index).GetText() : CString();
}

CString TableTitle(const CKolumnHanterare& table, int index) {
    return index < table.m_Tablarad.GetCount() ? table.m_Tablarad.GetAt(index).GetText() : CString();
}

// The headings of a template as the drop-downs show them (indented), each
// entry carrying the heading's unique id.
void FillHeadings(CPCombo& combo, const CBrRrTreeNodePtrList* tree) {
    // The list is emptied before the tree is tested, so a missing template leaves an empty
    // drop-down and not the old headings.
    combo.ResetContent(false);
    if (!tree) return;
    for (const CBrRrMallNodeInfo* row = tree->First(); row && row->GetTyp() != kBrRrSlut; row = tree->Next(row)) {
        if (row->GetTyp() != kBrRrTopRubrik && row->GetTyp() != kBrRrRubrik) continue;
        // A heading at level 2 gets four blanks in front; a negative level counts as 0. Code that
        // compares or stores the entry text has to trim these blanks first.
        combo.AddStringKey(CString(' ', 2 * std::max(0, row->GetNiva())) + row->GetNamn(),
                           static_cast<int>(row->GetUnikId()));
    }
}

// Runs the row dialog modally, for a new row when the id is empty. The caller's result is written
// on OK and stays as it was on any other ending.
class CDialogChangeRadRunner : public CChangeRadRunner {
public:
    bool Run(const CString& rowId, CBolag* company, ChangeRadResult& result) override {
        std::unique_ptr<CChangeRadDlg> dialog =
            rowId.IsEmpty() ? std::make_unique<CChangeRadDlg>() : std::make_unique<CChangeRadDlg>(rowId, company);
        if (dialog->DoModal() != IDOK) return false;
        result = dialog->GetResult();
        return true;
    }
};

}  // namespace

// The runner holds no data of its own, so one object serves every caller.
CChangeRadRunner& DialogChangeRadRunner() {
    static CDialogChangeRadRunner runner;
    return runner;
}

// The row dialog --------------------------------------------------------------------------

CChangeRadDlg::CChangeRadDlg(QWidget* parent) : CBokslutBaseDialog(kChangeRadTemplate, parent) {
    // A new row starts with fresh placement records for both templates; the placement dialog edits
    // these members directly.
    m_moder = CTablaRadPlacering{};
    m_samtrak = CTablaRadPlacering{};
}

// Only notes which row to edit. The row is looked up in OnInitDialog, which closes the dialog
// again when the table does not have it.
CChangeRadDlg::CChangeRadDlg(const CString& rowId, CBolag* company, QWidget* parent)
    : CBokslutBaseDialog(kChangeRadTemplate, parent), m_bNewRow(false), m_rowId(rowId), m_company(company) {}

CChangeRadDlg::~CChangeRadDlg() = default;

// Attaches the controls, loads the row when an existing one is edited, then fills the two
// drop-downs and last the group list, which depends on the place-within choice.
bool CChangeRadDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // The caption holds both titles with a semicolon between them: field 0 is for changing a row,
    // field 1 for a new one.
    setWindowTitle(ToQString(GetField(kChangeRadTemplate.caption, m_bNewRow ? 1 : 0, ';')));
    // Setting texts and selections can notify OnCtrlChanged. The flag keeps that from computing a
    // new row id or rebuilding the group list while the controls are half filled.
    m_bFilling = true;
    m_bPlaceraChosen = false;
    m_radIdEdit = AttachNew<CPEdit>(this, IDC_CHANGERAD_RADID);
    m_namnEdit = AttachNew<CPEdit>(this, IDC_CHANGERAD_NAMN);
    m_intervallEdit = AttachNew<CPEdit>(this, IDC_CHANGERAD_INTERVALL);
    m_kursEdit = AttachNew<CPEdit>(this, IDC_CHANGERAD_KURS);
    m_tillhor = AttachNew<CPCombo>(this, IDC_CHANGERAD_TILLHOR);
    m_placera = AttachNew<CPCombo>(this, IDC_CHANGERAD_PLACERA);
    m_grupp = new CPList(this);
    m_grupp->SetDeleteWithWindow(true);
    m_grupp->Attach(this, IDC_CHANGERAD_GRUPP);

    const CKolumnHanterare* table = GroupTable();
    const int index = table ? table->FindRadId(m_rowId.c_str()) : -1;
    // With no open group the index is -1, so this exit also covers a missing table; the code for
    // an existing row further down can use the pointer without testing it.
    if (!m_bNewRow && (index < 0 || !table->m_Info.IsValidIndex(index))) {
        m_bFilling = false;
        EndDialog(IDCANCEL);
        return result;
    }
    // Template placement is chosen for new rows alone; OnPlacering makes the same test.
    EnableCtrl(IDC_CHANGERAD_MALL, m_bNewRow);
    CString placeWithin;
    CString tillhorId;
    if (!m_bNewRow) {
        const CInfoCell& info = table->m_Info.GetAt(index);
        m_kursEdit->SetText(index < table->m_Kurs.GetCount() ? table->m_Kurs.GetAt(index).GetText() : CString());
        m_radIdEdit->SetText(m_rowId);
        m_namnEdit->SetText(TableTitle(*table, index));
        // An existing row shows its parent here, and the drop-down is locked below. It can be
        // moved within its group but not to another one.
        placeWithin = table->GetParentRadId(m_rowId.c_str());
        m_intervallEdit->SetText(info.m_strIntervall);
        SetChecked(*this, IDC_CHANGERAD_UNDERRAD, info.m_bUnderRad);
        SetChecked(*this, IDC_CHANGERAD_NOLLSALDO, info.m_bVisaNollSaldo);
        SetChecked(*this, IDC_CHANGERAD_SIDBRYT, info.m_bSidbrytning);
        SetChecked(*this, IDC_CHANGERAD_ELIMINERA, info.m_bEliminera);
        tillhorId = info.m_strStdRadId;
        m_placera->setEnabled(false);
        // A heading row cannot change the standard row it belongs to.
        if (info.m_nTyp == kRadTypRubrik) EnableCtrl(IDC_CHANGERAD_TILLHOR, false);
    }
    // "&Placera inom:": every row with an id.
    if (table) {
        // A row without an id is left out, since the choice is read back from the entry text as an
        // id.
        for (int i = 0; i < table->m_RadId.GetCount(); ++i) {
            const CString id = TableId(*table, i);
            if (!id.IsEmpty()) m_placera->AddString(RadEntryText(TableTitle(*table, i), id));
        }
    }
    SelectComboById(IDC_CHANGERAD_PLACERA, placeWithin);
    // "&Tillhör tablårad:": the standard row definitions.
    CRader rader;
    (void)rader.ReadStandardFiles();
    // Only the entry texts are kept; the definitions go away with the local list when the method
    // returns.
    for (int i = 0; i < rader.GetCount(); ++i) {
        const CRad* rad = rader.GetAt(i);
        m_tillhor->AddString(RadEntryText(rad->m_strNamn, rad->m_strRadId));
    }
    // The selection searches the entries, so it has to come after they are added.
    SelectComboById(IDC_CHANGERAD_TILLHOR, tillhorId);
    m_bFilling = false;
    // Runs after both selections because it reads the place-within row from its drop-down.
    FillGroupList();
    return result;
}

// Empty as long as the control is not attached.
CString CChangeRadDlg::RowIdText() const { return m_radIdEdit ? m_radIdEdit->GetText() : CString(); }

// Any id other than that of the standard-row drop-down means the place-within one. No selection
// gives an empty id, which the callers take as nothing chosen.
CString CChangeRadDlg::ComboId(int id) const {
    CPCombo* combo = id == IDC_CHANGERAD_TILLHOR ? m_tillhor : m_placera;
    if (!combo || combo->currentIndex() < 0) return CString();
    return RadIdOfEntry(combo->GetText());
}

// Selects the first entry whose id matches, upper and lower case alike. An empty or unknown id
// leaves the current selection as it is.
void CChangeRadDlg::SelectComboById(int id, const CString& rowId) {
    CPCombo* combo = id == IDC_CHANGERAD_TILLHOR ? m_tillhor : m_placera;
    if (!combo || rowId.IsEmpty()) return;
    const std::vector<CString> items = combo->GetItemTexts();
    for (size_t i = 0; i < items.size(); ++i) {
        if (RadIdOfEntry(items[i]).CompareNoCase(rowId) == 0) {
            // ComboId tests the index but reads the id from the text, so both are set to the same
            // entry.
            combo->setCurrentIndex(static_cast<int>(i));
            combo->SetText(items[i]);
            return;
        }
    }
}

// Rebuilds the list from the table: the place-within row first, then its whole branch, and for a
// new row a last entry for the row itself. Moves made with the buttons are lost, as they live in
// the list alone.
void CChangeRadDlg::FillGroupList() {
    if (!m_grupp) return;
    // The old value is put back at the end, so a caller that is already filling stays muted.
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_grupp->ResetContent();
    // -1 tells OnCtrlChanged that there is no entry for the new row whose text should follow the
    // name field.
    m_newEntry = -1;
    const CKolumnHanterare* table = GroupTable();
    const CString placeWithin = ComboId(IDC_CHANGERAD_PLACERA);
    const int first = table && !placeWithin.IsEmpty() ? table->FindRadId(placeWithin.c_str()) : -1;
    if (table && first >= 0 && table->m_Info.IsValidIndex(first)) {
        const int level = table->m_Info.GetAt(first).m_nNiva;
        m_grupp->AddString(RadEntryText(TableTitle(*table, first), TableId(*table, first)));
        // The branch ends at the first row that is not deeper. With the place-within row at level
        // 1 and the rows after it at levels 2, 3, 2 and 1, the first three are listed.
        for (int i = first + 1; i < table->m_Info.GetCount() && table->m_Info.GetAt(i).m_nNiva > level; ++i) {
            const int entry = m_grupp->AddString(RadEntryText(TableTitle(*table, i), TableId(*table, i)));
            // Marks the edited row, so that the buttons move it and OnOK finds its place. If it is
            // not in this branch, nothing is selected.
            if (!m_bNewRow && TableId(*table, i).CompareNoCase(m_rowId) == 0) m_grupp->SetCurSel(entry);
        }
        if (m_bNewRow) {
            // The new row starts at the bottom of the group and is selected, ready to be moved up.
            m_newEntry = m_grupp->AddString(RadEntryText(m_namnEdit->GetText(), RowIdText()));
            m_grupp->SetCurSel(m_newEntry);
        }
    }
    m_bFilling = filling;
}

// Moves the selected entry one step, -1 up and 1 down, in the list only. The table position is
// worked out from the list in OnOK.
void CChangeRadDlg::MoveGroupEntry(int delta) {
    const int selected = m_grupp ? m_grupp->GetCurSel() : -1;
    const int target = selected + delta;
    // The place-within row stays first.
    if (selected < 1 || target < 1 || target >= m_grupp->GetCount()) return;
    const CString text = m_grupp->GetEntryText(selected);
    m_grupp->DeleteString(selected);
    // The target index holds in both directions after the deletion. Moving B down in A B C D
    // leaves A C D, and inserting at 2 gives A C B D.
    m_grupp->InsertString(target, text);
    m_grupp->SetCurSel(target);
    if (m_newEntry == selected) m_newEntry = target;
}

// Follows a new choice of standard row: the row id is derived again, and the place-within row goes
// along for a new row until the user has picked one.
void CChangeRadDlg::OnTillhorChanged() {
    const CKolumnHanterare* table = GroupTable();
    const CString chosen = ComboId(IDC_CHANGERAD_TILLHOR);
    if (!table || chosen.IsEmpty()) return;
    m_radIdEdit->SetText(MakeUniqueRadId(chosen, m_bNewRow ? CString() : m_rowId, *table));
    if (m_bNewRow && !m_bPlaceraChosen) {
        // Muted, because a notification from this selection would otherwise count as the user's
        // own choice and stop the drop-down from following the standard row.
        m_bFilling = true;
        SelectComboById(IDC_CHANGERAD_PLACERA, chosen);
        m_bFilling = false;
    }
    // Needed even when the place-within row stays the same, since the entry of a new row shows the
    // id that was just changed.
    FillGroupList();
}

// Reacts to the user's changes in the standard row, the place-within row and the name. The base
// class gets the notification in every case, also while the dialog is filling.
int CChangeRadDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (!m_bFilling) {
        if (n.id == IDC_CHANGERAD_TILLHOR) {
            OnTillhorChanged();
        } else if (n.id == IDC_CHANGERAD_PLACERA) {
            // From now on the choice stands, and a change of standard row no longer moves it.
            m_bPlaceraChosen = true;
            FillGroupList();
        } else if (n.id == IDC_CHANGERAD_NAMN && m_bNewRow && m_newEntry >= 0) {
            const int selected = m_grupp->GetCurSel();
            // The text is replaced by deleting the entry and inserting it at the same index, so
            // m_newEntry still holds. The selection is read first and put back, as the deletion
            // may drop it.
            m_grupp->DeleteString(m_newEntry);
            m_grupp->InsertString(m_newEntry, RadEntryText(m_namnEdit->GetText(), RowIdText()));
            m_grupp->SetCurSel(selected);
        }
    }
    return CBokslutBaseDialog::OnCtrlChanged(n);
}

// Takes the dialog's own buttons. The template's OK button has its own id, so it and the standard
// IDOK both lead to OnOK; cancel and help go to the base class.
bool CChangeRadDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_CHANGERAD_OK:
        case IDOK:
            OnOK();
            return true;
        case IDC_CHANGERAD_UPP:
            MoveGroupEntry(-1);
            return true;
        case IDC_CHANGERAD_NER:
            MoveGroupEntry(1);
            return true;
        case IDC_CHANGERAD_MALL:
            OnPlacering();
            return true;
        case IDC_CHANGERAD_KONTOINFO:
            OnKontoinfo();
            return true;
        default:
            break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Warns and then moves to the field to correct. It does not close the dialog; the caller has to
// return after it.
void CChangeRadDlg::Refuse(const CString& message, int focusId) {
    MessageWarning(message);
    GotoCtrlById(focusId);
}

// Collects the input, lets the rules check it, and builds the result after both the input check
// and the overlap check have passed. Each refusal returns early, with the dialog open and m_result
// untouched.
void CChangeRadDlg::OnOK() {
    const CKolumnHanterare* table = GroupTable();
    if (!table) return;
    ChangeRadInput input;
    input.newRow = m_bNewRow;
    const int own = table->FindRadId(m_rowId.c_str());
    // The kind is 0 when the row is not found in the table.
    input.kind = own >= 0 && table->m_Info.IsValidIndex(own) ? table->m_Info.GetAt(own).m_nTyp : 0;
    input.interval = m_intervallEdit->GetText();
    input.name = m_namnEdit->GetText();
    input.tillhorRadId = ComboId(IDC_CHANGERAD_TILLHOR);
    const int tillhor = input.tillhorRadId.IsEmpty() ? -1 : table->FindRadId(input.tillhorRadId.c_str());
    input.tillhorIsHeading =
        tillhor >= 0 && table->m_Info.IsValidIndex(tillhor) && table->m_Info.GetAt(tillhor).m_nTyp == kRadTypRubrik;
    input.hasGroupSelection = m_grupp->GetCurSel() >= 0;
    CString interval;
    const ChangeRadRefusal refusal = CheckChangeRadInput(input, interval);
    // The check hands the interval back through its second argument. The field takes that text
    // even when the input is refused, so the user corrects what was actually checked.
    m_intervallEdit->SetText(interval);
    if (!refusal.message.IsEmpty()) {
        Refuse(refusal.message, refusal.focusId);
        return;
    }
    const int selected = m_grupp->GetCurSel();
    // The entry above the selected one fixes the row's place. It is empty when the first entry,
    // the place-within row, is selected.
    m_entryBefore = selected > 0 ? m_grupp->GetEntryText(selected - 1) : CString();
    // An existing row goes by the id it was opened with; a new row takes the id shown in the
    // field.
    const CString rowId = m_bNewRow ? RowIdText() : m_rowId;
    if (!CheckKontoIntervallOverlap(interval, rowId, *table)) return;

    m_result = ChangeRadResult{};
    m_result.radId = rowId;
    m_result.namn = input.name;
    m_result.tillhorRadId = input.tillhorRadId;
    m_result.placeraInomRadId = ComboId(IDC_CHANGERAD_PLACERA);
    const int before = m_entryBefore.IsEmpty() ? -1 : table->FindRadId(RadIdOfEntry(m_entryBefore).c_str());
    // The row goes right after the one above it: if that is at index 12, the result is 13. The
    // index counts the table as it stands, with an existing row still in its old place. -1 means
    // no place was found.
    m_result.insertIndex = before >= 0 ? before + 1 : -1;
    m_result.intervall = interval;
    m_result.kurs = m_kursEdit->GetText();
    m_result.underRad = IsChecked(*this, IDC_CHANGERAD_UNDERRAD);
    m_result.visaNollSaldo = IsChecked(*this, IDC_CHANGERAD_NOLLSALDO);
    m_result.sidbrytning = IsChecked(*this, IDC_CHANGERAD_SIDBRYT);
    m_result.eliminera = IsChecked(*this, IDC_CHANGERAD_ELIMINERA);
    // The placements as the placement dialog left them, or the starting values when it was not
    // used.
    m_result.moder = m_moder;
    m_result.samtrak = m_samtrak;
    EndDialog(IDOK);
}

void CChangeRadDlg::OnPlacering() {
    if (!m_bNewRow) return;
    const CString tillhor = ComboId(IDC_CHANGERAD_TILLHOR);
    // The placement dialog looks for this standard row in the templates to decide which statement
    // applies, so it cannot open without one.
    if (tillhor.IsEmpty()) {
        Refuse("Du måste först ange vilken tablårad som den nya raden tillhör", IDC_CHANGERAD_TILLHOR);
        return;
    }
    // The dialog gets the members by reference and writes them itself on OK, so its return value
    // is not needed.
    CPlaceraBrRrRadDlg dialog(m_moder, m_samtrak, tillhor, this);
    (void)dialog.DoModal();
}

// Opens the account dialog with the interval as it stands in the field, before any check. Nothing
// is taken back from it.
void CChangeRadDlg::OnKontoinfo() {
    CBaskontoDlg dialog(m_company, m_intervallEdit->GetText(), false, this);
    (void)dialog.DoModal();
}

// The placement dialog --------------------------------------------------------------------

CPlaceraBrRrRadDlg::CPlaceraBrRrRadDlg(CTablaRadPlacering& moder, CTablaRadPlacering& samtrak,
                                       const CString& tillhorRadId, QWidget* parent)
    : CBokslutBaseDialog(kPlaceraTemplate, parent),
      m_moderRecord(moder),
      m_samtrakRecord(samtrak),
      m_tillhorRadId(tillhorRadId) {}

CPlaceraBrRrRadDlg::~CPlaceraBrRrRadDlg() = default;

// Finds which templates hold the standard row, offers the headings of those templates and shows
// the records' present choices. The records are read here and written in OnOK.
bool CPlaceraBrRrRadDlg::OnInitDialog() {
    const BrRrMallar mallar = GetOpenGroupMallar();
    // The order of the slots is fixed: the group's balance sheet and income statement, then the
    // parent company's balance sheet and income statement.
    m_inMall[0] = IsRadIdInMall(m_tillhorRadId, mallar.brSamtrak);
    m_inMall[1] = IsRadIdInMall(m_tillhorRadId, mallar.rrSamtrak);
    m_inMall[2] = IsRadIdInMall(m_tillhorRadId, mallar.brModer);
    m_inMall[3] = IsRadIdInMall(m_tillhorRadId, mallar.rrModer);
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // The template text carries a %s that has to be filled in before the user sees it. A row that
    // is not in the balance sheet gets the name of the income statement.
    SetItemText(IDC_PLACERA_SAMTRAK_EGEN,
                FormatString("Tablåraden &utgör egen rad i samtrakens %s.",
                             InSamtrakBr() ? "balansräkning" : "resultaträkning"));
    SetItemText(IDC_PLACERA_MODER_EGEN, FormatString("Tablåraden &utgör egen rad i moderföretagets %s.",
                                                     InModerBr() ? "balansräkning" : "resultaträkning"));
    m_moderInom = AttachNew<CPCombo>(this, IDC_PLACERA_MODER_INOM);
    m_samtrakInom = AttachNew<CPCombo>(this, IDC_PLACERA_SAMTRAK_INOM);
    // The balance sheet wins when both templates hold the row. When neither does, the tree is null
    // and the drop-down stays empty, so a row of its own cannot be confirmed on that side.
    const CBrRrTreeNodePtrList* moderTree = InModerBr() ? mallar.brModer : InModerRr() ? mallar.rrModer : nullptr;
    const CBrRrTreeNodePtrList* samtrakTree =
        InSamtrakBr() ? mallar.brSamtrak : InSamtrakRr() ? mallar.rrSamtrak : nullptr;
    FillHeadings(*m_moderInom, moderTree);
    FillHeadings(*m_samtrakInom, samtrakTree);

    // Both buttons of each pair are set from the one flag, so exactly one of them is meant to be
    // on.
    SetChecked(*this, IDC_PLACERA_MODER_SAMMA, m_moderRecord.samePlacement);
    SetChecked(*this, IDC_PLACERA_MODER_EGEN, !m_moderRecord.samePlacement);
    SetChecked(*this, IDC_PLACERA_SAMTRAK_SAMMA, m_samtrakRecord.samePlacement);
    SetChecked(*this, IDC_PLACERA_SAMTRAK_EGEN, !m_samtrakRecord.samePlacement);
    SetItemText(IDC_PLACERA_MODER_TEXT, m_moderRecord.text);
    SetItemText(IDC_PLACERA_SAMTRAK_TEXT, m_samtrakRecord.text);
    const auto select = [](CPCombo& combo, bool fromRr, const CString& placeWithin) {
        const std::vector<CString> items = combo.GetItemTexts();
        for (size_t i = 0; i < items.size(); ++i) {
            CString trimmed(items[i]);
            // The entries are indented by level while the record keeps the heading without blanks,
            // so the two are compared trimmed.
            trimmed.TrimLeft();
            const bool first = i == 0 && fromRr && trimmed.Left(15) == "RESULTATRÄKNING";
            if (first || (!placeWithin.IsEmpty() && trimmed == placeWithin)) {
                combo.setCurrentIndex(static_cast<int>(i));
                combo.SetText(items[i]);
                return;
            }
        }
    };
    // The first test matters: without it a missing tree would equal a missing income-statement
    // template and be taken for one.
    select(*m_moderInom, moderTree && moderTree == mallar.rrModer, m_moderRecord.placeWithin);
    select(*m_samtrakInom, samtrakTree && samtrakTree == mallar.rrSamtrak, m_samtrakRecord.placeWithin);
    // Comes last because it reads the radio buttons set above.
    ApplyEnabling();
    return result;
}

// Text and heading can be edited only where the row is to be a row of its own. The parent
// company's side and the group's side are independent of each other.
void CPlaceraBrRrRadDlg::ApplyEnabling() {
    const bool moderEgen = IsChecked(*this, IDC_PLACERA_MODER_EGEN);
    const bool samtrakEgen = IsChecked(*this, IDC_PLACERA_SAMTRAK_EGEN);
    EnableCtrl(IDC_PLACERA_MODER_TEXT, moderEgen);
    EnableCtrl(IDC_PLACERA_MODER_INOM, moderEgen);
    EnableCtrl(IDC_PLACERA_SAMTRAK_TEXT, samtrakEgen);
    EnableCtrl(IDC_PLACERA_SAMTRAK_INOM, samtrakEgen);
}

int CPlaceraBrRrRadDlg::OnCtrlChanged(const PCtrlNotify& n) {
    // The state is worked out afresh from the radio buttons, so it does not matter which control
    // changed or how often this runs.
    ApplyEnabling();
    return CBokslutBaseDialog::OnCtrlChanged(n);
}

// Handles OK under both ids and the four radio buttons. A radio click ends here and is not passed
// on to the base class.
bool CPlaceraBrRrRadDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        if (id == IDC_PLACERA_OK || id == IDOK) {
            OnOK();
            return true;
        }
        if (id == IDC_PLACERA_MODER_SAMMA || id == IDC_PLACERA_MODER_EGEN || id == IDC_PLACERA_SAMTRAK_SAMMA ||
            id == IDC_PLACERA_SAMTRAK_EGEN) {
            ApplyEnabling();
            return true;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

// Checks both sides before it writes either record, so a refused OK leaves both as they were. The
// parent company's side is checked first and its message comes first.
void CPlaceraBrRrRadDlg::OnOK() {
    struct Side {
        int egenId, textId, inomId;
        CPCombo* combo;
    };
    for (const Side& side : {Side{IDC_PLACERA_MODER_EGEN, IDC_PLACERA_MODER_TEXT, IDC_PLACERA_MODER_INOM, m_moderInom},
                             Side{IDC_PLACERA_SAMTRAK_EGEN, IDC_PLACERA_SAMTRAK_TEXT, IDC_PLACERA_SAMTRAK_INOM,
                                  m_samtrakInom}}) {
        // A side that follows the standard row's placement needs neither text nor heading.
        if (!IsChecked(*this, side.egenId)) continue;
        if (GetItemText(side.textId).IsEmpty()) {
            MessageWarning("Tablåradens benämning måste anges");
            GotoCtrlById(side.textId);
            return;
        }
        if (!side.combo || side.combo->currentIndex() < 0) {
            MessageWarning("Måste ange var raden ska placeras");
            GotoCtrlById(side.inomId);
            return;
        }
    }
    // Takes text and heading along even when the side follows the standard row, so they show again
    // the next time the dialog opens.
    const auto take = [&](CTablaRadPlacering& record, int sammaId, int textId, CPCombo* combo) {
        record.samePlacement = IsChecked(*this, sammaId);
        record.text = GetItemText(textId);
        CString inom = combo ? combo->GetText() : CString();
        // Removes the indentation of the drop-down: a level 1 heading shown with two blanks in
        // front is stored without them, the form OnInitDialog compares with.
        inom.TrimLeft();
        record.placeWithin = inom;
    };
    take(m_moderRecord, IDC_PLACERA_MODER_SAMMA, IDC_PLACERA_MODER_TEXT, m_moderInom);
    take(m_samtrakRecord, IDC_PLACERA_SAMTRAK_SAMMA, IDC_PLACERA_SAMTRAK_TEXT, m_samtrakInom);
    EndDialog(IDOK);
}

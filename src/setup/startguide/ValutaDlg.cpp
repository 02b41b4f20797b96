/*
 * Edits a currency table by value. The callback set by InstallCurrencyDialog builds a CValutaDlg
 * around a copy of the caller's table, and the copy goes back only when the dialog ends with IDOK.
 * The grid is given the address of that copy, m_Valutor, and Redraw hands it over again after a
 * currency is added or removed. CValutaAddDlg checks one new code against the same copy and fills
 * a separate record, which AddValuta appends after IDOK. Both dialogs share AskSaveOnCancel, but
 * each keeps its own mark of whether there is something to ask about.
 */
#include "setup/startguide/ValutaDlg.h"

#include <iterator>

#include <QFont>

#include "foundation/env/Message.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/StructureRules.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/dialog/AnchorLayout.h"
#include "uiframework/dialog/PMessageBox.h"

namespace {

// clang-format off
const DlgItem kValutaItems[] = {
    {IDC_VALUTA_GRID, DlgItemKind::Static, "GXWND", 7, 7, 296, 300, 0},
    {IDC_VALUTA_ADD, DlgItemKind::PushButton, "&Lägg till ... ", 7, 314, 60, 14, DIS_TABSTOP},
    {IDC_VALUTA_REMOVE, DlgItemKind::PushButton, "&Ta bort ...", 72, 314, 60, 14, DIS_TABSTOP},
    {IDC_VALUTA_OK, DlgItemKind::DefPushButton, "&OK", 143, 314, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 198, 314, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 253, 314, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kValutaTemplate{IDD_VALUTA, "Valutakurstabell", 310, 335, DS_RESIZABLE, kValutaItems,
                                  static_cast<int>(std::size(kValutaItems))};

// The grid takes the room; the buttons stay with the bottom edge, those of
// the dialog's end with the right edge.
const PLayoutEntry kValutaLayout[] = {
    {IDC_VALUTA_GRID, 1, 1},    {IDC_VALUTA_ADD, 0, -1}, {IDC_VALUTA_REMOVE, 0, -1},
    {IDC_VALUTA_OK, -1, -1},    {IDCANCEL, -1, -1},      {ID_HELP, -1, -1},
    {-1, 0, 0},
};

// clang-format off
const DlgItem kValutaAddItems[] = {
    {IDC_STATIC, DlgItemKind::Static, "&Valuta:", 7, 9, 70, 8, 0},
    {IDC_VALUTAADD_NAME, DlgItemKind::Edit, "", 82, 7, 120, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Kod:", 7, 25, 70, 8, 0},
    {IDC_VALUTAADD_CODE, DlgItemKind::Edit, "", 82, 23, 40, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Antal:", 7, 41, 70, 8, 0},
    {IDC_VALUTAADD_UNITS, DlgItemKind::Edit, "", 82, 39, 40, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Ingående\nbalansdagskurs:", 7, 55, 70, 16, 0},
    {IDC_VALUTAADD_OPENING, DlgItemKind::Edit, "", 82, 57, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Utgående\nbalansdagskurs:", 7, 75, 70, 16, 0},
    {IDC_VALUTAADD_CLOSING, DlgItemKind::Edit, "", 82, 77, 60, 12, DIS_TABSTOP},
    {IDC_STATIC, DlgItemKind::Static, "&Genomsnittskurs:", 7, 97, 70, 8, 0},
    {IDC_VALUTAADD_AVERAGE, DlgItemKind::Edit, "", 82, 95, 60, 12, DIS_TABSTOP},
    {IDC_VALUTAADD_SAVE, DlgItemKind::DefPushButton, "&Spara", 42, 118, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 97, 118, 50, 14, DIS_TABSTOP},
    {ID_HELP, DlgItemKind::PushButton, "&Hjälp", 152, 118, 50, 14, DIS_TABSTOP},
};
// clang-format on
const DlgTemplate kValutaAddTemplate{IDD_VALUTA_ADD, "Lägg till ny valuta", 209, 139, 0, kValutaAddItems,
                                     static_cast<int>(std::size(kValutaAddItems))};

// A field that is blank or holds only spaces gives a number in the state kEmpty, so "not filled
// in" stays distinct from a typed 0. Parse sees other text only.
template <class Num>
void ReadNumber(const CString& text, Num& number) {
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        number.SetStateQuiet(CNum::kEmpty);
        return;
    }
    (void)number.Parse(trimmed.c_str(), CNum::kCharProcess, CNum::kCharProcess);
}

// Yes stores, No closes, Cancel stays.
void AskSaveOnCancel(CBaseDialog2& dialog, const std::function<void()>& save) {
    // Nothing here closes the dialog after Yes, so the save callback has to end it itself. That is
    // what lets the add dialog stay open when Save refuses the code.
    switch (MessageQuestion("Ska gjorda ändringar sparas?", MB_YESNOCANCEL)) {
        case IDYES: save(); break;
        case IDNO: dialog.EndDialog(IDCANCEL); break;
        default: break;
    }
}

}  // namespace

void CValutaGrid::AdjustFont(QFont& font) {
    font.setFamily(QStringLiteral("Arial"));
    font.setPixelSize(14);
}

void CValutaGrid::OnCellStored(int kitRow, int kitCol) {
    // The base class stores first; the mark only matters to CValutaDlg::OnCancel, which asks its
    // question when it is set.
    CPGrid2::OnCellStored(kitRow, kitCol);
    if (m_pDialog) m_pDialog->SetGridChanged();
}

// The table is borrowed, not copied, and must outlive the dialog. It serves the check of the new
// code; the dialog itself adds nothing to it.
CValutaAddDlg::CValutaAddDlg(CValutaData* table, QWidget* parent)
    : CBokslutBaseDialog(kValutaAddTemplate, parent), m_pTable(table) {}

CValutaAddDlg::~CValutaAddDlg() = default;

bool CValutaAddDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // The library's edits: every change the user makes passes the lock
    // check of the dialog base first.
    for (int id : {IDC_VALUTAADD_NAME, IDC_VALUTAADD_CODE, IDC_VALUTAADD_UNITS, IDC_VALUTAADD_OPENING,
                   IDC_VALUTAADD_CLOSING, IDC_VALUTAADD_AVERAGE}) {
        auto* edit = new CPEdit(this);
        // No pointer to the edit is kept here, so its lifetime is left to the library through this
        // flag.
        edit->SetAutoDelete(true);
        (void)edit->Attach(this, id, PEF_DEFAULT);
    }
    // Comes after the edits are attached, so that the dialog starts unmodified whatever the set-up
    // did.
    ClearModified();
    return result;
}

// The code is checked before m_Valuta is touched: a refusal leaves the record as it was and the
// dialog open, and only a passed check reaches EndDialog. The numbers cannot cause a refusal.
bool CValutaAddDlg::Save() {
    CString code = GetItemText(IDC_VALUTAADD_CODE);
    const CString message = CheckNewCurrencyCode(code, *m_pTable);
    if (!message.IsEmpty()) {
        MessageWarning(message.c_str());
        GotoCtrlById(IDC_VALUTAADD_CODE);
        return false;
    }
    m_Valuta.m_strNamn = GetItemText(IDC_VALUTAADD_NAME);
    m_Valuta.m_strKod = code;
    ReadNumber(GetItemText(IDC_VALUTAADD_UNITS), m_Valuta.m_Antal);
    ReadNumber(GetItemText(IDC_VALUTAADD_OPENING), m_Valuta.m_IngBK);
    ReadNumber(GetItemText(IDC_VALUTAADD_CLOSING), m_Valuta.m_UtgBK);
    ReadNumber(GetItemText(IDC_VALUTAADD_AVERAGE), m_Valuta.m_GK);
    EndDialog(IDOK);
    return true;
}

bool CValutaAddDlg::OnCmdMsg(int id, int code) {
    // The save button has id 1000, not IDOK, so its click has to be mapped here. It counts as
    // handled even when Save refuses.
    if (code == BN_CLICKED && id == IDC_VALUTAADD_SAVE) {
        (void)Save();
        return true;
    }
    // The edits have the ids 1542 and 1544 to 1548, all inside this range; a new edit needs an id
    // within it, or a change there would not bring up the question on cancel. The message still
    // goes on to the base class.
    if (code == EN_CHANGE && id >= IDC_VALUTAADD_NAME && id <= IDC_VALUTAADD_AVERAGE) SetCancelQuestion();
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CValutaAddDlg::OnCancel() {
    if (!HasCancelQuestion()) {
        EndDialog(IDCANCEL);
        return;
    }
    AskSaveOnCancel(*this, [this] { (void)Save(); });
}

CValutaDlg::CValutaDlg(const CValutaData& table, QWidget* parent)
    : CBokslutBaseDialog(kValutaTemplate, parent), m_Valutor(table) {}

CValutaDlg::~CValutaDlg() = default;

bool CValutaDlg::OnInitDialog() {
    const bool result = CBokslutBaseDialog::OnInitDialog();
    // The dialog keeps a plain pointer to a control that deletes itself, which is why OnDestroy
    // sets it to null.
    m_pGrid = new CValutaGrid(this);
    m_pGrid->SetAutoDelete(true);
    (void)m_pGrid->Init(this, IDC_VALUTA_GRID, &m_Valutor);
    // The layout table is in place before the resize, so the controls can follow the new size, and
    // centring comes last because it depends on that size.
    SetLayoutTable(kValutaLayout);
    SetSize(550, 600);
    CenterWindow();
    // Cleared at the end, so that a cell stored while the grid was being set up does not count as
    // the user's change.
    m_bGridChanged = false;
    return result;
}

void CValutaDlg::OnDestroy() {
    CBokslutBaseDialog::OnDestroy();
    // Redraw and RemoveValuta test this pointer, so a call after the window is gone does not reach
    // the grid.
    m_pGrid = nullptr;
}

void CValutaDlg::Redraw() {
    if (m_pGrid) m_pGrid->SetGridData(&m_Valutor);
}

void CValutaDlg::AddValuta() {
    // The add dialog gets the working copy, so a new code is also compared with currencies added
    // earlier in this same session.
    CValutaAddDlg add(&m_Valutor, this);
    const int result = runAdd ? runAdd(add) : add.DoModal();
    if (result != IDOK) return;
    // The record lives inside the add dialog, which ends with this function, so the table is given
    // a heap copy of its own.
    m_Valutor.Add(std::make_unique<CValuta>(add.GetValuta()));
    Redraw();
}

void CValutaDlg::RemoveValuta() {
    CSamtrakData* group = GetSamtrakData();
    // The lock is queried before the current row is looked at. The group is also needed further
    // down, as its companies go into the question about the removal.
    if (!group || !group->QueryUnlock(false)) return;
    int row = -1, col = -1;
    if (!m_pGrid || !m_pGrid->GetCurrentCellRowCol(row, col)) return;
    // The grid's first row is the header.
    const int index = row - 1;
    // Row 1 gives index 0, the first currency; the header, row 0, gives -1 and ends in null
    // without asking the table.
    CValuta* valuta = index >= 0 ? m_Valutor.GetAt(index) : nullptr;
    if (!valuta) return;
    if (!AskRemoveCurrency(valuta->m_strKod, group->m_BolagHanterare)) return;
    // The pointer is not to be used after this call; the code was needed for the question above.
    m_Valutor.Remove(valuta);
    Redraw();
}

bool CValutaDlg::OnCmdMsg(int id, int code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_VALUTA_ADD: AddValuta(); return true;
            case IDC_VALUTA_REMOVE: RemoveValuta(); return true;
            // This button's id is 1000 too, so the result IDOK must be given explicitly: the
            // caller copies the table back on that value alone.
            case IDC_VALUTA_OK: EndDialog(IDOK); return true;
            default: break;
        }
    }
    return CBokslutBaseDialog::OnCmdMsg(id, code);
}

void CValutaDlg::OnCancel() {
    if (!m_bGridChanged) {
        EndDialog(IDCANCEL);
        return;
    }
    // Ending with IDOK is all the saving there is here, as the edits already lie in m_Valutor.
    AskSaveOnCancel(*this, [this] { EndDialog(IDOK); });
}

void InstallCurrencyDialog() {
    SetupDialogs().runCurrencyDialog = [](CValutaData& table) {
        CValutaDlg dialog(table, CMainFrame::Get());
        const int result = dialog.DoModal();
        // Copied while the dialog still exists. With any other result the caller's table stays as
        // it was, even if currencies were added or removed in the dialog.
        if (result == IDOK) table.Copy(dialog.GetValutaData());
        return result;
    };
}

/*
 * Runs a dialog that edits a worksheet in place: the three grids work directly on the worksheet's
 * header, rows and notes, while the three plain fields work on copies that StoreField compares and
 * writes back. OnInitDialog creates the grids, links the worksheet's parts to the dialog and lays
 * the controls out; OnDestroy undoes the links. Between the two, commits arrive in
 * OnCtrlCommittedId, which stamps the header's date and recomputes or lays out again as the
 * control requires. The grid pointers are null before and after the window's life, so the methods
 * test them.
 */
#include "worksheets/equityrec/BilAvstEKDlg.h"

#include <QApplication>
#include <QPointer>

#include "foundation/format/ResString.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/equityrec/BilAvstEKTempl.h"
#include "worksheets/equityrec/EquityGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

constexpr int kAvstEKWidth = 510;
constexpr int kAvstEKHeight = 320;

const DlgItem kAvstEKItems[] = {
    {CBilAvstEKDlg::IDC_AEK_HEADER, DlgItemKind::Static, "", 7, 7, 496, 40, DIS_TABSTOP},
    {CBilAvstEKDlg::IDC_AEK_ROWS, DlgItemKind::Static, "", 7, 52, 496, 120, DIS_TABSTOP},
    {CBilAvstEKDlg::IDC_AEK_NOTES, DlgItemKind::Static, "", 7, 177, 496, 30, DIS_TABSTOP},
    {CBilAvstEKDlg::IDC_AEK_FOTNOTER, DlgItemKind::Static, "", 7, 212, 496, 70, DIS_NOPREFIX},
    {CBilAvstEKDlg::IDC_AEK_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 285, 120, 8, 0},
    {CBilAvstEKDlg::IDC_AEK_INTERNA, DlgItemKind::Edit, "", 7, 294, 496, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilAvstEKDlg::IDC_AEK_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 308, 30, 8, 0},
    {CBilAvstEKDlg::IDC_AEK_DATUM, DlgItemKind::Edit, "", 38, 306, 50, 12, DIS_TABSTOP},
    {CBilAvstEKDlg::IDC_AEK_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 308, 28, 8, 0},
    {CBilAvstEKDlg::IDC_AEK_ATTEST, DlgItemKind::Edit, "", 130, 306, 120, 12, DIS_TABSTOP},
};
const DlgTemplate kAvstEKTemplate{CBilAvstEKDlg::kTemplateId, "", kAvstEKWidth, kAvstEKHeight, DS_NOCAPTION,
                                  kAvstEKItems, static_cast<int>(std::size(kAvstEKItems))};

// The controls stacked from the top, in this order.
const int kAvstEKStacked[] = {CBilAvstEKDlg::IDC_AEK_HEADER,        CBilAvstEKDlg::IDC_AEK_ROWS,
                              CBilAvstEKDlg::IDC_AEK_NOTES,         CBilAvstEKDlg::IDC_AEK_FOTNOTER,
                              CBilAvstEKDlg::IDC_AEK_INTERNA_LABEL, CBilAvstEKDlg::IDC_AEK_INTERNA,
                              CBilAvstEKDlg::IDC_AEK_DATUM_LABEL};

// The year styles of the worksheet's date in its field: two digits when
// the dialog opens, four once the user has changed it.
constexpr int kAvstEKShortYear = 1;
constexpr int kAvstEKFullYear = 2;

}  // namespace

CBilAvstEKDlg::CBilAvstEKDlg(QWidget* host, CBilAvstEKTempl& templ, int mode)
    : CBilDlg(host, kAvstEKTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
    // Done before OnInitDialog binds the rows grid, so the grid starts on a filled table.
    if (m_templ.m_Data.GetRadCount() < 2) m_templ.m_Data.CreateDefaultRows();
}

CBilAvstEKDlg::~CBilAvstEKDlg() {
    // The window has to go while this class is still whole: once its destructor has finished, a
    // virtual call such as OnDestroy would reach only the base class.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilAvstEKDlg::GetTemplate() const { return &m_templ; }

bool CBilAvstEKDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridHeader3;
    m_pRowGrid = new CPBilageGrid3(m_templ.m_Data);
    m_pNotesGrid = new CPBilageGridNot;
    // Ownership passes to the grids' windows here, which is why OnDestroy clears the pointers
    // without deleting anything.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid})
        grid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_AEK_HEADER, &m_templ.m_Header);
    (void)m_pRowGrid->Init(this, IDC_AEK_ROWS, &m_templ.m_Data);
    (void)m_pNotesGrid->Init(this, IDC_AEK_NOTES, &m_templ.m_Data.m_Notes);
    SetItemText(IDC_AEK_FOTNOTER, LoadResString(CBilAvstEKTempl::kFotnotTextId));
    // The parts can call back into this dialog from here on, so the link is made only when all
    // three grids exist.
    m_templ.SetOwnerDialog(this);

    m_interna = m_templ.m_strInterna;
    // The style is set before the value and the binding, so that the field first appears with the
    // short year.
    m_datum.SetDisplayStyle(kAvstEKShortYear);
    m_datum = m_templ.m_Datum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_AEK_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_AEK_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_AEK_ATTEST, PEF_DEFAULT);

    RecalcLayout();
    (void)m_pRowGrid->SetCurrentCell(1, 1);
    return false;
}

void CBilAvstEKDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    m_pRowGrid = nullptr;
    m_pNotesGrid = nullptr;
    // If another dialog has taken over the parts in the meantime, its link must survive, so only
    // this dialog's own link is cut.
    if (m_templ.m_Data.GetOwnerDialog() == this) m_templ.DetachViews();
}

// A grid is as high as its rows together, so the controls below it move when rows are added or
// grow. A grid that does not exist, and a control not listed here, counts as 0.
int CBilAvstEKDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_AEK_HEADER: grid = m_pHeaderGrid; break;
    case IDC_AEK_ROWS: grid = m_pRowGrid; break;
    case IDC_AEK_NOTES: grid = m_pNotesGrid; break;
    case IDC_AEK_FOTNOTER: return kFotnoterHeight;
    case IDC_AEK_INTERNA_LABEL:
    case IDC_AEK_DATUM_LABEL: return kLabelHeight;
    case IDC_AEK_INTERNA: return kInternaHeight;
    default: return 0;
    }
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilAvstEKDlg::RecalcLayout() {
    // The header grid stands for all three: they are created together in OnInitDialog and cleared
    // together in OnDestroy.
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid}) {
        grid->SyncCounts();
        grid->RefitRows();
    }
    LayoutGrids(kAvstEKStacked, static_cast<int>(std::size(kAvstEKStacked)), -1);
    // Only the "Datum:" label belongs to the stack. The other three controls of its line are
    // placed by it, so this must follow LayoutGrids, which gives the label its position.
    QWidget* line = GetDlgItem(IDC_AEK_DATUM_LABEL);
    for (int id : {IDC_AEK_DATUM, IDC_AEK_ATTEST_LABEL, IDC_AEK_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilAvstEKDlg::StampDate() {
    // This is the date in the header, not m_templ.m_Datum, the worksheet's own date, which
    // StoreField takes from the field.
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

// Each case compares before it stores, so passing through a field without changing it neither
// stamps the header nor reports a change.
bool CBilAvstEKDlg::StoreField(int id) {
    switch (id) {
    case IDC_AEK_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_AEK_DATUM);
        // An empty field skips the parser and keeps the newly built date, which is how a date is
        // cleared.
        if (!text.IsEmpty()) date.SetText(text);
        // The dates are compared in their file form, not as typed. If the worksheet holds
        // 2024-03-01 and the field's short form is read back as that same day, nothing has
        // changed. The set flag is compared as well, to tell a missing date from a present one.
        if (DateFileText(date) == DateFileText(m_templ.m_Datum) && date.IsSet() == m_templ.m_Datum.IsSet())
            return false;
        StampDate();
        m_templ.m_Datum = date;
        // The field shows the date back in its own form, the year in full.
        m_datum.SetDisplayStyle(kAvstEKFullYear);
        m_datum = m_templ.m_Datum;
        return true;
    }
    case IDC_AEK_ATTEST: {
        const CString text = GetItemText(IDC_AEK_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_AEK_INTERNA: {
        const CString text = GetItemText(IDC_AEK_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilAvstEKDlg::OnCtrlCommittedId(int id) {
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_AEK_NOTES:
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        // An edited note may need more or fewer lines, which shifts all that stands below the
        // notes grid.
        RecalcLayout();
        StampDate();
        break;
    // Grid cells count from 1 and data cells from 0: the date is grid row 2, column 3, which gives
    // data row 1, column 2. Stamping after an edit there would overwrite the date just typed.
    case IDC_AEK_HEADER:
        // A typed header date stays as it was typed.
        if (m_pHeaderGrid && m_pHeaderGrid->GetCurrentCellRowCol(row, col) &&
            row - 1 == CBilAvstEKDataHeader::kDatumRow && col - 1 == CBilAvstEKDataHeader::kDatumCol)
            break;
        StampDate();
        break;
    case IDC_AEK_ROWS:
        StampDate();
        // Recalc is told which data cell was edited, and the redraw follows it so that the new
        // sums are shown.
        if (m_pRowGrid && m_pRowGrid->GetCurrentCellRowCol(row, col)) m_templ.m_Data.Recalc(row - 1, col - 1);
        if (m_pRowGrid) m_pRowGrid->Redraw();
        break;
    case IDC_AEK_DATUM:
    case IDC_AEK_ATTEST:
    case IDC_AEK_INTERNA: (void)StoreField(id); break;
    default: break;
    }
}

void CBilAvstEKDlg::FetchReportedUB() {
    // Moving the current cell can run other handlers. Should the dialog be deleted meanwhile, this
    // pointer turns null and no member may be touched any more.
    QPointer<CBilAvstEKDlg> self(this);
    (void)m_templ.m_Data.FetchReportedUB();
    if (m_pRowGrid) {
        // The opening balance's share capital (grid row and column 2).
        (void)m_pRowGrid->SetCurrentCell(2, CAvstEKRad::kAktiekapital + 1);
        if (!self) return;
    }
    // The current cell chosen above decides what is recomputed: grid row 2, column 2 reaches
    // Recalc as data row 1, column 1.
    OnCtrlCommittedId(IDC_AEK_ROWS);
    // OnCtrlCommittedId does not mark the group as changed, so the fetch does it itself.
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

bool CBilAvstEKDlg::BeforeLeave(bool fromChange) {
    // In this case nothing is stored here. Every path returns true, so this dialog never holds
    // back the leaving.
    if (fromChange) return true;
    QPointer<CBilAvstEKDlg> self(this);
    // Nothing typed is lost when the window goes.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid}) {
        if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
        // Storing a cell may delete the dialog, and then the remaining grids and fields are out of
        // reach.
        if (!self) return true;
    }
    for (int id : {IDC_AEK_DATUM, IDC_AEK_ATTEST, IDC_AEK_INTERNA}) (void)StoreField(id);
    return true;
}

bool CBilAvstEKDlg::OnCmdMsg(int id, int code) {
    if (id == kFetchCommand && code == BN_CLICKED) {
        FetchReportedUB();
        return true;
    }
    if (id == kGrid2DeleteRow || id == kGrid2InsertRowBefore) {
        // The focus is often in an editor inside a grid, so descendants count too. With the focus
        // elsewhere, the command goes on to the base class. The header grid is left out because
        // its three rows are fixed.
        const QWidget* focus = QApplication::focusWidget();
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pRowGrid, m_pNotesGrid}) {
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
    }
    return CBilDlg::OnCmdMsg(id, code);
}

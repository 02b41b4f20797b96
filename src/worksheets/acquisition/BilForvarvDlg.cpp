/*
 * Shows the acquisition analysis in three grids, for header, rows and notes, above fields for
 * internal notes, date and sign-off. A committed control arrives in OnCtrlCommittedId, which dates
 * the worksheet, has the data recomputed where the edit calls for it and redraws the grids. The
 * template owns the content and must outlive the dialog, which holds a reference to it.
 * RecalcLayout stacks the controls anew from the grids' current heights, and OnDestroy cuts the
 * link from the data back to the dialog.
 */
#include "worksheets/acquisition/BilForvarvDlg.h"

#include <QApplication>
#include <QPointer>

#include "foundation/format/ResString.h"
#include "model/data/DataFile.h"
#include "model/services/ShellServices.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/acquisition/AcquisitionGrids.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

// The width leaves equal margins: the wide controls start at 7 and are 495 wide, which ends them
// at 502, 7 short of 509.
constexpr int kForvarvWidth = 509;
constexpr int kForvarvHeight = 297;

// The heights and vertical places are starting values; RecalcLayout stacks the controls again once
// the grids know their rows.
const DlgItem kForvarvItems[] = {
    {CBilForvarvDlg::IDC_FA_HEADER, DlgItemKind::Static, "", 7, 7, 495, 48, DIS_TABSTOP},
    {CBilForvarvDlg::IDC_FA_ROWS, DlgItemKind::Static, "", 7, 60, 495, 110, DIS_TABSTOP},
    {CBilForvarvDlg::IDC_FA_NOTES, DlgItemKind::Static, "", 7, 175, 495, 30, DIS_TABSTOP},
    {CBilForvarvDlg::IDC_FA_FOTNOTER, DlgItemKind::Static, "", 7, 210, 495, 40, DIS_NOPREFIX},
    {CBilForvarvDlg::IDC_FA_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 253, 120, 8, 0},
    {CBilForvarvDlg::IDC_FA_INTERNA, DlgItemKind::Edit, "", 7, 262, 495, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilForvarvDlg::IDC_FA_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 278, 30, 8, 0},
    {CBilForvarvDlg::IDC_FA_DATUM, DlgItemKind::Edit, "", 38, 276, 50, 12, DIS_TABSTOP},
    {CBilForvarvDlg::IDC_FA_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 278, 28, 8, 0},
    {CBilForvarvDlg::IDC_FA_ATTEST, DlgItemKind::Edit, "", 130, 276, 120, 12, DIS_TABSTOP},
    {CBilForvarvDlg::IDC_FA_CLOSE, DlgItemKind::PushButton, "&Stäng", 472, 276, 30, 12, DIS_HIDDEN | DIS_DISABLED},
};
const DlgTemplate kForvarvTemplate{CBilForvarvDlg::kTemplateId, "", kForvarvWidth, kForvarvHeight, DS_NOCAPTION,
                                   kForvarvItems, static_cast<int>(std::size(kForvarvItems))};

// The controls stacked from the top, in this order.
const int kForvarvStacked[] = {CBilForvarvDlg::IDC_FA_HEADER,        CBilForvarvDlg::IDC_FA_ROWS,
                               CBilForvarvDlg::IDC_FA_NOTES,         CBilForvarvDlg::IDC_FA_FOTNOTER,
                               CBilForvarvDlg::IDC_FA_INTERNA_LABEL, CBilForvarvDlg::IDC_FA_INTERNA,
                               CBilForvarvDlg::IDC_FA_DATUM_LABEL};

// The worksheet's date shows its year in full.
constexpr int kForvarvFullYear = 2;

}  // namespace

CBilForvarvDlg::CBilForvarvDlg(QWidget* host, CBilForvarvTempl& templ, int mode)
    : CBilDlg(host, kForvarvTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
    // The default rows must exist before OnInitDialog, which hands the data to the row grid and
    // selects its first cell.
    if (m_templ.m_Data.GetRadCount() < 2) m_templ.m_Data.CreateDefaultRows();
}

CBilForvarvDlg::~CBilForvarvDlg() {
    // Done here, while the object is still a CBilForvarvDlg, so that this class's overrides can
    // still run. In a base class destructor they would no longer be reached.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilForvarvDlg::GetTemplate() const { return &m_templ; }

bool CBilForvarvDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    // The grids are set to delete themselves, so these pointers do not own them and OnDestroy only
    // clears them.
    m_pHeaderGrid = new CPGridHeader2;
    m_pRowGrid = new CPBilageGrid2(m_templ.m_Data);
    m_pNotesGrid = new CPBilageGridNot;
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid})
        grid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_FA_HEADER, &m_templ.m_Header);
    (void)m_pRowGrid->Init(this, IDC_FA_ROWS, &m_templ.m_Data);
    (void)m_pNotesGrid->Init(this, IDC_FA_NOTES, &m_templ.m_Data.m_Notes);
    m_templ.SetOwnerDialog(this);
    SetItemText(IDC_FA_FOTNOTER, LoadResString(CBilForvarvTempl::kFotnotTextId));

    // The bound members are copies of the template's values. An edit reaches the template through
    // StoreField, not through the binding alone.
    m_interna = m_templ.m_strInterna;
    m_datum.SetDisplayStyle(kForvarvFullYear);
    m_datum = m_templ.m_Datum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_FA_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_FA_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_FA_ATTEST, PEF_DEFAULT);

    // Runs after the grids have been given their data, as the layout depends on their row heights.
    RecalcLayout();
    (void)m_pRowGrid->SetCurrentCell(1, 1);
    return false;
}

void CBilForvarvDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    m_pRowGrid = nullptr;
    m_pNotesGrid = nullptr;
    // Another dialog may have become the owner of the same data by now; its link must then be left
    // in place.
    if (m_templ.m_Data.GetOwnerDialog() == this) m_templ.DetachViews();
}

// Answers for every id in kForvarvStacked, so a control added to that list needs a case here or it
// gets the height 0. A grid reports the height of all its rows and so grows with them.
int CBilForvarvDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_FA_HEADER: grid = m_pHeaderGrid; break;
    case IDC_FA_ROWS: grid = m_pRowGrid; break;
    case IDC_FA_NOTES: grid = m_pNotesGrid; break;
    case IDC_FA_FOTNOTER: return kFotnoterHeight;
    case IDC_FA_INTERNA_LABEL:
    case IDC_FA_DATUM_LABEL: return kLabelHeight;
    case IDC_FA_INTERNA: return kInternaHeight;
    default: return 0;
    }
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilForvarvDlg::RecalcLayout() {
    // The data can ask for a layout when no window or grids exist. The three grids are created and
    // cleared together, so testing one is enough.
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid}) {
        // The heights used by LayoutGrids come from GetTotalRowHeight, so a grid that had not yet
        // taken up an added row would be placed too low in height.
        grid->SyncCounts();
        grid->RefitRows();
    }
    LayoutGrids(kForvarvStacked, static_cast<int>(std::size(kForvarvStacked)), -1);
    QWidget* line = GetDlgItem(IDC_FA_DATUM_LABEL);
    // These three share a line with the date label, which is the only one of them in the stack, so
    // they are placed after it has its new position.
    for (int id : {IDC_FA_DATUM, IDC_FA_ATTEST_LABEL, IDC_FA_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilForvarvDlg::StampDate() {
    // Sets the date in the header, which is a different one from the template's own m_Datum edited
    // at the bottom.
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

bool CBilForvarvDlg::StoreField(int id) {
    switch (id) {
    case IDC_FA_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_FA_DATUM);
        if (!text.IsEmpty()) date.SetText(text);
        // Both the text and the set flag must agree for the date to count as unchanged. An
        // unchanged field returns before StampDate, so visiting it does not date the worksheet.
        if (DateFileText(date) == DateFileText(m_templ.m_Datum) && date.IsSet() == m_templ.m_Datum.IsSet())
            return false;
        StampDate();
        m_templ.m_Datum = date;
        // The field shows the date back in its own form.
        m_datum = m_templ.m_Datum;
        return true;
    }
    case IDC_FA_ATTEST: {
        const CString text = GetItemText(IDC_FA_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_FA_INTERNA: {
        const CString text = GetItemText(IDC_FA_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilForvarvDlg::OnCtrlCommittedId(int id) {
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_FA_NOTES:
        // The edited note may need more or fewer lines, which moves the controls below it.
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        RecalcLayout();
        StampDate();
        break;
    case IDC_FA_HEADER: {
        // Without a current cell it is unknown what was edited, so only the date is set.
        if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col)) {
            StampDate();
            break;
        }
        // The grid counts from 1 and includes the title row and first column; the data counts from
        // 0.
        const int headerRow = row - 1;
        const int headerCol = col - 1;
        // A typed header date stays as it was typed.
        if (headerRow != CBilForvarvHeader::kDatumRow || headerCol != CBilForvarvHeader::kDatumCol) StampDate();
        (void)m_templ.m_Header.OnBolagCellChanged(headerRow, headerCol);
        m_pHeaderGrid->Redraw();
        const bool bolag = headerRow == CBilForvarvHeader::kBolagRow && headerCol <= CBilForvarvHeader::kBolagCol + 1;
        if (bolag) {
            // The analysis's name follows its subsidiary.
            UpdateDocumentTree();
            if (CViewDlg* host = GetHost()) host->RefreshTemplDialog(&m_templ);
        }
        const bool andel = headerRow == CBilForvarvHeader::kAndelRow && headerCol == CBilForvarvHeader::kAndelCol;
        const bool skatt = headerRow == CBilForvarvHeader::kSkattRow && headerCol == CBilForvarvHeader::kSkattCol;
        if (bolag || andel || skatt) {
            // The share enters the equity rows and the tax rate the asset rows, so the whole list
            // is computed again. This comes after OnBolagCellChanged because Recalc reads both
            // values from the header.
            m_templ.m_Data.RecalcAll();
            if (m_pRowGrid) m_pRowGrid->Redraw();
        }
        break;
    }
    case IDC_FA_ROWS:
        StampDate();
        // Grid cell 7, 3 becomes data row 6, column 2: "Debet" on the first asset row.
        if (m_pRowGrid && m_pRowGrid->GetCurrentCellRowCol(row, col)) m_templ.m_Data.Recalc(row - 1, col - 1);
        // The whole grid is redrawn, since one amount can also change the tax, goodwill and total
        // rows.
        if (m_pRowGrid) m_pRowGrid->Redraw();
        break;
    case IDC_FA_DATUM:
    case IDC_FA_ATTEST:
    case IDC_FA_INTERNA: (void)StoreField(id); break;
    default: break;
    }
}

bool CBilForvarvDlg::BeforeLeave(bool fromChange) {
    if (fromChange) return true;
    // Storing a cell can lead to a commit that refreshes the host, and the dialog may be gone
    // afterwards. The guard is tested after each grid, before a member is touched again.
    QPointer<CBilForvarvDlg> self(this);
    // Nothing typed is lost when the window goes.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pRowGrid, m_pNotesGrid}) {
        if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
        if (!self) return true;
    }
    // Fields left as they were are recognised in StoreField and do not change the date.
    for (int id : {IDC_FA_DATUM, IDC_FA_ATTEST, IDC_FA_INTERNA}) (void)StoreField(id);
    return true;
}

bool CBilForvarvDlg::OnCmdMsg(int id, int code) {
    if (id == kGrid2DeleteRow || id == kGrid2InsertRowBefore || id == kGrid2InsertRowCopy) {
        const QWidget* focus = QApplication::focusWidget();
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pRowGrid, m_pNotesGrid}) {
            // The focus is often in an editor inside the grid, so a child of the grid counts too.
            // The header grid is not in the list; with the focus there, the command goes on to the
            // base class.
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
    }
    return CBilDlg::OnCmdMsg(id, code);
}

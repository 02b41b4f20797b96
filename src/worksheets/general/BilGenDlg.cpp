/*
 * Runs the general voucher worksheet's dialog: four grids and three fields that edit the parts of
 * one CBilGenTempl directly. OnInitDialog creates the grids on those parts and registers the
 * dialog as their owner; OnDestroy undoes both. A committed control arrives in OnCtrlCommittedId,
 * which stores or recomputes what it touched, stamps the header's date and ends in BeforeLeave,
 * where the worksheet is posted and the resulting note shown. RecalcLayout restacks the controls
 * whenever the number or height of the rows may have changed.
 */
#include "worksheets/general/BilGenDlg.h"

#include <QApplication>
#include <QPointer>

#include "foundation/env/Message.h"
#include "model/data/DataFile.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/general/BilGenTempl.h"
#include "worksheets/general/GenGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

constexpr int kGenWidth = 510;
constexpr int kGenHeight = 234;

// The four statics without text mark the places where OnInitDialog puts the grids. Their heights
// here are only a start, since RecalcLayout stacks them by their real row heights.
const DlgItem kGenItems[] = {
    {CBilGenDlg::IDC_GEN_HEADER, DlgItemKind::Static, "", 7, 7, 496, 52, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_BR, DlgItemKind::Static, "", 7, 64, 496, 62, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_RR, DlgItemKind::Static, "", 7, 131, 496, 40, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_NOTES, DlgItemKind::Static, "", 7, 176, 496, 22, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 201, 120, 8, 0},
    {CBilGenDlg::IDC_GEN_INTERNA, DlgItemKind::Edit, "", 7, 210, 496, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilGenDlg::IDC_GEN_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 224, 30, 8, 0},
    {CBilGenDlg::IDC_GEN_DATUM, DlgItemKind::Edit, "", 38, 222, 50, 12, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 224, 28, 8, 0},
    {CBilGenDlg::IDC_GEN_ATTEST, DlgItemKind::Edit, "", 130, 222, 120, 12, DIS_TABSTOP},
    {CBilGenDlg::IDC_GEN_TRANSFER, DlgItemKind::PushButton, "&Överför till tablå", 400, 222, 70, 12,
     DIS_HIDDEN | DIS_DISABLED},
    {CBilGenDlg::IDC_GEN_CLOSE, DlgItemKind::PushButton, "&Stäng", 474, 222, 30, 12, DIS_HIDDEN | DIS_DISABLED},
};
const DlgTemplate kGenTemplate{CBilGenDlg::kTemplateId, "",  kGenWidth, kGenHeight, DS_NOCAPTION, kGenItems,
                               static_cast<int>(std::size(kGenItems))};

// The controls stacked from the top, in this order.
const int kGenStacked[] = {CBilGenDlg::IDC_GEN_HEADER, CBilGenDlg::IDC_GEN_BR,           CBilGenDlg::IDC_GEN_RR,
                           CBilGenDlg::IDC_GEN_NOTES,  CBilGenDlg::IDC_GEN_INTERNA_LABEL, CBilGenDlg::IDC_GEN_INTERNA,
                           CBilGenDlg::IDC_GEN_DATUM_LABEL};

// The toolbar notifications of the worksheet window that change its layout.
constexpr int kGenBalanceView = 1731;
constexpr int kGenIncomeView = 1733;

constexpr int kGenLabelHeight = 12;
constexpr int kGenNotesFieldHeight = 40;

constexpr const char* kForvarvMessage =
    "En specialanpassad samtrakverifikation för förvärvseliminering finns att skapa under benämningen Eliminering "
    "av dotterföretagsaktier.";
constexpr const char* kForsaljningMessage =
    "En specialanpassad samtrakverifikation för försäljning av dotterföretag finns att skapa under benämningen "
    "Försäljning dotterföretag/Dotterföretags samtrakmässiga värde.";

}  // namespace

// The worksheet is kept by reference and must outlive the dialog; its destructor closes the window
// for that reason.
CBilGenDlg::CBilGenDlg(QWidget* host, CBilGenTempl& templ, int mode) : CBilDlg(host, kGenTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
}

CBilGenDlg::~CBilGenDlg() {
    // Done here and not left to the base class: once this destructor has finished, a virtual call
    // would no longer reach this class's OnDestroy.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilGenDlg::GetTemplate() const { return &m_templ; }

bool CBilGenDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridGenHeader;
    m_pBRGrid = new CPGenBRGrid(m_templ.m_BRData);
    m_pRRGrid = new CPGenRRGrid(m_templ.m_RRData);
    m_pNotesGrid = new CPBilageGridNot;
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pBRGrid, m_pRRGrid, m_pNotesGrid})
        grid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_GEN_HEADER, &m_templ.m_Header);
    (void)m_pBRGrid->Init(this, IDC_GEN_BR, &m_templ.m_BRData);
    (void)m_pRRGrid->Init(this, IDC_GEN_RR, &m_templ.m_RRData);
    (void)m_pNotesGrid->Init(this, IDC_GEN_NOTES, &m_templ.m_BRData.m_Notes);
    // Registered only when all four grids are initialized, because a part that reports a change to
    // the dialog leads to code that uses them.
    m_templ.SetOwnerDialog(this);

    // These members only feed the bound fields. StoreField reads the text back from the controls
    // and writes it to the worksheet.
    m_interna = m_templ.m_strInterna;
    m_datum = m_templ.m_AttestDatum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_GEN_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_GEN_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_GEN_ATTEST, PEF_DEFAULT);

    m_pHeaderGrid->SetGridData(&m_templ.m_Header);
    RecalcLayout();
    // Opening posts the worksheet as it stands; nothing is stamped.
    (void)BeforeLeave(true);
    return false;
}

void CBilGenDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    m_pBRGrid = nullptr;
    m_pRRGrid = nullptr;
    m_pNotesGrid = nullptr;
    // SetOwnerDialog gives the parts one common owner, so asking the balance-sheet part is enough.
    // If another dialog has registered since, its links must stay.
    if (m_templ.m_BRData.GetOwnerDialog() == this) m_templ.DetachDialogs();
}

// The height LayoutGrids is to give a stacked control. A grid that does not exist, or an id that
// is not stacked, gives 0.
int CBilGenDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_GEN_HEADER: grid = m_pHeaderGrid; break;
    case IDC_GEN_BR: grid = m_pBRGrid; break;
    case IDC_GEN_RR: grid = m_pRRGrid; break;
    case IDC_GEN_NOTES: grid = m_pNotesGrid; break;
    case IDC_GEN_INTERNA_LABEL:
    case IDC_GEN_DATUM_LABEL: return kGenLabelHeight;
    case IDC_GEN_INTERNA: return kGenNotesFieldHeight;
    default: return 0;
    }
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilGenDlg::RecalcLayout() {
    // The four grids are created and forgotten together, so the header grid stands for them all.
    // Calls before OnInitDialog has made them, or after OnDestroy, do nothing.
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pBRGrid, m_pRRGrid, m_pNotesGrid}) {
        // The row count must be right before the rows are fitted, and both before LayoutGrids,
        // which works from the total row height. A row added to the balance sheet thereby pushes
        // everything below it down.
        grid->SyncCounts();
        grid->RefitRows();
    }
    LayoutGrids(kGenStacked, static_cast<int>(std::size(kGenStacked)), -1);
    // The "Datum:" label is the last stacked control, so its place is known only after
    // LayoutGrids; the rest of the attest line is then aligned to it.
    QWidget* line = GetDlgItem(IDC_GEN_DATUM_LABEL);
    for (int id : {IDC_GEN_DATUM, IDC_GEN_ATTEST_LABEL, IDC_GEN_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilGenDlg::StampDate() {
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

// Compares the control's text with the worksheet and not with the bound member. An unchanged text
// returns false before StampDate, so merely passing through a field does not alter the header's
// date.
bool CBilGenDlg::StoreField(int id) {
    switch (id) {
    case IDC_GEN_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_GEN_DATUM);
        // An emptied field leaves the date unset, which clears the attest date.
        if (!text.IsEmpty()) date.SetText(text);
        // Both the file text and the set state must agree for the date to count as unchanged.
        if (DateFileText(date) == DateFileText(m_templ.m_AttestDatum) && date.IsSet() == m_templ.m_AttestDatum.IsSet())
            return false;
        StampDate();
        m_templ.m_AttestDatum = date;
        // The field shows the date in its own form again.
        m_datum = m_templ.m_AttestDatum;
        return true;
    }
    case IDC_GEN_ATTEST: {
        const CString text = GetItemText(IDC_GEN_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_GEN_INTERNA: {
        const CString text = GetItemText(IDC_GEN_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilGenDlg::OnCtrlCommittedId(int id) {
    // The message boxes below let other events run while they are open, and the dialog may be
    // destroyed meanwhile. The guarded pointer turns null then, and no member may be touched after
    // that.
    QPointer<CBilGenDlg> self(this);
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_GEN_NOTES:
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        RecalcLayout();
        StampDate();
        break;
    case IDC_GEN_BR:
        StampDate();
        // The grid counts rows from 1 and the part from 0: current row 3 is recomputed as row 2.
        // Without a current cell nothing is recomputed, but the worksheet is still stamped and
        // posted.
        if (m_pBRGrid && m_pBRGrid->GetCurrentCellRowCol(row, col)) m_templ.m_BRData.RecalcTotals(row - 1);
        if (m_pBRGrid) m_pBRGrid->Redraw();
        break;
    case IDC_GEN_RR:
        StampDate();
        if (m_pRRGrid && m_pRRGrid->GetCurrentCellRowCol(row, col)) m_templ.m_RRData.RecalcResult(row - 1, true);
        // The balance-sheet grid is redrawn too, because the income statement's result shows in
        // its row for the year's result.
        if (m_pBRGrid) m_pBRGrid->Redraw();
        if (m_pRRGrid) m_pRRGrid->Redraw();
        break;
    case IDC_GEN_DATUM:
    case IDC_GEN_ATTEST:
    case IDC_GEN_INTERNA:
        // Leaving a field that was not changed changes nothing.
        if (!StoreField(id)) return;
        break;
    case IDC_GEN_HEADER: {
        if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col)) {
            StampDate();
            break;
        }
        CGenDataHeader& header = m_templ.m_Header;
        // Stamping here would replace the date the user just typed with today's. The worksheet is
        // still posted below.
        if (row - 1 == CGenDataHeader::kDatumRow && col - 1 == CGenDataHeader::kDatumCol) {
            // The date typed stays.
        } else if (row - 1 == CGenDataHeader::kElimTypRow && col - 1 == CGenDataHeader::kElimTypCol) {
            if (header.m_strElimTyp == "Förvärvseliminering") {
                (void)PInfoBox(kForvarvMessage, "OK", 1, 1, 0);
            } else if (header.m_strElimTyp == "Försäljning av dotterföretag") {
                (void)PInfoBox(kForsaljningMessage, "OK", 1, 1, 0);
            }
            if (!self) return;
            header.FollowElimTyp();
            StampDate();
        } else {
            if (row - 1 == CGenDataHeader::kVerTextRow && col - 1 == CGenDataHeader::kVerTextCol)
                header.m_bVerTextTyped = true;
            StampDate();
        }
        if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
        break;
    }
    default: break;
    }
    if (self) (void)BeforeLeave(true);
}

// The old note is cleared first, so it cannot outlast the posting it belonged to. With fromChange
// true the storing is skipped and the worksheet is posted as it stands.
bool CBilGenDlg::BeforeLeave(bool fromChange) {
    SetNoteText(CString());
    if (!fromChange) {
        QPointer<CBilGenDlg> self(this);
        // The notes too: nothing typed is lost when the window goes.
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pBRGrid, m_pRRGrid, m_pNotesGrid}) {
            // Storing a cell can run code that closes the dialog, hence the check after each grid;
            // the method then returns true without touching a member.
            if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
            if (!self) return true;
        }
        // The results do not matter here, as the posting follows whether or not a field differed.
        for (int id : {IDC_GEN_DATUM, IDC_GEN_ATTEST, IDC_GEN_INTERNA}) (void)StoreField(id);
    }
    CString note;
    const bool posted = m_templ.Post(note);
    SetNoteText(note);
    return posted;
}

// Returns false for the two layout commands as well, after restacking the controls and posting.
bool CBilGenDlg::OnViewCommand(int id, int code) {
    if (id != kGenBalanceView && id != kGenIncomeView) return false;
    RecalcLayout();
    (void)BeforeLeave(true);
    return false;
}

bool CBilGenDlg::OnCmdMsg(int id, int code) {
    if (id == kGrid2DeleteRow || id == kGrid2InsertRowBefore || id == kGrid2InsertRowCopy) {
        // While a cell is edited the focus may lie in a child of the grid, so descendants count
        // too. The header grid is left out because its rows are fixed; with the focus there, or
        // nowhere, the command goes to the base class.
        const QWidget* focus = QApplication::focusWidget();
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pBRGrid, m_pRRGrid, m_pNotesGrid}) {
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
    }
    return CBilDlg::OnCmdMsg(id, code);
}

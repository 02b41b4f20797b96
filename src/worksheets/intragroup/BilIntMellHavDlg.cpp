/*
 * Runs the intra-group balances dialog between its controls and the worksheet object it is given.
 * The four grids work directly on the worksheet's parts, while the three fields at the bottom are
 * edited as copies and written back by StoreField. A committed change goes through
 * OnCtrlCommittedId, which stores or stamps it and then calls BeforeLeave to post. The grids exist
 * only from OnInitDialog to OnDestroy, so code that can run outside that span checks their
 * pointers first.
 */
#include "worksheets/intragroup/BilIntMellHavDlg.h"

#include <QApplication>
#include <QPointer>

#include "foundation/env/Message.h"
#include "foundation/format/ResString.h"
#include "model/data/DataFile.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/intragroup/IntMellHavGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

constexpr int kImhWidth = 512;
constexpr int kImhHeight = 295;

const DlgItem kImhItems[] = {
    {CBilIntMellHavDlg::IDC_IMH_HEADER, DlgItemKind::Static, "", 7, 7, 498, 52, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_ELIMBP, DlgItemKind::Static, "", 7, 64, 498, 70, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_SAM, DlgItemKind::Static, "", 7, 139, 498, 50, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_NOTES, DlgItemKind::Static, "", 7, 194, 498, 22, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 220, 120, 8, 0},
    {CBilIntMellHavDlg::IDC_IMH_INTERNA, DlgItemKind::Edit, "", 7, 229, 498, 40,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilIntMellHavDlg::IDC_IMH_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 275, 30, 8, 0},
    {CBilIntMellHavDlg::IDC_IMH_DATUM, DlgItemKind::Edit, "", 38, 273, 50, 12, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 275, 28, 8, 0},
    {CBilIntMellHavDlg::IDC_IMH_ATTEST, DlgItemKind::Edit, "", 130, 273, 120, 12, DIS_TABSTOP},
    {CBilIntMellHavDlg::IDC_IMH_CLOSE, DlgItemKind::PushButton, "&Stäng", 474, 273, 30, 12,
     DIS_HIDDEN | DIS_DISABLED},
};
const DlgTemplate kImhTemplate{CBilIntMellHavDlg::kTemplateId, "", kImhWidth, kImhHeight, DS_NOCAPTION, kImhItems,
                               static_cast<int>(std::size(kImhItems))};

// The controls stacked from the top, in this order.
const int kImhStacked[] = {CBilIntMellHavDlg::IDC_IMH_HEADER,        CBilIntMellHavDlg::IDC_IMH_ELIMBP,
                           CBilIntMellHavDlg::IDC_IMH_SAM,           CBilIntMellHavDlg::IDC_IMH_NOTES,
                           CBilIntMellHavDlg::IDC_IMH_INTERNA_LABEL, CBilIntMellHavDlg::IDC_IMH_INTERNA,
                           CBilIntMellHavDlg::IDC_IMH_DATUM_LABEL};

// The toolbar notifications of the worksheet window that change its layout.
constexpr int kImhBalanceView = 1731;
constexpr int kImhIncomeView = 1733;

constexpr int kImhLabelHeight = 12;
constexpr int kImhNotesFieldHeight = 40;

// The two types that have worksheets of their own.
constexpr const char* kImhForvarvTyp = "Förvärvseliminering";
// The header's type is compared with these names exactly, so another spelling or letter case
// brings up no information box.
constexpr const char* kImhForsaljningTyp = "Försäljning av dotterföretag";

}  // namespace

CBilIntMellHavDlg::CBilIntMellHavDlg(QWidget* host, CBilIntMellHavTmpl& templ, int mode)
    : CBilDlg(host, kImhTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
}

CBilIntMellHavDlg::~CBilIntMellHavDlg() {
    // The window must go here and not in the base destructor, because once this destructor has
    // ended, virtual calls no longer reach this class's overrides.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilIntMellHavDlg::GetTemplate() const { return &m_templ; }

bool CBilIntMellHavDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridIntMellHavHeader;
    // The item grid takes its data in the constructor as well as in Init.
    m_pElimBPGrid = new CBilageElimBPGrid(m_templ.m_ElimBP);
    m_pSamGrid = new CBilageElimBPSamGrid;
    m_pNotesGrid = new CPBilageGridNot;
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimBPGrid, m_pSamGrid, m_pNotesGrid})
        grid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_IMH_HEADER, &m_templ.m_Header);
    (void)m_pElimBPGrid->Init(this, IDC_IMH_ELIMBP, &m_templ.m_ElimBP);
    (void)m_pNotesGrid->Init(this, IDC_IMH_NOTES, &m_templ.m_ElimBP.m_Notes);
    (void)m_pSamGrid->Init(this, IDC_IMH_SAM, &m_templ.m_Sam);
    // The parts learn of the dialog only when all four grids have been created and initialized.
    m_templ.SetOwnerDialog(this);

    // These copies are what the controls are bound to. The worksheet's own values change only in
    // StoreField, which can therefore compare old with new.
    m_interna = m_templ.m_strInterna;
    m_datum = m_templ.m_AttestDatum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_IMH_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_IMH_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_IMH_ATTEST, PEF_DEFAULT);

    m_pHeaderGrid->SetGridData(&m_templ.m_Header);
    RecalcLayout();
    // Opening posts the worksheet as it stands; nothing is stamped.
    (void)BeforeLeave(true);
    return false;
}

void CBilIntMellHavDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    // The other methods read a null pointer as "no grid", so each pointer must be cleared once the
    // window is gone.
    m_pElimBPGrid = nullptr;
    m_pSamGrid = nullptr;
    m_pNotesGrid = nullptr;
    // The item part's owner stands for all parts, as they are set together. The test keeps this
    // dialog from detaching another one that has since taken over the worksheet.
    if (m_templ.m_ElimBP.GetOwnerDialog() == this) m_templ.DetachDialogs();
}

int CBilIntMellHavDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_IMH_HEADER: grid = m_pHeaderGrid; break;
    case IDC_IMH_ELIMBP: grid = m_pElimBPGrid; break;
    case IDC_IMH_SAM: grid = m_pSamGrid; break;
    case IDC_IMH_NOTES: grid = m_pNotesGrid; break;
    case IDC_IMH_INTERNA_LABEL:
    case IDC_IMH_DATUM_LABEL: return kImhLabelHeight;
    case IDC_IMH_INTERNA: return kImhNotesFieldHeight;
    default: return 0;
    }
    // A grid that is not there, before OnInitDialog or after OnDestroy, takes no height.
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilIntMellHavDlg::RecalcLayout() {
    // The header grid stands for all four here, since they are created together and cleared
    // together.
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimBPGrid, m_pSamGrid, m_pNotesGrid}) {
        grid->SyncCounts();
        grid->RefitRows();
    }
    // The stacking comes first because the date label is its last control, and the other three
    // controls of that line are placed from the label's final position.
    LayoutGrids(kImhStacked, static_cast<int>(std::size(kImhStacked)), -1);
    QWidget* line = GetDlgItem(IDC_IMH_DATUM_LABEL);
    for (int id : {IDC_IMH_DATUM, IDC_IMH_ATTEST_LABEL, IDC_IMH_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilIntMellHavDlg::StampDate() {
    // The worksheet's date is set even when there is no grid to redraw.
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

bool CBilIntMellHavDlg::StoreField(int id) {
    switch (id) {
    case IDC_IMH_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_IMH_DATUM);
        // An emptied field leaves the date unset, which is how an attest date is removed.
        if (!text.IsEmpty()) date.SetText(text);
        // Dates are compared, not the typed text, so the same date written in another form is no
        // change. The second test tells a set date from an unset one.
        if (DateFileText(date) == DateFileText(m_templ.m_AttestDatum) && date.IsSet() == m_templ.m_AttestDatum.IsSet())
            return false;
        StampDate();
        m_templ.m_AttestDatum = date;
        // The field shows the date in its own form again.
        m_datum = m_templ.m_AttestDatum;
        return true;
    }
    case IDC_IMH_ATTEST: {
        const CString text = GetItemText(IDC_IMH_ATTEST);
        // The text must differ before anything is stamped; otherwise just passing through the
        // field would move the header's date to today.
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_IMH_INTERNA: {
        const CString text = GetItemText(IDC_IMH_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilIntMellHavDlg::OnHeaderChanged() {
    // The information boxes below wait for the user, and the dialog may be deleted meanwhile. The
    // guarded pointer then turns null.
    QPointer<CBilIntMellHavDlg> self(this);
    int row = 0;
    int col = 0;
    // Without a current cell it cannot be told what was changed, so the change is only stamped.
    if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col)) {
        StampDate();
        return;
    }
    CIntMellHavDataHeader& header = m_templ.m_Header;
    // The grid counts its heading row and column, the header data does not: grid cell 1, 1 is data
    // cell 0, 0.
    --row;
    --col;
    if (row == CIntMellHavDataHeader::kElimTypRow && col >= CIntMellHavDataHeader::kElimTypCol) {
        if (header.m_strElimTyp == kImhForvarvTyp) {
            (void)PInfoBox(LoadResString(kForvarvMessageId), "OK", 1, 1, 0);
        } else if (header.m_strElimTyp == kImhForsaljningTyp) {
            (void)PInfoBox(LoadResString(kForsaljningMessageId), "OK", 1, 1, 0);
        }
        // From here on members are used again, so a dialog deleted during the box must stop first.
        if (!self) return;
        header.FollowType();
    } else if (row == CIntMellHavDataHeader::kVerTextRow && col <= CIntMellHavDataHeader::kVerTextCol + 1) {
        // Records that the voucher text was typed by the user.
        header.m_bVerTextTyped = true;
    }
    // The date typed into the header stays.
    if (!(row == CIntMellHavDataHeader::kDatumRow && col == CIntMellHavDataHeader::kDatumCol)) StampDate();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

void CBilIntMellHavDlg::OnCtrlCommittedId(int id) {
    // Handling a change can show a box and outlive the dialog, so the posting at the end runs only
    // if the dialog is still there.
    QPointer<CBilIntMellHavDlg> self(this);
    switch (id) {
    case IDC_IMH_HEADER: OnHeaderChanged(); break;
    case IDC_IMH_NOTES:
        // A note may now need more or fewer lines, so its rows are refitted before the controls
        // below are moved.
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        RecalcLayout();
        StampDate();
        break;
    case IDC_IMH_ELIMBP:
    case IDC_IMH_SAM: StampDate(); break;
    case IDC_IMH_DATUM:
    case IDC_IMH_ATTEST:
    case IDC_IMH_INTERNA:
        // Leaving a field that was not changed changes nothing.
        if (!StoreField(id)) return;
        break;
    default: break;
    }
    if (self) (void)BeforeLeave(true);
}

bool CBilIntMellHavDlg::BeforeLeave(bool fromChange) {
    // The old message is cleared first, so it does not stand while the cells are being stored.
    SetNoteText(CString());
    if (!fromChange) {
        QPointer<CBilIntMellHavDlg> self(this);
        // The notes too: nothing typed is lost when the window goes.
        for (CPGrid2* grid :
             std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimBPGrid, m_pSamGrid, m_pNotesGrid}) {
            // Only a cell being edited holds something the worksheet has not yet received.
            if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
            // Storing a cell can run the change handling and delete the dialog. Nothing may be
            // touched after that, and the window is allowed to go.
            if (!self) return true;
        }
        // StoreField skips unchanged fields, so leaving an untouched worksheet does not stamp it.
        for (int id : {IDC_IMH_DATUM, IDC_IMH_ATTEST, IDC_IMH_INTERNA}) (void)StoreField(id);
    }
    CString note;
    // A voucher that does not balance is still posted and gives true; only the note tells of the
    // difference.
    const bool posted = m_templ.Post(note);
    SetNoteText(note);
    return posted;
}

bool CBilIntMellHavDlg::OnViewCommand(int id, int code) {
    // The result is false for the two view commands as well, so the caller cannot tell from it
    // that they were acted on.
    if (id != kImhBalanceView && id != kImhIncomeView) return false;
    RecalcLayout();
    (void)BeforeLeave(true);
    return false;
}

bool CBilIntMellHavDlg::OnCmdMsg(int id, int code) {
    if (id == kGrid2DeleteRow || id == kGrid2InsertRowBefore) {
        const QWidget* focus = QApplication::focusWidget();
        // Only items and notes take row commands here; with the focus elsewhere the base class
        // decides.
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pElimBPGrid, m_pNotesGrid}) {
            // The focus may be in an edit control inside the grid, hence the test for an ancestor.
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
    }
    return CBilDlg::OnCmdMsg(id, code);
}

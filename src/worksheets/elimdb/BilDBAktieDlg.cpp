/*
 * Runs the worksheet's window, where three grids and three text fields edit one shared
 * CBilDBTempl. OnInitDialog binds the grids to the balance part and ends in OnCtrlCommittedId,
 * which handles committed edits: it stamps the date, recalculates the part shown and writes the
 * voucher. SwitchVy points the elimination and notes grids at the other part, and RecalcLayout
 * restacks the controls when rows or the view change. Storing a cell or handling a commit may end
 * with the dialog gone, so those paths test a QPointer or the grid pointers, which OnDestroy
 * clears.
 */
#include "worksheets/elimdb/BilDBAktieDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include "foundation/env/Message.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/elimdb/BilDBTempl.h"
#include "worksheets/elimdb/ElimDbGrids.h"
#include "worksheets/notes/BilageGridNot.h"

namespace {

constexpr int kDbWidth = 510;
constexpr int kDbHeight = 260;

// Starting places: RecalcLayout stacks the controls anew, with the heights from GetCtrlHeight.
const DlgItem kDbItems[] = {
    {CBilDBAktieDlg::IDC_DB_HEADER, DlgItemKind::Static, "", 7, 7, 496, 52, DIS_TABSTOP},
    {CBilDBAktieDlg::IDC_DB_ELIM, DlgItemKind::Static, "", 7, 64, 496, 100, DIS_TABSTOP},
    {CBilDBAktieDlg::IDC_DB_NOTES, DlgItemKind::Static, "", 7, 169, 496, 22, DIS_TABSTOP},
    {CBilDBAktieDlg::IDC_DB_FOTNOT, DlgItemKind::Static, "", 7, 196, 496, 24, DIS_NOPREFIX},
    {CBilDBAktieDlg::IDC_DB_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 225, 120, 8, 0},
    {CBilDBAktieDlg::IDC_DB_INTERNA, DlgItemKind::Edit, "", 7, 234, 496, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilDBAktieDlg::IDC_DB_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 250, 30, 8, 0},
    {CBilDBAktieDlg::IDC_DB_DATUM, DlgItemKind::Edit, "", 38, 248, 50, 12, DIS_TABSTOP},
    {CBilDBAktieDlg::IDC_DB_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 250, 28, 8, 0},
    {CBilDBAktieDlg::IDC_DB_ATTEST, DlgItemKind::Edit, "", 130, 248, 120, 12, DIS_TABSTOP},
};
const DlgTemplate kDbTemplate{CBilDBAktieDlg::kTemplateId, "", kDbWidth, kDbHeight, DS_NOCAPTION, kDbItems,
                              static_cast<int>(std::size(kDbItems))};

// The controls stacked from the top, in this order.
const int kDbStacked[] = {CBilDBAktieDlg::IDC_DB_HEADER,        CBilDBAktieDlg::IDC_DB_ELIM,
                          CBilDBAktieDlg::IDC_DB_NOTES,         CBilDBAktieDlg::IDC_DB_FOTNOT,
                          CBilDBAktieDlg::IDC_DB_INTERNA_LABEL, CBilDBAktieDlg::IDC_DB_INTERNA,
                          CBilDBAktieDlg::IDC_DB_DATUM_LABEL};

constexpr int kDbLabelHeight = 12;
constexpr int kDbNotesFieldHeight = 40;
constexpr int kDbFotnotHeight = 40;

}  // namespace

CBilDBAktieDlg::CBilDBAktieDlg(QWidget* host, CBilDBTempl& templ, int mode)
    : CBilDlg(host, kDbTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
    // The two parts are tested separately, and before OnInitDialog hands them to the grids, which
    // thus find rows to show.
    if (m_templ.m_BRData.GetRadCount() <= 1) m_templ.m_BRData.SetDefaultRows();
    if (m_templ.m_RRData.GetRadCount() <= 1) m_templ.m_RRData.SetDefaultRows();
}

CBilDBAktieDlg::~CBilDBAktieDlg() {
    // The window must go here, while the object is still a CBilDBAktieDlg: from the base
    // destructor a virtual call would no longer reach this class's OnDestroy.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilDBAktieDlg::GetTemplate() const { return &m_templ; }

bool CBilDBAktieDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridElimDbHeader;
    m_pElimGrid = new CPElimDbBRRRGrid(this);
    m_pNotesGrid = new CPBilageGridNot;
    // The grids delete themselves, so the members are plain pointers that own nothing.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimGrid, m_pNotesGrid})
        grid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_DB_HEADER, &m_templ.m_Header);
    (void)m_pElimGrid->Init(this, IDC_DB_ELIM, &m_templ.m_BRData);
    (void)m_pNotesGrid->Init(this, IDC_DB_NOTES, &m_templ.m_BRData.m_Notes);
    // Every part learns of this dialog, including the income statement part not yet shown, so
    // SwitchVy need not register anything.
    m_templ.SetOwnerDialog(this);

    // The bound members are working copies. StoreField compares the text in the controls with the
    // worksheet's own values to find out whether a field was changed.
    m_interna = m_templ.m_strInterna;
    m_datum = m_templ.m_Datum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_DB_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_DB_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_DB_ATTEST, PEF_DEFAULT);
    SetItemText(IDC_DB_FOTNOT, ElimDbFotnotText());

    // Set before the two calls below, which both read the view.
    m_nVy = kBalansVy;
    UpdateViewButtons();
    RecalcLayout();
    // Opening runs the change handling once without a control: the date
    // stamped and the voucher written as the worksheet stands.
    OnCtrlCommittedId(-1);
    return false;
}

void CBilDBAktieDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    m_pElimGrid = nullptr;
    m_pNotesGrid = nullptr;
    // One part stands for all four, since SetOwnerDialog sets them together. The test keeps a
    // dialog that has since registered itself on the same worksheet from being detached by this
    // one's end.
    if (m_templ.m_BRData.GetOwnerDialog() == this) m_templ.DetachDialogs();
}

void CBilDBAktieDlg::UpdateViewButtons() {
    CViewDlg* host = GetHost();
    // Without a host window there are no buttons to set, and the view itself works without them.
    if (!host || !host->IsWindowCreated()) return;
    if (auto* balans = qobject_cast<QAbstractButton*>(host->GetDlgItem(ID_DB_BALANS)))
        balans->setChecked(m_nVy == kBalansVy);
    if (auto* resultat = qobject_cast<QAbstractButton*>(host->GetDlgItem(ID_DB_RESULTAT)))
        resultat->setChecked(m_nVy == kResultatVy);
    host->EnableCtrl(ID_DB_HAMTA_EK, m_nVy == kBalansVy);
}

int CBilDBAktieDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_DB_HEADER: grid = m_pHeaderGrid; break;
    case IDC_DB_ELIM: grid = m_pElimGrid; break;
    case IDC_DB_NOTES: grid = m_pNotesGrid; break;
    // The explanation takes no room in the income statement view, so the controls below it move
    // up.
    case IDC_DB_FOTNOT: return m_nVy == kBalansVy ? kDbFotnotHeight : 0;
    case IDC_DB_INTERNA_LABEL:
    case IDC_DB_DATUM_LABEL: return kDbLabelHeight;
    case IDC_DB_INTERNA: return kDbNotesFieldHeight;
    // The date field and the attest controls are not stacked; RecalcLayout places them beside the
    // date label.
    default: return 0;
    }
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilDBAktieDlg::RecalcLayout() {
    // A part may ask for a layout before the grids are made or after OnDestroy. The three pointers
    // are set and cleared together, so testing one is enough.
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimGrid, m_pNotesGrid}) {
        grid->SyncCounts();
        grid->RefitRows();
    }
    LayoutGrids(kDbStacked, static_cast<int>(std::size(kDbStacked)), -1);
    // The date label is the last control stacked. The rest of its line can be placed only now that
    // its position is final.
    QWidget* line = GetDlgItem(IDC_DB_DATUM_LABEL);
    for (int id : {IDC_DB_DATUM, IDC_DB_ATTEST_LABEL, IDC_DB_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilDBAktieDlg::SwitchVy(int vy) {
    if (vy != kBalansVy && vy != kResultatVy) return;
    // Even when the view stays the same the buttons are set again, since a click may have changed
    // their checked state.
    if (vy == m_nVy || !m_pElimGrid || !m_pNotesGrid) {
        UpdateViewButtons();
        return;
    }
    // Storing a cell can run the commit handling, after which the dialog or its grids may be gone.
    QPointer<CBilDBAktieDlg> self(this);
    // What is being typed belongs to the part being left.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pElimGrid, m_pNotesGrid}) {
        if (grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
        if (!self || !m_pElimGrid || !m_pNotesGrid) return;
    }
    int row = 0;
    int col = 0;
    // Without a current cell the view is remembered at cell (2, 2), the same start the members
    // have.
    if (!m_pElimGrid->GetCurrentCellRowCol(row, col)) {
        row = 2;
        col = 2;
    }
    // m_nVy still names the view being left, so these lines must stand before it changes. Leaving
    // the balance view at row 7, column 3 puts 7 and 3 at index 0, and the next switch back to
    // view 0 selects that cell again.
    m_cellRow[m_nVy] = row;
    m_cellCol[m_nVy] = col;
    m_nVy = vy;
    if (m_nVy == kBalansVy) {
        m_pElimGrid->SetGridData(&m_templ.m_BRData);
        m_pNotesGrid->SetGridData(&m_templ.m_BRData.m_Notes);
    } else {
        m_pElimGrid->SetGridData(&m_templ.m_RRData);
        m_pNotesGrid->SetGridData(&m_templ.m_RRData.m_Notes);
    }
    // The counts must follow the new part before the cell is set, as the remembered row may lie
    // beyond the rows of the part just left. RecalcLayout syncs them too, but after the selection.
    m_pElimGrid->SyncCounts();
    (void)m_pElimGrid->SetCurrentCell(m_cellRow[m_nVy], m_cellCol[m_nVy], kSelectDefault | kSelectNoActivate);
    SetItemText(IDC_DB_FOTNOT, m_nVy == kBalansVy ? ElimDbFotnotText() : CString());
    UpdateViewButtons();
    RecalcLayout();
}

void CBilDBAktieDlg::HamtaEgetKapital() {
    // The equity rows belong to the balance part, so the command is refused in the other view as
    // well as in a group that may not be changed.
    if (m_nVy != kBalansVy || !GroupMayBeChanged()) {
        QApplication::beep();
        return;
    }
    const CSamtrakData* group = GetSamtrakData();
    const int id = m_templ.m_Header.m_nDotterID;
    const CBolag* bolag = group ? group->m_BolagHanterare.FindBolag(id) : nullptr;
    if (!bolag) {
        // An id of -1 means that no subsidiary is chosen, and the user is asked to choose one. Any
        // other id that FindBolag does not find, say 12, gives the message that the company was
        // not there.
        MessageWarning(id != -1 ? kIngetBolagText : kValjDotterText);
        return;
    }
    m_templ.m_BRData.FetchEgetKapital(*bolag, m_templ.m_Header.m_Andel);
    // The fetch does not pass through OnCtrlCommittedId, so the redraw, the layout, the voucher
    // and the group's modified mark are all done here.
    if (m_pElimGrid) m_pElimGrid->Redraw();
    RecalcLayout();
    WriteVerif();
    if (CSamtrakData* open = GetSamtrakData()) open->SetModified(1);
}

void CBilDBAktieDlg::StampDate() {
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

// Gives true only if the text differs from the worksheet's value and was stored. The header date
// is stamped in that case alone, so passing through a field leaves it as it was.
bool CBilDBAktieDlg::StoreField(int id) {
    switch (id) {
    case IDC_DB_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_DB_DATUM);
        // An empty field leaves the date unset, which is how a date is removed.
        if (!text.IsEmpty()) date.SetText(text);
        // The set state is compared as well as the text, so a set date and an unset one always
        // count as different.
        if (DateFileText(date) == DateFileText(m_templ.m_Datum) && date.IsSet() == m_templ.m_Datum.IsSet())
            return false;
        StampDate();
        m_templ.m_Datum = date;
        // The field shows the date in its own form again.
        m_datum = m_templ.m_Datum;
        return true;
    }
    case IDC_DB_ATTEST: {
        const CString text = GetItemText(IDC_DB_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_DB_INTERNA: {
        const CString text = GetItemText(IDC_DB_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

// Called with the control that was committed, or with -1 when there is none, which takes the
// default branch: stamp and write. Branches that break go on to the voucher, and those that return
// skip it.
void CBilDBAktieDlg::OnCtrlCommittedId(int id) {
    QPointer<CBilDBAktieDlg> self(this);
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_DB_HEADER: {
        if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col)) {
            StampDate();
            break;
        }
        // The grid counts its cells from 1 and the data from 0, so grid cell (3, 2) is data cell
        // (2, 1).
        const int dataRow = row - 1;
        const int dataCol = col - 1;
        // A date typed into the header's date cell stays.
        if (dataRow != CElimDbDataHeader::kDatumRow || dataCol != CElimDbDataHeader::kDatumCol) StampDate();
        // Columns 0 and 1 of this row both count as choosing the subsidiary; a change further
        // right only stamps and redraws.
        if (dataRow == CElimDbDataHeader::kDotterRow && dataCol <= 1) {
            m_templ.m_Header.OnSubsidiaryChosen();
            if (!self) return;
        }
        if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
        break;
    }
    case IDC_DB_ELIM:
        StampDate();
        if (m_pElimGrid && m_pElimGrid->GetCurrentCellRowCol(row, col)) {
            // A change in the balance part stays there, while one in the income statement part
            // also carries its result over to the balance part.
            if (m_nVy == kBalansVy) {
                (void)m_templ.RecalcBR(row - 1, col - 1);
            } else {
                (void)m_templ.RecalcFromRR(row - 1, col - 1);
            }
        }
        if (m_pElimGrid) m_pElimGrid->Redraw();
        // The recalculation may have changed the number of rows, and with it the heights.
        RecalcLayout();
        break;
    case IDC_DB_NOTES:
        StampDate();
        // The row heights are fitted first, since the layout builds on their total.
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        RecalcLayout();
        break;
    case IDC_DB_DATUM:
    case IDC_DB_ATTEST:
    case IDC_DB_INTERNA:
        // Leaving a field that was not changed changes nothing.
        if (!StoreField(id)) return;
        break;
    default: StampDate(); break;
    }
    if (self) WriteVerif();
}

void CBilDBAktieDlg::WriteVerif() {
    // The old note is cleared first, so it does not stand beside a voucher that is being
    // rewritten.
    SetNoteText(CString());
    CString note;
    m_templ.WriteVerif(note);
    SetNoteText(note);
}

// With fromChange true the values are already stored and only the voucher is written.
bool CBilDBAktieDlg::BeforeLeave(bool fromChange) {
    if (!fromChange) {
        QPointer<CBilDBAktieDlg> self(this);
        // Nothing typed is lost when the window goes.
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pElimGrid, m_pNotesGrid}) {
            if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
            // The dialog went while a cell was being stored. Its members can no longer be used,
            // and leaving is still allowed.
            if (!self) return true;
        }
        // A field that still has the focus may not have been committed, so each is stored here.
        // Unchanged ones do nothing, and the results are not needed because the voucher is written
        // in any case.
        for (int id : {IDC_DB_DATUM, IDC_DB_ATTEST, IDC_DB_INTERNA}) (void)StoreField(id);
    }
    WriteVerif();
    return true;
}

bool CBilDBAktieDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case ID_DB_BALANS:
    case ID_DB_RESULTAT:
        SwitchVy(id == ID_DB_BALANS ? kBalansVy : kResultatVy);
        WriteVerif();
        return true;
    case ID_DB_HAMTA_EK: HamtaEgetKapital(); return true;
    // Uses the leaving path to store what is being typed and write the voucher, while the window
    // stays open.
    case ID_DB_OVERFOR: (void)BeforeLeave(false); return true;
    case kGrid2DeleteRow:
    case kGrid2InsertRowBefore:
    case kGrid2InsertRowCopy: {
        // While a cell is edited the focus may lie in a child widget of the grid, hence the
        // ancestor test. The header grid is not among the candidates, so with the focus there the
        // command goes to the base.
        const QWidget* focus = QApplication::focusWidget();
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pElimGrid, m_pNotesGrid}) {
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
        break;
    }
    default: break;
    }
    return CBilDlg::OnCmdMsg(id, code);
}

/*
 * Runs the dialog in which the worksheet is edited, with five grids stacked above the internal
 * notes, the date and the attest. The balance sheet and the income statement share one table grid
 * and one notes grid, which SwitchVy binds to the data of the chosen view. A committed change goes
 * through OnCtrlCommittedId, which stamps the header's date, recalculates what depends on the
 * change, renews the layout where heights may differ and then posts the own voucher to the group.
 * Storing a cell or committing a change can run further handlers, so the code checks afterwards
 * that the dialog still exists.
 */
#include "worksheets/salesub/BilDbSamkmVDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include "foundation/env/Message.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/notes/BilageGridNot.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"
#include "worksheets/salesub/DbSamkmGrids.h"
#include "worksheets/verif/VerifGrid.h"

namespace {

constexpr int kSamkmWidth = 510;
constexpr int kSamkmHeight = 344;

// The empty Static items mark the places of the grids, which OnInitDialog attaches by these ids.
// Their heights are starting values, since the grids' real heights depend on their rows.
const DlgItem kSamkmItems[] = {
    {CBilDbSamkmVDlg::IDC_SAMKM_HEADER, DlgItemKind::Static, "", 7, 7, 496, 52, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_TABELL, DlgItemKind::Static, "", 7, 64, 496, 100, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_NOTES, DlgItemKind::Static, "", 7, 169, 496, 22, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_REARES, DlgItemKind::Static, "", 7, 196, 496, 60, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_VERIF, DlgItemKind::Static, "", 7, 260, 496, 40, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 304, 120, 8, 0},
    {CBilDbSamkmVDlg::IDC_SAMKM_INTERNA, DlgItemKind::Edit, "", 7, 313, 496, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    {CBilDbSamkmVDlg::IDC_SAMKM_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 330, 30, 8, 0},
    {CBilDbSamkmVDlg::IDC_SAMKM_DATUM, DlgItemKind::Edit, "", 38, 328, 50, 12, DIS_TABSTOP},
    {CBilDbSamkmVDlg::IDC_SAMKM_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 330, 28, 8, 0},
    {CBilDbSamkmVDlg::IDC_SAMKM_ATTEST, DlgItemKind::Edit, "", 130, 328, 120, 12, DIS_TABSTOP},
};
const DlgTemplate kSamkmTemplate{CBilDbSamkmVDlg::kTemplateId, "", kSamkmWidth, kSamkmHeight, DS_NOCAPTION,
                                 kSamkmItems, static_cast<int>(std::size(kSamkmItems))};

// The controls stacked from the top, in this order.
const int kSamkmStacked[] = {CBilDbSamkmVDlg::IDC_SAMKM_HEADER,        CBilDbSamkmVDlg::IDC_SAMKM_TABELL,
                             CBilDbSamkmVDlg::IDC_SAMKM_NOTES,         CBilDbSamkmVDlg::IDC_SAMKM_REARES,
                             CBilDbSamkmVDlg::IDC_SAMKM_VERIF,         CBilDbSamkmVDlg::IDC_SAMKM_INTERNA_LABEL,
                             CBilDbSamkmVDlg::IDC_SAMKM_INTERNA,       CBilDbSamkmVDlg::IDC_SAMKM_DATUM_LABEL};

constexpr int kSamkmLabelHeight = 12;
constexpr int kSamkmNotesFieldHeight = 40;
// The own voucher's grid shows its rows, the new-row line and room for
// its title row.
constexpr int kSamkmVerifExtraRows = 3;
// The date field's year: two digits as the window opens, four once the
// date was edited.
constexpr int kSamkmShortYear = 1;
constexpr int kSamkmFullYear = 2;

}  // namespace

CBilDbSamkmVDlg::CBilDbSamkmVDlg(QWidget* host, CBilDbSamkmTempl& templ, int mode)
    : CBilDlg(host, kSamkmTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
    // A table with no line or a single one gets its default lines here, before a grid is bound to
    // it.
    if (m_templ.m_BRData.GetRadCount() < 2) m_templ.m_BRData.SetDefaultRows();
    if (m_templ.m_RRData.GetRadCount() < 2) m_templ.m_RRData.SetDefaultRows();
}

CBilDbSamkmVDlg::~CBilDbSamkmVDlg() {
    // The window is destroyed while this class's members still exist, so that OnDestroy can use
    // them to detach the dialog from the worksheet.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilDbSamkmVDlg::GetTemplate() const { return &m_templ; }

bool CBilDbSamkmVDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridDbSamkmHeader;
    m_pTabellGrid = new CPDbSamkmBRRRGrid(this);
    m_pReaResGrid = new CPGridDbSamkmReaRes;
    m_pVerifGrid = new CVerifGrid(true);
    m_pNotesGrid = new CPBilageGridNot;
    // The grids delete themselves, which is why OnDestroy just clears the pointers.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pTabellGrid, m_pReaResGrid, m_pVerifGrid,
                                                         m_pNotesGrid})
        grid->SetAutoDelete(true);
    // The company choices are filled in before the voucher's grid is bound to its data.
    m_templ.m_Verif.m_strBolagLista = m_templ.GetBolagText();
    (void)m_pHeaderGrid->Init(this, IDC_SAMKM_HEADER, &m_templ.m_Header);
    (void)m_pTabellGrid->Init(this, IDC_SAMKM_TABELL, &m_templ.m_BRData);
    (void)m_pReaResGrid->Init(this, IDC_SAMKM_REARES, &m_templ.m_ReaRes);
    (void)m_pVerifGrid->Init(this, IDC_SAMKM_VERIF, &m_templ.m_Verif.GetGridData());
    (void)m_pNotesGrid->Init(this, IDC_SAMKM_NOTES, &m_templ.m_BRData.m_Notes);
    m_templ.SetOwnerDialog(this);

    // Must agree with the data bound above, the balance sheet and its notes, and be set before the
    // layout, which takes the heights by view.
    m_nVy = kBalansVy;
    UpdateViewButtons();
    RecalcLayout();

    // These members are copies that feed the fields. What the user types reaches the worksheet
    // through StoreField, which reads the text of the control.
    m_interna = m_templ.m_strInterna;
    m_datum.SetDisplayStyle(kSamkmShortYear);
    m_datum = m_templ.m_Datum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_SAMKM_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_SAMKM_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_SAMKM_ATTEST, PEF_DEFAULT);

    // Opening runs the change handling once without a control: the voucher
    // is posted as the worksheet stands.
    OnCtrlCommittedId(0);
    return false;
}

void CBilDbSamkmVDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // The grids go with the window; the parts must not reach this dialog.
    m_pHeaderGrid = nullptr;
    m_pTabellGrid = nullptr;
    m_pReaResGrid = nullptr;
    m_pVerifGrid = nullptr;
    m_pNotesGrid = nullptr;
    // If another dialog has become the owner in the meantime, its link is left alone. The balance
    // sheet's pointer stands for all four, as they are set together.
    if (m_templ.m_BRData.GetOwnerDialog() == this) m_templ.DetachDialogs();
}

void CBilDbSamkmVDlg::UpdateViewButtons() {
    CViewDlg* host = GetHost();
    // The two view buttons belong to the host window, which may not exist yet when the dialog is
    // initialised.
    if (!host || !host->IsWindowCreated()) return;
    if (auto* balans = qobject_cast<QAbstractButton*>(host->GetDlgItem(ID_SAMKM_BALANS)))
        balans->setChecked(m_nVy == kBalansVy);
    if (auto* resultat = qobject_cast<QAbstractButton*>(host->GetDlgItem(ID_SAMKM_RESULTAT)))
        resultat->setChecked(m_nVy == kResultatVy);
}

// Gives the height a control needs in the current view. The result table and the own voucher get 0
// in the income statement view, so they take no room there; a grid not yet created also gives 0.
int CBilDbSamkmVDlg::GetCtrlHeight(int id) {
    CPGrid2* grid = nullptr;
    switch (id) {
    case IDC_SAMKM_HEADER: grid = m_pHeaderGrid; break;
    case IDC_SAMKM_TABELL: grid = m_pTabellGrid; break;
    case IDC_SAMKM_NOTES: grid = m_pNotesGrid; break;
    case IDC_SAMKM_REARES:
        if (m_nVy != kBalansVy) return 0;
        grid = m_pReaResGrid;
        break;
    case IDC_SAMKM_VERIF:
        if (m_nVy != kBalansVy || !m_pVerifGrid) return 0;
        // With 4 voucher rows and a default row height of 20 this is (4 + 3) * 20 = 140.
        return (m_templ.m_Verif.GetRowCount() + kSamkmVerifExtraRows) * m_pVerifGrid->GetDefaultRowHeight();
    case IDC_SAMKM_INTERNA_LABEL:
    case IDC_SAMKM_DATUM_LABEL: return kSamkmLabelHeight;
    case IDC_SAMKM_INTERNA: return kSamkmNotesFieldHeight;
    default: return 0;
    }
    return grid ? grid->GetTotalRowHeight() : 0;
}

void CBilDbSamkmVDlg::RecalcLayout() {
    if (!IsWindowCreated() || !m_pHeaderGrid) return;
    // The grids take their parts' rows (added or removed) first.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pTabellGrid, m_pNotesGrid, m_pReaResGrid,
                                                         m_pVerifGrid}) {
        // Row counts come before row heights, and both before the stacking: a row just added would
        // otherwise be missing from the total height.
        grid->SyncCounts();
        grid->RefitRows();
    }
    LayoutGrids(kSamkmStacked, static_cast<int>(std::size(kSamkmStacked)), -1);
    QWidget* line = GetDlgItem(IDC_SAMKM_DATUM_LABEL);
    // These controls are not in the stacked list; they follow the date label, which is the last
    // one stacked, and share its line.
    for (int id : {IDC_SAMKM_DATUM, IDC_SAMKM_ATTEST_LABEL, IDC_SAMKM_ATTEST})
        PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilDbSamkmVDlg::SwitchVy(int vy) {
    if (vy != kBalansVy && vy != kResultatVy) return;
    // Choosing the view already shown can still have toggled its button, so the buttons are set to
    // match m_nVy again.
    if (vy == m_nVy || !m_pTabellGrid || !m_pNotesGrid) {
        UpdateViewButtons();
        return;
    }
    // The QPointer becomes null if the dialog is deleted while a cell is being stored; the test
    // after each store then keeps the code from touching its members.
    QPointer<CBilDbSamkmVDlg> self(this);
    // What is being typed belongs to the table being left.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pTabellGrid, m_pNotesGrid}) {
        if (grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
        if (!self || !m_pTabellGrid || !m_pNotesGrid) return;
    }
    // Changed only after the storing, because the commit handler uses m_nVy to pick the table to
    // recalculate. Set earlier, a value typed in the balance sheet would lead to a recalculation
    // in the income statement.
    m_nVy = vy;
    if (m_nVy == kBalansVy) {
        m_pTabellGrid->SetGridData(&m_templ.m_BRData);
        m_pNotesGrid->SetGridData(&m_templ.m_BRData.m_Notes);
        if (m_pReaResGrid) m_pReaResGrid->SetGridData(&m_templ.m_ReaRes);
        if (m_pVerifGrid) m_pVerifGrid->SetGridData(&m_templ.m_Verif.GetGridData());
    } else {
        // The result table and the voucher keep their data in this view; GetCtrlHeight gives them
        // no height.
        m_pTabellGrid->SetGridData(&m_templ.m_RRData);
        m_pNotesGrid->SetGridData(&m_templ.m_RRData.m_Notes);
    }
    UpdateViewButtons();
    RecalcLayout();
}

void CBilDbSamkmVDlg::FetchFromTables() {
    if (!GroupMayBeChanged()) {
        QApplication::beep();
        return;
    }
    const CSamtrakData* group = GetSamtrakData();
    const int id = m_templ.m_Header.m_nDotterID;
    const CBolag* bolag = group ? group->m_BolagHanterare.FindBolag(id) : nullptr;
    if (!bolag) {
        // An id of -1 means that no subsidiary has been chosen, which gets another message than an
        // id whose company is not found.
        MessageWarning(id != -1 ? kIngetBolagText : kValjDotterText);
        return;
    }
    QPointer<CBilDbSamkmVDlg> self(this);
    CDbSamkmBRData& br = m_templ.m_BRData;
    br.FetchFromBolag(*bolag);
    for (int row = 1; row < br.GetRowCount(); ++row) (void)br.RecalcRow(row);
    // The table's commit below recalculates only when there is a current cell, so one is chosen
    // first. Grid cell (2, 2) is row 1, column 1 of the data, past row 0, which the recalculation
    // skips.
    if (m_pTabellGrid) (void)m_pTabellGrid->SetCurrentCell(2, 2);
    OnCtrlCommittedId(IDC_SAMKM_TABELL);
    if (!self) return;
    // Needed in the income statement view, where the table's commit leaves the result table alone
    // although it builds on the balance sheet just fetched.
    OnCtrlCommittedId(IDC_SAMKM_REARES);
    if (!self) return;
    m_templ.m_RRData.FetchFromBolag(*bolag);
    RedrawGrid(m_pTabellGrid);
    RecalcLayout();
    // The group is asked for anew because the commits above have run other code since it was first
    // fetched.
    if (CSamtrakData* open = GetSamtrakData()) open->SetModified(1);
}

void CBilDbSamkmVDlg::RedrawGrid(QWidget* grid) {
    // A null pointer or a widget of another kind gives null here and is ignored, so callers need
    // not test their grid first.
    if (auto* g = dynamic_cast<CPGrid2*>(grid)) g->Redraw();
}

void CBilDbSamkmVDlg::StampDate() {
    // This is the header's date, which follows the latest change; the date at the foot of the
    // worksheet is m_templ.m_Datum and is changed in StoreField.
    m_templ.m_Header.m_Datum.SetToday();
    RedrawGrid(m_pHeaderGrid);
}

// Returns true only when the worksheet was changed. On false the date is not stamped, and
// OnCtrlCommittedId stops without posting.
bool CBilDbSamkmVDlg::StoreField(int id) {
    switch (id) {
    case IDC_SAMKM_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_SAMKM_DATUM);
        if (!text.IsEmpty()) date.SetText(text);
        // The parsed dates are compared, not the typed text, so the same date written in another
        // way is no change. An empty field gives an unset date, which clears a date stored
        // earlier.
        if (DateFileText(date) == DateFileText(m_templ.m_Datum) && date.IsSet() == m_templ.m_Datum.IsSet())
            return false;
        StampDate();
        m_templ.m_Datum = date;
        // The field shows the date back in its own form, the year in full.
        m_datum.SetDisplayStyle(kSamkmFullYear);
        m_datum = m_templ.m_Datum;
        return true;
    }
    case IDC_SAMKM_ATTEST: {
        const CString text = GetItemText(IDC_SAMKM_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_SAMKM_INTERNA: {
        const CString text = GetItemText(IDC_SAMKM_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilDbSamkmVDlg::OnCtrlCommittedId(int id) {
    QPointer<CBilDbSamkmVDlg> self(this);
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_SAMKM_HEADER: {
        // Without a current cell it is unknown what changed, so the header's date is stamped and
        // the cell handling is skipped; the voucher is still posted.
        if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col)) {
            StampDate();
            break;
        }
        // A date typed into the header's date cell stays.
        if (row - 1 != CDbSakmDataHeader::kDatumRow || col - 1 != CDbSakmDataHeader::kDatumCol) StampDate();
        // Grid rows and columns count one higher than those of the data: grid cell (3, 2) is row
        // 2, column 1. The call comes before the company choices are rebuilt, as it may change the
        // subsidiary they name.
        m_templ.m_Header.OnCellChanged(&m_templ, row - 1, col - 1);
        // The own voucher offers the subsidiary chosen.
        m_templ.m_Verif.m_strBolagLista = m_templ.GetBolagText();
        RedrawGrid(m_pHeaderGrid);
        break;
    }
    case IDC_SAMKM_TABELL:
        StampDate();
        if (m_pTabellGrid && m_pTabellGrid->GetCurrentCellRowCol(row, col)) {
            if (m_nVy == kBalansVy) {
                // Row 0 of the balance sheet is not recalculated. The result table comes after the
                // row because it is worked out from the worksheet's figures.
                if (row - 1 > 0) (void)m_templ.m_BRData.RecalcRow(row - 1);
                RedrawGrid(m_pTabellGrid);
                (void)m_templ.m_ReaRes.Recalc(m_templ);
                RedrawGrid(m_pReaResGrid);
            } else {
                (void)m_templ.m_RRData.RecalcRow(row - 1, col - 1, false);
                RedrawGrid(m_pTabellGrid);
            }
        }
        RecalcLayout();
        break;
    case IDC_SAMKM_REARES:
        StampDate();
        (void)m_templ.m_ReaRes.Recalc(m_templ);
        RedrawGrid(m_pReaResGrid);
        break;
    case IDC_SAMKM_VERIF:
        StampDate();
        // A new row makes the voucher's grid taller.
        RecalcLayout();
        break;
    case IDC_SAMKM_NOTES:
        if (m_pNotesGrid) m_pNotesGrid->RefitRows();
        RecalcLayout();
        StampDate();
        break;
    case IDC_SAMKM_DATUM:
    case IDC_SAMKM_ATTEST:
    case IDC_SAMKM_INTERNA:
        // Leaving a field that was not changed changes nothing.
        if (!StoreField(id)) return;
        break;
    // The call with id 0 from OnInitDialog ends here, so opening the dialog posts the voucher
    // without stamping the date.
    default: break;
    }
    if (self) Post();
}

void CBilDbSamkmVDlg::Post() {
    SetNoteText(CString());
    CString note;
    m_templ.Post(note);
    // The note is empty for a balanced voucher or a missing subsidiary, so a message from an
    // earlier posting disappears.
    SetNoteText(note);
}

bool CBilDbSamkmVDlg::BeforeLeave(bool fromChange) {
    // When the call comes from a change there is nothing to store first, and the voucher is simply
    // posted. Both paths return true, so this dialog does not hold up leaving.
    if (!fromChange) {
        QPointer<CBilDbSamkmVDlg> self(this);
        // Nothing typed is lost when the window goes.
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pTabellGrid, m_pReaResGrid,
                                                             m_pVerifGrid, m_pNotesGrid}) {
            if (grid && grid->IsActiveCurrentCell()) (void)grid->StoreCurrentCell();
            if (!self) return true;
        }
        // The results are not needed, as the voucher is posted below whether or not a field
        // changed.
        for (int id : {IDC_SAMKM_DATUM, IDC_SAMKM_ATTEST, IDC_SAMKM_INTERNA}) (void)StoreField(id);
    }
    Post();
    return true;
}

bool CBilDbSamkmVDlg::OnCmdMsg(int id, int code) {
    switch (id) {
    case ID_SAMKM_BALANS:
    case ID_SAMKM_RESULTAT:
        SwitchVy(id == ID_SAMKM_BALANS ? kBalansVy : kResultatVy);
        Post();
        return true;
    case ID_SAMKM_HAMTA: FetchFromTables(); return true;
    // Stores what is being typed and posts it just as leaving does, but the dialog stays open.
    case ID_SAMKM_OVERFOR: (void)BeforeLeave(false); return true;
    case kGrid2DeleteRow:
    case kGrid2InsertRowBefore:
    case kGrid2InsertRowCopy: {
        const QWidget* focus = QApplication::focusWidget();
        for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pTabellGrid, m_pNotesGrid}) {
            // While a cell is edited the focus may lie in a child of the grid, hence the ancestor
            // test. A row command with the focus outside these two grids goes on to the base
            // class.
            if (grid && focus && (focus == grid || grid->isAncestorOf(focus))) return SendMenuCommand(grid, id);
        }
        break;
    }
    default: break;
    }
    return CBilDlg::OnCmdMsg(id, code);
}

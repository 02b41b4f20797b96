/*
 * Runs a dialog whose two grids work directly on the worksheet's header and computation, while the
 * date, the attest and the internal notes are edited in copies that StoreField writes back when
 * they differ. OnCtrlCommittedId receives the commits; one from the computation grid stamps the
 * header's date, recomputes, redraws and lays out again. RecalcLayout derives the dialog's width
 * from the labels and the number of columns, so it needs both grids and returns early without
 * them.
 */
#include "worksheets/frek/BilBerFrEKDlg.h"

#include <QLabel>
#include <QPointer>

#include "model/data/DataFile.h"
#include "shell/views/ViewDlg.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/dialog/PlaceGrid.h"
#include "worksheets/frek/BilBerFrEKTempl.h"
#include "worksheets/frek/FrEKGrids.h"

namespace {

constexpr int kFrEKWidth = 510;
constexpr int kFrEKHeight = 258;

const DlgItem kFrEKItems[] = {
    {CBilBerFrEKDlg::IDC_FREK_HEADER, DlgItemKind::Static, "", 7, 7, 496, 40, DIS_TABSTOP},
    {CBilBerFrEKDlg::IDC_FREK_GRID, DlgItemKind::Static, "", 7, 52, 496, 120, DIS_TABSTOP},
    {CBilBerFrEKDlg::IDC_FREK_FOTNOT, DlgItemKind::Static, "", 7, 177, 496, 40, DIS_NOPREFIX},
    {CBilBerFrEKDlg::IDC_FREK_INTERNA_LABEL, DlgItemKind::Static, "&Interna anteckningar:", 7, 221, 120, 8, 0},
    {CBilBerFrEKDlg::IDC_FREK_INTERNA, DlgItemKind::Edit, "", 7, 230, 496, 12,
     DIS_TABSTOP | DIS_MULTILINE | DIS_WANTRETURN | DIS_VSCROLL},
    // The date line keeps the gap of the other worksheets below the notes
    // field: the layout carries each control's distance from the one above.
    {CBilBerFrEKDlg::IDC_FREK_DATUM_LABEL, DlgItemKind::Static, "Datum:", 7, 246, 30, 8, 0},
    {CBilBerFrEKDlg::IDC_FREK_DATUM, DlgItemKind::Edit, "", 38, 244, 50, 12, DIS_TABSTOP},
    {CBilBerFrEKDlg::IDC_FREK_ATTEST_LABEL, DlgItemKind::Static, "Attest:", 100, 246, 28, 8, 0},
    {CBilBerFrEKDlg::IDC_FREK_ATTEST, DlgItemKind::Edit, "", 130, 244, 120, 12, DIS_TABSTOP},
    {CBilBerFrEKDlg::IDC_FREK_CLOSE, DlgItemKind::PushButton, "&Stäng", 474, 244, 30, 12, DIS_HIDDEN | DIS_DISABLED},
};
const DlgTemplate kFrEKTemplate{CBilBerFrEKDlg::kTemplateId, "", kFrEKWidth, kFrEKHeight, DS_NOCAPTION, kFrEKItems,
                                static_cast<int>(std::size(kFrEKItems))};

// Of the date line only the label is stacked; RecalcLayout places the three controls beside it
// afterwards. The hidden, disabled close button takes no part in the layout.
const int kFrEKStacked[] = {CBilBerFrEKDlg::IDC_FREK_HEADER,        CBilBerFrEKDlg::IDC_FREK_GRID,
                            CBilBerFrEKDlg::IDC_FREK_FOTNOT,        CBilBerFrEKDlg::IDC_FREK_INTERNA_LABEL,
                            CBilBerFrEKDlg::IDC_FREK_INTERNA,       CBilBerFrEKDlg::IDC_FREK_DATUM_LABEL};

constexpr int kFrEKFotnotHeight = 80;
constexpr int kFrEKLabelHeight = 12;
constexpr int kFrEKNotesFieldHeight = 40;
// The computation grid's width beyond its columns, and the dialog's beyond
// the grid.
constexpr int kFrEKGridExtra = 20;
constexpr int kFrEKDialogExtra = 40;

}  // namespace

CBilBerFrEKDlg::CBilBerFrEKDlg(QWidget* host, CBilBerFrEKTempl& templ, int mode)
    : CBilDlg(host, kFrEKTemplate), m_templ(templ) {
    (void)mode;  // the dialog works the same way in every mode
}

CBilBerFrEKDlg::~CBilBerFrEKDlg() {
    // Destroyed here and not left to the base class, whose destructor could no longer reach this
    // class's OnDestroy.
    if (IsWindowCreated()) DestroyWindow();
}

CDocTempl* CBilBerFrEKDlg::GetTemplate() const { return &m_templ; }

bool CBilBerFrEKDlg::OnInitDialog() {
    (void)CBilDlg::OnInitDialog();
    m_pHeaderGrid = new CPGridBerFrEKHeader;
    m_pGrid = new CPBerFrEKGrid;
    // With auto-delete set, the grids end with their windows and this class only has to forget
    // them.
    m_pHeaderGrid->SetAutoDelete(true);
    m_pGrid->SetAutoDelete(true);
    (void)m_pHeaderGrid->Init(this, IDC_FREK_HEADER, &m_templ.m_Header);
    (void)m_pGrid->Init(this, IDC_FREK_GRID, &m_templ.m_Data);
    SetItemText(IDC_FREK_FOTNOT, FrEKFotnotText());
    m_interna = m_templ.m_strInterna;
    m_datum = m_templ.m_Datum;
    m_attest = m_templ.m_strAttest;
    (void)BindCtrl(m_interna, IDC_FREK_INTERNA, PEF_DEFAULT);
    (void)BindCtrl(m_datum, IDC_FREK_DATUM, PEF_EDITABLE | PEF_DATE);
    (void)BindCtrl(m_attest, IDC_FREK_ATTEST, PEF_DEFAULT);
    // The figures are computed anew at every opening, before the layout measures the grid.
    m_templ.m_Data.RecalcAll();
    RecalcLayout();
    return false;
}

void CBilBerFrEKDlg::OnDestroy() {
    CBilDlg::OnDestroy();
    // From here on GetCtrlHeight, RecalcLayout and StampDate find null and do without the grids.
    m_pHeaderGrid = nullptr;
    m_pGrid = nullptr;
}

int CBilBerFrEKDlg::GetCtrlHeight(int id) {
    switch (id) {
    case IDC_FREK_HEADER: return m_pHeaderGrid ? m_pHeaderGrid->GetTotalRowHeight() : 0;
    case IDC_FREK_GRID: return m_pGrid ? m_pGrid->GetTotalRowHeight() : 0;
    case IDC_FREK_FOTNOT: {
        // At least its own height; more when its lines need it.
        const auto* label = qobject_cast<QLabel*>(GetDlgItem(IDC_FREK_FOTNOT));
        // The height depends on the label's present width, so RecalcLayout must set that width
        // first. Qt answers -1 for a label whose height does not follow its width; the maximum
        // below then gives 80. A need of 60 also gives 80, and a need of 104 gives 104.
        const int needed = label ? label->heightForWidth(label->width()) : 0;
        return std::max(kFrEKFotnotHeight, needed);
    }
    case IDC_FREK_INTERNA_LABEL:
    case IDC_FREK_DATUM_LABEL: return kFrEKLabelHeight;
    case IDC_FREK_INTERNA: return kFrEKNotesFieldHeight;
    default: return 0;
    }
}

void CBilBerFrEKDlg::RecalcLayout() {
    if (!IsWindowCreated() || !m_pGrid || !m_pHeaderGrid) return;
    // The grids must know their present rows and columns before anything is measured.
    for (CPGrid2* grid : std::initializer_list<CPGrid2*>{m_pHeaderGrid, m_pGrid}) grid->SyncCounts();
    // The labels get the room they need on one line, at least 450 pixels.
    m_templ.m_Data.SetTextBredd(m_pGrid->MeasureTextWidth(0));
    const int columns = m_templ.m_Data.GetColumnCount();
    // The first column holds the labels and the others take the minimum amount width each. With
    // labels of 450 pixels and three columns, the grid gets 450, two amount widths and 20 extra;
    // the dialog gets 40 more than that.
    const int gridWidth = m_templ.m_Data.GetTextBredd() + CBilFrEKData::kMinBeloppBredd * (columns - 1) + kFrEKGridExtra;
    for (int id : {IDC_FREK_HEADER, IDC_FREK_GRID, IDC_FREK_FOTNOT, IDC_FREK_INTERNA}) {
        // Only the width changes here. It comes before LayoutGrids because the footnote's height
        // is worked out from its new width.
        if (QWidget* ctrl = GetDlgItem(id)) ctrl->resize(gridWidth, ctrl->height());
    }
    LayoutGrids(kFrEKStacked, static_cast<int>(std::size(kFrEKStacked)), gridWidth + kFrEKDialogExtra);
    // The rest of the line is aligned to this label, whose place is known only after the stack has
    // been laid out.
    QWidget* line = GetDlgItem(IDC_FREK_DATUM_LABEL);
    for (int id : {IDC_FREK_DATUM, IDC_FREK_ATTEST_LABEL, IDC_FREK_ATTEST}) PlaceGridInDialog(this, line, GetDlgItem(id));
}

void CBilBerFrEKDlg::StampDate() {
    // The worksheet's own date, m_templ.m_Datum, is a separate value and is not touched by the
    // stamp.
    m_templ.m_Header.m_Datum.SetToday();
    if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
}

bool CBilBerFrEKDlg::StoreField(int id) {
    switch (id) {
    case IDC_FREK_DATUM: {
        CPDateEx date;
        const CString text = GetItemText(IDC_FREK_DATUM);
        // Empty text never reaches the parser, so the date stays as newly built and the stored one
        // can be cleared.
        if (!text.IsEmpty()) date.SetText(text);
        // Comparing the file forms makes two spellings of the same day equal, so retyping a date
        // in another form does not stamp the header.
        if (DateFileText(date) == DateFileText(m_templ.m_Datum) && date.IsSet() == m_templ.m_Datum.IsSet())
            return false;
        StampDate();
        m_templ.m_Datum = date;
        // The bound value is set again so that it matches the stored date and not the text as
        // typed.
        m_datum = m_templ.m_Datum;
        return true;
    }
    case IDC_FREK_ATTEST: {
        const CString text = GetItemText(IDC_FREK_ATTEST);
        if (text == m_templ.m_strAttest) return false;
        StampDate();
        m_templ.m_strAttest = text;
        return true;
    }
    case IDC_FREK_INTERNA: {
        const CString text = GetItemText(IDC_FREK_INTERNA);
        if (text == m_templ.m_strInterna) return false;
        StampDate();
        m_templ.m_strInterna = text;
        return true;
    }
    default: return false;
    }
}

void CBilBerFrEKDlg::OnCtrlCommittedId(int id) {
    int row = 0;
    int col = 0;
    switch (id) {
    case IDC_FREK_HEADER:
        // The stamp is left out only when the current cell is known to be the date cell, because
        // it would replace the typed date. With no current cell, the header is stamped.
        if (!m_pHeaderGrid || !m_pHeaderGrid->GetCurrentCellRowCol(row, col) ||
            row - 1 != CBilBerFrEKHeader::kDatumRow || col - 1 != CBilBerFrEKHeader::kDatumCol)
            StampDate();
        if (m_pHeaderGrid) m_pHeaderGrid->Redraw();
        break;
    case IDC_FREK_GRID:
        StampDate();
        // Recalc takes only the column, counted from 0: an edit in grid column 2 is passed on as
        // 1.
        if (m_pGrid && m_pGrid->GetCurrentCellRowCol(row, col)) (void)m_templ.m_Data.Recalc(col - 1);
        if (m_pGrid) m_pGrid->Redraw();
        // The label width and the column count are read afresh, so an edit that alters either one
        // resizes the grid and the controls aligned with it.
        RecalcLayout();
        break;
    case IDC_FREK_DATUM:
    case IDC_FREK_ATTEST:
    // Nothing is stamped in advance here: StoreField does it, and only for a text that differs.
    case IDC_FREK_INTERNA: (void)StoreField(id); break;
    default: break;
    }
}

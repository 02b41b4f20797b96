/*
 * Shows the open group's column model as a grid without holding amounts itself. A logical number
 * leads through GetKolumn to a column of the model; the print or screen flags pick m_Columns, the
 * view options pick m_Rows, and cell texts are found by mapping shown positions through these two
 * lists. The flags sit on the model's columns and are shared by tables over the same group, so a
 * table has to run UpdateVisibleColumns after a flag or its print mode changes.
 */
#include "tables/group/KTabData.h"

#include <algorithm>

#include "model/columns/KolumnHanterare.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "tables/company/FTabData.h"

namespace {

// Fewer table rows than this (or a row "T" before it) show the whole table
// under "RR"; the same for "BR" with a table of fewer rows.
constexpr int kKTabFewRows = 20;

CBolagHanterare* KTabCompanies() {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_BolagHanterare : nullptr;
}

int KTabCompanyCount() {
    const CBolagHanterare* companies = KTabCompanies();
    return companies ? companies->GetSize() : 0;
}

}  // namespace

// Fills m_Columns from the screen flags but leaves m_Rows empty, which stands for the whole table
// until BuildRowList has run. A subclass's override of GetLogicalColumnCount is not in effect
// here, since a virtual call in a constructor stays in this class.
CKTabData::CKTabData() { UpdateVisibleColumns(false); }

CKTabData::~CKTabData() = default;

CKolumnHanterare* CKTabData::RowList() const {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_KolumnHanterare : nullptr;
}

bool CKTabData::CurrentFlag(const CKolumn& column) const {
    return m_bPrintMode ? column.m_bPrint : column.m_bScreen;
}

void CKTabData::SetCurrentFlag(CKolumn& column, bool on) const {
    (m_bPrintMode ? column.m_bPrint : column.m_bScreen) = on;
}

// Columns ----------------------------------------------------------------------------

int CKTabData::GetLogicalColumnCount() const { return KTabCompanyCount() + m_nFixedAfterCompanies + 5; }

// The numbers shift with the company count n. With 3 companies, 2 to 4 are companies, 5 is m_SaDf
// (5 - 3 = 2 in the switch) and 10 is m_SaElim (10 - 3 = 7). A number outside the range, or a
// company slot that is null, gives nullptr, so callers test the result.
CKolumn* CKTabData::GetKolumn(int logical, bool* isCompany) const {
    if (isCompany) *isCompany = false;
    CKolumnHanterare* table = RowList();
    if (!table || logical < 0 || logical >= GetLogicalColumnCount()) return nullptr;
    const int n = KTabCompanyCount();
    if (logical == 0) return &table->m_Tablarad;
    if (logical == 1) return &table->m_Samtrak;
    if (logical <= n + 1) {
        CBolag* company = KTabCompanies()->GetAt(logical - 2);
        if (!company) return nullptr;
        if (isCompany) *isCompany = true;
        return &company->m_Kolumner.m_SaldoTillTabla;
    }
    switch (logical - n) {
    case 2: return &table->m_SaDf;
    case 3: return &table->m_Rabalans;
    case 4: return &table->m_ForvElim;
    case 5: return &table->m_IntMellanhav;
    case 6: return &table->m_Samtrakjust;
    case 7: return &table->m_SaElim;
    default: return nullptr;
    }
}

CKolumn* CKTabData::GetShownKolumn(int shownColumn) const {
    if (shownColumn < 0 || shownColumn >= static_cast<int>(m_Columns.size())) return GetKolumn(0);
    return GetKolumn(m_Columns[static_cast<size_t>(shownColumn)]);
}

// Companies are told apart by the address of their m_SaldoTillTabla, so a copy of the column would
// not be found.
CBolag* CKTabData::GetBolagForKolumn(const CKolumn* column) const {
    CBolagHanterare* companies = KTabCompanies();
    if (!column || !companies) return nullptr;
    for (int i = 0; i < companies->GetSize(); ++i) {
        CBolag* company = companies->GetAt(i);
        if (company && &company->m_Kolumner.m_SaldoTillTabla == column) return company;
    }
    return nullptr;
}

bool CKTabData::IsSumColumn(int shownColumn) const {
    if (shownColumn < 0 || shownColumn >= static_cast<int>(m_Columns.size())) return false;
    const CKolumn* column = GetShownKolumn(shownColumn);
    const CKolumnHanterare* table = RowList();
    return table && column &&
           (column == &table->m_Samtrak || column == &table->m_SaDf || column == &table->m_Rabalans ||
            column == &table->m_SaElim);
}

void CKTabData::UpdateVisibleColumns(bool redraw) {
    // A copy with its own columns keeps them here, even when Print switches between the two flags.
    if (m_bOwnColumns) {
        if (redraw && m_grid) m_grid->Redraw();
        return;
    }
    m_Columns.assign(1, 0);
    const int count = GetLogicalColumnCount();
    for (int logical = 1; logical < count; ++logical) {
        const CKolumn* column = GetKolumn(logical);
        if (column && CurrentFlag(*column)) m_Columns.push_back(logical);
    }
    if (redraw && m_grid) m_grid->Redraw();
}

// Rows ---------------------------------------------------------------------------------

void CKTabData::SetViewOptions(bool showAll, int mode) {
    m_bShowAll = showAll;
    m_nViewMode = mode;
    BuildRowList();
}

void CKTabData::BuildRowList() {
    m_Rows.clear();
    m_PageBreaks.clear();
    CKolumnHanterare* table = RowList();
    if (table) {
        const int n = table->GetRowCount();
        const int t = table->FindRadId("T");
        int start = 0;
        int end = n;
        // RR ends before row "T" and BR starts at it. With 100 rows and "T" at 45, RR covers 0 to
        // 44 and BR 45 to 99. With "T" at 12, RR covers the whole table while BR still starts at
        // 12, because BR tests the number of rows and not the place of "T". A negative t leaves
        // the full range in both.
        if (m_nViewMode == kViewRR) {
            if (t >= kKTabFewRows) end = t;
        } else if (m_nViewMode == kViewBR) {
            if (t >= 0 && n >= kKTabFewRows && t < n) start = t;
        }
        const CKolumnInfo& info = table->m_Info;
        for (int r = start; r < end; ++r) {
            if (!info.IsValidIndex(r)) continue;
            const CInfoCell& def = info.GetAt(r);
            // Page breaks are kept as table rows and noted before the row is tested for showing.
            // PageBreakBefore compares them with mapped shown rows, so a break takes effect where
            // its own row is shown.
            if (def.m_bSidbrytning) m_PageBreaks.push_back(r);
            if (def.m_bUnderRad) continue;
            // Without show-all, rows of another type than kRadTypRad stay, and an ordinary row
            // needs m_bVisaNollSaldo or a Samtrak cell that is not empty; the company cells are
            // not asked. Sub-rows were dropped above even with show-all.
            const bool shows = m_bShowAll || def.m_nTyp != kRadTypRad || def.m_bVisaNollSaldo ||
                               (table->m_Samtrak.IsValidIndex(r) && !table->m_Samtrak.GetAt(r).IsEmptyState());
            if (shows) m_Rows.push_back(r);
        }
    }
    if (m_grid) {
        // The active cell may now stand on another table row, so its control is refreshed before
        // the repaint.
        m_grid->RefreshActiveCellControl();
        m_grid->Redraw();
    }
}

int CKTabData::MapShownRow(int shownRow) const {
    if (m_Rows.empty()) return shownRow;
    if (shownRow < 0 || shownRow >= static_cast<int>(m_Rows.size())) return 0;
    return m_Rows[static_cast<size_t>(shownRow)];
}

// The cells ------------------------------------------------------------------------------

CKTabData::CellContext CKTabData::GetCellContext(int tableRow, int shownColumn) const {
    // Expects a table row, so a shown row goes through MapShownRow first. Row 0 gives no title. A
    // column that is neither a company's, an elimination column nor m_Samtrak leaves the context
    // at its defaults, row title included.
    CellContext context;
    const CKolumnHanterare* table = RowList();
    const CKolumn* column = GetShownKolumn(shownColumn);
    if (!table || !column) return context;
    const CString rowTitle =
        tableRow != 0 && table->m_Tablarad.IsValidIndex(tableRow) ? table->m_Tablarad.GetAt(tableRow).m_strText : CString();
    if (const CBolag* company = GetBolagForKolumn(column)) {
        context.companyId = company->m_nID;
        context.row = rowTitle;
    } else if (table->IsEliminationColumn(column)) {
        context.column = column->GetHeading();
        context.row = rowTitle;
    } else if (column == &table->m_Samtrak) {
        context.row = rowTitle;
    }
    return context;
}

int CKTabData::GetRowCount() {
    // Must agree with MapShownRow: with m_Rows empty, both use the table's own row numbers.
    if (!m_Rows.empty()) return static_cast<int>(m_Rows.size());
    const CKolumnHanterare* table = RowList();
    return table ? table->GetRowCount() : 0;
}

int CKTabData::GetColumnCount() { return static_cast<int>(m_Columns.size()); }

CString CKTabData::GetCellText(int row, int col) {
    const int r = MapShownRow(row);
    CKolumn* column = GetShownKolumn(col);
    if (!column) return CString();
    // A column with fewer cells than the row list shows "?" here and is not read past its end.
    if (r >= column->GetCount()) return "?";
    if (r < 0) return CString();
    if (col == 0) {
        const CKolumnHanterare* table = RowList();
        const int level = table && table->m_Info.IsValidIndex(r) ? table->m_Info.GetAt(r).m_nNiva : 0;
        return MakeIndent(level) + column->GetCell(r)->GetText();
    }
    return column->GetCell(r)->GetText();
}

CString CKTabData::GetColumnTitle(int col) {
    const CKolumn* column = GetShownKolumn(col);
    if (!column) return CString();
    if (const CBolag* company = GetBolagForKolumn(column)) return company->GetVisningsNamn();
    return column->GetHeading();
}

int CKTabData::GetTitleAlign(int col) { return col == 0 ? kAlignLeft : kAlignRight; }

int CKTabData::GetCellType(int row, int col) {
    CKolumn* column = GetShownKolumn(col);
    if (!column || column->GetCount() == 0) return 0;
    // The first cell's type stands for the whole column, whatever the row.
    return column->GetCell(0)->GetTypeId();
}

// Bold is for titles: sums of level 0 or 1, and row types other than kRadTypRad and kRadTypSumma.
// From level 2 a sum title is italic instead, through IsCellItalic.
bool CKTabData::IsCellBold(int row, int col) {
    if (col != 0) return false;
    const CKolumnHanterare* table = RowList();
    const int r = MapShownRow(row);
    if (!table || !table->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = table->m_Info.GetAt(r);
    if (def.m_nTyp == kRadTypSumma) return def.m_nNiva < 2;
    return def.m_nTyp != kRadTypRad;
}

bool CKTabData::IsCellItalic(int row, int col) {
    const CKolumnHanterare* table = RowList();
    const int r = MapShownRow(row);
    if (!table || !table->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = table->m_Info.GetAt(r);
    if (def.m_nTyp != kRadTypSumma) return false;
    // Amounts on a sum row are italic at every level, the title from level 2: a level 1 sum has a
    // bold title and italic amounts, a level 2 sum is italic throughout.
    return col != 0 || def.m_nNiva >= 2;
}

bool CKTabData::PageBreakBefore(int row) {
    const int r = MapShownRow(row);
    for (const int breakRow : m_PageBreaks)
        if (breakRow == r) return true;
    return false;
}

int CKTabData::GetColumnWidthPercent(int col) {
    if (col == 0) return 0;
    return m_bPrintMode ? 9 : 1;
}

COLORREF CKTabData::GetReadOnlyBackColour(int row, int) {
    // Makes bands of two shown rows: 0 and 1 are tinted green, 2 and 3 white, 4 and 5 tinted
    // again.
    return (row & 2) != 0 ? PRGB(255, 255, 255) : PRGB(232, 255, 232);
}

void CKTabData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    if (!m_bPrintMode) return;
    style.borderRight = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
    style.borderBottom = row == GetRowCount() - 1 ? kBorderSolid : kBorderDotted;
}

// The column choice -------------------------------------------------------------------

bool CKTabData::IsCompanyListed(int logical) const {
    bool isCompany = false;
    const CKolumn* column = GetKolumn(logical, &isCompany);
    if (!column) return false;
    if (!isCompany) return true;
    const CBolag* company = GetBolagForKolumn(column);
    return company && company->m_bVisaIFtgTabla && company->m_bVisaISamtrakTabla;
}

void CKTabData::FillColumnCheckList(CColumnCheckList& list) const {
    const int count = GetLogicalColumnCount();
    if (count <= 2) return;
    // Starts at 2 because "Tablårad" and "Samtrak" are not offered as a choice; ReadColumnChecks
    // turns them on itself.
    for (int logical = 2; logical < count; ++logical) {
        if (!IsCompanyListed(logical)) continue;
        const CKolumn* column = GetKolumn(logical);
        const CBolag* company = GetBolagForKolumn(column);
        list.AddColumnItem(" " + (company ? company->GetVisningsNamn() : column->GetHeading()), logical,
                           CurrentFlag(*column));
    }
}

void CKTabData::ReadColumnChecks(CColumnCheckList* list) {
    if (list) {
        for (int logical : {0, 1})
            if (CKolumn* column = GetKolumn(logical)) SetCurrentFlag(*column, true);
        // A column missing from the list, such as a company that IsCompanyListed turns down, keeps
        // the flag it had.
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (CKolumn* column = GetKolumn(list->GetItemColumn(i))) SetCurrentFlag(*column, list->GetItemCheck(i));
    } else {
        // The print copies print every column.
        for (int logical = 0; logical < GetLogicalColumnCount(); ++logical)
            if (CKolumn* column = GetKolumn(logical)) SetCurrentFlag(*column, true);
    }
    UpdateVisibleColumns(true);
}

// Sets ticks in the list only; the flags change when ReadColumnChecks runs. Every tick is replaced
// by the column's default, whereas the company and elimination choices below add ticks and clear
// none.
void CKTabData::CheckStandardColumns(CColumnCheckList& list) const {
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (const CKolumn* column = GetKolumn(list.GetItemColumn(i))) list.SetItemCheck(i, column->m_bDefault);
}

void CKTabData::CheckBolagColumns(CColumnCheckList& list) const {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        bool isCompany = false;
        if (GetKolumn(list.GetItemColumn(i), &isCompany) && isCompany) list.SetItemCheck(i, true);
    }
}

void CKTabData::CheckElimColumns(CColumnCheckList& list) const {
    const CKolumnHanterare* table = RowList();
    if (!table) return;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (table->IsEliminationColumn(GetKolumn(list.GetItemColumn(i)))) list.SetItemCheck(i, true);
}

std::vector<int> CKTabData::GetColumnFlags() const {
    std::vector<int> flags;
    // The shown count caps the result, as shared flags may have changed since the last rebuild:
    // with flags 0, 1, 4 and 5 set but three columns shown, the result is 0, 1, 4.
    for (int logical = 0; logical < GetLogicalColumnCount() && flags.size() < m_Columns.size(); ++logical) {
        const CKolumn* column = GetKolumn(logical);
        if (column && CurrentFlag(*column)) flags.push_back(logical);
    }
    return flags;
}

void CKTabData::SetColumnFlags(const std::vector<int>& columns) {
    // Without this, an empty list would switch every column off in the loops below.
    if (columns.empty()) return;
    for (int logical = 0; logical < GetLogicalColumnCount(); ++logical)
        if (CKolumn* column = GetKolumn(logical)) SetCurrentFlag(*column, false);
    for (const int logical : columns)
        if (CKolumn* column = GetKolumn(logical)) SetCurrentFlag(*column, true);
    UpdateVisibleColumns(true);
}

// Both tables reach the same columns of the open group, so this changes a flag only when their
// print modes differ: a table in print mode then takes over the screen flags of the other.
void CKTabData::CopyColumnFlags(const CKTabData& other) {
    for (int logical = 0; logical < GetLogicalColumnCount(); ++logical)
        if (CKolumn* column = GetKolumn(logical)) SetCurrentFlag(*column, other.CurrentFlag(*column));
    UpdateVisibleColumns(true);
}

bool CKTabData::IsColumnOn(int logical) const {
    const CKolumn* column = GetKolumn(logical);
    return column && CurrentFlag(*column);
}

void CKTabData::SetColumnOn(int logical, bool on) {
    CKolumn* column = GetKolumn(logical);
    if (!column) return;
    SetCurrentFlag(*column, on || logical <= 1);
    UpdateVisibleColumns(false);
}

// Order and duplicates in the list do not matter, as the loop runs over the columns: {6, 2, 2}
// gives 0, 2, 6. "Samtrak" is included only when 1 is listed.
void CKTabData::KeepOwnColumns(const std::vector<int>& logical) {
    std::vector<int> columns{0};
    const int count = GetLogicalColumnCount();
    for (int c = 1; c < count; ++c)
        if (std::find(logical.begin(), logical.end(), c) != logical.end() && GetKolumn(c)) columns.push_back(c);
    m_Columns = std::move(columns);
    m_bOwnColumns = true;
}

// Printing ---------------------------------------------------------------------------------

void CKTabData::PrintHeaderLines(int pageInSection) {
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* parent = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    // A parent company implies an open group, so group needs no test of its own below. Without a
    // parent the page gets no header lines and no title row.
    if (!parent) return;
    group->PrintHeader(this, "Samtraktablå", pageInSection, 0, parent->m_strNamn, parent->m_strOrgNr, false);
    NewLine(100);
    (void)PrintTitleRow(0, false);
}

int CKTabData::PrintPageHeader(void*, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int CKTabData::PrintPageHeaderInt(int, int pageInSection) {
    PrintHeaderLines(pageInSection);
    return 1;
}

int CKTabData::Print(int param) {
    const bool landscape = param == 1;
    if (landscape) SetOrientation(2);
    const bool wasPrintMode = m_bPrintMode;
    // The mode must change before UpdateVisibleColumns, which reads it to choose the flags. Both
    // are put back after the base class has printed, so a table that is also on screen returns to
    // its screen columns.
    m_bPrintMode = true;
    UpdateVisibleColumns(false);
    KeepLines(200);
    if (m_bRestartPageNumbers) RestartPageNumbering();
    (void)CPGridData2::Print(param);
    m_bPrintMode = wasPrintMode;
    UpdateVisibleColumns(false);
    if (landscape) SetOrientation(-1);  // the printer's default again
    return 1;
}

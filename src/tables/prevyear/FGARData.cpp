/*
 * Keeps two amount columns, group and parent, with one cell per row of the group's row
 * definitions, and shows one of them through a list of row numbers. Grid calls come with shown
 * rows, which MapRow turns into definition rows before a cell or definition is read.
 * SetViewOptions builds that list from the view, the target column and its amounts. Printing works
 * on copies with their own list and sums, so the columns being edited are left alone.
 */
#include "tables/prevyear/FGARData.h"

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "printroad/job/PrintHandler.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/PrevYearLevelSums.h"
#include "model/company/BolagHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "tables/company/FTabData.h"

namespace {

// An income statement that ends before this row is too short to stand
// alone: the range becomes every row.
constexpr int kLeastFgArRangeEnd = 20;
// "Felaktigt tal. Använd '%c' som decimalavskiljare ...".
constexpr unsigned kFGARBadAmountId = 740;

}  // namespace

CFGARData::CFGARData() {
    const CKolumnHanterare* rows = RowList();
    // Without a group both columns get no cells, and the IsValidIndex tests further down then
    // answer for every row.
    const int n = rows ? rows->GetRowCount() : 0;
    m_Samtrak.ResetCells(n);
    m_Moder.ResetCells(n);
}

CFGARData::~CFGARData() = default;

CKolumnHanterare* CFGARData::RowList() const {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_KolumnHanterare : nullptr;
}

// The row list depends on the target, both on its amounts and on the sub-row rule, but is not
// rebuilt here: SetViewOptions or BuildRowList must follow for the rows to fit the new column.
void CFGARData::SetTarget(bool group) { m_bTarget = group; }

void CFGARData::SetViewOptions(bool showAll, int mode) {
    m_bShowAll = showAll;
    m_nViewMode = mode;
    BuildRowList();
}

int CFGARData::MapRow(int row) const {
    // An empty list means that rows map to themselves, in step with GetRowCount. With the list 4,
    // 7, 9 shown row 1 is row 7, and a row outside the list gives 0.
    if (m_Rows.empty()) return row;
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[row] : 0;
}

void CFGARData::BuildRowList() {
    m_Rows.clear();
    CKolumnHanterare* rows = RowList();
    if (!rows) return;
    const int n = rows->GetRowCount();
    // Row "T" is the border: the income statement ends before it and the balance sheet starts on
    // it. With T at 40 of 90 rows, RR covers 0 to 39 and BR 40 to 89.
    const int t = rows->FindRadId("T");
    int start = 0;
    int end = n;
    if (m_nViewMode == kViewRR) {
        end = t;
    } else if (m_nViewMode == kViewBR) {
        start = t;
    }
    // Falls back to every row when the part cannot be cut out. With T at 15, RR would end before
    // row 20 and so shows all; a missing T gives a negative bound, which does the same for either
    // part.
    if ((m_nViewMode == kViewBR && t < 0) || end < kLeastFgArRangeEnd || start >= end || start < 0) {
        start = 0;
        end = n;
    }
    CKolumnNum0& target = GetTargetColumn();
    for (int r = start; r < end; ++r) {
        if (!rows->m_Info.IsValidIndex(r)) continue;
        // A reference into the shared definitions, not a copy. The type change below must come
        // before the test for use, because an amount row can be left out when empty while other
        // types always pass that test.
        CInfoCell& def = rows->m_Info.GetAt(r);
        // The equity row of the year's result before the closing entry takes
        // an amount in the previous year's figures.
        if (def.m_strStdRadId.CompareNoCase("EKFR1") == 0) def.m_nTyp = kRadTypRad;
        // Sub-rows are left out for the group column even when all rows are to be shown.
        if (m_bTarget && def.m_bUnderRad) continue;
        // Without show-all, an amount row needs either its show-at-zero flag or a cell that is not
        // empty; headings and sums stay.
        const bool used = m_bShowAll || def.m_nTyp != kRadTypRad || def.m_bVisaNollSaldo ||
                          (target.IsValidIndex(r) && !target.GetAt(r).IsEmptyState());
        if (used) m_Rows.push_back(r);
    }
    // A print copy has no grid attached.
    if (m_grid) m_grid->Redraw();
}

int CFGARData::GetRowCount() {
    if (!m_Rows.empty()) return static_cast<int>(m_Rows.size());
    const CKolumnHanterare* rows = RowList();
    return rows ? rows->GetRowCount() : 0;
}

CString CFGARData::GetColumnTitle(int col) {
    if (col == 0) {
        const CKolumnHanterare* rows = RowList();
        return rows ? rows->m_Tablarad.GetHeading() : CString();
    }
    return GetTargetColumn().GetHeading();
}

CString CFGARData::GetCellText(int row, int col) {
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (col == 0) {
        if (!rows || !rows->m_Tablarad.IsValidIndex(r)) return CString();
        const int level = rows->m_Info.IsValidIndex(r) ? rows->m_Info.GetAt(r).m_nNiva : 0;
        return MakeIndent(level) + rows->m_Tablarad.GetAt(r).m_strText;
    }
    CKolumnNum0& target = GetTargetColumn();
    return target.IsValidIndex(r) ? target.GetAt(r).GetText() : CString();
}

bool CFGARData::SetCellText(int row, int col, const CString& text) {
    if (col != 1) return false;
    CKolumnNum0& target = GetTargetColumn();
    const int r = MapRow(row);
    if (!target.IsValidIndex(r)) return false;
    // An amount that does not parse is refused with the amount fields'
    // message: the cell keeps what it had.
    CString trimmed = text;
    trimmed.Trim();
    // Blank text skips the check and goes straight to the cell. Other text is parsed into a probe
    // first, so that the cell is untouched until the amount is known to be valid.
    if (!trimmed.IsEmpty()) {
        CNum6 probe;
        if (!probe.Parse(trimmed, CNum::GetDecimalSeparator(), CNum::kCharProcess) || !probe.IsValid()) {
            (void)MessageWarningType(
                FormatResString(kFGARBadAmountId, CNum::GetDecimalSeparator(), CNum::GetThousandsSeparator()).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Only this cell changes; the level sums are not worked out again here.
    target.GetAt(r).SetText(text);
    return true;
}

bool CFGARData::IsCellReadOnly(int row, int col) {
    if (col == 0) return true;
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (!rows || !rows->m_Info.IsValidIndex(r)) return true;
    // Only amount rows can be edited; headings, sums and rows without a definition are locked.
    return rows->m_Info.GetAt(r).m_nTyp != kRadTypRad;
}

bool CFGARData::IsCellBold(int row, int col) {
    if (col != 0) return false;
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (!rows || !rows->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = rows->m_Info.GetAt(r);
    // A sum title is bold on levels 0 and 1 and, by IsCellItalic, italic from level 2 on, never
    // both. The amount of a sum is italic on every level.
    if (def.m_nTyp == kRadTypSumma) return def.m_nNiva < 2;
    return def.m_nTyp != kRadTypRad;
}

bool CFGARData::IsCellItalic(int row, int col) {
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (!rows || !rows->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = rows->m_Info.GetAt(r);
    if (def.m_nTyp != kRadTypSumma) return false;
    return col != 0 || def.m_nNiva >= 2;
}

COLORREF CFGARData::GetReadOnlyBackColour(int row, int col) {
    return row % 2 == 0 ? PRGB(232, 255, 232) : PRGB(255, 255, 255);
}

void CFGARData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    if (!m_bPrint) return;
    // Each cell draws its right and bottom edge, and only the first row and column add top and
    // left, so no inner edge is drawn twice. The last row closes the table with a solid line.
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
    style.borderRight = kBorderSolid;
    style.borderBottom = row == GetRowCount() - 1 ? kBorderSolid : kBorderDotted;
}

CNum0 CFGARData::TargetAt(int row) {
    CNum0 amount;
    amount.SetStateQuiet(CNum::kEmpty);
    CKolumnNum0& target = GetTargetColumn();
    // The row is a definition row, not a shown one, so a sum is found even when the view leaves it
    // out. A negative row, as for a sum line that was not found, gives an empty amount.
    if (row >= 0 && target.IsValidIndex(row)) {
        amount.m_Value = target.GetAt(row).m_Value;
        amount.m_State = target.GetAt(row).m_State;
    }
    return amount;
}

CNum0 CFGARData::SumTillgangar() { return TargetAt(CBolag::FindSummaT(false)); }

CNum0 CFGARData::SumSkulderEK() { return TargetAt(CBolag::FindSummaEfterT(false)); }

void CFGARData::SumLevelsNum0(CKolumnNum0* column) { SumLevelsFgArNum0(column); }

void CFGARData::SumLevelsNum2(CKolumnNum2* column) { SumLevelsFgArNum2(column); }

// ---------------------------------------------------------------------------
// Printing

std::unique_ptr<CFGARData> CFGARData::MakePrintCopy(int mode) const {
    auto copy = std::make_unique<CFGARData>();
    copy->m_Samtrak.CopyCellsFrom(m_Samtrak);
    copy->m_Moder.CopyCellsFrom(m_Moder);
    copy->m_bTarget = m_bTarget;
    copy->m_bPrint = true;
    // The target and both columns must be in place by now, because building the row list reads the
    // target column's cells.
    copy->SetViewOptions(m_bShowAll, mode);
    // The sums can wait until after the row list, since sum rows are listed even when empty. They
    // are written to the copy only.
    SumLevelsNum0(&copy->GetTargetColumn());
    return copy;
}

void CFGARData::PrintTableHeader(int pageInSection) {
    const CSamtrakData* group = GetSamtrakData();
    // The group's PrintHeader gets this object to print on, so a call that comes back here while
    // the header is being written returns at once.
    if (!group || m_bInHeader) return;
    m_bInHeader = true;
    if (const CBolag* parent = group->m_BolagHanterare.GetModerBolag()) {
        const CString name = m_bTarget ? CString("Samtrak") : parent->m_strNamn;
        group->PrintHeader(this, "Föregående års/periods värden", pageInSection, 0, name, parent->m_strOrgNr, false);
    }
    NewLine(200);
    PrintText(0, "Belopp i " + group->m_Enhet.GetText(), 0);
    NewLine(200);
    (void)PrintTitleRow(0, false);
    m_bInHeader = false;
}

int CFGARData::PrintPageHeader(void*, int pageInSection) {
    PrintTableHeader(pageInSection);
    return 1;
}

int CFGARData::PrintPageHeaderInt(int, int pageInSection) {
    PrintTableHeader(pageInSection);
    return 1;
}

int CFGARData::Print(int param) {
    // Makes the income statement and the balance sheet start on separate pages when both are in
    // one job.
    NewPageUnlessEmpty();
    return CPGridData2::Print(param);
}

std::unique_ptr<CPrintHandler> MakeFGARPrintJob(const CFGARData& data) {
    auto job = std::make_unique<CPrintHandler>();
    job->m_previewMode = 1;
    bool showAll = true;
    int mode = CFGARData::kViewRRBR;
    data.GetViewOptions(showAll, mode);
    for (const int part : {CFGARData::kViewRR, CFGARData::kViewBR}) {
        // RR/BR passes both parts and gives two copies; RR or BR alone gives one.
        if (mode != CFGARData::kViewRRBR && mode != part) continue;
        // One copy serves as both header object and print data, so its own page header stands
        // above its table.
        CFGARData* copy = data.MakePrintCopy(part).release();
        (void)job->AddHeaderObject(copy, 0);
        (void)job->AddPrintData(copy, 0);  // the job owns the copy
    }
    return job;
}

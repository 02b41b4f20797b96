/*
 * Supplies the cells of a company's table to its grid and printouts, and tests whether a company's
 * columns balance. SetBolag and SetViewOptions rebuild the index lists m_Columns and m_Rows; the
 * cell methods translate a shown position through MapRow and MapColumn and then read the company's
 * own column. Edits take the same path back: IsCellReadOnly tells what may be typed, and
 * SetCellText checks the text, stores it and reports the change to the group. The company id must
 * be set before either list is built, because the builders look the company up by it.
 */
#include "tables/company/FTabData.h"

#include <algorithm>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/MainFrame.h"
#include "tables/accountview/VisaKontoDlg.h"

namespace {

// The order of the table columns for a company in kronor and in a foreign
// currency.
constexpr int kOrderKronor[] = {0, 1, 2, 3, 4, 5, 7, 8};
// Column 6 (kColOmrDiff) occurs only in this order, and column 2 (kColSaldoI) comes after column 4
// (kColFordOR) instead of after column 1.
constexpr int kOrderForeign[] = {0, 1, 3, 4, 2, 6, 7, 8};

// A row list's income statement ends before row 20 or is empty: the range
// is every row.
constexpr int kLeastRangeEnd = 20;

// "Felaktigt tal. Använd '%c' som decimalavskiljare och eventuellt '%c' som
// tusenseparator."
constexpr unsigned kFTabBadAmountId = 740;

// The orientations a print copy asks for.
constexpr int kFTabPortrait = 1;
constexpr int kFTabLandscape = 2;

CString PercentText(const CNum& percent) {
    return percent.Format(CNum::kStyleGroupedTrimmed, CNum::GetDecimalSeparator(), CNum::kCharProcess) + "%";
}

// A missing column or a row outside it counts as empty, so callers need no check of their own. A
// number cell is judged by its own empty state, any other cell by its text.
bool IsEmptyCell(CKolumn* column, int row) {
    if (!column || !column->IsValidIndex(row)) return true;
    const CKolumnConstCellPtr cell = static_cast<const CKolumn*>(column)->GetCell(row);
    const auto* amount = dynamic_cast<const CNum*>(cell.get());
    if (amount) return amount->IsEmptyState();
    return cell->GetText().IsEmpty();
}

}  // namespace

CString MakeIndent(int n) {
    CString text;
    for (int i = 0; i < n; ++i) text += " ";
    return text;
}

CFTabData::CFTabData(bool previousYear) : m_bFgAr(previousYear) {}

CFTabData::~CFTabData() = default;

CKolumnHanterare* CFTabData::RowList() const {
    CSamtrakData* group = GetSamtrakData();
    return group ? &group->GetKolumnHanterare(m_bFgAr) : nullptr;
}

CBolag* CFTabData::GetBolag() const {
    if (m_nBolagId == 0) return nullptr;
    CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(m_nBolagId) : nullptr;
}

// The id alone is not enough to skip the rebuild: the id must also still lead to the same object.
// Null while nothing is shown passes both tests and returns false.
bool CFTabData::SetBolag(CBolag* company) {
    const int id = company ? company->m_nID : 0;
    if (id == m_nBolagId && GetBolag() == company) return false;
    m_nBolagId = id;
    BuildColumnList();
    if (id != 0) {
        if (CMainFrame* frame = CMainFrame::Get()) frame->SelectCompanyTableInTree(id);
    }
    BuildRowList();
    return true;
}

void CFTabData::SetViewOptions(bool showAll, int mode) {
    m_bShowAll = showAll;
    m_nViewMode = mode;
    BuildRowList();
}

bool CFTabData::HasUtlValuta() const {
    const CBolag* company = GetBolag();
    return company && company->HasUtlValuta(m_bFgAr);
}

// The fallback 0 is a real row, not an error mark, and with an empty list even a negative row
// comes back unchanged. The result therefore still needs an IsValidIndex check before it is used
// as an index.
int CFTabData::MapRow(int row) const {
    if (m_Rows.empty()) return row;
    return row >= 0 && row < static_cast<int>(m_Rows.size()) ? m_Rows[row] : 0;
}

int CFTabData::MapColumn(int col) const {
    if (m_Columns.empty()) return col;
    return col >= 0 && col < static_cast<int>(m_Columns.size()) ? m_Columns[col] : 0;
}

void CFTabData::LayoutGrid() {
    if (m_grid) m_grid->Redraw();
}

// Besides the redraw, the control of the active cell is refreshed, since a rebuilt row list can
// put another row under it.
void CFTabData::RepaintGrid() {
    if (m_grid) {
        m_grid->Redraw();
        m_grid->RefreshActiveCellControl();
    }
}

void CFTabData::BuildColumnList() {
    m_Columns.clear();
    m_bInputColumn = true;
    CBolag* company = GetBolag();
    if (!company) return;
    const bool foreign = company->HasUtlValuta(m_bFgAr);
    // A company in a foreign currency has the kColSaldoBokslut column whatever its own flag says.
    // IsCellReadOnly later uses m_bInputColumn to choose the column for typing.
    m_bInputColumn = (m_bFgAr ? company->m_bFgISaldoBokslut : company->m_bISaldoBokslut) || foreign;
    const bool minority = !company->IsModer() && (m_bFgAr ? company->m_bTablaOption : company->m_bMinoritetFTab);
    // For a company in kronor with no input column and no minority columns, the order 0, 1, 2, 3,
    // 4, 5, 7, 8 loses 1, 5 and 7 and becomes 0, 2, 3, 4, 8.
    for (int t : foreign ? kOrderForeign : kOrderKronor) {
        if (t == kColTitle) {
            m_Columns.push_back(t);
        } else if (t == kColSaldoBokslut) {
            if (m_bInputColumn) m_Columns.push_back(t);
        } else if (minority || (t != kColSaldoEftFordOR && t != kColAvgMin)) {
            m_Columns.push_back(t);
        }
    }
    LayoutGrid();
}

void CFTabData::BuildRowList() {
    m_Rows.clear();
    m_PageBreaks.clear();
    CBolag* company = GetBolag();
    CKolumnHanterare* rows = RowList();
    if (!company || !rows) return;
    const int n = rows->GetRowCount();
    const CKolumnInfo& info = rows->m_Info;
    // With nothing to filter, m_Rows is left empty: MapRow and GetRowCount take an empty list to
    // mean every row in its own place. Only the page breaks need collecting.
    if (m_bShowAll && m_nViewMode == kViewRRBR) {
        RepaintGrid();
        for (int r = 0; r < n; ++r)
            if (info.IsValidIndex(r) && info.GetAt(r).m_bSidbrytning) m_PageBreaks.push_back(r);
        return;
    }
    int start = 0;
    int end = n;
    CSamtrakData* group = GetSamtrakData();
    // The row with the id "T" is the border between the two views: kViewRR takes the rows before
    // it, kViewBR that row and the rest. Without a group the border is -1.
    const int t = group ? group->m_KolumnHanterare.FindRadId("T") : -1;
    if (m_nViewMode == kViewRR) {
        end = t;
    } else if (m_nViewMode == kViewBR) {
        start = t;
    }
    // With 60 rows and the border at 35, kViewRR covers rows 0 to 34 and kViewBR rows 35 to 59.
    // With the border at 12, kViewRR would end below kLeastRangeEnd and so covers all 60. A
    // missing border also leads to the full range in both views.
    if ((m_nViewMode == kViewBR && t < 0) || end < kLeastRangeEnd || start >= end || start < 0) {
        start = 0;
        end = n;
    }
    CBolagKolumnHanterare& k = company->GetKolumnHanterare(m_bFgAr);
    for (int r = start; r < end; ++r) {
        if (!info.IsValidIndex(r)) continue;
        const CInfoCell& def = info.GetAt(r);
        if (def.m_bSidbrytning) m_PageBreaks.push_back(r);
        // Only a row of type kRadTypRad can be hidden, and then only when the view does not show
        // all, the row is not marked to show at zero and its kColSaldoTillTabla cell is empty.
        bool shown = m_bShowAll || def.m_bVisaNollSaldo || def.m_nTyp != kRadTypRad ||
                     !IsEmptyCell(&k.m_SaldoTillTabla, r);
        // A sub-row gets a second chance: a value in any of the columns 1 to 7 keeps it visible.
        // Column 8 was already tested above.
        if (!shown && def.m_bUnderRad) {
            for (int c = kColSaldoBokslut; c <= kColAvgMin && !shown; ++c)
                shown = !IsEmptyCell(GetCompanyColumn(*company, c), r);
        }
        if (shown) m_Rows.push_back(r);
    }
    RepaintGrid();
}

// The pointer leads into the company's own columns for the shown year kind, so SetCellText changes
// the company directly through it.
CKolumn* CFTabData::GetCompanyColumn(CBolag& company, int tableColumn) const {
    CBolagKolumnHanterare& k = company.GetKolumnHanterare(m_bFgAr);
    switch (tableColumn) {
        case kColSaldoBokslut: return &k.m_SaldoBokslut;
        case kColSaldoI: return &k.m_SaldoSEK;
        case kColJustering: return &k.m_Justering;
        case kColFordOR: return &k.m_FordOR;
        case kColSaldoEftFordOR: return &k.m_SaldoEftFordOR;
        case kColOmrDiff: return &k.m_OmrDiff;
        case kColAvgMin: return &k.m_AvgMin;
        case kColSaldoTillTabla: return &k.m_SaldoTillTabla;
        default: return nullptr;
    }
}

// Takes a row of the row list, not a shown row, so a hidden sub-row still counts. A row at level 1
// followed by a sub-row at level 2 gives true, one followed by level 3 gives false, and the last
// row gives false because nothing follows it.
bool CFTabData::HasUnderrader(int row) const {
    const CKolumnHanterare* rows = RowList();
    if (!rows) return false;
    const CKolumnInfo& info = rows->m_Info;
    if (!info.IsValidIndex(row) || !info.IsValidIndex(row + 1)) return false;
    const CInfoCell& next = info.GetAt(row + 1);
    return next.m_bUnderRad && next.m_nNiva == info.GetAt(row).m_nNiva + 1;
}

int CFTabData::GetRowCount() {
    if (!m_Rows.empty()) return static_cast<int>(m_Rows.size());
    const CKolumnHanterare* rows = RowList();
    return rows ? rows->GetRowCount() : 0;
}

// Without a company the list is empty and the table has no columns, even though GetRowCount still
// reports the whole row list.
int CFTabData::GetColumnCount() { return static_cast<int>(m_Columns.size()); }

CString CFTabData::GetColumnTitle(int col) {
    CBolag* company = GetBolag();
    if (!company) return CString();
    const int t = MapColumn(col);
    if (t == kColTitle) {
        const CKolumnHanterare* rows = RowList();
        return rows ? rows->m_Tablarad.GetHeading() : CString();
    }
    if (t == kColSaldoBokslut && company->HasUtlValuta(m_bFgAr))
        return FormatString("Saldo bokslut i %s", company->GetValutaText(m_bFgAr));
    CKolumn* column = GetCompanyColumn(*company, t);
    const CString heading = column ? column->GetHeading() : CString();
    if (t == kColFordOR && !m_bFgAr) return heading + " " + PercentText(company->GetSkattesats(false));
    if (t == kColAvgMin) {
        // The heading shows what is left of 100 after the company's share: a share of 80 adds
        // "20%", while a share of 100 leaves 0 and the plain heading.
        CNum6 minority;
        (CNum6(100)).Sub(m_bFgAr ? company->m_Andel2 : company->m_Andel, minority);
        if (minority.IsValid() && minority.m_Value != 0 && !company->IsModer())
            return heading + " " + PercentText(minority);
    }
    return heading;
}

int CFTabData::GetTitleAlign(int col) {
    const int t = MapColumn(col);
    if (t == kColTitle) return kAlignLeft;
    if (t == kColSaldoBokslut && HasUtlValuta()) return kAlignLeft;
    return kAlignRight;
}

// For a company in kronor, kColJustering and kColFordOR are in whole units whatever the flag says.
// The year kind's unit flag adds kColSaldoBokslut, and for a foreign currency it alone decides,
// for kColSaldoBokslut and kColJustering. GetCellText and GetCellType both ask here, so that the
// text and the type of a cell agree.
bool CFTabData::IsWholeUnitColumn(const CBolag& company, int t) const {
    const bool foreign = company.HasUtlValuta(m_bFgAr);
    const bool inUnit = m_bFgAr ? company.m_bFgIValdEnhet : company.m_bIValdEnhet;
    if ((t == kColJustering || t == kColFordOR) && !foreign) return true;
    return (t == kColSaldoBokslut || t == kColJustering) && inUnit;
}

CString CFTabData::GetCellText(int row, int col) {
    CBolag* company = GetBolag();
    if (!company) return CString();
    const int r = MapRow(row);
    const int t = MapColumn(col);
    if (t == kColTitle) {
        const CKolumnHanterare* rows = RowList();
        if (!rows || !rows->m_Tablarad.IsValidIndex(r)) return CString();
        const int level = rows->m_Info.IsValidIndex(r) ? rows->m_Info.GetAt(r).m_nNiva : 0;
        return MakeIndent(level) + rows->m_Tablarad.GetAt(r).m_strText;
    }
    CKolumn* column = GetCompanyColumn(*company, t);
    if (!column || !column->IsValidIndex(r)) return CString();
    if (IsWholeUnitColumn(*company, t)) {
        const CKolumnConstCellPtr cell = static_cast<const CKolumn*>(column)->GetCell(r);
        const auto* amount = dynamic_cast<const CNum*>(cell.get());
        if (!amount || amount->IsEmptyState()) return CString();
        if (amount->IsInvalid()) return "###";
        // The whole number is a copy made for display; the stored amount keeps its decimals. An
        // amount such as 0.4 becomes 0 and leaves the cell blank.
        CNum0 whole;
        whole.SetTruncated(amount->ToDouble());
        if (whole.IsValid() && whole.m_Value == 0) return CString();
        return whole.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::kCharProcess);
    }
    return column->GetCell(r)->GetText();
}

// Works through refusals from the general to the particular, so the order of the tests matters: an
// early return overrides the column rules at the end. The previous year's table is read-only
// throughout.
bool CFTabData::IsCellReadOnly(int row, int col) {
    CBolag* company = GetBolag();
    const CKolumnHanterare* rows = RowList();
    if (!company || m_bFgAr || !rows) return true;
    const int r = MapRow(row);
    const int t = MapColumn(col);
    if (!rows->m_Info.IsValidIndex(r)) return true;
    const CInfoCell& def = rows->m_Info.GetAt(r);
    const bool isRad = def.m_nTyp == kRadTypRad;
    // Where minority columns apply, rows of other types are closed in every amount column. The
    // kColAvgMin column is settled completely here: open only when the minority is not automatic
    // and IsMinoritetsRad accepts the row.
    if (t >= 1 && !company->IsModer() && company->m_bMinoritetFTab) {
        if (!isRad) return true;
        if (t == kColAvgMin) {
            if (company->m_bAutoMinoritet) return true;
            return !IsMinoritetsRad(r, false);
        }
    }
    CBolagKolumnHanterare& k = company->GetKolumnHanterare(false);
    // A row with sub-rows is closed while its own kColSaldoBokslut and kColJustering cells are
    // both empty. Once kColSaldoBokslut holds something, that cell stays open so that it can be
    // changed or cleared; the other columns go on to the rules below.
    if (HasUnderrader(r)) {
        const bool bokslutEmpty = IsEmptyCell(&k.m_SaldoBokslut, r);
        if (bokslutEmpty && IsEmptyCell(&k.m_Justering, r)) return true;
        if (t == kColSaldoBokslut && !bokslutEmpty) return false;
    }
    int input = kColSaldoBokslut;
    if (company->HasUtlValuta(false)) {
        // In a foreign currency the row with the code EKFR5, in upper or lower case, can take
        // input in kColOmrDiff alone.
        const CString code = rows->m_RadId.IsValidIndex(r) ? rows->m_RadId.GetAt(r).m_strText : CString();
        if (code.CompareNoCase("EKFR5") == 0 && t != kColOmrDiff) return true;
    } else {
        input = m_bInputColumn ? kColSaldoBokslut : kColSaldoI;
    }
    // Three columns can take input: the input column, kColJustering and kColOmrDiff. A kronor
    // company without the kColSaldoBokslut column thus takes input in columns 2 and 3, as its
    // order has no column 6.
    if (t != input && t != kColJustering && t != kColOmrDiff) return true;
    return !isRad;
}

// Does not ask IsCellReadOnly itself; that check belongs to the caller. False means that nothing
// was stored.
bool CFTabData::SetCellText(int row, int col, const CString& text) {
    CBolag* company = GetBolag();
    if (!company || m_bFgAr) return false;
    const int r = MapRow(row);
    CKolumn* column = GetCompanyColumn(*company, MapColumn(col));
    if (!column || !column->IsValidIndex(r)) return false;
    // An amount that does not parse is refused with the amount fields'
    // message: the cell keeps what it had (the cell's own parser would
    // store 0).
    CString trimmed = text;
    trimmed.Trim();
    // Only number cells are checked, and empty text skips the check so that an amount can be
    // cleared. The pointer returned by GetCell lives until the end of this condition, which is as
    // long as the type test needs it.
    if (dynamic_cast<const CNum*>(static_cast<const CKolumn*>(column)->GetCell(r).get()) && !trimmed.IsEmpty()) {
        // The text is tried on a separate number first, so a failed parse never reaches the cell.
        CNum6 probe;
        if (!probe.Parse(trimmed, CNum::GetDecimalSeparator(), CNum::kCharProcess) || !probe.IsValid()) {
            (void)MessageWarningType(
                FormatResString(kFTabBadAmountId, CNum::GetDecimalSeparator(), CNum::GetThousandsSeparator()).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    column->GetCell(r)->SetText(text);
    // Reached only after the text was handed to the cell; a refused entry does not mark the group
    // as modified.
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
    return true;
}

int CFTabData::GetCellType(int row, int col) {
    CBolag* company = GetBolag();
    if (!company) return PTYPE_STRING;
    const int t = MapColumn(col);
    if (t == kColTitle) return PTYPE_STRING;
    if (IsWholeUnitColumn(*company, t)) return PTYPE_NUM0;
    CKolumn* column = GetCompanyColumn(*company, t);
    const int r = MapRow(row);
    if (!column || !column->IsValidIndex(r)) return PTYPE_STRING;
    return column->GetCell(r)->GetTypeId();
}

// Together with IsCellItalic this sets the look of sum rows: the title is bold at levels 0 and 1
// and italic from level 2, while the amounts are italic at every level. Titles of rows that are
// neither sums nor kRadTypRad are bold.
bool CFTabData::IsCellBold(int row, int col) {
    if (MapColumn(col) != kColTitle) return false;
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (!rows || !rows->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = rows->m_Info.GetAt(r);
    if (def.m_nTyp == kRadTypSumma) return def.m_nNiva < 2;
    return def.m_nTyp != kRadTypRad;
}

bool CFTabData::IsCellItalic(int row, int col) {
    const CKolumnHanterare* rows = RowList();
    const int r = MapRow(row);
    if (!rows || !rows->m_Info.IsValidIndex(r)) return false;
    const CInfoCell& def = rows->m_Info.GetAt(r);
    if (def.m_nTyp != kRadTypSumma) return false;
    return MapColumn(col) != kColTitle || def.m_nNiva >= 2;
}

// m_PageBreaks holds rows of the row list, so the shown row is mapped first: if row 40 has a break
// and is shown as row 25, asking for 25 gives true.
bool CFTabData::PageBreakBefore(int row) {
    const int r = MapRow(row);
    return std::find(m_PageBreaks.begin(), m_PageBreaks.end(), r) != m_PageBreaks.end();
}

// The title asks for 0 because it is the stretch column. In portrait, a kronor company with all
// eight columns uses 15 + 6 * 12 = 87 percent for amounts; in landscape the same seven amount
// columns use 70.
int CFTabData::GetColumnWidthPercent(int col) {
    const int t = MapColumn(col);
    if (t == kColTitle) return 0;
    if (m_bPrint) {
        if (m_bLandscape) return 10;
        return t == kColSaldoBokslut ? 15 : 12;
    }
    return GetColumnCount() < 8 ? 13 : 12;
}

// Goes by the shown position, not the table column: whichever amount column comes first gets the
// wider 100.
int CFTabData::GetColumnMinWidth(int col) {
    if (col == 0) return 200;
    return col == 1 ? 100 : 85;
}

// The stripes follow the shown row, so they keep alternating when rows are hidden.
COLORREF CFTabData::GetReadOnlyBackColour(int row, int col) {
    return row % 2 == 0 ? PRGB(232, 255, 232) : PRGB(255, 255, 255);
}

// Each cell draws its right and bottom lines, and only the first row and column add the top and
// left ones, so no line between two cells is set twice. The last row closes the frame with a solid
// line.
void CFTabData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    if (!m_bPrint) return;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
    style.borderRight = kBorderSolid;
    style.borderBottom = row == GetRowCount() - 1 ? kBorderSolid : kBorderDotted;
}

// Tests the columns one after another and stops at the first that fails, so the order of the calls
// below decides which column is reported. Both texts are emptied first and stay empty when
// everything balances.
bool IsBRBalanserad(bool previousYear, CBolag& company, CString& diff, CString& column) {
    diff.Empty();
    column.Empty();
    CBolagKolumnHanterare& k = company.GetKolumnHanterare(previousYear);
    const bool inUnit = previousYear ? company.m_bFgIValdEnhet : company.m_bIValdEnhet;
    const bool foreign = company.HasUtlValuta(previousYear);
    const auto text = [](const CNum& amount) {
        return amount.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::kCharProcess);
    };
    // This helper and failed0 return true when the column does not balance, after filling in diff
    // and column.
    const auto failed2 = [&](CKolumnNum2& col, const CString& title, bool dropDecimals) {
        if (company.IsBalanserad2(col, previousYear)) return false;
        CString d = text(company.GetBalansDiff2(col, previousYear));
        // For amounts in whole units the empty decimals are removed: with a decimal comma
        // "1500,00" becomes "1500", while "1500,25" stays as it is and still shows the odd part.
        if (dropDecimals) {
            CString zeros;
            zeros += CNum::GetDecimalSeparator();
            zeros += "00";
            d.Replace(zeros, "");
        }
        diff = d;
        column = title;
        return true;
    };
    const auto failed0 = [&](CKolumnNum0& col) {
        if (company.IsBalanserad0(col, previousYear)) return false;
        diff = text(company.GetBalansDiff0(col, previousYear));
        column = col.GetHeading();
        return true;
    };
    const CString bokslutTitle = foreign ? CString("Saldo bokslut i ") + company.GetValutaText(previousYear)
                                         : k.m_SaldoBokslut.GetHeading();
    if (failed2(k.m_SaldoBokslut, bokslutTitle, inUnit)) return false;
    if (failed0(k.m_SaldoSEK)) return false;
    if (failed2(k.m_Justering, k.m_Justering.GetHeading(), inUnit)) return false;
    if (failed2(k.m_FordOR, k.m_FordOR.GetHeading(), false)) return false;
    // Columns that the table does not use for this company are left out of the test: the minority
    // columns without a minority, and kColOmrDiff without a foreign currency. In a foreign
    // currency kColSaldoEftFordOR is not tested either.
    if (!company.IsModer() && company.m_bMinoritetFTab) {
        if (!foreign && failed0(k.m_SaldoEftFordOR)) return false;
        if (failed0(k.m_AvgMin)) return false;
    }
    if (foreign && failed0(k.m_OmrDiff)) return false;
    if (failed0(k.m_SaldoTillTabla)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Printing

void CFTabData::PrintTableHeader(int pageInSection) {
    CBolag* company = GetBolag();
    const CSamtrakData* group = GetSamtrakData();
    if (!company || !group || m_bInHeader) return;
    // Guards against re-entry: should printing the header or the title row ask for a page header
    // again, the inner call returns at once. The flag must be cleared on every way out, or later
    // pages would get no header.
    m_bInHeader = true;
    group->PrintHeader(this, "Företagstablå", pageInSection, 0, company->m_strNamn, company->m_strOrgNr, false);
    NewLine(200);
    (void)PrintTitleRow(0, false);
    m_bInHeader = false;
}

int CFTabData::PrintPageHeader(void*, int pageInSection) {
    PrintTableHeader(pageInSection);
    return 1;
}

int CFTabData::PrintPageHeaderInt(int, int pageInSection) {
    PrintTableHeader(pageInSection);
    return 1;
}

// The orientation is chosen before the new page is requested and the page numbers restart after
// it. Portrait is set again at the end in every case, so a landscape table does not affect what is
// printed next.
int CFTabData::Print(int param) {
    if (m_bLandscape) SetOrientation(kFTabLandscape);
    NewPageUnlessEmpty();
    if (m_bRestartPageNumbers) RestartPageNumbering();
    const int result = CPGridData2::Print(param);
    SetOrientation(kFTabPortrait);
    return result;
}

void CFTabData::ShowKontoForRow(int row) {
    CBolag* company = GetBolag();
    if (!company) return;
    CString code;
    const CKolumnHanterare* rows = RowList();
    // The range must be tested before MapRow, which turns a row outside a filtered list into 0 and
    // would open the dialog on the first row's code. Outside the table the code stays empty.
    if (rows && row >= 0 && row < GetRowCount()) {
        const int r = MapRow(row);
        if (rows->m_RadId.IsValidIndex(r)) code = rows->m_RadId.GetAt(r).m_strText;
    }
    ShowKontoDialog(company, code);
}

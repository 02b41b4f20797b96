/*
 * Holds the rows, columns and amounts behind the matrix grid and answers the grid's questions
 * about them. Rows and columns have logical numbers; the lists of shown rows and columns translate
 * grid positions to them through MapRow and MapCol, and the grid answers then use the logical
 * methods. Amounts come from one dictionary per company, one for the group and one for the
 * subsidiaries' total, while sum rows read the sums kept per logical column. SetMode picks the
 * year and rows, and SetVisibleColumns or SetColumnFilter picks the columns. The company order in
 * m_dicts fixes the column numbers, three columns to a company.
 */
#include "areditor/matrix/MatrixData.h"

#include <algorithm>
#include <climits>

#include "areditor/matrix/MatrixVisitor.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

constexpr COLORREF kMatrixEditableColor = RGB(255, 255, 192);
constexpr COLORREF kMatrixReadOnlyColor = RGB(240, 240, 240);

// Whether the company belongs in the matrix: the parent company, or one of
// its direct subsidiaries that is not an associated company.
bool IsMatrixCompany(const CBolag& company, const CBolag& parent) {
    // Tested first, so an associated company is left out even when it lies directly under the
    // parent. The parent itself is recognised by address, so both references must come from the
    // same company list.
    if (company.m_nRoll == CBolag::kIntresse) return false;
    return &company == &parent || company.m_nModerID == parent.m_nID;
}

// The order of a column's kept sums.
bool MatrixSumRowBefore(const std::pair<int, CNum0E>& entry, int row) { return entry.first < row; }

}  // namespace

// CSumCol --------------------------------------------------------------------------

void CSumCol::Reset(int rows) {
    // A negative count becomes 0, after which SetAt ignores every row.
    m_rows = std::max(rows, 0);
    m_sums.clear();
}

// Only rows that were set are kept, sorted by row number without duplicates, which the binary
// searches rely on. With rows 2 and 5 kept, setting 3 inserts it between them, and setting 5 again
// overwrites its value.
void CSumCol::SetAt(int row, const CNum0& value) {
    if (row < 0 || row >= m_rows) return;
    // The recalculation sets the rows in order: appended.
    if (m_sums.empty() || m_sums.back().first < row) {
        m_sums.emplace_back(row, CNum0E());
        m_sums.back().second.Assign(value);
        return;
    }
    auto it = std::lower_bound(m_sums.begin(), m_sums.end(), row, MatrixSumRowBefore);
    if (it == m_sums.end() || it->first != row) it = m_sums.emplace(it, row, CNum0E());
    it->second.Assign(value);
}

// Null means either that the row was never set or that its sum is in the empty state. The pointer
// goes into the vector, so a later SetAt or Reset can invalidate it.
const CNum0E* CSumCol::GetAt(int row) const {
    const auto it = std::lower_bound(m_sums.begin(), m_sums.end(), row, MatrixSumRowBefore);
    if (it == m_sums.end() || it->first != row) return nullptr;
    return it->second.IsEmptyState() ? nullptr : &it->second;
}

// Construction ----------------------------------------------------------------------

CMatrixData::CMatrixData(CSamtrakData* group) : m_pGroup(group) {
    // Without a group there are no rows or companies, but the column list and the sums still get
    // their sizes, so the grid can ask for titles and cells.
    if (!m_pGroup) {
        m_sums.resize(static_cast<size_t>(GetLogicalColCount()));
        for (int c = 0; c < GetLogicalColCount(); ++c) m_shownCols.push_back(c);
        return;
    }
    if (CReportCtrl* report = m_pGroup->GetReportCtrl()) {
        CRepVisitorMatrix visitor(*this);
        visitor.VisitCtrl(*report);
    }
    const CBolagHanterare& companies = m_pGroup->m_BolagHanterare;
    // Without a parent company there are no company columns at all. The order of adding here
    // becomes the company number k, whose columns start at kFirstCompanyCol + 3 * k.
    if (const CBolag* parent = companies.GetModerBolag()) {
        for (int i = 0; i < companies.GetSize(); ++i) {
            const CBolag* company = companies.GetAt(i);
            if (company && IsMatrixCompany(*company, *parent))
                m_dicts.push_back(std::make_unique<CMatrixIDDictionaryTmp>(*company));
        }
    }
    if (const CMatrixIDDictionary* stored = AsMatrixIDDictionary(m_pGroup->GetMatrixIDDictionary(false)))
        m_groupDict.Copy(*stored);
    if (const CMatrixIDDictionary* stored = AsMatrixIDDictionary(m_pGroup->GetMatrixIDDictionary(true)))
        m_subsidiaryDict.Copy(*stored);
    // Must follow the filling of m_dicts, because the logical column count depends on the number
    // of companies.
    for (int c = 0; c < GetLogicalColCount(); ++c) m_shownCols.push_back(c);
    m_sums.resize(static_cast<size_t>(GetLogicalColCount()));
}

// CopyFrom does not carry the group pointer, m_noSum or m_resetRows, so they are taken over in the
// initialiser list.
CMatrixData::CMatrixData(const CMatrixData& source, CopyOf)
    : m_pGroup(source.m_pGroup), m_noSum(source.m_noSum), m_resetRows(source.m_resetRows) {
    CopyFrom(source);
}

CMatrixData::~CMatrixData() {
    m_groupDict.RemoveAll(false, false);
    m_subsidiaryDict.RemoveAll(false, false);
}

// Rows ------------------------------------------------------------------------------

int CMatrixData::AddRow(const CString& id, const CString& text, int level, int noSum) {
    // The four vectors run in parallel, with the row number as their common index, so each must
    // grow and shrink together with the others. Any noSum other than 1 is stored as 0. The new
    // row's number is returned.
    m_ids.push_back(id);
    m_texts.push_back(text);
    m_levels.push_back(level);
    m_noSum.push_back(noSum == 1 ? 1 : 0);
    return GetLogicalRowCount() - 1;
}

void CMatrixData::RemoveLastRow() {
    if (m_ids.empty()) return;
    m_ids.pop_back();
    m_texts.pop_back();
    // The level goes with its row, or every later row would read the level
    // of the row before it.
    m_levels.pop_back();
    m_noSum.pop_back();
}

// Keeps the headings ordered by first row, after an "<Alla>" entry that the first call creates. A
// heading with the same first row as an existing one goes after it.
void CMatrixData::AddRubrik(const CRubrik& rubrik) {
    if (m_rubriker.empty()) {
        CRubrik all;
        all.m_strTitle = "<Alla>";
        m_rubriker.push_back(all);
    }
    const auto after = std::find_if(m_rubriker.begin(), m_rubriker.end(),
                                    [&](const CRubrik& entry) { return entry.m_nFirstRow > rubrik.m_nFirstRow; });
    if (after != m_rubriker.end()) {
        m_rubriker.insert(after, rubrik);
        m_resetRows.push_back(rubrik.m_nFirstRow);
    } else {
        // A heading that goes last also records the present row count. With 10 rows and a heading
        // that starts at row 4, m_resetRows gains 10 and then 4, so that list is not in ascending
        // order.
        m_rubriker.push_back(rubrik);
        m_resetRows.push_back(GetLogicalRowCount());
        m_resetRows.push_back(rubrik.m_nFirstRow);
    }
}

CString CMatrixData::GetRowId(int row) const {
    return row >= 0 && row < GetLogicalRowCount() ? m_ids[static_cast<size_t>(row)] : CString();
}

CString CMatrixData::GetRowText(int row) const {
    return row >= 0 && row < GetLogicalRowCount() ? m_texts[static_cast<size_t>(row)] : CString();
}

// Out of range gives -1, a level that RowHasContent does not treat as the start of a new section.
int CMatrixData::GetRowLevel(int row) const {
    return row >= 0 && row < GetLogicalRowCount() ? m_levels[static_cast<size_t>(row)] : -1;
}

int CMatrixData::GetRowNoSum(int row) const {
    return row >= 0 && row < GetLogicalRowCount() ? m_noSum[static_cast<size_t>(row)] : 0;
}

void CMatrixData::GetRowIdAndText(int shownRow, CString& id, CString& text) const {
    const int row = MapRow(shownRow);
    id = GetRowId(row);
    text = GetRowText(row);
}

bool CMatrixData::HasRowId(const CString& id) const {
    return std::any_of(m_ids.begin(), m_ids.end(), [&](const CString& rowId) { return rowId.CompareNoCase(id) == 0; });
}

bool CMatrixData::IsSumId(const CString& id) {
    return id.CompareNoCase("#SUM#") == 0 || id.CompareNoCase("#DELSUM#") == 0;
}

bool CMatrixData::IsValueRow(int row) const {
    const CString id = GetRowId(row);
    return !id.IsEmpty() && !IsSumId(id);
}

// An empty list means every row on screen but no rows in print mode, as in GetRowCount. With the
// list 4, 5, 7, shown row 2 is logical row 7, while shown row 3 is out of range and falls back to
// row 0.
int CMatrixData::MapRow(int shownRow) const {
    if (m_shownRows.empty()) return m_bPrintMode ? 0 : shownRow;
    if (shownRow < 0 || shownRow >= static_cast<int>(m_shownRows.size())) return 0;
    return m_shownRows[static_cast<size_t>(shownRow)];
}

// Without a column list the number passes through unchecked; with one, a position outside it falls
// back to logical column 0.
int CMatrixData::MapCol(int shownCol) const {
    if (!m_bColumnListOn) return shownCol;
    if (shownCol < 0 || shownCol >= static_cast<int>(m_shownCols.size())) return 0;
    return m_shownCols[static_cast<size_t>(shownCol)];
}

// Dictionaries ------------------------------------------------------------------------

CMatrixIDDictionaryTmp* CMatrixData::GetDict(int company) const {
    return company >= 0 && company < GetCompanyCount() ? m_dicts[static_cast<size_t>(company)].get() : nullptr;
}

CMatrixIDDictionaryTmp* CMatrixData::GetCompanyDict(int col) const {
    return IsCompanyCol(col) ? GetDict(CompanyOf(col)) : nullptr;
}

// Matches on the company id and not on position, so it also works in a copy, where CopyFrom sets
// the id on each new dictionary. Null when there is no group, parent company or dictionary for it.
CMatrixIDDictionaryTmp* CMatrixData::FindParentDict() const {
    const CBolag* parent = m_pGroup ? m_pGroup->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!parent) return nullptr;
    for (const auto& dict : m_dicts)
        if (dict->m_nBolagID == parent->m_nID) return dict.get();
    return nullptr;
}

// The pointers stay owned by m_dicts and dangle once CopyFrom clears it.
std::vector<CMatrixIDDictionaryTmp*> CMatrixData::GetDictList() const {
    std::vector<CMatrixIDDictionaryTmp*> list;
    for (const auto& dict : m_dicts) list.push_back(dict.get());
    return list;
}

int CMatrixData::RateTypeOf(const CString& id) const {
    const CArRefPost* entry = m_groupDict.Lookup(id);
    return entry ? entry->m_nKursTyp : CArRefPost::kKursEjSatt;
}

// The default text comes back both for an id without an entry and for an entry of type kKursTomt.
// Callers that pass an empty default can thus test for "no rate type" with IsEmpty.
CString CMatrixData::GetRateType(const CString& id, const CString& defaultText) const {
    const CArRefPost* entry = id.IsEmpty() ? nullptr : m_groupDict.Lookup(id);
    return entry ? RateTypeText(entry->m_nKursTyp, defaultText) : defaultText;
}

CString CMatrixData::RateTypeText(int kursTyp, const CString& defaultText) {
    switch (kursTyp) {
        case CArRefPost::kKursIngBK: return "Ing.BK";
        case CArRefPost::kKursUtgBK: return "Utg.BK";
        case CArRefPost::kKursTomt: return defaultText;
        // Any other type, kKursEjSatt included, is shown as "GK".
        default: return "GK";
    }
}

bool CMatrixData::IsForeignCompany(int company) const {
    const CMatrixIDDictionaryTmp* dict = GetDict(company);
    const CBolag* found = dict ? dict->FindCompany() : nullptr;
    // A company that is gone has no currency to show.
    return found && found->m_strValuta.CompareNoCase("SEK") != 0;
}

bool CMatrixData::HasForeignCurrency() const {
    for (int k = 0; k < GetCompanyCount(); ++k)
        if (IsForeignCompany(k)) return true;
    return false;
}

// Titles, types and texts ----------------------------------------------------------------

CString CMatrixData::GetLogicalColumnTitle(int c) const {
    if (c == kColText) return "Text";
    if (c == kColId) return "Id";
    if (c == kColValutaTyp) return "Valutatyp";
    if (c == kColSamtrak) return "Samtrak";
    if (c == GetLastCol()) return "S:a Dotterftg";
    if (!IsCompanyCol(c)) return "###";
    const CMatrixIDDictionaryTmp* dict = GetDict(CompanyOf(c));
    // The kind picks among a company's three columns: 0 is its amount, titled with the company
    // name, 1 the amount in its own currency, and the rest the adjustment.
    switch (CompanyKind(c)) {
        case 0: return dict->GetCompanyName();
        case 1: return dict->GetUnitCurrencyText();
        default: return "Justering";
    }
}

CString CMatrixData::GetLogicalCellText(int r, int c) const {
    const CString id = GetRowId(r);
    const bool sumRow = IsSumId(id);
    // Sum rows take their amounts from the kept sums and never from a dictionary, so this comes
    // before the dictionary lookups. A sum that is not kept shows as blank.
    if (c >= kColSamtrak && sumRow) {
        const CNum0E* sum = GetSum(c, r);
        return sum ? sum->Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess) : CString();
    }
    if (c == kColText) return GetRowText(r);
    if (c == kColId) return id;
    if (c == kColValutaTyp) {
        if (id.IsEmpty()) return CString();
        // A value row without an entry shows "GK", whereas an entry of type kKursTomt shows blank
        // through the empty default below.
        if (!m_groupDict.Lookup(id)) return sumRow ? CString() : CString("GK");
        return GetRateType(id, CString());
    }
    if (c == kColSamtrak || c == GetLastCol()) {
        const CMatrixIDDictionary& dict = c == kColSamtrak ? m_groupDict : m_subsidiaryDict;
        const CArRefPost* entry = id.IsEmpty() ? nullptr : dict.Lookup(id);
        if (!entry) return CString();
        // These two columns show the text as it is stored; only the company columns below are
        // parsed and formatted again.
        return m_bPreviousYear ? entry->m_strFgBelopp : entry->m_strBelopp;
    }
    const CMatrixIDDictionaryTmp* dict = GetCompanyDict(c);
    const CArRefPost* entry = dict && !id.IsEmpty() ? dict->Lookup(id) : nullptr;
    if (!entry) return CString();
    const int kind = CompanyKind(c);
    // Kind and year together choose one of six stored texts.
    const CString& stored = kind == 0   ? (m_bPreviousYear ? entry->m_strFgBelopp : entry->m_strBelopp)
                            : kind == 1 ? (m_bPreviousYear ? entry->m_strFgValBelopp : entry->m_strValBelopp)
                                        : (m_bPreviousYear ? entry->m_strFgJustering : entry->m_strJustering);
    if (stored.IsEmpty()) return CString();
    // Only the current year's currency amount is read with two decimals; last year's currency
    // amount goes with the others as a whole number.
    if (kind == 1 && !m_bPreviousYear) {
        CNum2 amount;
        (void)amount.Parse(stored, CNum::kCharProcess, CNum::kCharProcess);
        return amount.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
    }
    CNum0 amount;
    (void)amount.Parse(stored, CNum::kCharProcess, CNum::kCharProcess);
    return amount.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
}

// Only value rows can be edited, and on them only the rate type and the company columns. The
// Samtrak and subsidiary total columns are read-only on every row.
bool CMatrixData::IsReadOnly(int r, int c) const {
    const CString id = GetRowId(r);
    const bool valueRow = !id.IsEmpty() && !IsSumId(id);
    if (c == kColValutaTyp) return !valueRow;
    if (!IsCompanyCol(c)) return true;
    if (!valueRow) return true;
    // Without a rate type for the row, the amount in the company's currency cannot be typed.
    if (CompanyKind(c) == 1 && GetRateType(id, CString()).IsEmpty()) return true;
    return false;
}

bool CMatrixData::IsBold(int r, int c) const {
    if (IsSumId(GetRowId(r))) return true;
    if (c != kColText) return false;
    // Rows that hold no value (headings, sub-headings) show a bold text.
    const int shown = m_bColumnListOn ? static_cast<int>(m_shownCols.size()) : GetLogicalColCount();
    // Asks the last column but one, since the last is normally the subsidiaries' total, which is
    // read-only everywhere. With text, id, Samtrak, two company amounts and the total shown, that
    // is position 4, the second company's amount, which is read-only just when the row holds no
    // value.
    return IsReadOnly(r, m_bColumnListOn ? MapCol(shown - 2) : shown - 2);
}

// Grid answers ----------------------------------------------------------------------

int CMatrixData::GetRowCount() {
    // In print mode an empty list really means no rows, for instance when the content filter
    // rejected them all; on screen it means that no selection is in force.
    if (m_bPrintMode || !m_shownRows.empty()) return static_cast<int>(m_shownRows.size());
    return GetLogicalRowCount();
}

int CMatrixData::GetColumnCount() {
    return m_bColumnListOn ? static_cast<int>(m_shownCols.size()) : GetLogicalColCount();
}

CString CMatrixData::GetColumnTitle(int c) { return GetLogicalColumnTitle(MapCol(c)); }

int CMatrixData::GetCellType(int r, int c) {
    const int col = MapCol(c);
    if (col <= kColValutaTyp) return 1;
    if (IsCompanyCol(col) && CompanyKind(col) == 1) return 10;
    return 8;
}

CString CMatrixData::GetCellText(int r, int c) { return GetLogicalCellText(MapRow(r), MapCol(c)); }

bool CMatrixData::IsCellReadOnly(int r, int c) { return IsReadOnly(MapRow(r), MapCol(c)); }

bool CMatrixData::IsCellBold(int r, int c) {
    // The grid asks with kWholeRow whether the whole row is bold.
    if (c == kWholeRow) return IsSumId(GetRowId(MapRow(r)));
    return IsBold(MapRow(r), MapCol(c));
}

int CMatrixData::GetCellControlId(int r, int c) {
    return MapCol(c) == kColValutaTyp && IsValueRow(MapRow(r)) ? kGridComboList : kGridEdit;
}

// These texts must agree with those RateTypeText writes, since the same cell shows them.
CString CMatrixData::GetChoiceList(int r, int c) { return "\nIng.BK\nGK\nUtg.BK"; }

void CMatrixData::AddCellMenuItems(int r, int c) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    menu->AddSeparator();
    menu->AddCommand("Töm kolumn ...", kCmdClearColumn, IsCompanyCol(MapCol(c)), m_pMenuTarget);
}

// With a column list, the text and Samtrak columns are counted as 2 without being looked up, and
// the id and rate type columns add one each when listed. Text, id and Samtrak thus give 3.
int CMatrixData::GetFrozenColumnCount() {
    if (!m_bColumnListOn) return 4;
    const auto shown = [&](int col) { return std::find(m_shownCols.begin(), m_shownCols.end(), col) != m_shownCols.end(); };
    return 2 + (shown(kColId) ? 1 : 0) + (shown(kColValutaTyp) ? 1 : 0);
}

COLORREF CMatrixData::GetCellBackColor(int r, int c) {
    return IsCellReadOnly(r, c) ? kMatrixReadOnlyColor : kMatrixEditableColor;
}

// Goes by the shown position, without MapCol, as do the width limits below.
int CMatrixData::GetColumnPercent(int c) {
    if (c == 0) return 0;
    if (!m_bPrintMode) return 1;
    return c == 1 ? 10 : 8;
}

int CMatrixData::GetMinColumnWidth(int c) {
    if (c == 0) return 150;
    return c == 1 ? 105 : 80;
}

// Leaves 20 above the minimum, so the first column may vary from 150 to 170.
int CMatrixData::GetMaxColumnWidth(int c) { return GetMinColumnWidth(c) + 20; }

// Modes and lists ---------------------------------------------------------------------

void CMatrixData::SetMode(bool previousYear, int firstRow, int lastRow, bool contentFilter) {
    m_bPreviousYear = previousYear;
    // The content filter reads the group column and the sums of the year
    // now shown: they are computed first (they do not depend on the rows
    // shown), or the filter would judge the rows by the last mode's sums.
    RecalcSums();
    m_shownRows.clear();
    // Both bounds are inclusive and are clamped: -1 to 500 with 120 rows takes rows 0 to 119. When
    // firstRow is not below lastRow the list stays empty, which means all rows on screen and none
    // in print mode.
    if (firstRow < lastRow) {
        const int from = std::max(firstRow, 0);
        const int to = std::min(lastRow, GetLogicalRowCount() - 1);
        for (int r = from; r <= to; ++r)
            if (!(m_bPrintMode && contentFilter) || RowHasContent(r, GetRowLevel(r), true)) m_shownRows.push_back(r);
    }
    if (m_grid) m_grid->Invalidate();
}

// Tells whether a row, or the section it heads, has something to print. Level -1 asks about a
// single row, any higher level about the section; "first" holds only for the starting row.
bool CMatrixData::RowHasContent(int row, int level, bool first) const {
    // Walks the section forward instead of asking row by row in depth, so a
    // long section cannot exhaust the stack.
    for (int r = row; r < GetLogicalRowCount(); ++r, first = false) {
        if (r < 0) return false;
        const int rowLevel = GetRowLevel(r);
        // A text reference is never printed; inside a section it is passed
        // over, so that a section whose body text names a field before its
        // table still shows the table's values.
        if (rowLevel == -2) {
            if (first) return false;
            continue;
        }
        // The section ends at the next row of the same or a lower level number. One that starts at
        // level 2 stops at a 2 or a 1, but goes on through level 3 and through rows of level -1.
        if (!first && rowLevel != -1 && level >= rowLevel) return false;
        const CString id = GetRowId(r);
        // A row without an id holds no amount, so the next rows decide.
        if (id.IsEmpty()) continue;
        if (IsSumId(id)) {
            for (int c = 0; c < GetLogicalColCount(); ++c) {
                const CNum0E* sum = GetSum(c, r);
                if (sum && sum->m_Value != 0) return true;
            }
            // A zero sum ends a single row's answer; a section goes on.
            if (first || level == -1) return false;
            continue;
        }
        const CArRefPost* entry = m_groupDict.Lookup(id);
        // Any stored text counts as content, even one that reads as zero, unlike a sum, which must
        // differ from 0.
        if (entry && !(m_bPreviousYear ? entry->m_strFgBelopp : entry->m_strBelopp).IsEmpty()) return true;
        if (level == -1) return false;
    }
    return false;
}

// Chooses the shown columns and, for a printed page, returns the start value for the next page, or
// -1 when this page is the last. The other arguments must stay the same from page to page, because
// start counts positions among the fixed columns and candidates together.
int CMatrixData::SetVisibleColumns(bool printPage, bool adjustment, bool currency, bool idColumn, int start) {
    std::vector<int> list{kColText};
    if (idColumn) list.push_back(kColId);
    // The currency columns belong to the current year's view only; with the previous year shown,
    // the request for them is ignored.
    const bool currencyShown = currency && !m_bPreviousYear;
    if (currencyShown) list.push_back(kColValutaTyp);
    list.push_back(kColSamtrak);
    const int fixed = static_cast<int>(list.size());
    std::vector<int> candidates;
    for (int k = 0; k < GetCompanyCount(); ++k) {
        candidates.push_back(kFirstCompanyCol + 3 * k);
        // The currency column is offered for foreign companies only, so a company takes between
        // one and three positions among the candidates.
        if (currencyShown && IsForeignCompany(k)) candidates.push_back(kFirstCompanyCol + 3 * k + 1);
        if (adjustment) candidates.push_back(kFirstCompanyCol + 3 * k + 2);
    }
    int next = -1;
    if (!printPage) {
        list.insert(list.end(), candidates.begin(), candidates.end());
        list.push_back(GetLastCol());
    } else {
        // A page holds at most 10 columns and repeats the fixed ones. With 4 fixed and 7
        // candidates, start 0 becomes 4, six candidates fill the page and 10 is returned. Start 10
        // then skips six candidates, adds the seventh and the total column, and returns -1.
        const int from = std::max(start, fixed);
        int taken = 0;
        for (size_t i = static_cast<size_t>(from - fixed); i < candidates.size() && list.size() < 10; ++i, ++taken)
            list.push_back(candidates[i]);
        // The total column needs a free place. If the candidates exactly fill the page, another
        // page follows with just the fixed columns and the total.
        if (list.size() < 10)
            list.push_back(GetLastCol());
        else
            next = from + taken;
    }
    m_shownCols = list;
    m_bColumnListOn = true;
    return next;
}

// Takes logical column numbers ended by -1. A null pointer or an empty list keeps the present
// columns.
void CMatrixData::SetColumnFilter(const int* columns) {
    std::vector<int> list;
    for (const int* c = columns; c && *c != -1; ++c) list.push_back(*c);
    if (list.empty()) return;
    m_shownCols = list;
    m_bColumnListOn = true;
}

// The source must be another object, since this one's dictionaries and headings are cleared before
// anything is read.
void CMatrixData::CopyFrom(const CMatrixData& other) {
    m_dicts.clear();
    m_rubriker.clear();
    m_bPreviousYear = other.m_bPreviousYear;
    m_bPrintMode = other.m_bPrintMode;
    m_texts = other.m_texts;
    m_ids = other.m_ids;
    for (const auto& dict : other.m_dicts) {
        auto copy = std::make_unique<CMatrixIDDictionaryTmp>();
        copy->Copy(*dict);
        // The company id and the import flag are set separately from Copy; FindParentDict depends
        // on the id.
        copy->m_nBolagID = dict->m_nBolagID;
        copy->m_bImport = dict->m_bImport;
        m_dicts.push_back(std::move(copy));
    }
    m_groupDict.Copy(other.m_groupDict);
    m_subsidiaryDict.Copy(other.m_subsidiaryDict);
    m_shownRows = other.m_shownRows;
    m_shownCols = other.m_shownCols;
    m_levels = other.m_levels;
    m_rubriker = other.m_rubriker;
    // The sums follow the columns the copy now has.
    if (m_sums.size() < static_cast<size_t>(GetLogicalColCount())) m_sums.resize(static_cast<size_t>(GetLogicalColCount()));
}

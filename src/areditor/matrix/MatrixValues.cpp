// The matrix's values: entry, translation between the companies' currencies
// and the group's, the group and subsidiary columns, the sum rows, clearing
// and storing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "areditor/matrix/MatrixAmounts.h"
#include "areditor/matrix/MatrixData.h"
#include "areditor/matrix/RadIDValutaDefault.h"
#include "foundation/values/RawAmount.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// Whether the start guide's copy of an earlier closing keeps the texts as
// they are.
bool MatrixNoTranslation() { return ShellServices().baseGroup; }

CString MatrixWholeText(const CNum0E& sum) {
    return sum.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
}

}  // namespace

bool CMatrixData::RateFor(const CMatrixIDDictionaryTmp& dict, const CString& id, CNum4& rate) const {
    switch (RateTypeOf(id)) {
        case CArRefPost::kKursIngBK: rate = dict.GetRateIngBK(); return true;
        case CArRefPost::kKursUtgBK: rate = dict.GetRateUtgBK(); return true;
        case CArRefPost::kKursTomt: return false;
        default: rate = dict.GetRateGK(); return true;
    }
}

void CMatrixData::PrepareRateTypes(bool toForeign) {
    const std::vector<CRadIDValutaDefault>& defaults = GetRadIDValutaDefaults();
    for (int r = 0; r < GetLogicalRowCount(); ++r) {
        if (!IsValueRow(r)) continue;
        const CString id = GetRowId(r);
        CArRefPost& entry = m_groupDict.GetOrAdd(id);
        if (entry.m_nKursTyp != CArRefPost::kKursEjSatt) continue;
        entry.m_nKursTyp = CArRefPost::kKursGK;
        for (const CRadIDValutaDefault& d : defaults) {
            if (d.m_strRadID.CompareNoCase(id) == 0) {
                entry.m_nKursTyp = d.m_nKursTyp;
                break;
            }
        }
    }
    Translate(-1, toForeign);
}

void CMatrixData::Translate(int row, bool toForeign) {
    const int first = row < 0 ? 0 : row;
    const int last = row < 0 ? GetLogicalRowCount() - 1 : row;
    const bool copyOnly = MatrixNoTranslation();
    for (int r = first; r <= last && r < GetLogicalRowCount(); ++r) {
        const CString id = GetRowId(r);
        if (id.IsEmpty()) continue;
        for (const auto& dict : m_dicts) {
            CArRefPost* entry = dict->Lookup(id);
            if (!entry) continue;
            CNum4 rate;
            if (!RateFor(*dict, id, rate)) {
                entry->m_strValBelopp.Empty();
                entry->m_strFgValBelopp.Empty();
                continue;
            }
            if (toForeign) {
                entry->m_strFgValBelopp = entry->m_strFgBelopp;
                if (entry->m_strBelopp.IsEmpty())
                    entry->m_strValBelopp.Empty();
                else
                    entry->m_strValBelopp = copyOnly ? entry->m_strBelopp : MatrixToForeign(entry->m_strBelopp, rate);
            } else {
                entry->m_strFgBelopp = entry->m_strFgValBelopp;
                if (entry->m_strValBelopp.IsEmpty())
                    entry->m_strBelopp.Empty();
                else
                    entry->m_strBelopp = copyOnly ? entry->m_strValBelopp : MatrixToGroup(entry->m_strValBelopp, rate);
            }
        }
    }
}

bool CMatrixData::SetCellText(int r, int c, const CString& text) {
    const int row = MapRow(r);
    const int col = MapCol(c);
    // Only rows that hold a value take one; the grid offers no other.
    if (!IsValueRow(row)) return false;
    const CString id = GetRowId(row);
    if (col == kColValutaTyp) {
        CArRefPost& entry = m_groupDict.GetOrAdd(id);
        if (text.IsEmpty())
            entry.m_nKursTyp = CArRefPost::kKursTomt;
        else if (text.CompareNoCase("Ing.BK") == 0)
            entry.m_nKursTyp = CArRefPost::kKursIngBK;
        else if (text.CompareNoCase("GK") == 0)
            entry.m_nKursTyp = CArRefPost::kKursGK;
        else if (text.CompareNoCase("Utg.BK") == 0)
            entry.m_nKursTyp = CArRefPost::kKursUtgBK;
        Translate(row, false);
        return true;
    }
    CMatrixIDDictionaryTmp* dict = GetCompanyDict(col);
    if (!dict) return false;
    const int kind = CompanyKind(col);
    CNum4 rate;
    const bool translated = RateFor(*dict, id, rate);
    // Without translation the currency cell is read-only: nothing to store.
    if (kind == 1 && (!translated || m_bPreviousYear)) return false;
    const CString year = m_bPreviousYear ? "F" : "";
    m_changedFields.push_back("K" + year + "." + id);
    m_changedFields.push_back((CompanyOf(col) == 0 ? "M" : "D") + year + "." + id);
    CArRefPost& entry = dict->GetOrAdd(id);
    if (kind == 0 && !m_bPreviousYear) {
        entry.m_strBelopp = text;
        if (entry.m_strBelopp.IsEmpty() || !translated)
            entry.m_strValBelopp.Empty();
        else
            entry.m_strValBelopp = MatrixToForeign(text, rate);
    } else if (kind == 0) {
        entry.m_strFgBelopp = text;
        if (text.IsEmpty() || !translated)
            entry.m_strFgValBelopp.Empty();
        else
            entry.m_strFgValBelopp = text;
    } else if (kind == 1) {
        entry.m_strValBelopp = text;
        if (text.IsEmpty())
            entry.m_strBelopp.Empty();
        else
            entry.m_strBelopp = MatrixToGroup(text, rate);
    } else if (m_bPreviousYear) {
        entry.m_strFgJustering = text;
    } else {
        entry.m_strJustering = text;
    }
    return true;
}

namespace {

// A sum as CNum adds amounts (rawamount::Sum): empty until the first value,
// invalid for good once it leaves the range (kept as a count of millionths,
// so that adding costs no call).
struct MatrixRunningSum {
    int64_t value = 0;
    int state = CNum::kEmpty;

    static MatrixRunningSum Zero() { return {0, CNum::kValid}; }
    void Add(int64_t millionths) {
        const rawamount::Amount sum = rawamount::Sum({value, state}, rawamount::Amount::Valid(millionths));
        value = sum.m_Value;
        state = sum.m_State;
    }
    CNum0E AsAmount() const {
        CNum0E amount;
        amount.m_Value = value;
        amount.m_State = state;
        return amount;
    }
};

// One company cell of the year shown, read: whether it holds an amount.
struct MatrixCompanyCell {
    int64_t value = 0;
    bool present = false;
};

// What the sum walk needs of a row.
struct MatrixSumRow {
    uint8_t sumKind = 0;  // 0 none, 1 "#SUM#", 2 "#DELSUM#"
    bool reset = false;
    bool counted = false;
};

// The rows with an id, sorted by id (rows of one id in row order): each
// company's dictionary, kept in key order, is walked once beside them.
std::vector<int> MatrixRowsInIdOrder(const std::vector<CString>& ids) {
    std::vector<int> order;
    order.reserve(ids.size());
    for (size_t r = 0; r < ids.size(); ++r)
        if (!ids[r].IsEmpty()) order.push_back(static_cast<int>(r));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ids[static_cast<size_t>(a)] < ids[static_cast<size_t>(b)]; });
    return order;
}

// Calls visit(row, entry) for every row of the order whose id the
// dictionary holds. The entries are read in key order, which is the order
// a dictionary's copy lies in memory: the walk over a large matrix runs at
// memory speed instead of waiting on every entry.
template <class Visit>
void MatrixWalkDictionary(const CMatrixIDDictionary& dict, const std::vector<CString>& ids,
                          const std::vector<int>& order, Visit&& visit) {
    const CMatrixIDDictionary::Map& map = dict.GetMap();
    auto it = map.begin();
    for (int r : order) {
        const std::string& id = ids[static_cast<size_t>(r)].str();
        int relation = 1;
        while (it != map.end() && (relation = it->first.str().compare(id)) < 0) ++it;
        if (it == map.end()) break;
        if (relation == 0) visit(r, *it->second);
    }
}

// The running total and part sum of one logical column down the rows: each
// sum row gets the total, each part-sum row the part sum; reset rows start
// both again; counted rows add their cell (null cells: nothing to add).
void MatrixWalkColumn(CSumCol& sums, const std::vector<MatrixSumRow>& rows, bool summed,
                      const MatrixCompanyCell* cells) {
    MatrixRunningSum total = MatrixRunningSum::Zero();
    MatrixRunningSum part = MatrixRunningSum::Zero();
    for (size_t r = 0; r < rows.size(); ++r) {
        const MatrixSumRow& row = rows[r];
        if (row.sumKind != 0) {
            sums.SetAt(static_cast<int>(r), (row.sumKind == 1 ? total : part).AsAmount());
            part = MatrixRunningSum::Zero();
        }
        if (row.reset) total = part = MatrixRunningSum::Zero();
        if (!summed || !row.counted || !cells || !cells[r].present) continue;
        total.Add(cells[r].value);
        part.Add(cells[r].value);
    }
}

// Stores one year's group and subsidiary sums of every row with an id as
// the two columns' texts. A row without a group entry and without a value
// gets neither entry; a text that is already the sum's is left as it is.
void MatrixStoreGroupColumns(bool previousYear, const std::vector<CString>& ids, CMatrixIDDictionary& groupDict,
                             CMatrixIDDictionary& subsidiaryDict, const std::vector<MatrixRunningSum>& groupSums,
                             const std::vector<MatrixRunningSum>& subsidiarySums) {
    const auto store = [&](CArRefPost& entry, const MatrixRunningSum& sum) {
        CString& target = previousYear ? entry.m_strFgBelopp : entry.m_strBelopp;
        CString text = MatrixWholeText(sum.AsAmount());
        if (target != text) target = std::move(text);
    };
    for (size_t r = 0; r < ids.size(); ++r) {
        const CString& id = ids[r];
        if (id.IsEmpty()) continue;
        const bool noValue = groupSums[r].state == CNum::kEmpty;
        CArRefPost* groupEntry = groupDict.Lookup(id);
        if (!groupEntry && noValue) continue;
        store(groupEntry ? *groupEntry : groupDict.GetOrAdd(id), groupSums[r]);
        CArRefPost* subsidiaryEntry = subsidiaryDict.Lookup(id);
        if (!subsidiaryEntry && noValue) continue;
        store(subsidiaryEntry ? *subsidiaryEntry : subsidiaryDict.GetOrAdd(id), subsidiarySums[r]);
    }
}

}  // namespace

void CMatrixData::ComputeGroupColumns(bool previousYear) {
    const size_t rows = static_cast<size_t>(GetLogicalRowCount());
    const std::vector<int> order = MatrixRowsInIdOrder(m_ids);
    std::vector<MatrixRunningSum> groupSums(rows);
    std::vector<MatrixRunningSum> subsidiarySums(rows);
    for (size_t k = 0; k < m_dicts.size(); ++k) {
        MatrixWalkDictionary(*m_dicts[k], m_ids, order, [&](int r, const CArRefPost& entry) {
            for (const CString* text : {previousYear ? &entry.m_strFgBelopp : &entry.m_strBelopp,
                                        previousYear ? &entry.m_strFgJustering : &entry.m_strJustering}) {
                CNum0 value;
                if (!ParseMatrixWhole(*text, value)) continue;
                groupSums[static_cast<size_t>(r)].Add(value.m_Value);
                if (k >= 1) subsidiarySums[static_cast<size_t>(r)].Add(value.m_Value);
            }
        });
    }
    MatrixStoreGroupColumns(previousYear, m_ids, m_groupDict, m_subsidiaryDict, groupSums, subsidiarySums);
}

void CMatrixData::RecalcSums() {
    const int columns = GetLogicalColCount();
    const int rowCount = GetLogicalRowCount();
    const size_t rows = static_cast<size_t>(rowCount);
    const std::vector<int> order = MatrixRowsInIdOrder(m_ids);

    std::vector<MatrixSumRow> sumRows(rows);
    for (size_t r = 0; r < rows; ++r) {
        const CString& id = m_ids[r];
        MatrixSumRow& row = sumRows[r];
        row.sumKind = id.CompareNoCase("#SUM#") == 0 ? 1 : id.CompareNoCase("#DELSUM#") == 0 ? 2 : 0;
        // A body text's reference is never printed: counted, it would add
        // its value to the sums of the table it stands above, and twice
        // when the table names the same field.
        row.counted = GetRowNoSum(static_cast<int>(r)) != 1 && !id.IsEmpty() && GetRowLevel(static_cast<int>(r)) != -2;
    }
    for (int reset : GetResetRows())
        if (reset >= 0 && reset < rowCount) sumRows[static_cast<size_t>(reset)].reset = true;
    std::vector<bool> summed(static_cast<size_t>(columns), !m_bColumnListOn);
    if (m_bColumnListOn)
        for (int c : m_shownCols)
            if (c >= 0 && c < columns) summed[static_cast<size_t>(c)] = true;
    m_sums.resize(static_cast<size_t>(columns));
    for (CSumCol& sums : m_sums) sums.Reset(rowCount);

    // One pass over each company's values: the group and subsidiary sums of
    // both years, and the company's three columns of the year shown, summed
    // down the rows while they are at hand.
    std::vector<MatrixRunningSum> groupSums[2] = {std::vector<MatrixRunningSum>(rows),
                                                  std::vector<MatrixRunningSum>(rows)};
    std::vector<MatrixRunningSum> subsidiarySums[2] = {std::vector<MatrixRunningSum>(rows),
                                                       std::vector<MatrixRunningSum>(rows)};
    std::vector<MatrixCompanyCell> amounts(rows);
    std::vector<MatrixCompanyCell> foreign(rows);
    std::vector<MatrixCompanyCell> adjustments(rows);
    const size_t shown = m_bPreviousYear ? 1 : 0;
    for (size_t k = 0; k < m_dicts.size(); ++k) {
        std::fill(amounts.begin(), amounts.end(), MatrixCompanyCell());
        std::fill(foreign.begin(), foreign.end(), MatrixCompanyCell());
        std::fill(adjustments.begin(), adjustments.end(), MatrixCompanyCell());
        MatrixWalkDictionary(*m_dicts[k], m_ids, order, [&](int r, const CArRefPost& entry) {
            const size_t row = static_cast<size_t>(r);
            const CString* amountTexts[2] = {&entry.m_strBelopp, &entry.m_strFgBelopp};
            const CString* adjustmentTexts[2] = {&entry.m_strJustering, &entry.m_strFgJustering};
            for (size_t year = 0; year < 2; ++year) {
                CNum0 value;
                MatrixCompanyCell amount;
                MatrixCompanyCell adjustment;
                if (ParseMatrixWhole(*amountTexts[year], value)) amount = {value.m_Value, true};
                if (ParseMatrixWhole(*adjustmentTexts[year], value)) adjustment = {value.m_Value, true};
                for (const MatrixCompanyCell& cell : {amount, adjustment}) {
                    if (!cell.present) continue;
                    groupSums[year][row].Add(cell.value);
                    if (k >= 1) subsidiarySums[year][row].Add(cell.value);
                }
                if (year == shown) {
                    amounts[row] = amount;
                    adjustments[row] = adjustment;
                }
            }
            CNum0 value;
            if (ParseMatrixWhole(shown == 1 ? entry.m_strFgValBelopp : entry.m_strValBelopp, value))
                foreign[row] = {value.m_Value, true};
        });
        const int col = kFirstCompanyCol + 3 * static_cast<int>(k);
        const MatrixCompanyCell* cells[3] = {amounts.data(), foreign.data(), adjustments.data()};
        for (int kind = 0; kind < 3; ++kind)
            MatrixWalkColumn(m_sums[static_cast<size_t>(col + kind)], sumRows, summed[static_cast<size_t>(col + kind)],
                             cells[kind]);
    }
    MatrixStoreGroupColumns(false, m_ids, m_groupDict, m_subsidiaryDict, groupSums[0], subsidiarySums[0]);
    MatrixStoreGroupColumns(true, m_ids, m_groupDict, m_subsidiaryDict, groupSums[1], subsidiarySums[1]);

    // The fixed columns read the group column's and the subsidiary column's
    // texts as now stored; the text column adds nothing.
    std::vector<MatrixCompanyCell> groupCells(rows);
    std::vector<MatrixCompanyCell> subsidiaryCells(rows);
    for (size_t r = 0; r < rows; ++r) {
        const CString& id = m_ids[r];
        if (id.IsEmpty()) continue;
        CNum0 value;
        const CArRefPost* groupEntry = m_groupDict.Lookup(id);
        if (groupEntry && ParseMatrixWhole(m_bPreviousYear ? groupEntry->m_strFgBelopp : groupEntry->m_strBelopp, value))
            groupCells[r] = {value.m_Value, true};
        const CArRefPost* subsidiaryEntry = m_subsidiaryDict.Lookup(id);
        if (subsidiaryEntry &&
            ParseMatrixWhole(m_bPreviousYear ? subsidiaryEntry->m_strFgBelopp : subsidiaryEntry->m_strBelopp, value))
            subsidiaryCells[r] = {value.m_Value, true};
    }
    MatrixWalkColumn(m_sums[static_cast<size_t>(kColText)], sumRows, summed[static_cast<size_t>(kColText)], nullptr);
    for (int c = kColId; c <= kColSamtrak; ++c)
        MatrixWalkColumn(m_sums[static_cast<size_t>(c)], sumRows, summed[static_cast<size_t>(c)], groupCells.data());
    const size_t last = static_cast<size_t>(GetLastCol());
    MatrixWalkColumn(m_sums[last], sumRows, summed[last], subsidiaryCells.data());
}

const CNum0E* CMatrixData::GetSum(int col, int row) const {
    if (col < 0 || col >= static_cast<int>(m_sums.size())) return nullptr;
    return m_sums[static_cast<size_t>(col)].GetAt(row);
}

bool CMatrixData::ClearColumn(int col) {
    CMatrixIDDictionaryTmp* dict = GetCompanyDict(col);
    if (!dict) return false;
    const int kind = CompanyKind(col);
    for (int r = 0; r < GetLogicalRowCount(); ++r) {
        const CString id = GetRowId(r);
        CArRefPost* entry = id.IsEmpty() ? nullptr : dict->Lookup(id);
        if (!entry) continue;
        if (kind == 2) {
            (m_bPreviousYear ? entry->m_strFgJustering : entry->m_strJustering).Empty();
        } else if (m_bPreviousYear) {
            entry->m_strFgBelopp.Empty();
            entry->m_strFgValBelopp.Empty();
        } else {
            entry->m_strBelopp.Empty();
            entry->m_strValBelopp.Empty();
        }
    }
    return true;
}

void CMatrixData::StoreCompanyValues() {
    if (!m_pGroup) return;
    for (const auto& dict : m_dicts) {
        CBolag* company = dict->FindCompany();
        if (!company) continue;
        if (CMatrixIDDictionary* stored = AsMatrixIDDictionary(company->GetMatrixIDDictionary())) stored->Copy(*dict);
    }
    if (CMatrixIDDictionary* stored = AsMatrixIDDictionary(m_pGroup->GetMatrixIDDictionary(false)))
        stored->Copy(m_groupDict);
    if (CMatrixIDDictionary* stored = AsMatrixIDDictionary(m_pGroup->GetMatrixIDDictionary(true)))
        stored->Copy(m_subsidiaryDict);
    m_pGroup->SetModified(1);
    // The report quotes these values: its pages shown are laid out anew.
    NotifyGroupFiguresChanged();
}

void CMatrixData::AddImportedFields() {
    for (int k = 0; k < GetCompanyCount(); ++k) {
        const CMatrixIDDictionaryTmp* dict = GetDict(k);
        if (!dict || !dict->m_bImport) continue;
        for (const auto& [id, post] : dict->GetMap()) {
            if (!HasRowId(id)) continue;
            for (const char* year : {"", "F"}) {
                AddChangedField(CString("K") + year + "." + id);
                AddChangedField(CString(k == 0 ? "M" : "D") + year + "." + id);
            }
        }
    }
}

void UpdateMatrixForGroup(CSamtrakData& group) {
    CMatrixData matrix(&group);
    matrix.RecalcSums();
    matrix.PrepareRateTypes(true);
    matrix.StoreCompanyValues();
}

void UpdateMatrixForCompanies(CSamtrakData& group) {
    CMatrixData matrix(&group);
    // Translates every row toward the group's currency as well.
    matrix.PrepareRateTypes(false);
    // Summed after the translation, so that the group and subsidiary
    // columns the report quotes are those of the current rates.
    matrix.RecalcSums();
    matrix.StoreCompanyValues();
}

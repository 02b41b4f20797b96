// The matrix's values: entry, translation between the companies' currencies
// and the group's, the group and subsidiary columns, the sum rows, clearing
// and storing.
#include <algorithm>
#include <vector>

#include "areditor/matrix/MatrixAmounts.h"
#include "areditor/matrix/MatrixData.h"
#include "areditor/matrix/RadIDValutaDefault.h"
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

std::vector<std::vector<CArRefPost*>> CMatrixData::CollectEntries() const {
    const size_t rows = static_cast<size_t>(GetLogicalRowCount());
    std::vector<std::vector<CArRefPost*>> entries(rows);
    // The rows with an id, by id: each company's dictionary, kept in key
    // order, is walked once beside them instead of searched row by row.
    std::vector<size_t> order;
    for (size_t r = 0; r < rows; ++r) {
        if (m_ids[r].IsEmpty()) continue;
        entries[r].assign(m_dicts.size(), nullptr);
        order.push_back(r);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return m_ids[a] < m_ids[b]; });
    for (size_t k = 0; k < m_dicts.size(); ++k) {
        const CMatrixIDDictionary::Map& map = m_dicts[k]->GetMap();
        auto it = map.begin();
        for (size_t r : order) {
            const CString& id = m_ids[r];
            while (it != map.end() && it->first < id) ++it;
            if (it == map.end()) break;
            if (it->first == id) entries[r][k] = it->second.get();
        }
    }
    return entries;
}

void CMatrixData::ComputeGroupColumns(bool previousYear) { ComputeGroupColumns(previousYear, CollectEntries()); }

void CMatrixData::ComputeGroupColumns(bool previousYear, const std::vector<std::vector<CArRefPost*>>& entries) {
    for (int r = 0; r < GetLogicalRowCount(); ++r) {
        const CString& id = m_ids[static_cast<size_t>(r)];
        if (id.IsEmpty()) continue;
        CNum0E groupSum;
        CNum0E subsidiarySum;
        const std::vector<CArRefPost*>& row = entries[static_cast<size_t>(r)];
        for (size_t k = 0; k < row.size(); ++k) {
            const CArRefPost* entry = row[k];
            if (!entry) continue;
            for (const CString* text : {previousYear ? &entry->m_strFgBelopp : &entry->m_strBelopp,
                                        previousYear ? &entry->m_strFgJustering : &entry->m_strJustering}) {
                CNum0 value;
                if (!ParseMatrixWhole(*text, value)) continue;
                (void)groupSum.AddNonEmpty(value);
                if (k >= 1) (void)subsidiarySum.AddNonEmpty(value);
            }
        }
        CArRefPost* groupEntry = m_groupDict.Lookup(id);
        if (!groupEntry && groupSum.IsEmptyState()) continue;
        if (!groupEntry) groupEntry = &m_groupDict.GetOrAdd(id);
        (previousYear ? groupEntry->m_strFgBelopp : groupEntry->m_strBelopp) = MatrixWholeText(groupSum);
        CArRefPost* subsidiaryEntry = m_subsidiaryDict.Lookup(id);
        if (!subsidiaryEntry && groupSum.IsEmptyState()) continue;
        if (!subsidiaryEntry) subsidiaryEntry = &m_subsidiaryDict.GetOrAdd(id);
        (previousYear ? subsidiaryEntry->m_strFgBelopp : subsidiaryEntry->m_strBelopp) = MatrixWholeText(subsidiarySum);
    }
}

void CMatrixData::RecalcSums() {
    // The companies' entries of every row, looked up once for all three
    // passes.
    const std::vector<std::vector<CArRefPost*>> entries = CollectEntries();
    ComputeGroupColumns(false, entries);
    ComputeGroupColumns(true, entries);
    const int columns = GetLogicalColCount();
    const int rows = GetLogicalRowCount();
    m_sums.resize(static_cast<size_t>(columns));
    for (CSumCol& sums : m_sums) sums.Reset(rows);
    std::vector<CNum0> total(static_cast<size_t>(columns));
    std::vector<CNum0> part(static_cast<size_t>(columns));
    std::vector<bool> isReset(static_cast<size_t>(rows + 1), false);
    for (int reset : GetResetRows())
        if (reset >= 0 && reset <= rows) isReset[static_cast<size_t>(reset)] = true;
    std::vector<bool> summed(static_cast<size_t>(columns), !m_bColumnListOn);
    if (m_bColumnListOn)
        for (int c : m_shownCols)
            if (c >= 0 && c < columns) summed[static_cast<size_t>(c)] = true;
    for (int r = 0; r < rows; ++r) {
        const CString id = GetRowId(r);
        if (id.CompareNoCase("#SUM#") == 0) {
            for (int c = 0; c < columns; ++c) {
                m_sums[static_cast<size_t>(c)].SetAt(r, total[static_cast<size_t>(c)]);
                part[static_cast<size_t>(c)] = CNum0(0);
            }
        } else if (id.CompareNoCase("#DELSUM#") == 0) {
            for (int c = 0; c < columns; ++c) {
                m_sums[static_cast<size_t>(c)].SetAt(r, part[static_cast<size_t>(c)]);
                part[static_cast<size_t>(c)] = CNum0(0);
            }
        }
        if (isReset[static_cast<size_t>(r)]) {
            for (int c = 0; c < columns; ++c) {
                total[static_cast<size_t>(c)] = CNum0(0);
                part[static_cast<size_t>(c)] = CNum0(0);
            }
        }
        // A body text's reference is never printed: counted, it would add
        // its value to the sums of the table it stands above, and twice
        // when the table names the same field.
        if (GetRowNoSum(r) == 1 || id.IsEmpty() || GetRowLevel(r) == -2) continue;
        const auto add = [&](int c, const CString& text) {
            if (!summed[static_cast<size_t>(c)]) return;
            CNum0 value;
            if (!ParseMatrixWhole(text, value)) return;
            total[static_cast<size_t>(c)] += value;
            part[static_cast<size_t>(c)] += value;
        };
        // Each dictionary is asked once per row, not once per column.
        if (const CArRefPost* groupEntry = m_groupDict.Lookup(id)) {
            CNum0 value;
            if (ParseMatrixWhole(m_bPreviousYear ? groupEntry->m_strFgBelopp : groupEntry->m_strBelopp, value)) {
                for (int c = kColId; c <= kColSamtrak; ++c) {
                    if (!summed[static_cast<size_t>(c)]) continue;
                    total[static_cast<size_t>(c)] += value;
                    part[static_cast<size_t>(c)] += value;
                }
            }
        }
        const std::vector<CArRefPost*>& row = entries[static_cast<size_t>(r)];
        for (int k = 0; k < static_cast<int>(row.size()); ++k) {
            const CArRefPost* entry = row[static_cast<size_t>(k)];
            if (!entry) continue;
            const int col = kFirstCompanyCol + 3 * k;
            add(col, m_bPreviousYear ? entry->m_strFgBelopp : entry->m_strBelopp);
            add(col + 1, m_bPreviousYear ? entry->m_strFgValBelopp : entry->m_strValBelopp);
            add(col + 2, m_bPreviousYear ? entry->m_strFgJustering : entry->m_strJustering);
        }
        const CArRefPost* subsidiaryEntry = m_subsidiaryDict.Lookup(id);
        if (subsidiaryEntry)
            add(GetLastCol(), m_bPreviousYear ? subsidiaryEntry->m_strFgBelopp : subsidiaryEntry->m_strBelopp);
    }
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

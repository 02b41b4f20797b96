// The company recalculation: the computed columns of one company's table.
//
// Column numbers in the comments follow the table: 0 "Saldo bokslut", 1
// "Saldo i", 2 "Justering för samtraktablå", 3 "Förd OR", 4 "Saldo eft förd
// OR", 5 "Omr diff mm", 6 "Avg. min.", 7 "Saldo till tablå". Every result
// formed from cells that are all empty is empty, never 0; the amounts are
// combined exactly in millionths and rounded once, by the rule each step
// names.
#include <algorithm>
#include <cstdint>

#include "model/columns/KolumnCell.h"
#include "model/columns/RadIndex.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/company/UntaxedReserves.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/TableWindows.h"
#include "model/accounts/AmountRules.h"

namespace {

constexpr int64_t kMillion = rawamount::kMillion;

bool AllEmpty(std::initializer_list<const CNum*> cells) {
    for (const CNum* cell : cells)
        if (!cell->IsEmptyState()) return false;
    return true;
}


bool IsZeroOrEmpty(const CNum& x) { return !x.IsInvalid() && x.m_Value == 0; }

// The exact sum of the amounts (empty counts as 0, an invalid one makes the
// sum invalid).
CNum6 Sum(std::initializer_list<const CNum*> amounts) {
    rawamount::Amount total = rawamount::Amount::Valid(0);
    for (const CNum* amount : amounts) total = rawamount::Sum(total, rawamount::Of(*amount));
    CNum6 sum;
    rawamount::Assign(sum, total);
    return sum;
}

// a × b / c, exact, rounded once half away from zero (or truncated) to the
// decimals; invalid for an invalid operand, a divisor of 0 or a result out
// of range. Empty operands count as 0.
CNum6 MulDiv(const CNum& a, const CNum& b, const CNum& c, int decimals, bool truncate = false) {
    CNum6 result;
    rawamount::Assign(result, rawamount::MulDivRounded(rawamount::Of(a), rawamount::Of(b), rawamount::Of(c), decimals,
                                                       truncate));
    return result;
}

CNum6 Percent100() {
    CNum6 hundred;
    hundred.m_Value = 100 * kMillion;
    return hundred;
}

// The group's unit; kronor without an open group.
const CEnhet& Unit() {
    static const CEnhet kronor;
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_Enhet : kronor;
}

// The current-year group table, whose row definitions every year uses.
const CKolumnHanterare* RowDefinitionTable() {
    const CSamtrakData* group = GetSamtrakData();
    return group ? &group->m_KolumnHanterare : nullptr;
}

const CKolumnHanterare* YearTable(bool previousYear) {
    const CSamtrakData* group = GetSamtrakData();
    return group ? &group->GetKolumnHanterare(previousYear) : nullptr;
}

// The row definitions as the recalculation reads them: from the index the
// group computation holds, else from the definition cells.
class Definitions {
public:
    Definitions() {
        if (const CKolumnHanterare* table = RowDefinitionTable()) {
            m_info = &table->m_Info;
            if (const CRadIndex* index = table->GetRadIndex()) {
                if (static_cast<int>(index->Forms().size()) == m_info->GetCount()) {
                    m_forms = &index->Forms();
                    m_sumLines = &index->SumLines();
                }
            }
        }
    }
    bool IsValid(int row) const { return m_info && m_info->IsValidIndex(row); }
    int Level(int row) const {
        return m_forms ? (*m_forms)[static_cast<size_t>(row)].level : m_info->GetAt(row).m_nNiva;
    }
    int Kind(int row) const {
        return m_forms ? (*m_forms)[static_cast<size_t>(row)].kind : m_info->GetAt(row).m_nTyp;
    }
    bool IsUnderRad(int row) const {
        return m_forms ? (*m_forms)[static_cast<size_t>(row)].underRad : m_info->GetAt(row).m_bUnderRad;
    }
    int GetCount() const { return m_info ? m_info->GetCount() : 0; }
    // The first sum line of level 0 from row from on; -1 when none.
    int FindTopSumLine(int from) const {
        if (m_sumLines) {
            // The index lists every sum line of level 0 to 9 in order.
            for (auto it = std::lower_bound(m_sumLines->begin(), m_sumLines->end(), from); it != m_sumLines->end(); ++it)
                if (Level(*it) == 0) return *it;
            return -1;
        }
        for (int i = from; IsValid(i); ++i)
            if (Kind(i) == kRadTypSumma && Level(i) == 0) return i;
        return -1;
    }

private:
    const CKolumnInfo* m_info = nullptr;
    const std::vector<CRadForm>* m_forms = nullptr;
    const std::vector<int>* m_sumLines = nullptr;
};

// The rows every column of the set and the row definitions hold.
int CommonRows(const CBolagKolumnHanterare& columns) {
    int rows = Definitions().GetCount();
    for (int i = 0; i < columns.GetColumnCount(); ++i) rows = std::min(rows, columns.GetListColumn(i)->GetCount());
    return rows;
}

// Level sums of a company column over [start, end), clamped to the rows
// every column holds.
template <class Column>
void SumLevels(Column& column, int start, int end, int rows) {
    const CKolumnHanterare* table = RowDefinitionTable();
    end = std::min(end, rows);
    if (!table || start < 0 || start >= end) return;
    if constexpr (std::is_base_of_v<CKolumnNum2, Column>) {
        table->SumLevelsNum2(column, start, end);
    } else {
        table->SumLevelsNum0(column, start, end);
    }
}

// The base of a row's minority: "Saldo i" and "Omr diff mm" for a company
// in a foreign currency, else "Saldo eft förd OR".
CNum6 RowBase(const CBolagKolumnHanterare& k, int row, bool foreign) {
    if (!foreign) {
        const CNum0 after = k.m_SaldoEftFordOR.GetNum(row);
        return Sum({&after});
    }
    const CNum0 sek = k.m_SaldoSEK.GetNum(row);
    const CNum0 difference = k.m_OmrDiff.GetNum(row);
    return Sum({&sek, &difference});
}

// An amount into a cell, rounded to the cell's decimals.
template <class Num>
void SetRounded(CKolumnNumT<Num>& column, int row, const CNum& amount) {
    Num cell;
    cell.CopyRounded(amount, false, Num::kDecimals);
    column.Set(row, cell);
}

// The minority of a base: B × (100 - share) / 100 in whole units.
CNum6 Minority(const CNum& base, const CNum& share) {
    CNum6 rest;
    Percent100().Sub(share, rest);
    return MulDiv(base, rest, Percent100(), 0);
}

}  // namespace

// Row functions -----------------------------------------------------------------

int CBolag::FindRad(const char* code, bool previousYear) {
    const CKolumnHanterare* table = YearTable(previousYear);
    return table ? table->FindRadId(code) : -1;
}

int CBolag::FindRadT(bool previousYear) { return FindRad("T", previousYear); }

int CBolag::FindSummaRad(int from, bool previousYear) {
    (void)previousYear;  // the definitions are the current year's for both
    if (from < 0) return -1;
    return Definitions().FindTopSumLine(from);
}

int CBolag::FindSummaT(bool previousYear) { return FindSummaRad(FindRadT(previousYear), previousYear); }

int CBolag::FindSummaEfterT(bool previousYear) {
    const int assets = FindSummaT(previousYear);
    return assets < 0 ? -1 : FindSummaRad(assets + 1, previousYear);
}

std::vector<int> CBolag::FindRadPrefix(const char* prefix, bool previousYear) {
    const CKolumnHanterare* table = YearTable(previousYear);
    return table ? table->FindRadPrefix(prefix) : std::vector<int>();
}

// Balance checks ----------------------------------------------------------------

namespace {

template <class Result, class Column>
Result CellOf(const Column& column, int row) {
    Result cell;
    if (column.IsValidIndex(row)) {
        cell.CopyRounded(column.GetAt(row), false, Result::kDecimals);
    } else {
        cell.SetStateQuiet(CNum::kEmpty);
    }
    return cell;
}

template <class Result, class Column>
Result AbsDifference(const Column& column, bool previousYear) {
    const int assets = CBolag::FindSummaT(previousYear);
    const int liabilities = CBolag::FindSummaEfterT(previousYear);
    Result result;
    if (assets < 0 || liabilities < 0) {
        result.SetStateQuiet(CNum::kEmpty);
        return result;
    }
    CellOf<Result>(column, assets).Sub(CellOf<Result>(column, liabilities), result);
    if (result.IsValid() && result.m_Value < 0) result.m_Value = -result.m_Value;
    return result;
}

template <class Result, class Column>
bool Balances(const Column& column, bool previousYear) {
    const Result a = CellOf<Result>(column, CBolag::FindSummaT(previousYear));
    const Result b = CellOf<Result>(column, CBolag::FindSummaEfterT(previousYear));
    return !a.IsInvalid() && !b.IsInvalid() && a.m_Value == b.m_Value;
}

}  // namespace

CNum0 CBolag::GetVardeT0(const CKolumnNum0& column, bool previousYear) const {
    return CellOf<CNum0>(column, FindSummaT(previousYear));
}
CNum2 CBolag::GetVardeT2(const CKolumnNum2& column, bool previousYear) const {
    return CellOf<CNum2>(column, FindSummaT(previousYear));
}
CNum0 CBolag::GetVardeEkSk0(const CKolumnNum0& column, bool previousYear) const {
    return CellOf<CNum0>(column, FindSummaEfterT(previousYear));
}
CNum2 CBolag::GetVardeEkSk2(const CKolumnNum2& column, bool previousYear) const {
    return CellOf<CNum2>(column, FindSummaEfterT(previousYear));
}
CNum0 CBolag::GetBalansDiff0(const CKolumnNum0& column, bool previousYear) const {
    return AbsDifference<CNum0>(column, previousYear);
}
CNum2 CBolag::GetBalansDiff2(const CKolumnNum2& column, bool previousYear) const {
    return AbsDifference<CNum2>(column, previousYear);
}
bool CBolag::IsBalanserad0(const CKolumnNum0& column, bool previousYear) const {
    return Balances<CNum0>(column, previousYear);
}
bool CBolag::IsBalanserad2(const CKolumnNum2& column, bool previousYear) const {
    return Balances<CNum2>(column, previousYear);
}

// The recalculation -------------------------------------------------------------

void CBolag::Recalc(bool previousYear) {
    CSamtrakData* group = GetSamtrakData();
    if (!group || group->m_BolagHanterare.FindBolag(m_nID) != this) return;

    if (!HasUtlValuta(previousYear)) {
        // A domestic company's adjustments and transfers hold whole units;
        // a cell that comes to 0 is emptied.
        CBolagKolumnHanterare& columns = GetKolumnHanterare(previousYear);
        for (CKolumnNum2* column : {&columns.m_Justering, &columns.m_FordOR}) {
            if (column->IsAllEmpty()) continue;
            const int count = column->GetCount();
            for (int i = 0; i < count; ++i) {
                if (column->StateUnchecked(i) != CNum::kValid) continue;
                const int64_t value = column->ValueUnchecked(i);
                const int64_t whole = rawamount::TruncateWhole(value);
                if (whole == 0) {
                    column->SetAmountUnchecked(i, 0, CNum::kEmpty);
                } else if (whole != value) {
                    column->SetAmountUnchecked(i, whole, CNum::kValid);
                }
            }
        }
    }
    RecalcRR(previousYear);
    RecalcOmrDiff(previousYear);
    RecalcBR(previousYear);

    if (!group->m_bOpen) {
        if (group->IsModified()) group->SetModified(0);
    } else {
        RefreshCompanyTableWindow(this);
    }
}

namespace {

// What the row computation of one company needs, found once per part.
struct RowContext {
    explicit RowContext(CBolag& company)
        : k(company.m_Kolumner),
          rows(CommonRows(company.m_Kolumner)),
          foreign(company.HasUtlValuta(false)),
          minority(!company.IsModer() && company.m_bMinoritetFTab),
          inSaldoBokslut(company.m_bISaldoBokslut),
          inUnit(company.m_bIValdEnhet),
          unit(Unit()) {}

    CBolagKolumnHanterare& k;
    int rows;
    bool foreign;
    bool minority;
    bool inSaldoBokslut;
    bool inUnit;
    const CEnhet& unit;
    Definitions definitions;
};

// A cell's amount as the row computation works on it: value in millionths
// and state, a value of 0 for any state but valid (as the columns keep
// them), under the rules of foundation/values/RawAmount.h.
using RecalcAmount = rawamount::Amount;

// The eight columns' arrays for a run of rows, taken once: none for a
// column that keeps no amounts, until a store gives it its arrays. The row
// loops read and write through them, so that no store makes the next row
// load the columns again.
class RecalcColumns {
public:
    enum Column : int { kBokslut, kSEK, kJustering, kFordOR, kEftFordOR, kOmrDiff, kAvgMin, kTillTabla, kCount };

    explicit RecalcColumns(CBolagKolumnHanterare& k) : m_k(k) { Refresh(); }

    // The arrays again, after anything that may have stored into an empty
    // column.
    void Refresh() {
        Take(kBokslut, m_k.m_SaldoBokslut);
        Take(kSEK, m_k.m_SaldoSEK);
        Take(kJustering, m_k.m_Justering);
        Take(kFordOR, m_k.m_FordOR);
        Take(kEftFordOR, m_k.m_SaldoEftFordOR);
        Take(kOmrDiff, m_k.m_OmrDiff);
        Take(kAvgMin, m_k.m_AvgMin);
        Take(kTillTabla, m_k.m_SaldoTillTabla);
    }
    RecalcAmount Read(Column column, int row) const {
        if (!m_values[column]) return RecalcAmount::Empty();
        return {m_values[column][row], m_states[column][row]};
    }
    // The amount (a value of 0 for any state but valid) into the cell.
    void Write(Column column, int row, const RecalcAmount& amount) {
        if (m_values[column]) {
            m_values[column][row] = amount.m_Value;
            m_states[column][row] = static_cast<uint8_t>(amount.m_State);
        } else if (!amount.IsEmpty()) {
            Of(column).SetAmountUnchecked(row, amount.m_Value, amount.m_State);
            Refresh();
        }
    }

private:
    template <class Num>
    void Take(Column column, CKolumnNumT<Num>& cells) {
        m_values[column] = cells.ValueArray();
        m_states[column] = cells.StateArray();
    }
    CKolumnNum0& Of(Column column) const {
        switch (column) {
            case kSEK: return m_k.m_SaldoSEK;
            case kEftFordOR: return m_k.m_SaldoEftFordOR;
            case kOmrDiff: return m_k.m_OmrDiff;
            case kAvgMin: return m_k.m_AvgMin;
            default: return m_k.m_SaldoTillTabla;
        }
    }

    CBolagKolumnHanterare& m_k;
    int64_t* m_values[kCount];
    uint8_t* m_states[kCount];
};

// The exact sum of the amounts in order (empty counts as 0; an invalid one
// or an overflow on the way makes it invalid).
inline RecalcAmount RecalcSum(std::initializer_list<RecalcAmount> amounts) {
    RecalcAmount total = RecalcAmount::Valid(0);
    for (const RecalcAmount& amount : amounts) total = rawamount::Sum(total, amount);
    return total;
}

template <class Num>
Num RecalcNum(const RecalcAmount& amount) {
    Num num;
    rawamount::Assign(num, amount);
    return num;
}

// "Saldo i" of an amount in kronor: into the unit, and for amounts held in
// the unit back to kronor first, so that they are not divided a second
// time.
inline RecalcAmount RecalcInUnit(const RowContext& context, const RecalcAmount& kronor) {
    RecalcAmount result;
    if (!context.inUnit) {
        context.unit.ToEnhetAmount(kronor.m_Value, kronor.m_State, result.m_Value, result.m_State);
    } else {
        const CNum0 back = context.unit.FromEnhet(RecalcNum<CNum6>(kronor));
        context.unit.ToEnhetAmount(back.m_Value, back.m_State, result.m_Value, result.m_State);
    }
    return result;
}

// The computed cells of one row. Every result formed from cells that are
// all empty is empty; the sums of whole-unit cells need no rounding.
inline void RecalcRadIn(CBolag& company, const RowContext& context, RecalcColumns& columns, int row, bool fed,
                        bool minorityHandled, int leaveAlone, bool incremental) {
    // Every column holds context.rows rows: the row is checked once here.
    if (row < 0 || row >= context.rows) return;
    using C = RecalcColumns;
    const RecalcAmount c0 = columns.Read(C::kBokslut, row);
    RecalcAmount c1 = columns.Read(C::kSEK, row);
    const RecalcAmount c2 = columns.Read(C::kJustering, row);
    const RecalcAmount c3 = columns.Read(C::kFordOR, row);
    RecalcAmount c4 = columns.Read(C::kEftFordOR, row);
    const RecalcAmount c5 = columns.Read(C::kOmrDiff, row);
    const RecalcAmount c6 = columns.Read(C::kAvgMin, row);
    RecalcAmount c7;
    const bool minority = context.minority;
    RecalcAmount previous4{0, CNum::kValid};  // valid 0 unless taken below

    if (context.foreign) {
        if (!fed && row != leaveAlone) {
            const RecalcAmount closing = c2.IsEmpty() && c3.IsEmpty() ? c0 : RecalcSum({c0, c2, c3});
            if (closing.IsEmpty()) {
                c1 = RecalcAmount::Empty();
                c4 = RecalcAmount::Empty();
            } else {
                c4 = rawamount::RoundedWhole(closing);
                const CNum2 translated = company.m_Valuta.Convert(RecalcNum<CNum2>(closing), row);
                c1 = RecalcInUnit(context, {translated.m_Value, translated.m_State});
            }
        }
        if (minority) {
            c7 = c1.IsEmpty() && c6.IsEmpty() && c5.IsEmpty() ? RecalcAmount::Empty() : RecalcSum({c1, c5, c6});
        } else {
            c7 = c1.IsEmpty() && c5.IsEmpty() ? RecalcAmount::Empty() : RecalcSum({c5, c1});
        }
    } else {
        if (!fed) {
            if (context.inSaldoBokslut) {
                c1 = c0.IsEmpty() ? RecalcAmount::Empty() : RecalcInUnit(context, c0);
            } else if (!c0.IsEmpty()) {
                columns.Write(C::kBokslut, row, RecalcAmount::Empty());
            }
        }
        if (c1.IsEmpty() && c2.IsEmpty() && c3.IsEmpty()) {
            c4 = RecalcAmount::Empty();
        } else {
            if (!c4.IsEmpty()) previous4 = c4;
            c4 = c2.IsEmpty() && c3.IsEmpty() ? c1 : rawamount::TruncatedWhole(RecalcSum({c3, c2, c1}));
        }
        if (minority) {
            c7 = c4.IsEmpty() && c6.IsEmpty() ? RecalcAmount::Empty() : RecalcSum({c4, c6});
        } else {
            c7 = c4;
        }
    }

    if (!(minority && minorityHandled) && context.definitions.IsUnderRad(row)) {
        // A sub-row's amount goes to the row above it (an earlier row).
        CNum6 amount = RecalcNum<CNum6>(c7);
        if (incremental) RecalcNum<CNum0>(c7).Sub(RecalcNum<CNum0>(previous4), amount);
        company.AddToOverRad(row, amount);
        // It may have given "Saldo till tablå" its arrays.
        columns.Refresh();
        c7 = RecalcAmount::Empty();
    }
    columns.Write(C::kSEK, row, c1);
    columns.Write(C::kEftFordOR, row, c4);
    columns.Write(C::kTillTabla, row, c7);
}

// RecalcRadIn of the rows [from, to), not fed. For the common company -
// domestic, "Saldo i" formed from "Saldo bokslut" in kronor - "Saldo eft
// förd OR" and "Saldo till tablå" are "Saldo i" on every row that is not a
// sub-row and has no adjustment, transfer or (with minority) minority
// amount, so those rows are worked out in one tight loop; the other rows,
// and any other company, row by row.
void RecalcRowsIn(CBolag& company, const RowContext& context, int from, int to, bool minorityHandled,
                  int leaveAlone) {
    to = std::min(to, context.rows);
    if (from < 0 || from >= to) return;
    RecalcColumns columns(context.k);
    const bool plain = !context.foreign && context.inSaldoBokslut && !context.inUnit;
    const bool minority = context.minority;
    if (!plain) {
        for (int r = from; r < to; ++r) RecalcRadIn(company, context, columns, r, false, minorityHandled, leaveAlone, false);
        return;
    }
    using C = RecalcColumns;
    const CEnhet& unit = context.unit;
    for (int r = from; r < to; ++r) {
        if (context.definitions.IsUnderRad(r) || !columns.Read(C::kJustering, r).IsEmpty() ||
            !columns.Read(C::kFordOR, r).IsEmpty() || (minority && !columns.Read(C::kAvgMin, r).IsEmpty())) {
            RecalcRadIn(company, context, columns, r, false, minorityHandled, leaveAlone, false);
            continue;
        }
        const RecalcAmount c0 = columns.Read(C::kBokslut, r);
        RecalcAmount c1;
        if (!c0.IsEmpty()) unit.ToEnhetAmount(c0.m_Value, c0.m_State, c1.m_Value, c1.m_State);
        columns.Write(C::kSEK, r, c1);
        columns.Write(C::kEftFordOR, r, c1);
        columns.Write(C::kTillTabla, r, c1);
    }
}

}  // namespace

void CBolag::RecalcRad(int row, bool fed, bool minorityHandled, int leaveAlone, bool incremental) {
    if (row < 0) return;
    RecalcColumns columns(m_Kolumner);
    RecalcRadIn(*this, RowContext(*this), columns, row, fed, minorityHandled, leaveAlone, incremental);
}

void CBolag::AddToOverRad(int row, const CNum& amount) {
    if (amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0)) return;
    const Definitions definitions;
    if (!definitions.IsValid(row)) return;
    const int level = definitions.Level(row);
    CKolumnNum0& column = m_Kolumner.m_SaldoTillTabla;
    for (int i = row - 1; i >= 1; --i) {
        if (!definitions.IsValid(i)) return;
        if (definitions.Level(i) < level) {
            if (!column.IsValidIndex(i)) return;
            CNum0 cell = column.GetNum(i);
            CNum6 total;
            cell.Add(amount, total);
            cell.CopyRounded(total, false, 0);
            column.Set(i, cell);
            return;
        }
    }
}

void CBolag::RecalcRR(bool previousYear) {
    const int t = FindRadT(previousYear);
    // Without "T" there is no income statement to compute.
    if (t < 0) return;
    CBolagKolumnHanterare& k = m_Kolumner;
    const int rows = CommonRows(k);
    const bool foreign = HasUtlValuta(previousYear);

    int minAnd = -1;
    if (!IsModer() && m_bMinoritetFTab && m_bAutoMinoritet) {
        minAnd = FindRadMinAnd(previousYear);
        if (minAnd >= 0 && minAnd < rows) {
            k.m_AvgMin.SetEmptyAt(minAnd);
            RecalcRad(minAnd, true, false, -1, false);
        }
    }
    {
        RecalcRowsIn(*this, RowContext(*this), 0, t, false, -1);
    }
    (void)FordelaOR(previousYear);
    m_AvrRR = CNum0(0);

    if (m_bISaldoBokslut) SumLevels(k.m_SaldoBokslut, 0, t, rows);
    SumLevels(k.m_SaldoSEK, 0, t, rows);
    if (foreign) {
        SumLevels(k.m_Justering, 0, t, rows);
        SumLevels(k.m_FordOR, 0, t, rows);
        SumLevels(k.m_OmrDiff, 0, t, rows);
    }
    if (m_bISaldoBokslut) {
        const CNum0 difference = GetAvrundDiffRR();
        if (!IsZeroOrEmpty(difference) && !difference.IsInvalid()) {
            const int rounding = FindRad(GetAvrRadRR(), previousYear);
            if (rounding >= 0 && rounding < rows) {
                m_AvrRR = difference;
                CNum0 cell = k.m_SaldoSEK.GetNum(rounding);
                cell.CopyRounded(Sum({&cell, &difference}), false, 0);
                k.m_SaldoSEK.Set(rounding, cell);
                RecalcRad(rounding, true, false, -1, true);
            }
            SumLevels(k.m_SaldoSEK, 0, t, rows);
        }
    }
    if (!foreign) {
        SumLevels(k.m_Justering, 0, t, rows);
        SumLevels(k.m_FordOR, 0, t, rows);
    }
    SumLevels(k.m_SaldoEftFordOR, 0, t, rows);

    const int ar = FindRadAR(previousYear);
    const CNum6& share = m_Andel;
    if (minAnd >= 0 && minAnd < rows && ar >= 0 && ar < rows && !share.IsInvalid() && share.m_Value < 100 * kMillion) {
        RecalcRad(ar, true, false, -1, false);
        const CNum6 minority = Minority(RowBase(k, ar, foreign), share);
        CNum0 cell = k.m_AvgMin.GetNum(minAnd);
        if (minority.IsInvalid()) {
            cell.SetInvalidQuiet();
        } else {
            CNum::Negate(minority, cell);
            cell.CopyRounded(cell, false, 0);
        }
        k.m_AvgMin.Set(minAnd, cell);
        RecalcRad(minAnd, true, false, -1, false);
    }
    SumLevels(k.m_AvgMin, 0, t, rows);
    SumLevels(k.m_SaldoTillTabla, 0, t, rows);
}

CNum0 CBolag::GetAvrundDiffRR() const {
    CNum0 result;
    result.SetStateQuiet(CNum::kEmpty);
    const int ar = FindRadAR(false);
    const CBolagKolumnHanterare& k = m_Kolumner;
    if (ar < 0 || ar >= CommonRows(k)) return result;
    const CEnhet& unit = Unit();
    CNum6 closing;
    if (HasUtlValuta(false)) {
        const CNum2 sum = [&] {
            CNum2 s;
            const CNum2 c0 = k.m_SaldoBokslut.GetNum(ar);
            const CNum2 c2 = k.m_Justering.GetNum(ar);
            const CNum2 c3 = k.m_FordOR.GetNum(ar);
            s.CopyRounded(Sum({&c0, &c2, &c3}), false, 2);
            return s;
        }();
        closing.CopyRounded(m_Valuta.Convert(sum, ar), false, 6);
    } else {
        closing.CopyRounded(k.m_SaldoBokslut.GetNum(ar), false, 6);
    }
    if (m_bIValdEnhet) closing.CopyRounded(unit.FromEnhet(closing), false, 6);
    const CNum0 rounded = unit.ToEnhet(closing);
    rounded.Sub(k.m_SaldoSEK.GetNum(ar), result);
    return result;
}

bool CBolag::GetAvrundDiffBR(CNum0& diffT, CNum0& diffE) const {
    diffT.SetStateQuiet(CNum::kEmpty);
    diffE.SetStateQuiet(CNum::kEmpty);
    const CBolagKolumnHanterare& k = m_Kolumner;
    const int rows = CommonRows(k);
    const bool foreign = HasUtlValuta(false);
    const CEnhet& unit = Unit();
    // Each total as "Saldo i" forms its rows: translated, back from the unit
    // when the input is held in it, into the unit.
    auto difference = [&](int row, CNum0& out) {
        if (row < 0 || row >= rows) return;
        CNum2 closing;
        const CNum2 c0 = k.m_SaldoBokslut.GetNum(row);
        const CNum2 c2 = k.m_Justering.GetNum(row);
        closing.CopyRounded(foreign ? Sum({&c0, &c2}) : Sum({&c0}), false, 2);
        if (foreign) closing = m_Valuta.Convert(closing, row);
        CNum6 kronor;
        kronor.CopyRounded(closing, false, 6);
        if (m_bIValdEnhet) kronor.CopyRounded(unit.FromEnhet(kronor), false, 6);
        unit.ToEnhet(kronor).Sub(k.m_SaldoSEK.GetNum(row), out);
    };
    difference(FindSummaEfterT(false), diffE);
    difference(FindSummaT(false), diffT);
    return (diffT.IsValid() && diffT.m_Value != 0) || (diffE.IsValid() && diffE.m_Value != 0);
}

void CBolag::RecalcOmrDiff(bool previousYear) {
    const int ekfar = FindRadEKFAR(previousYear);
    const int ar = FindRadAR(previousYear);
    CBolagKolumnHanterare& k = m_Kolumner;
    const int rows = CommonRows(k);
    if (ekfar < 0 || ar < 0 || ekfar >= rows || ar >= rows) return;
    const int ekfr5 = FindRadEKFR5(previousYear);
    if (HasUtlValuta(previousYear) && ekfr5 >= 0 && ekfr5 < rows) {
        // The result's translation difference: (closing rate - average rate)
        // / unit count × the result in the company's currency. A unit count
        // of 0 gives no defined difference: the cell is invalid, and so is
        // a result to translate while either rate has not been given.
        CNum6 rateDifference;
        m_Valuta.m_UtgBK.Sub(m_Valuta.m_GK, rateDifference);
        const CNum0 result = k.m_SaldoEftFordOR.GetNum(ar);
        const bool ratesGiven = m_Valuta.HasKurs(kKursUtgBK) && m_Valuta.HasKurs(kKursGK);
        if (!ratesGiven && result.IsValid() && result.m_Value != 0) rateDifference.SetInvalidQuiet();
        CNum6 difference = MulDiv(rateDifference, result, m_Valuta.m_Antal, 2);
        const CEnhet& unit = Unit();
        if (m_bIValdEnhet) difference.CopyRounded(unit.FromEnhet(difference), false, 6);
        CNum0 translation;
        translation.CopyRounded(unit.ToEnhet(difference), false, 0);
        k.m_SaldoSEK.Set(ekfr5, translation);
    }
    for (int i = 0; i < k.GetColumnCount(); ++i) {
        CKolumn& column = *k.GetListColumn(i);
        if (auto* num0 = dynamic_cast<CKolumnNum0*>(&column)) {
            num0->Set(ekfar, num0->GetNum(ar));
        } else if (auto* num2 = dynamic_cast<CKolumnNum2*>(&column)) {
            num2->Set(ekfar, num2->GetNum(ar));
        }
    }
}

void CBolag::RecalcBR(bool previousYear) {
    CBolagKolumnHanterare& k = m_Kolumner;
    const int rows = CommonRows(k);
    const bool foreign = HasUtlValuta(previousYear);
    const CSamtrakData* group = GetSamtrakData();
    const int n = std::min(rows, group ? group->m_KolumnHanterare.GetRowCount() : 0);
    // Without "T" every row belongs to the balance sheet.
    const int start = std::max(FindRadT(previousYear), 0);

    bool minorityActive = false;
    int ek = -1;
    int min = -1;
    const Definitions definitions;
    if (!IsModer() && m_bMinoritetFTab && m_bAutoMinoritet) {
        ek = FindRadEK(previousYear);
        min = FindRadMIN(previousYear);
        if (ek >= 0 && min >= 0 && ek < n && min < n) {
            for (int r = ek; r <= min; ++r) {
                if (definitions.Kind(r) == kRadTypSumma) continue;
                k.m_AvgMin.SetEmptyAt(r);
                RecalcRad(r, true, true, -1, false);
            }
            minorityActive = m_Andel < Percent100();
        }
    }
    const int ekfr5 = FindRadEKFR5(previousYear);
    {
        RecalcRowsIn(*this, RowContext(*this), start, n, minorityActive, ekfr5);
    }
    (void)FordelaOR(previousYear);
    m_AvrBRT = CNum0(0);
    m_AvrBRESK = CNum0(0);

    if (m_bISaldoBokslut) SumLevels(k.m_SaldoBokslut, start, n, rows);
    SumLevels(k.m_SaldoSEK, start, n, rows);
    if (foreign) {
        SumLevels(k.m_Justering, start, n, rows);
        SumLevels(k.m_FordOR, start, n, rows);
        SumLevels(k.m_OmrDiff, start, n, rows);
    }
    if (m_bISaldoBokslut) {
        const int roundingT = FindRad(GetAvrRadBRT(), previousYear);
        const int roundingE = FindRad(GetAvrRadBRESK(), previousYear);
        CNum0 diffT;
        CNum0 diffE;
        if (GetAvrundDiffBR(diffT, diffE)) {
            if (Balances<CNum2>(k.m_SaldoBokslut, false)) {
                // A difference of 0 leaves its row alone, so that an empty
                // rounding row stays empty.
                auto book = [&](int row, const CNum0& amount, CNum0& kept) {
                    if (row < 0 || row >= n) return;
                    kept = amount;
                    if (IsZeroOrEmpty(amount)) return;
                    CNum0 cell = k.m_SaldoSEK.GetNum(row);
                    cell.CopyRounded(Sum({&cell, &amount}), false, 0);
                    k.m_SaldoSEK.Set(row, cell);
                    RecalcRad(row, true, false, -1, true);
                };
                book(roundingT, diffT, m_AvrBRT);
                book(roundingE, diffE, m_AvrBRESK);
            } else {
                // "BR(T) balanserar ej": the typed balance sheet does not
                // balance, so no difference is booked.
                m_AvrBRT.SetInvalidQuiet();
            }
            SumLevels(k.m_SaldoSEK, start, n, rows);
        }
    }
    if (!foreign) {
        SumLevels(k.m_Justering, start, n, rows);
        SumLevels(k.m_FordOR, start, n, rows);
    }
    SumLevels(k.m_SaldoEftFordOR, start, n, rows);

    if (minorityActive) {
        CNum6 total;
        total.m_State = CNum::kValid;
        for (int r = ek; r < min; ++r) {
            if (definitions.Kind(r) == kRadTypSumma) continue;
            const CNum6 minority = Minority(RowBase(k, r, foreign), m_Andel);
            if (minority.IsValid() && minority.m_Value != 0) {
                CNum0 cell;
                CNum::Negate(minority, cell);
                k.m_AvgMin.Set(r, cell);
                RecalcRad(r, true, false, -1, false);
                total.Add(minority, total);
            } else {
                RecalcRad(r, true, false, -1, false);
            }
        }
        if (total.IsValid() && total.m_Value != 0) {
            CNum0 cell;
            cell.CopyRounded(total, false, 0);
            k.m_AvgMin.Set(min, cell);
        }
        RecalcRad(min, true, false, -1, false);
    }
    SumLevels(k.m_AvgMin, start, n, rows);
    SumLevels(k.m_SaldoTillTabla, start, n, rows);
}

bool CBolag::FordelaOR(bool previousYear) {
    CBolagKolumnHanterare& k = m_Kolumner;
    const int rows = CommonRows(k);
    const bool foreign = HasUtlValuta(false);
    const CNum2 rate = GetSkattesats(previousYear);
    auto present = [rows](int row) { return row >= 0 && row < rows; };

    // The transfer of one row: its amount into "Förd OR" with the opposite
    // sign, added to the total.
    auto transfer = [&](int row, CNum6& total) {
        CNum2 c3 = k.m_FordOR.GetNum(row);
        const CNum2 c0 = k.m_SaldoBokslut.GetNum(row);
        const CNum2 c2 = k.m_Justering.GetNum(row);
        bool empty;
        CNum6 amount;
        if (foreign) {
            empty = AllEmpty({&c0, &c2});
            if (!empty) amount = Sum({&c0, &c2});
        } else {
            const CNum0 c1 = k.m_SaldoSEK.GetNum(row);
            const CNum0 c6 = k.m_AvgMin.GetNum(row);
            empty = AllEmpty({&c1, &c2, &c6});
            if (!empty) amount = Sum({&c6, &c1, &c2});
        }
        if (empty) {
            MakeEmpty(c3);
        } else {
            amount.Truncate(2);
            CNum::Negate(amount, c3);
            c3.CopyRounded(c3, true, 2);
            total.Add(amount, total);
        }
        k.m_FordOR.Set(row, c3);
        RecalcRad(row, false, false, -1, false);
    };
    // The tax on a total; empty for an empty total or 0. A domestic
    // company's amounts are in the group's unit, its tax in whole units.
    auto split = [&](const CNum6& total) { return SplitUntaxedReserves(total, rate, !foreign); };
    auto emptyTotal = [] {
        CNum6 total;
        total.SetStateQuiet(CNum::kEmpty);
        return total;
    };

    const std::vector<int> bd = FindRadPrefix("BD", previousYear);
    const int uskatt = FindRadUSkatt(previousYear);
    const int ar = FindRadAR(previousYear);
    if (!present(uskatt) || !present(ar)) return false;
    CNum6 total = emptyTotal();
    for (int row : bd)
        if (present(row)) transfer(row, total);
    const CUntaxedReserveSplit bdSplit = split(total);
    const CNum6& bdTax = bdSplit.tax;
    const CNum6& net = bdSplit.equity;
    SetRounded(k.m_FordOR, uskatt, bdTax);
    {
        CNum2 cell;
        CNum::NegateKeepEmpty(net, cell);
        k.m_FordOR.Set(ar, cell);
    }

    const std::vector<int> orRows = FindRadPrefix("OR", previousYear);
    const int ekbr1 = FindRadEKBR1(previousYear);
    const int avs4 = FindRadAvs4(previousYear);
    const int ekfr3 = FindRadEKFR3(previousYear);
    const int ekfar = FindRadEKFAR(previousYear);
    if (!present(ekbr1) || !present(avs4) || !present(ekfr3) || !present(ekfar)) {
        // The appropriations are booked: their two rows follow them.
        RecalcRad(uskatt, true, false, -1, false);
        RecalcRad(ar, true, false, -1, false);
        return false;
    }
    CNum6 orTotal = emptyTotal();
    for (int row : orRows)
        if (present(row)) transfer(row, orTotal);
    const CUntaxedReserveSplit orSplit = split(orTotal);
    SetRounded(k.m_FordOR, avs4, orSplit.tax);
    {
        CNum2 restricted = k.m_FordOR.GetNum(ekbr1);
        if (orSplit.equity.IsEmptyState()) {
            MakeEmpty(restricted);
        } else {
            restricted.CopyRounded(orSplit.equity, false, 2);
        }
        k.m_FordOR.Set(ekbr1, restricted);
    }
    if (net.IsEmptyState()) {
        k.m_FordOR.SetEmptyAt(ekfr3);
        k.m_FordOR.SetEmptyAt(ekfar);
    } else {
        SetRounded(k.m_FordOR, ekfr3, net);
        CNum2 cell;
        CNum::Negate(net, cell);
        k.m_FordOR.Set(ekfar, cell);
    }
    for (int row : {uskatt, ar, ekbr1, avs4, ekfr3, ekfar}) RecalcRad(row, true, false, -1, false);
    RefreshCompanyTableWindow(this);
    RefreshGroupTableWindow();
    return true;
}

void CBolag::ConvertSaldoBokslut() {
    const CEnhet& unit = Unit();
    CKolumnNum2& column = m_Kolumner.m_SaldoBokslut;
    for (int i = 0; i < column.GetCount(); ++i) {
        CNum2 cell = column.GetNum(i);
        const CNum0 converted = m_bIValdEnhet ? unit.ToEnhet(cell) : unit.FromEnhet(cell);
        if (converted.IsValid() && converted.m_Value == 0) {
            MakeEmpty(cell);
        } else {
            cell.CopyRounded(converted, false, 2);
        }
        column.Set(i, cell);
    }
}

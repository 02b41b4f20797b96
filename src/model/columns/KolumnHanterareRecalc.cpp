// The computation of the group table: the company columns through the
// company recalculation, the group's columns from the companies' "Saldo
// till tablå" and the elimination columns, the level sums of the sum lines,
// the year's result carried into equity; and the row editing of the row
// dialog.
#include <algorithm>

#include "foundation/env/WaitCursor.h"
#include "model/accounts/AmountRules.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/RadIndex.h"
#include "model/columns/TablaRadEdit.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "model/documents/VerifLista.h"
#include "model/services/GroupServices.h"
#include "model/services/ShellServices.h"
#include "model/services/TableWindows.h"
#include "platform/CharCase.h"

namespace {

// Used whenever no other set of templates has been installed; g_mallar null means exactly that.
CTablaRadMallar g_defaultMallar;
CTablaRadMallar* g_mallar = nullptr;

}  // namespace

// Installs the templates that the row editing below writes to and hands back the previous pointer,
// which may be null. Passing that result back later restores the earlier state, and null goes back
// to the default set. Only the pointer is stored, so the object has to outlive its installation.
CTablaRadMallar* SetTablaRadMallar(CTablaRadMallar* mallar) {
    CTablaRadMallar* previous = g_mallar;
    g_mallar = mallar;
    return previous;
}

CTablaRadMallar& GetTablaRadMallar() { return g_mallar ? *g_mallar : g_defaultMallar; }

// The row index --------------------------------------------------------------

std::string RadIdKey(const char* code) {
    // A missing code gives the same key as an empty one. Every lookup in the index goes through
    // this key, which is what makes the comparisons blind to case.
    std::string key(code ? code : "");
    for (char& ch : key) ch = cp1252::ToUpper(ch);
    return key;
}

// Takes a snapshot: upper-case codes by row, the first row of each code and, with definitions, the
// sum step of each row. Rows inserted, moved or deleted afterwards are not seen. Without
// definitions the step list stays empty, which SumLevels notices by its size.
CRadIndex::CRadIndex(const CKolumnHanterare& table, const CKolumnInfo* definitions) {
    const int rows = table.m_RadId.GetCount();
    m_upper.reserve(static_cast<size_t>(rows));
    m_first.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        m_upper.push_back(RadIdKey(table.m_RadId.GetAt(i).m_strText));
        m_first.emplace(m_upper.back(), i);  // the first row of a code stays
    }
    if (definitions) {
        m_forms.reserve(static_cast<size_t>(definitions->GetCount()));
        for (int i = 0; i < definitions->GetCount(); ++i) {
            const CInfoCell& info = definitions->GetAt(i);
            CRadForm form;
            // Kinds and levels outside a byte are left to the cells.
            form.kind = static_cast<int8_t>(std::clamp(info.m_nTyp, -1, 100));
            form.level = static_cast<int8_t>(std::clamp(info.m_nNiva, -100, 100));
            form.underRad = info.m_bUnderRad;
            m_forms.push_back(form);
            m_sumSteps.push_back(CSumStep::Of(info.m_nTyp, info.m_nNiva));
            // Row numbers are added in rising order, and the binary search in SumLevels depends on
            // that.
            if (m_sumSteps.back().op == CSumStep::kSumLine) m_sumLines.push_back(i);
        }
    }
}

// Translates a row definition into what the row does to the ten running totals. A RAD row of level
// n adds to slot n - 1, while a sum line of level n reads slot n, so a sum line collects the rows
// one level below it. Rows of level 2, for example, go to slot 1 and are summed by the next sum
// line of level 1.
CSumStep CSumStep::Of(int kind, int level) {
    CSumStep step;
    const bool slot = level >= 1 && level <= 10;
    switch (kind) {
        case kRadTypRad:
        case kRadTypEkfar:
            // A level outside 1 to 10 has no slot; the step then keeps its defaults and the row
            // adds nothing.
            if (slot) {
                step.op = kAdd;
                step.slot = static_cast<uint8_t>(level - 1);
            }
            break;
        case kRadTypRubrik:
            step.op = level == 0 ? kTop : kHeading;
            step.slot = slot ? static_cast<uint8_t>(level - 1) : kNoSlot;
            // A heading of level 1 has slot 0 and clears from slot 2; one of level 0 has no slot
            // and clears from slot 1. From level 9 upwards the value is 10, one past the last
            // slot, so nothing is cleared.
            step.clearFrom = static_cast<uint8_t>(std::clamp(level + 1, 0, 10));
            break;
        case kRadTypSumma:
            // The range is 0 to 9 here, not 1 to 10, because the level itself is the slot number.
            if (level >= 0 && level < 10) {
                step.op = kSumLine;
                step.slot = static_cast<uint8_t>(level);
            }
            break;
        default:
            break;
    }
    return step;
}

int CRadIndex::Find(const char* code) const {
    const auto it = m_first.find(RadIdKey(code));
    return it == m_first.end() ? -1 : it->second;
}

// Scans the codes once for each new prefix and keeps the answer, so asking again for the same
// prefix costs one lookup. The reference points into this index and ends with it.
const std::vector<int>& CRadIndex::FindPrefix(const char* prefix) const {
    const std::string key = RadIdKey(prefix);
    const auto found = m_prefixes.find(key);
    if (found != m_prefixes.end()) return found->second;
    std::vector<int> rows;
    // A code shorter than the prefix does not match, and an empty prefix matches every row.
    for (size_t i = 0; i < m_upper.size(); ++i)
        if (m_upper[i].compare(0, key.size(), key) == 0) rows.push_back(static_cast<int>(i));
    return m_prefixes.emplace(key, std::move(rows)).first->second;
}

CKolumnHanterare::CRadIndexHold::CRadIndexHold(const CKolumnHanterare& table) : m_table(table) {
    // An outer hold already serves this table. m_index then stays empty, which tells the
    // destructor that there is nothing to take down.
    if (table.m_pRadIndex) return;
    // The definitions that count are those of the current-year table, so an index of the previous
    // year's table carries row codes only.
    m_index = std::make_unique<CRadIndex>(table, table.m_bKind ? nullptr : &table.m_Info);
    table.m_pRadIndex = m_index.get();
}

CKolumnHanterare::CRadIndexHold::~CRadIndexHold() {
    // Only the hold that built the index withdraws it. The pointer is cleared here, before m_index
    // is destroyed, so the table never points to a freed index.
    if (m_index) m_table.m_pRadIndex = nullptr;
}

std::vector<int> CKolumnHanterare::FindRadPrefix(const char* prefix) const {
    // The row count is compared as a guard against an index built for another number of rows; it
    // does not reveal a changed code or a changed order.
    if (m_pRadIndex && m_pRadIndex->GetCount() == m_RadId.GetCount()) return m_pRadIndex->FindPrefix(prefix);
    // The temporary index is gone after this statement, so the rows have to be returned as a copy,
    // not as the reference FindPrefix gives.
    return CRadIndex(*this, nullptr).FindPrefix(prefix);
}

// Level sums -------------------------------------------------------------------

namespace {

// The running totals of the level sums are packed amounts
// (rawamount::PackedSum): an empty total counts as 0, since whatever a
// total goes into starts valid, so empty and 0 are never told apart.
constexpr int kSumLevels = 10;

// total + a cell that is not empty.
inline int64_t LevelAddCell(int64_t total, int64_t value, int state) {
    return rawamount::PackedSum(total, rawamount::Packed({value, state}));
}

// The level sums over [start, last] of a column that keeps amounts; last
// is the range's last sum line, as no later row changes a cell.
template <class Column>
void SumLevelRows(Column& column, const CSumStep* steps, int start, int last) {
    // The arrays are indexed by table row, but steps begins at the row start. The caller has
    // checked that the whole range lies within the column.
    const int64_t* const values = column.ValueArray();
    const uint8_t* const states = column.StateArray();
    int64_t totals[kSumLevels] = {};
    auto clearFrom = [&](int from) {
        for (int j = from; j < kSumLevels; ++j) totals[j] = 0;
    };
    bool first = true;
    // While running is set, a sum line leaves its total standing, so that later sum lines of the
    // same level go on from it. Otherwise each sum line closes its group. A range without a
    // top-level heading stays in the running mode.
    bool running = true;
    for (int i = start; i <= last; ++i) {
        const CSumStep step = steps[i - start];
        switch (step.op) {
            case CSumStep::kAdd:
                if (states[i] != CNum::kEmpty) totals[step.slot] = LevelAddCell(totals[step.slot], values[i], states[i]);
                break;
            case CSumStep::kTop:
                // A top-level heading: running totals only in the first
                // part of a table that starts with its heading.
                running = i == 0;
                // A later top-level heading starts slot 0 afresh. The first one leaves it, so
                // amounts added in the range before that heading still count.
                if (!first) totals[0] = 0;
                first = false;
                [[fallthrough]];
            case CSumStep::kHeading:
                clearFrom(step.clearFrom);
                if (step.slot != CSumStep::kNoSlot && states[i] != CNum::kEmpty)
                    totals[step.slot] = LevelAddCell(totals[step.slot], values[i], states[i]);
                break;
            case CSumStep::kSumLine: {
                const int level = step.slot;
                int64_t deeper = 0;
                // Amounts on deeper levels that no sum line has collected yet are taken in here,
                // so a missing inner sum line loses nothing. The old cell of the sum line is never
                // read, and summing twice therefore gives the same result.
                for (int j = level + 1; j < kSumLevels; ++j) deeper = rawamount::PackedSum(deeper, totals[j]);
                clearFrom(level + 1);
                const int64_t total = rawamount::PackedSum(totals[level], deeper);
                // A sum of the column's own cells has the column's decimals.
                const rawamount::Amount amount = rawamount::Unpacked(total);
                column.SetAmountUnchecked(i, amount.m_Value, amount.m_State);
                // Take rows of level 2 with 100 and 50, then a sum line of level 1: it shows 150.
                // In the running mode slot 1 keeps 150, and after another row of 30 the next such
                // line shows 180. Otherwise 150 moves to slot 0, slot 1 restarts at 0 and the next
                // line shows 30. A sum line of level 0 then gets 180 either way, since in the
                // running mode it finds the amount among the deeper slots.
                if (running) {
                    totals[level] = rawamount::PackedSum(totals[level], deeper);
                } else if (level >= 1) {
                    totals[level - 1] = rawamount::PackedSum(totals[level - 1], total);
                    totals[level] = 0;
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace

// Checks the range, finds the step of each row and the last sum line, then lets SumLevelRows do
// the adding. Only the cells of sum lines are written.
template <class Column>
void CKolumnHanterare::SumLevels(Column& column, int start, int end) const {
    if (start == -1) start = 0;
    if (end == -1) end = column.GetCount();
    const CKolumnInfo& info = DefinitionTable();
    // The whole range is checked first, so that no column is left half
    // summed.
    if (start < 0 || end > column.GetCount() || end > info.GetCount()) throw CInvalidArgException();
    if (start >= end) return;

    // The steps of the held index, when it describes these definitions;
    // else worked out here for the range.
    const CRadIndex* index = nullptr;
    // The index has to belong to the table whose definitions are used. For a previous-year handler
    // in an open group that is the group's current-year table, not this one.
    if (&info == &m_Info) {
        index = m_pRadIndex;
    } else if (const CSamtrakData* group = GetSamtrakData()) {
        index = group->m_KolumnHanterare.m_pRadIndex;
    }
    const CSumStep* steps = nullptr;
    std::vector<CSumStep> own;
    int last = -1;  // the range's last sum line
    // The size test also rejects an index built without definitions, and the steps are then worked
    // out for the range alone.
    if (index && static_cast<int>(index->SumSteps().size()) == info.GetCount()) {
        steps = index->SumSteps().data() + start;
        const std::vector<int>& lines = index->SumLines();
        const auto after = std::lower_bound(lines.begin(), lines.end(), end);
        if (after != lines.begin() && *(after - 1) >= start) last = *(after - 1);
    } else {
        own.reserve(static_cast<size_t>(end - start));
        for (int i = start; i < end; ++i) {
            const CInfoCell& definition = info.GetAt(i);
            own.push_back(CSumStep::Of(definition.m_nTyp, definition.m_nNiva));
            if (own.back().op == CSumStep::kSumLine) last = i;
        }
        steps = own.data();
    }
    // Rows after the last sum line change no cell.
    if (last < 0) return;
    if (column.IsAllEmpty()) {
        // Nothing to add up: every sum line comes to 0.
        for (int i = start; i <= last; ++i)
            if (steps[i - start].op == CSumStep::kSumLine) column.SetAmountUnchecked(i, 0, CNum::kValid);
        return;
    }
    SumLevelRows(column, steps, start, last);
}

void CKolumnHanterare::SumLevelsNum0(CKolumnNum0& column, int start, int end) const { SumLevels(column, start, end); }

void CKolumnHanterare::SumLevelsNum2(CKolumnNum2& column, int start, int end) const { SumLevels(column, start, end); }

// The group columns ------------------------------------------------------------

void CKolumnHanterare::RecalcRows(int start, int end) {
    if (start == -1) start = 0;
    if (end == -1) end = m_Samtrak.GetCount();
    CKolumn* const values[] = {&m_Samtrak, &m_SaDf, &m_Rabalans, &m_ForvElim, &m_IntMellanhav, &m_Samtrakjust, &m_SaElim};
    // The end is cut to the shortest of the seven columns, since the loops below read and write
    // cells without a check of their own.
    for (const CKolumn* column : values) end = std::min(end, column->GetCount());
    if (start < 0 || start >= end) return;

    // The sums of the subsidiaries and of the parent company, one company
    // after the other, each down its own column.
    using rawamount::Amount;
    const size_t count = static_cast<size_t>(end - start);
    std::vector<Amount> subsSums(count);
    std::vector<Amount> parentSums(count);
    if (const CSamtrakData* group = GetSamtrakData()) {
        const CBolagHanterare& list = group->m_BolagHanterare;
        for (int c = 0; c < list.GetSize(); ++c) {
            CBolag* company = list.GetAt(c);
            // A company counts only when both flags are set.
            if (!company->m_bVisaIFtgTabla || !company->m_bVisaISamtrakTabla) continue;
            const CKolumnNum0& column = company->GetKolumnHanterare(false).m_SaldoTillTabla;
            std::vector<Amount>& sums = company->IsModer() ? parentSums : subsSums;
            // A company column shorter than the range simply adds nothing to the remaining rows.
            const int last = std::min(end, column.GetCount());
            if (column.IsAllEmpty()) continue;
            const int64_t* const values = column.ValueArray();
            const uint8_t* const states = column.StateArray();
            for (int i = start; i < last; ++i) {
                // Empty cells are skipped, so a row where no company has an amount stays empty
                // instead of becoming 0.
                if (states[i] == CNum::kEmpty) continue;
                rawamount::AddTo(sums[static_cast<size_t>(i - start)], Amount{values[i], states[i]});
            }
        }
    }

    // With 100 from the subsidiaries, 40 from the parent company and -30 in eliminations, "S:a Df"
    // becomes 100, "Råbalans" 140, "S:a elim." -30 and "Samtrak" 110. Each result is empty only
    // when everything it is made from is empty. Sum lines are filled here as well, and the level
    // sums overwrite them afterwards.
    for (int i = start; i < end; ++i) {
        const Amount& subs = subsSums[static_cast<size_t>(i - start)];
        const Amount& parent = parentSums[static_cast<size_t>(i - start)];
        CNum0 saDf;
        rawamount::Assign(saDf, subs);
        CNum0 rabalans;
        if (subs.m_State == CNum::kEmpty && parent.m_State == CNum::kEmpty) {
            MakeEmpty(rabalans);
        } else {
            rawamount::Assign(rabalans, rawamount::Sum(subs, parent));
        }
        const CNum0 forvElim = m_ForvElim.GetNumUnchecked(i);
        const CNum0 intMellanhav = m_IntMellanhav.GetNumUnchecked(i);
        const CNum2 samtrakjust = m_Samtrakjust.GetNumUnchecked(i);
        CNum0 saElim = m_SaElim.GetNumUnchecked(i);
        if (forvElim.IsEmptyState() && intMellanhav.IsEmptyState() && samtrakjust.IsEmptyState()) {
            MakeEmpty(saElim);
        } else {
            // The sum is kept in a finer type and rounded once at the end, so the decimals of
            // "Samtrakjust." take part in full.
            CNum6 sum;
            forvElim.Add(intMellanhav, sum);
            sum.Add(samtrakjust, sum);
            saElim.CopyRounded(sum, false, 0);
        }
        CNum0 samtrak = m_Samtrak.GetNumUnchecked(i);
        if (saDf.IsEmptyState() && rabalans.IsEmptyState() && saElim.IsEmptyState()) {
            MakeEmpty(samtrak);
        } else {
            rawamount::Assign(samtrak, rawamount::Sum(rawamount::Of(rabalans), rawamount::Of(saElim)));
        }
        m_SaDf.SetUnchecked(i, saDf);
        m_Rabalans.SetUnchecked(i, rabalans);
        m_SaElim.SetUnchecked(i, saElim);
        m_Samtrak.SetUnchecked(i, samtrak);
    }
}

namespace {

// The seven value columns' level sums over [start, end).
void SumValueColumns(CKolumnHanterare& table, int start, int end) {
    for (CKolumnNum0* column : {&table.m_Samtrak, &table.m_SaDf, &table.m_Rabalans, &table.m_ForvElim,
                                &table.m_IntMellanhav})
        table.SumLevelsNum0(*column, start, end);
    table.SumLevelsNum2(table.m_Samtrakjust, start, end);
    table.SumLevelsNum0(table.m_SaElim, start, end);
}

}  // namespace

// Without "T" the index is -1, which both calls read as the end of the table. RecalcRows has to
// come first, because the level sums add up the cells it writes.
void CKolumnHanterare::RecalcResultatRows() {
    const int t = FindRadId("T");
    RecalcRows(0, t);
    SumValueColumns(*this, 0, t);
}

void CKolumnHanterare::RecalcBalansRows() {
    const int t = FindRadId("T");
    const int n = m_RadId.GetCount();
    // Without "T" the start -1 is read as row 0, and the whole table is computed again.
    RecalcRows(t, n);
    SumValueColumns(*this, t, n);
}

// Has to run after the sums of the result rows, which settle "ÅR", and before RecalcBalansRows.
// When "EKFÅR" lies at or below "T", that step takes the three elimination cells copied here into
// "S:a elim." and the level sums, while it computes "S:a Df" and "Råbalans" of the row again from
// the companies.
void CKolumnHanterare::CopyArsResultat() {
    const int ekfar = FindRadId("EKFÅR");
    const int ar = FindRadId("ÅR");
    if (ekfar < 0 || ar < 0) return;
    for (CKolumnNum0* column : {&m_Samtrak, &m_SaDf, &m_Rabalans, &m_ForvElim, &m_IntMellanhav}) {
        if (column->IsValidIndex(ar) && column->IsValidIndex(ekfar)) column->GetAt(ekfar) = column->GetAt(ar);
    }
    if (m_Samtrakjust.IsValidIndex(ar) && m_Samtrakjust.IsValidIndex(ekfar))
        m_Samtrakjust.GetAt(ekfar) = m_Samtrakjust.GetAt(ar);
    if (m_SaElim.IsValidIndex(ar) && m_SaElim.IsValidIndex(ekfar)) m_SaElim.GetAt(ekfar) = m_SaElim.GetAt(ar);
}

void CKolumnHanterare::RecalcAll(bool previousYear, CBolag* company) {
    CAppWaitCursorScope wait;
    CSamtrakData* group = GetSamtrakData();
    // The row codes and definitions do not change during the run: both
    // tables answer from an index meanwhile.
    CRadIndexHold holdCurrent(group ? group->m_KolumnHanterare : *this);
    // The previous year's table needs an index only when its edition is computed, hence the
    // optional hold.
    std::unique_ptr<CRadIndexHold> holdPrevious;
    if (group && previousYear) holdPrevious = std::make_unique<CRadIndexHold>(group->m_KolumnHanterareFg);

    // A given company is computed alone; otherwise every company of the group is, and without a
    // group none.
    auto recalcCompanies = [&] {
        if (company) {
            company->Recalc(previousYear);
            return;
        }
        if (!group) return;
        const CBolagHanterare& list = group->m_BolagHanterare;
        for (int c = 0; c < list.GetSize(); ++c) list.GetAt(c)->Recalc(previousYear);
    };

    {
        // The companies come first, as the group columns are built from their "Saldo till tablå".
        // The hold ends with this block, before the second company run.
        CTableWindowHold windows;
        recalcCompanies();
        m_Samtrak.EmptyCells();
        RecalcResultatRows();
        CopyArsResultat();
        RecalcBalansRows();
    }
    // Once more: the company parts read values that later parts of the
    // first run set (the rounding rows and the transfers).
    recalcCompanies();
    if (group) GetArMatrix().UpdateMatrixForCompanies(*group);

    // Windows and listeners are told only about an open group. For one that is not open, the
    // modified mark is cleared instead.
    if (group && group->m_bOpen) {
        RebuildTableWindowsAfterRecalc();
        NotifyGroupFiguresChanged();
    } else if (group && group->IsModified()) {
        group->SetModified(0);
    }
}

void CKolumnHanterare::RecalcEliminations() {
    // Covers the booking of the vouchers too. When RecalcAll asks for a hold on the same table, it
    // finds this one and leaves it in place.
    CRadIndexHold hold(*this);
    CTableWindowHold windows;
    // Emptied before booking, so that no amount from an earlier run remains in a row that no
    // voucher reaches any more. Without a voucher list the three columns stay empty.
    for (CKolumn* column : std::initializer_list<CKolumn*>{&m_ForvElim, &m_IntMellanhav, &m_Samtrakjust})
        column->EmptyCells();
    if (const CVerifLista* vouchers = GetVerifLista()) vouchers->BookEliminations(m_ForvElim, m_IntMellanhav, m_Samtrakjust);
    RecalcAll(false, nullptr);
    // Released by hand, because the refreshes below are to run after the hold has ended and not
    // within it.
    windows.Release();
    if (windows.PreviousCompanyOption() == 0) RefreshCompanyTableWindow(nullptr);
    if (windows.PreviousGroupOption() == 0) RefreshGroupTableWindow();
}

// Row editing ------------------------------------------------------------------

namespace {

// The title and the definition fields the row dialog gives a new and a
// changed row alike.
template <class Row>
void SetRadFields(CKolumnHanterare& table, int index, const Row& row) {
    // The row must already exist in both the title column and the definitions; the callers look up
    // or insert it first.
    table.m_Tablarad.GetAt(index).SetText(row.namn);
    CInfoCell& info = table.m_Info.GetAt(index);
    info.m_strIntervall = row.intervall;
    info.m_bEliminera = row.eliminera;
    info.m_bVisaNollSaldo = row.visaNollSaldo;
    info.m_strStdRadId = row.stdRadId;
}

}  // namespace

void CKolumnHanterare::InsertRad(const CNyTablaRad& row) {
    // The row to place the new one in goes before the row it belongs to; the latter is the parent
    // only when no placement is given. An unknown parent ends the call with nothing changed.
    const int parent = FindRadId(row.placeraInomRadId.IsEmpty() ? row.tillhorRadId : row.placeraInomRadId);
    if (parent < 0 || !m_Info.IsValidIndex(parent)) return;
    // Read before InsertRow, while the parent's definition is at hand. With a parent of level 1 in
    // row 4, the new row becomes row 5 with level 2, and its amounts go into the sum line of level
    // 1.
    const int parentLevel = m_Info.GetAt(parent).m_nNiva;
    const int index = InsertRow(parent + 1);
    m_RadId.GetAt(index).SetText(row.radId);
    SetRadFields(*this, index, row);
    // The definition is completed before any move, so that the row is moved with all its fields
    // and the reference is not used after the rows have shifted.
    CInfoCell& info = m_Info.GetAt(index);
    info.m_nTyp = kRadTypRad;
    info.m_nNiva = parentLevel + 1;
    info.m_bUnderRad = row.underRad;
    // A target position beyond the table is not one.
    if (row.position != -1 && row.position != index && row.position >= 0 && row.position + 1 <= m_RadId.GetCount())
        MoveRow(index, row.position + 1);

    CTablaRadMallar& mallar = GetTablaRadMallar();
    // The templates are given tillhorRadId as the owner, even when the row was placed inside
    // another row of the table.
    if (row.moder.samePlacement) {
        mallar.AddTablaRadToOwnerInModerMall(row.radId, row.tillhorRadId);
    } else {
        mallar.PlaceTablaRadInModerMall(row.moder, row.radId, row.tillhorRadId);
    }
    if (row.samtrak.samePlacement) {
        mallar.AddTablaRadToOwnerInSamtrakMall(row.radId, row.tillhorRadId);
    } else {
        mallar.PlaceTablaRadInSamtrakMall(row.samtrak, row.radId, row.tillhorRadId);
    }
    // Comes after the move, because the default rate depends on whether the row stands before "T".
    // Rows that already have a rate type keep theirs.
    SetDefaultKursTyp(false);
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

// The code serves only to find the row; it is not changed, and neither are the row's type and
// level. An unknown code ends the call before anything is written.
void CKolumnHanterare::ChangeRad(const CAndradTablaRad& row) {
    const int index = FindRadId(row.radId);
    if (index < 0 || !m_Info.IsValidIndex(index)) return;
    m_Kurs.GetAt(index).SetText(row.kurs);
    SetRadFields(*this, index, row);
    CInfoCell& info = m_Info.GetAt(index);
    info.m_bUnderRad = row.underRad;
    info.m_bSidbrytning = row.sidbrytning;
    // Both -1 and the row's own index mean that it stays where it is. The fields are set
    // beforehand, as index no longer names this row after a move.
    if (row.position != -1 && row.position != index && row.position >= 0 && row.position <= m_RadId.GetCount())
        MoveRow(index, row.position);
    // Fills in a rate type only where none is set, so one given in the dialog stays.
    SetDefaultKursTyp(false);
    if (CSamtrakData* group = GetSamtrakData()) group->SetModified(1);
}

void CKolumnHanterare::DeleteRad(const char* code) {
    // An empty code must stop here: FindRadId would otherwise find the first row without a code,
    // and that row would be deleted in the group and in every company.
    if (!code || !*code) return;
    const int index = FindRadId(code);
    if (index >= 0) DeleteRow(index);
}

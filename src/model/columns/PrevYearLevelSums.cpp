#include "model/columns/PrevYearLevelSums.h"

#include <array>

#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

constexpr int kLevels = 10;

CNum EmptyNum() {
    CNum n;
    n.SetStateQuiet(CNum::kEmpty);
    return n;
}

// The level sums of rows [start, end) of the column with the row
// definitions info: a sum line totals the lines nested under it. From the
// table's first row, while it is a top-level heading, until the next
// top-level heading (the income statement), sum lines of level 1 or deeper
// keep running totals; elsewhere such a sum line passes its total to the
// level above and starts its level afresh. Only sum lines are written.
template <class Column>
void SumLevels(Column& column, const CKolumnInfo& info, int start, int end) {
    if (start < 0) start = 0;
    if (end < 0) end = column.GetCount();
    if (end > column.GetCount()) end = column.GetCount();
    // Check before summing, so that no column is left half summed.
    if (end > info.GetCount()) throw CInvalidArgException();

    std::array<CNum, kLevels> acc{};
    const auto emptyFrom = [&acc](int from) {
        for (int n = from < 0 ? 0 : from; n < kLevels; ++n) acc[n] = EmptyNum();
    };
    bool first = true;
    bool running = true;
    for (int i = start; i < end; ++i) {
        const CInfoCell& definition = info.GetAt(i);
        const int kind = definition.m_nTyp;
        const int level = definition.m_nNiva;
        auto& cell = column.GetAt(i);
        if (level == 0 && kind == kRadTypRubrik) {
            running = i == 0;
            if (first) {
                first = false;
            } else {
                emptyFrom(0);
            }
        }
        switch (kind) {
            case kRadTypRad:
            case kRadTypEkfar:
                if (level >= 1 && level <= kLevels && !cell.IsEmptyState()) acc[level - 1] += cell;
                break;
            case kRadTypRubrik:
                emptyFrom(level + 1);
                if (level >= 1 && level <= kLevels && !cell.IsEmptyState()) acc[level - 1] += cell;
                break;
            case kRadTypSumma: {
                if (level < 0 || level >= kLevels) break;
                CNum d;
                for (int n = level + 1; n < kLevels; ++n) d += acc[n];
                emptyFrom(level + 1);
                CNum total;
                acc[level].Add(d, total);
                cell.SetNum(total);
                if (running) {
                    acc[level] += d;
                } else if (level >= 1) {
                    acc[level - 1] += total;
                    acc[level] = EmptyNum();
                }
                break;
            }
            default:
                break;
        }
    }
}

template <class Column>
void SumLevelsFgAr(Column* column) {
    const CSamtrakData* group = GetSamtrakData();
    if (!column || !group) return;
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    const CKolumnInfo& info = table.m_Info;
    if (column->GetCount() > info.GetCount()) throw CInvalidArgException();
    const int t = table.FindRadId("T");
    SumLevels(*column, info, 0, t);
    const int ar = table.FindRadId("ÅR");
    const int ekfar = table.FindRadId("EKFÅR");
    if (ar >= 0 && ekfar >= 0 && column->IsValidIndex(ar) && column->IsValidIndex(ekfar))
        column->GetAt(ekfar) = column->GetAt(ar);
    SumLevels(*column, info, t, -1);
}

}  // namespace

void SumLevelsFgArNum0(CKolumnNum0* column) { SumLevelsFgAr(column); }
void SumLevelsFgArNum2(CKolumnNum2* column) { SumLevelsFgAr(column); }

/*
 * Fills the sum lines of a previous-year column in two passes that meet at the row "T", both
 * steered by the current year's row definitions. One template serves both column types, with the
 * SumLevels overloads choosing the matching table method.
 */
#include "model/columns/PrevYearLevelSums.h"

#include "model/columns/KolumnHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

// The group table's level sums, over the current year's row definitions.
void SumLevels(const CKolumnHanterare& table, CKolumnNum0& column, int start, int end) { table.SumLevelsNum0(column, start, end); }
void SumLevels(const CKolumnHanterare& table, CKolumnNum2& column, int start, int end) { table.SumLevelsNum2(column, start, end); }

template <class Column>
void SumLevelsFgAr(Column* column) {
    const CSamtrakData* group = GetSamtrakData();
    if (!column || !group) return;
    const CKolumnHanterare& table = group->GetKolumnHanterare(false);
    const CKolumnInfo& info = table.m_Info;
    if (column->GetCount() > info.GetCount()) throw CInvalidArgException();
    const int t = table.FindRadId("T");
    SumLevels(table, *column, 0, t);
    const int ar = table.FindRadId("ÅR");
    const int ekfar = table.FindRadId("EKFÅR");
    // This copy must come after the first pass, which yields the result in "ÅR", and before the
    // second, whose balance sums take in "EKFÅR".
    if (ar >= 0 && ekfar >= 0 && column->IsValidIndex(ar) && column->IsValidIndex(ekfar))
        column->Set(ekfar, column->GetNum(ar));
    SumLevels(table, *column, t, -1);
}

}  // namespace

void SumLevelsFgArNum0(CKolumnNum0* column) { SumLevelsFgAr(column); }
void SumLevelsFgArNum2(CKolumnNum2* column) { SumLevelsFgAr(column); }

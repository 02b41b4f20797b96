#include "model/columns/YearStartAmounts.h"

#include <vector>

#include "model/columns/KolumnCell.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

// The base account of the year's result in the BAS chart.
constexpr int kYearResultBaskonto = 2099;

bool HasAnyAmount(const CKolumnNum0& column) {
    for (int i = 0; i < column.GetCount(); ++i)
        if (!column.IsEmptyAt(i)) return true;
    return false;
}

bool IsSumLine(const CKolumnHanterare& table, int row) {
    return table.m_Info.IsValidIndex(row) && table.m_Info.GetAt(row).m_nTyp == kRadTypSumma;
}

// The row an opening balance belongs to: its base account's, or its
// credit-side base account's when it has one and the balance is a credit;
// the year's result account's balance goes to "EKFÅR".
int OpeningRow(const CKolumnHanterare& table, const CKontoHanterare& list, const CKonto& konto, const CNum& opening,
               int ekfar) {
    const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr);
    if (!koppling || koppling->m_nBaskonto <= 0) return -1;
    const bool debit = opening.IsValid() && opening.m_Value > 0;
    const int chosen =
        koppling->m_nKreditBaskonto > 0 && !debit ? koppling->m_nKreditBaskonto : koppling->m_nBaskonto;
    const int row = table.FindRadForKonto(chosen);
    if (row >= 0) return row;
    return chosen == kYearResultBaskonto || koppling->m_nBaskonto == kYearResultBaskonto ? ekfar : -1;
}

// One company's opening balances of the balance-sheet rows, in its own
// currency (with two decimals) and in the group's currency and unit.
struct CompanyOpening {
    std::vector<CNum2> own;
    std::vector<CNum0> group;
};

CompanyOpening CompanyOpeningOf(const CSamtrakData& data, const CKolumnHanterare& table, const CBolag& company,
                                 int first) {
    const int rows = table.GetRowCount();
    CompanyOpening opening;
    opening.own.assign(static_cast<size_t>(rows), CNum2());
    opening.group.assign(static_cast<size_t>(rows), CNum0());
    const CEKRadIntervall range;
    const int ekfar = table.FindRadId("EKFÅR");
    const CKontoHanterare& list = company.m_KontoHanterare;
    for (const CKonto& konto : list.GetKonton()) {
        const CNum2 balance = konto.GetFgSaldo();
        if (!balance.IsValid() || balance.m_Value == 0) continue;
        const int row = OpeningRow(table, list, konto, balance, ekfar);
        if (row < first || row >= rows || IsSumLine(table, row)) continue;
        CNum2 signedBalance = balance;
        if (range.IsOutside(row)) CNum::NegateKeepEmpty(signedBalance, signedBalance);
        opening.own[static_cast<size_t>(row)] += signedBalance;
    }
    const bool foreign = company.HasUtlValuta(false);
    for (int row = first; row < rows; ++row) {
        const CNum2& own = opening.own[static_cast<size_t>(row)];
        const CNum2 translated = foreign ? company.m_Valuta.ConvertAt(own, kKursIngBK) : own;
        opening.group[static_cast<size_t>(row)] = data.m_Enhet.ToEnhet(translated);
    }
    return opening;
}

// The column with a cell for each row, every cell empty.
void ResetColumn(CKolumnNum0& column, int rows) { column.ResetCells(rows); }

// amount added into the cell; a cell nothing but 0 was added to stays
// empty, as the group table's cells without amounts do.
void AddInto(CKolumnNum0& column, int row, const CNum& amount) {
    if (amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0)) return;
    CNum0 sum = column.GetNum(row);
    sum += amount;
    column.Set(row, sum);
}

}  // namespace

void ComputeYearStartAmounts(const CSamtrakData& data, CYearStartAmounts& amounts) {
    const CKolumnHanterare& table = data.GetKolumnHanterare(false);
    const int rows = table.GetRowCount();
    ResetColumn(amounts.groupOpening, rows);
    ResetColumn(amounts.parentOpening, rows);
    ResetColumn(amounts.groupTranslation, rows);
    if (rows == 0) return;
    // Without "T" every row belongs to the balance sheet.
    const int first = std::max(table.FindRadId("T"), 0);
    const bool groupHasPrevious = HasAnyAmount(table.m_FgSamtrak);
    const bool parentHasPrevious = HasAnyAmount(table.m_FgModer);
    const CBolag* parent = data.m_BolagHanterare.GetModerBolag();

    for (int i = 0; i < data.m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = data.m_BolagHanterare.GetAt(i);
        if (!company) continue;
        const CompanyOpening opening = CompanyOpeningOf(data, table, *company, first);
        const bool foreign = company->HasUtlValuta(false);
        const CBolagKolumnHanterare& columns = company->m_Kolumner;
        for (int row = first; row < rows; ++row) {
            if (IsSumLine(table, row)) continue;
            const CNum0& groupOpening = opening.group[static_cast<size_t>(row)];
            if (!groupHasPrevious) AddInto(amounts.groupOpening, row, groupOpening);
            if (company == parent && !parentHasPrevious) AddInto(amounts.parentOpening, row, groupOpening);
            if (!foreign || !columns.m_SaldoSEK.IsValidIndex(row) || !columns.m_SaldoBokslut.IsValidIndex(row))
                continue;
            // Closing less opening less the year's change at the average
            // rate.
            CNum2 change;
            columns.m_SaldoBokslut.GetNum(row).Sub(opening.own[static_cast<size_t>(row)], change);
            CNum0 translation = columns.m_SaldoSEK.GetNum(row);
            translation -= groupOpening;
            translation -= data.m_Enhet.ToEnhet(company->m_Valuta.ConvertAt(change, kKursGK));
            if (translation.IsValid() && translation.m_Value != 0) AddInto(amounts.groupTranslation, row, translation);
        }
    }
    for (int row = first; row < rows; ++row) {
        if (groupHasPrevious) {
            amounts.groupOpening.Set(row, table.m_FgSamtrak.GetNum(row));
        } else if (!IsSumLine(table, row) && table.m_ForvElim.IsValidIndex(row)) {
            AddInto(amounts.groupOpening, row, table.m_ForvElim.GetNum(row));
        }
        if (parentHasPrevious) amounts.parentOpening.Set(row, table.m_FgModer.GetNum(row));
    }
    if (!groupHasPrevious) table.SumLevelsNum0(amounts.groupOpening, first, rows);
    if (!parentHasPrevious) table.SumLevelsNum0(amounts.parentOpening, first, rows);
    table.SumLevelsNum0(amounts.groupTranslation, first, rows);
}

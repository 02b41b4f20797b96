#include "model/columns/YearStartAmounts.h"

#include <algorithm>
#include <vector>

#include "model/columns/KolumnCell.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/company/UntaxedReserves.h"
#include "model/data/SamtrakData.h"
#include "model/documents/DocHant.h"
#include "model/documents/VerifLista.h"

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

// A cell as an amount, empty counting as 0.
template <class Amount, class Column>
Amount CellOr0(const Column& column, int row) {
    Amount amount;
    if (column.IsValidIndex(row)) amount.CopyRounded(column.GetNum(row), false, Amount::kDecimals);
    if (amount.IsEmptyState()) amount = Amount(0);
    return amount;
}

bool IsNoAmount(const CNum& amount) { return amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0); }

// The equity rows of the balance sheet (from "EK" to the equity total
// "SEK", sum lines aside), and among them those whose growth is a new
// issue: the share capital and the share premium reserve.
struct EquityRows {
    std::vector<int> rows;
    std::vector<int> newIssue;
    int ekfar = -1;
};

EquityRows EquityRowsOf(const CKolumnHanterare& table) {
    EquityRows equity;
    const int ek = table.FindRadId("EK");
    const int sek = table.FindRadId("SEK");
    equity.ekfar = table.FindRadId("EKFÅR");
    const int shareCapital = table.FindRadId("EKB4");
    const int sharePremium = table.FindRadId("EKFR2");
    // The translation reserve holds rates, never a flow of the books.
    const int translationReserve = table.FindRadId("EKFR5");
    if (ek < 0 || sek <= ek) return equity;
    for (int row = ek + 1; row < sek; ++row) {
        if (IsSumLine(table, row) || row == translationReserve) continue;
        if (row == shareCapital || row == sharePremium)
            equity.newIssue.push_back(row);
        else
            equity.rows.push_back(row);
    }
    return equity;
}

}  // namespace

CCompanyYearStart ComputeCompanyYearStart(const CSamtrakData& data, const CBolag& company, bool splitReserves) {
    const CKolumnHanterare& table = data.GetKolumnHanterare(false);
    const int rows = table.GetRowCount();
    CCompanyYearStart start;
    start.own.assign(static_cast<size_t>(rows), CNum2());
    start.opening.assign(static_cast<size_t>(rows), CNum0());
    start.translation.assign(static_cast<size_t>(rows), CNum0());
    start.dividend.assign(static_cast<size_t>(rows), CNum0());
    start.newIssue.assign(static_cast<size_t>(rows), CNum0());
    if (rows == 0) return start;
    // Without "T" every row belongs to the balance sheet.
    const int first = std::max(table.FindRadId("T"), 0);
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
        start.own[static_cast<size_t>(row)] += signedBalance;
    }
    const bool foreign = company.HasUtlValuta(false);
    const auto toGroup = [&](const CNum2& own) {
        return data.m_Enhet.ToEnhet(foreign ? company.m_Valuta.ConvertAt(own, kKursIngBK) : own);
    };
    for (int row = first; row < rows; ++row) start.opening[static_cast<size_t>(row)] = toGroup(start.own[static_cast<size_t>(row)]);

    // The untaxed reserves split as at the year's end: their total out of
    // their rows, the deferred tax on it to "Avs4", the rest to "EKBR1". A
    // foreign company splits in its currency (translated after), a
    // domestic one in the group's unit with the tax in whole units.
    const int ekbr1 = table.FindRadId("EKBR1");
    const int avs4 = table.FindRadId("Avs4");
    if (splitReserves && ekbr1 >= first && avs4 >= first) {
        const std::vector<int> reserves = table.FindRadPrefix("OR");
        CNum6 total;
        total.SetStateQuiet(CNum::kEmpty);
        for (const int row : reserves) {
            if (row < first || row >= rows || IsSumLine(table, row)) continue;
            const size_t r = static_cast<size_t>(row);
            if (foreign) {
                if (IsNoAmount(start.own[r])) continue;
                total.Add(start.own[r], total);
            } else {
                if (IsNoAmount(start.opening[r])) continue;
                total.Add(start.opening[r], total);
            }
            start.own[r] = CNum2();
            start.opening[r] = CNum0();
        }
        const CUntaxedReserveSplit split = SplitUntaxedReserves(total, company.GetSkattesats(false), !foreign);
        const auto book = [&](int row, const CNum6& amount) {
            if (amount.IsEmptyState()) return;
            const size_t r = static_cast<size_t>(row);
            if (foreign) {
                CNum2 part;
                part.CopyRounded(amount, false, 2);
                start.own[r] += part;
                start.opening[r] = toGroup(start.own[r]);
            } else {
                CNum0 part;
                part.CopyRounded(amount, false, 0);
                start.opening[r] += part;
                start.own[r] += part;
            }
        };
        book(ekbr1, split.equity);
        book(avs4, split.tax);
    }

    // Each row's closing as its company-table column holds it, and the
    // year's flow at the rates of its flows: a foreign company's change in
    // its currency at the average rate. What the rates add besides is the
    // row's translation difference.
    const CBolagKolumnHanterare& columns = company.m_Kolumner;
    std::vector<CNum0> flow(static_cast<size_t>(rows), CNum0());
    for (int row = first; row < rows; ++row) {
        if (IsSumLine(table, row)) continue;
        const size_t r = static_cast<size_t>(row);
        if (foreign) {
            // The amount "Saldo i" translates: the closing input, adjusted,
            // with the untaxed reserves' transfer when they are split.
            CNum2 closingOwn = CellOr0<CNum2>(columns.m_SaldoBokslut, row);
            closingOwn += CellOr0<CNum2>(columns.m_Justering, row);
            if (splitReserves) closingOwn += CellOr0<CNum2>(columns.m_FordOR, row);
            CNum2 change;
            closingOwn.Sub(start.own[r], change);
            flow[r] = data.m_Enhet.ToEnhet(company.m_Valuta.ConvertAt(change, kKursGK));
            CNum0 translation = CellOr0<CNum0>(columns.m_SaldoSEK, row);
            translation -= start.opening[r];
            translation -= flow[r];
            if (translation.IsValid() && translation.m_Value != 0) start.translation[r] = translation;
        } else {
            CNum0 closing = CellOr0<CNum0>(splitReserves ? columns.m_SaldoEftFordOR : columns.m_SaldoSEK, row);
            closing -= start.opening[r];
            flow[r] = closing;
        }
    }

    // Each row's flow of a foreign company is rounded to whole units on its own; the flows of
    // balanced books still balance (assets' flows are equity's and
    // liabilities'): what the rounding lost is the cash's, a part of its
    // exchange difference, so that the cash flow goes from the cash at the
    // start to the cash at the end.
    const int equityStart = table.FindRadId("EKoS");
    const int cashTotal = table.FindRadId("SOTKA");
    int cash = -1;
    for (int row = cashTotal - 1; row >= first && cash < 0; --row)
        if (!IsSumLine(table, row)) cash = row;
    if (foreign && equityStart > first && cash >= first && cash < equityStart) {
        CNum0 unbalanced(0);
        for (int row = first; row < rows; ++row) {
            if (IsSumLine(table, row)) continue;
            if (row < equityStart)
                unbalanced += flow[static_cast<size_t>(row)];
            else
                unbalanced -= flow[static_cast<size_t>(row)];
        }
        if (unbalanced.IsValid() && unbalanced.m_Value != 0) {
            const size_t r = static_cast<size_t>(cash);
            flow[r] -= unbalanced;
            CNum0 translation = start.translation[r];
            if (translation.IsEmptyState()) translation = CNum0(0);
            translation += unbalanced;
            start.translation[r] = translation;
        }
    }

    // The equity's flows: a new issue where the share capital or the share
    // premium grows; what else the equity loses over the year, beyond the
    // year's result, paid out as dividend (it stands at the year's result).
    const EquityRows equity = EquityRowsOf(table);
    for (const int row : equity.newIssue) {
        const CNum0& growth = flow[static_cast<size_t>(row)];
        if (row >= first && growth.IsValid() && growth.m_Value > 0) start.newIssue[static_cast<size_t>(row)] = growth;
    }
    if (equity.ekfar >= first) {
        CNum0 rest(0);
        for (const int row : equity.rows)
            if (row >= first) rest += flow[static_cast<size_t>(row)];
        // The year's result: the result row's closing at the rate of flows.
        CNum0 result;
        if (foreign) {
            CNum2 closingOwn = CellOr0<CNum2>(columns.m_SaldoBokslut, equity.ekfar);
            closingOwn += CellOr0<CNum2>(columns.m_Justering, equity.ekfar);
            if (splitReserves) closingOwn += CellOr0<CNum2>(columns.m_FordOR, equity.ekfar);
            result = data.m_Enhet.ToEnhet(company.m_Valuta.ConvertAt(closingOwn, kKursGK));
        } else {
            result = CellOr0<CNum0>(splitReserves ? columns.m_SaldoEftFordOR : columns.m_SaldoSEK, equity.ekfar);
        }
        rest -= result;
        if (rest.IsValid() && rest.m_Value < 0) start.dividend[static_cast<size_t>(equity.ekfar)] = rest;
    }
    return start;
}

namespace {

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
    for (CKolumnNum0* column : {&amounts.groupOpening, &amounts.parentOpening, &amounts.groupTranslation,
                                &amounts.groupDividend, &amounts.parentDividend, &amounts.groupNewIssue,
                                &amounts.parentNewIssue})
        ResetColumn(*column, rows);
    if (rows == 0) return;
    // Without "T" every row belongs to the balance sheet.
    const int first = std::max(table.FindRadId("T"), 0);
    const bool groupHasPrevious = HasAnyAmount(table.m_FgSamtrak);
    const bool parentHasPrevious = HasAnyAmount(table.m_FgModer);
    const CBolag* parent = data.m_BolagHanterare.GetModerBolag();

    for (int i = 0; i < data.m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = data.m_BolagHanterare.GetAt(i);
        if (!company) continue;
        // The group's statements split the untaxed reserves, the parent
        // company's own do not.
        const CCompanyYearStart start = ComputeCompanyYearStart(data, *company, true);
        for (int row = first; row < rows; ++row) {
            if (IsSumLine(table, row)) continue;
            const size_t r = static_cast<size_t>(row);
            if (!groupHasPrevious) AddInto(amounts.groupOpening, row, start.opening[r]);
            AddInto(amounts.groupTranslation, row, start.translation[r]);
            AddInto(amounts.groupDividend, row, start.dividend[r]);
            AddInto(amounts.groupNewIssue, row, start.newIssue[r]);
        }
        if (company != parent) continue;
        const CCompanyYearStart own = ComputeCompanyYearStart(data, *company, false);
        for (int row = first; row < rows; ++row) {
            if (IsSumLine(table, row)) continue;
            const size_t r = static_cast<size_t>(row);
            if (!parentHasPrevious) AddInto(amounts.parentOpening, row, own.opening[r]);
            AddInto(amounts.parentDividend, row, own.dividend[r]);
            AddInto(amounts.parentNewIssue, row, own.newIssue[r]);
        }
    }
    // The group's vouchers at the year's start: their opening amounts, and
    // the acquisition eliminations as they stand at its end.
    CKolumnNum0 vouchers;
    ResetColumn(vouchers, rows);
    if (!groupHasPrevious) data.m_DocHant.GetVerifLista().BookOpeningEliminations(vouchers);
    for (int row = first; row < rows; ++row) {
        if (groupHasPrevious) {
            amounts.groupOpening.Set(row, table.m_FgSamtrak.GetNum(row));
        } else if (!IsSumLine(table, row)) {
            if (table.m_ForvElim.IsValidIndex(row)) AddInto(amounts.groupOpening, row, table.m_ForvElim.GetNum(row));
            AddInto(amounts.groupOpening, row, vouchers.GetNum(row));
        }
        if (parentHasPrevious) amounts.parentOpening.Set(row, table.m_FgModer.GetNum(row));
    }
    if (!groupHasPrevious) table.SumLevelsNum0(amounts.groupOpening, first, rows);
    if (!parentHasPrevious) table.SumLevelsNum0(amounts.parentOpening, first, rows);
    for (CKolumnNum0* column : {&amounts.groupTranslation, &amounts.groupDividend, &amounts.parentDividend,
                                &amounts.groupNewIssue, &amounts.parentNewIssue})
        table.SumLevelsNum0(*column, first, rows);
}

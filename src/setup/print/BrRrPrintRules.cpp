/*
 * Chooses the next template row to print and builds the text of a row for the lists. The walk
 * relies on the tree's order and levels: the rows that follow a row with a higher level lie below
 * it. Nothing is kept between calls, so the caller carries the row printed last.
 */
#include "setup/print/BrRrPrintRules.h"

#include <cstdlib>

#include "setup/AntalAktier.h"
#include "setup/BrRrMall.h"

namespace {

bool IsNonZeroAmount(const CNum2& amount) { return amount.IsValid() && amount.m_Value != 0; }

bool IsSpacerType(int type) { return type == kBrRrLinje || type == kBrRrTomRad || type == kBrRrSidbryt; }

}  // namespace

bool IsResultatKontoNamn(const CString& name) {
    CString word(name);
    word.TrimLeft();
    const int blank = word.FindOneOf(" \t");
    if (blank >= 0) word = word.Left(blank);
    // Four characters at most keeps the number under 10000: "8999 Resultat" gives 8999 and passes,
    // "89991" stops here.
    if (word.IsEmpty() || word.GetLength() > 4) return false;
    for (int i = 0; i < word.GetLength(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
    }
    const int account = std::atoi(word.c_str());
    return account >= 8990 && account <= 8999;
}

const CBrRrMallNodeInfo* NextBrRrRowToPrint(const CBrRrTreeNodePtrList& tree, const CBrRrMallNodeInfo* row,
                                            const CBrRrMallNodeInfo* lastPrinted) {
    while (row && row->GetTyp() != kBrRrSlut) {
        const int type = row->GetTyp();
        if (IsSpacerType(type) || row->m_nDelrubrik != 0 || row->m_nRubrikRad != 0) return row;
        if (type == kBrRrSumma) {
            // A sum right after its own parent falls through to the scan and, with no deeper rows,
            // is passed over.
            if (!lastPrinted || tree.Parent(row) != lastPrinted) return row;
        } else if (type != kBrRrTopRubrik && type != kBrRrRubrik) {
            return row;
        }
        bool hasRowsBelow = false;
        const CBrRrMallNodeInfo* below = tree.Next(row);
        for (; below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row->GetNiva(); below = tree.Next(below)) {
            if (IsSpacerType(below->GetTyp())) continue;
            hasRowsBelow = true;
            if (tree.IsAlwaysShown(below) || IsResultatKontoNamn(below->GetNamn()) ||
                IsNonZeroAmount(below->m_Saldo) || IsNonZeroAmount(below->m_FgSaldo))
                return row;
        }
        // A heading with nothing but spacers below it also prints; a top heading in that place
        // does not.
        if (!hasRowsBelow && type == kBrRrRubrik) return row;
        // The heading goes with every row below it.
        while (below && below->GetTyp() != kBrRrSlut && below->GetNiva() > row->GetNiva()) below = tree.Next(below);
        // below now stands on the first row that is not deeper, so the whole branch is skipped,
        // spacers included.
        row = below;
    }
    return row;
}

CString AvrundningsMarke(const CBrRrMallNodeInfo& row) {
    if (row.m_nAvrundning && row.m_nFgAvrundning) return "Avr.diff";
    if (row.m_nAvrundning) return "Avr.diff(År)";
    if (row.m_nFgAvrundning) return "Avr.diff(Fg)";
    return CString();
}

CString BrRrItemText(const CBrRrMallNodeInfo& row) {
    CString text = row.GetNamn() + "\t" + AvrundningsMarke(row);
    if (row.GetTyp() == kBrRrSumma || IsNonZeroAmount(row.m_Saldo))
        text += "\t" + row.m_Saldo.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
    return text + " ";
}

CString BrRrBalanceCell(const CNum2& balance, bool sumRow) {
    if (!sumRow && !IsNonZeroAmount(balance)) return CString();
    return balance.Format(CNum::kStyleGroupedTrimmed, CNum::kCharProcess, CNum::kCharProcess);
}

CString BrRrSamtrakItemText(const CBrRrMallNodeInfo& row, const CString& placeholder, const CString& shares) {
    CString ids(row.m_strRadId);
    // The ids are separated by tabs in the row, and a tab also divides the cells of the line; left
    // in place, a second id would push the balances one column to the right.
    ids.Replace("\t", ", ");
    const bool sum = row.GetTyp() == kBrRrSumma;
    return ReplaceAntalAktier(row.GetNamn(), placeholder, shares) + "\t" + ids + "\t" +
           BrRrBalanceCell(row.m_Saldo, sum) + "\t" + BrRrBalanceCell(row.m_FgSaldo, sum);
}

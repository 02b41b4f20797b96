/*
 * Turns the group table and one company's figures into tab-separated lines for screen and print.
 * The accounts' row indexes are refreshed first; then each table row is walked in order and all
 * accounts are searched for those placed on it. The sign of an amount decides its column, debit
 * above 0 and credit below.
 */
#include "tables/accountview/VisaKontoLines.h"

#include <string>

#include "foundation/values/Num.h"
#include "model/columns/KolumnHanterare.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"

namespace {

// An invalid amount is neither zero nor empty here, so its line stays in the used-only view
// although VisaKontoAmountPart writes no figure for it.
bool IsZeroOrEmpty(const CNum& amount) {
    return amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0);
}

CString GroupedText(const CNum& amount) {
    return amount.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::kCharProcess);
}

}  // namespace

// The result is put after the title, the interval and their tabs. So 500 fills the third field and
// leaves the fourth empty, while -500 leaves the third empty and fills the fourth with 500.
CString VisaKontoAmountPart(const CNum& amount) {
    if (!amount.IsValid() || amount.m_Value == 0) return CString();
    if (amount.m_Value > 0) return GroupedText(amount) + "\t\t";
    CNum2 magnitude;
    CNum::Negate(amount, magnitude);
    return "\t" + GroupedText(magnitude) + "\t";
}

std::vector<CVisaKontoLine> BuildVisaKontoLines(CBolag& company, bool onlyUsed, const CString& landOn,
                                                int* landIndex) {
    std::vector<CVisaKontoLine> lines;
    int land = -1;
    CKontoHanterare& accounts = company.m_KontoHanterare;
    // Must run before the loops below, which find a row's accounts by m_nRadIndex. It updates the
    // company's own accounts.
    for (int i = 0; i < accounts.GetSize(); ++i) accounts.GetAt(i)->UpdateKoppling(accounts);
    CSamtrakData* group = GetSamtrakData();
    if (!group) {
        if (landIndex) *landIndex = land;
        return lines;
    }
    const CEKRadIntervall range;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    CBolagKolumnHanterare& k = company.GetKolumnHanterare(false);
    for (int j = 0; j < table.GetRowCount(); ++j) {
        CNum2 amount;
        // A row outside the company's column keeps this empty state and is passed over when only
        // used rows are wanted.
        amount.SetStateQuiet(CNum::kEmpty);
        if (k.m_SaldoBokslut.IsValidIndex(j)) {
            amount.m_Value = k.m_SaldoBokslut.GetAt(j).m_Value;
            amount.m_State = k.m_SaldoBokslut.GetAt(j).m_State;
        }
        // Rows outside m_nT to m_nEKoS change sign: 500 there becomes -500 and lands under credit.
        // An empty amount stays empty, which the filter below relies on. Account balances keep
        // their own sign.
        if (j < range.m_nT || j > range.m_nEKoS) {
            CNum2 negated;
            CNum::NegateKeepEmpty(amount, negated);
            amount = negated;
        }
        if (onlyUsed && IsZeroOrEmpty(amount)) continue;
        const CString code = table.m_RadId.IsValidIndex(j) ? table.m_RadId.GetAt(j).m_strText : CString();
        // Only the first matching row counts. With seven lines built so far the index is 7, the
        // place its row line takes if it gets one.
        if (land < 0 && !landOn.IsEmpty() && code == landOn) land = static_cast<int>(lines.size());
        const CString title = table.m_Tablarad.IsValidIndex(j) ? table.m_Tablarad.GetAt(j).m_strText : CString();
        const CString interval = table.m_Info.IsValidIndex(j) ? table.m_Info.GetAt(j).m_strIntervall : CString();
        const CString rowLine = title + "\t" + interval + "\t" + VisaKontoAmountPart(amount);
        bool rowAdded = false;
        for (int i = 0; i < accounts.GetSize(); ++i) {
            const CKonto& account = *accounts.GetAt(i);
            if (account.m_nRadIndex != j) continue;
            const CNum2E balance = accounts.m_bPeriodSaldo ? account.GetPeriodSaldo() : account.GetSaldo();
            if (onlyUsed && IsZeroOrEmpty(balance)) continue;
            // The row line waits for the first listed account, so a row without one leaves no
            // line.
            if (!rowAdded) {
                lines.push_back({rowLine, true});
                rowAdded = true;
            }
            CString accountLine = "  ";
            accountLine += CString(std::to_string(account.m_nKontoNr).c_str());
            accountLine += " ";
            accountLine += account.GetNamn();
            // Two tabs leave the interval field empty and keep the balance in the amount columns.
            accountLine += "\t\t";
            accountLine += VisaKontoAmountPart(balance);
            lines.push_back({accountLine, false});
        }
    }
    // A row to land on without listed accounts lands on the next row line;
    // none follows: no line.
    if (land >= static_cast<int>(lines.size())) land = -1;
    if (landIndex) *landIndex = land;
    return lines;
}

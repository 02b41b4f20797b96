#include "model/accounts/Konto.h"

#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoHanterare.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/accounts/AmountRules.h"

namespace {

// The version that first stores the row index.
constexpr int kRadIndexVersion = 45;


CString AmountText(const CNum& amount) {
    return amount.Format(CNum::kStylePlain, CNum::GetDecimalSeparator(), CNum::kCharNone);
}

// Debit and credit of a balance, tab-separated: a positive amount is debit,
// any other the negated amount as credit.
CString DebitCredit(const CNum& amount) {
    if (IsPositive(amount)) return AmountText(amount) + "\t";
    CNum2 negated;
    CNum::Negate(amount, negated);
    return "\t" + AmountText(negated);
}

// Debit and credit as the account lists show them: above 0 debit, below 0
// its magnitude as credit, and 0, empty or invalid in neither column.
CString ListDebitCredit(const CNum& amount) {
    if (!amount.IsValid() || amount.m_Value == 0) return "\t";
    if (amount.m_Value > 0) return AmountText(amount) + "\t";
    CNum2 negated;
    CNum::Negate(amount, negated);
    return "\t" + AmountText(negated);
}

}  // namespace

bool CKonto::UpdateKoppling(const CKontoHanterare& list) {
    m_nRadIndex = -1;
    m_strRadText.Empty();
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    if (baskonto <= 0) return false;
    int chosen = baskonto;
    if (kredit > 0) {
        const CNum& saldo = list.m_bPeriodSaldo ? m_PeriodSaldo : m_Saldo;
        if (!IsPositive(saldo)) chosen = kredit;
    }
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return false;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    m_nRadIndex = table.FindRadForKonto(chosen);
    if (m_nRadIndex < 0) return false;
    if (table.m_Tablarad.IsValidIndex(m_nRadIndex)) m_strRadText = table.m_Tablarad.GetAt(m_nRadIndex).m_strText;
    return true;
}

CString CKonto::GetBalanceTexts(const CKontoHanterare& list) const {
    return DebitCredit(list.m_bPeriodSaldo ? m_PeriodSaldo : m_Saldo) + "\t" +
           DebitCredit(list.m_bPeriodSaldo ? m_FgPeriodSaldo : m_FgSaldo);
}

CString CKonto::GetListText(const CKontoHanterare& list) const {
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    CString mapping = baskonto > 0 ? FormatString("%d", baskonto) : CString("-");
    mapping += kredit > 0 ? FormatString("(%d)", kredit) : CString("(-)");
    return FormatString("%d\t%s\t%s\t%s\t%s", m_nKontoNr, m_strNamn, mapping,
                        ListDebitCredit(list.m_bPeriodSaldo ? m_PeriodSaldo : m_Saldo),
                        ListDebitCredit(list.m_bPeriodSaldo ? m_FgPeriodSaldo : m_FgSaldo));
}

CString CKonto::GetExportText(const CKontoHanterare& list) const {
    return FormatString("%d\t%s\t%s\t%s", m_nKontoNr, m_strNamn, GetBalanceTexts(list), m_strRadText);
}

CString CKonto::GetBaskontoDlgText(const CKontoHanterare& list) const {
    const CString line = GetExportText(list);
    const int tab = line.Find('\t');
    const CString number = line.Left(tab);
    const CString rest = line.Mid(tab);
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    // The closing balance decides here, whatever the period setting.
    const int chosen = kredit > 0 && !IsPositive(m_Saldo) ? kredit : baskonto;
    if (chosen > 0) return FormatString("%s\t%d%s", number, chosen, rest);
    return FormatString("%s\t%s%s", number, " ", rest);
}

bool CKonto::Save(CPCacheFile& file) const {
    file.WriteInt(m_nKontoNr);
    file.WriteString(m_strNamn);
    file.WriteNum2(m_Saldo);
    file.WriteNum2(m_Budget);
    file.WriteInt(m_nFgSaldoTaget);
    file.WriteNum2(m_FgSaldo);
    file.WriteNum2(m_PeriodSaldo);
    file.WriteNum2(m_FgPeriodSaldo);
    file.WriteString(m_strRadText);
    file.WriteInt(m_nRadIndex);
    return file.IsOK();
}

bool CKonto::Load(CRecordReader& in) {
    const int version = in.Version();
    CKonto konto;
    konto.m_nKontoNr = in.ReadInt();
    konto.m_strNamn = in.ReadString();
    if (version < kKopplingVersion) {
        konto.m_nOldSru = in.ReadInt();
        konto.m_nOldSru2 = in.ReadInt();
    }
    in.ReadNum(konto.m_Saldo);
    in.ReadNum(konto.m_Budget);
    konto.m_nFgSaldoTaget = in.ReadInt();
    in.ReadNum(konto.m_FgSaldo);
    if (version < kKopplingVersion) konto.m_nOldBaskonto = in.ReadInt();
    in.ReadNum(konto.m_PeriodSaldo);
    in.ReadNum(konto.m_FgPeriodSaldo);
    if (version < kKopplingVersion) {
        konto.m_nOldKreditBaskonto = in.ReadInt();
        konto.m_nOldKreditSru = in.ReadInt();
        konto.m_nOldKreditSru2 = in.ReadInt();
    }
    konto.m_strRadText = in.ReadString();
    konto.m_nRadIndex = version >= kRadIndexVersion ? in.ReadInt() : -1;
    if (!in.IsOK()) return false;
    *this = konto;
    return true;
}

#include "model/accounts/Konto.h"

#include <cstring>
#include <utility>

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

// CKontoText -------------------------------------------------------------------

CKontoText& CKontoText::operator=(const CKontoText& other) {
    if (this != &other) SetOwn(other.View());
    return *this;
}

CKontoText& CKontoText::operator=(CKontoText&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_text = other.m_text;
    m_length = other.m_length;
    m_owned = other.m_owned;
    other.m_text = kEmpty;
    other.m_length = 0;
    other.m_owned = false;
    return *this;
}

void CKontoText::SetOwn(std::string_view text) {
    // As a C text would end: the writer writes up to the NUL.
    text = text.substr(0, text.find('\0'));
    if (text.empty()) {
        Release();
        return;
    }
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    Release();
    m_text = copy;
    m_length = static_cast<uint32_t>(text.size());
    m_owned = true;
}

void CKontoText::Release() noexcept {
    if (m_owned) delete[] m_text;
    m_text = kEmpty;
    m_length = 0;
    m_owned = false;
}

// CKonto -------------------------------------------------------------------------

void CKonto::CopyValues(const CKonto& other) {
    m_nKontoNr = other.m_nKontoNr;
    m_nFgSaldoTaget = other.m_nFgSaldoTaget;
    m_nRadIndex = other.m_nRadIndex;
    m_nOldSru = other.m_nOldSru;
    m_nOldSru2 = other.m_nOldSru2;
    m_nOldBaskonto = other.m_nOldBaskonto;
    m_nOldKreditBaskonto = other.m_nOldKreditBaskonto;
    m_nOldKreditSru = other.m_nOldKreditSru;
    m_nOldKreditSru2 = other.m_nOldKreditSru2;
    std::memcpy(m_states, other.m_states, sizeof m_states);
    std::memcpy(m_values, other.m_values, sizeof m_values);
}

void CKonto::SetBelopp(Belopp which, const CNum& amount) {
    CNum2 rounded;
    rounded.Assign(amount);
    m_values[which] = rounded.m_Value;
    m_states[which] = static_cast<uint8_t>(rounded.m_State);
}

bool CKonto::UpdateKoppling(const CKontoHanterare& list) {
    // The row text is set once, at the end: an account whose row stays
    // keeps its text as it is.
    m_nRadIndex = -1;
    std::string_view radText;
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    const CSamtrakData* group = GetSamtrakData();
    if (baskonto > 0 && group) {
        int chosen = baskonto;
        if (kredit > 0 && !IsPositive(GetBelopp(list.m_bPeriodSaldo ? kPeriodSaldo : kSaldo))) chosen = kredit;
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        m_nRadIndex = table.FindRadForKonto(chosen);
        if (m_nRadIndex >= 0 && table.m_Tablarad.IsValidIndex(m_nRadIndex))
            radText = table.m_Tablarad.GetAt(m_nRadIndex).m_strText.view();
    }
    SetRadText(radText);
    return m_nRadIndex >= 0;
}

CString CKonto::GetBalanceTexts(const CKontoHanterare& list) const {
    return DebitCredit(GetBelopp(list.m_bPeriodSaldo ? kPeriodSaldo : kSaldo)) + "\t" +
           DebitCredit(GetBelopp(list.m_bPeriodSaldo ? kFgPeriodSaldo : kFgSaldo));
}

CString CKonto::GetListText(const CKontoHanterare& list) const {
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    CString mapping = baskonto > 0 ? FormatString("%d", baskonto) : CString("-");
    mapping += kredit > 0 ? FormatString("(%d)", kredit) : CString("(-)");
    return FormatString("%d\t%s\t%s\t%s\t%s", m_nKontoNr, GetNamn(), mapping,
                        ListDebitCredit(GetBelopp(list.m_bPeriodSaldo ? kPeriodSaldo : kSaldo)),
                        ListDebitCredit(GetBelopp(list.m_bPeriodSaldo ? kFgPeriodSaldo : kFgSaldo)));
}

CString CKonto::GetExportText(const CKontoHanterare& list) const {
    return FormatString("%d\t%s\t%s\t%s", m_nKontoNr, GetNamn(), GetBalanceTexts(list), GetRadText());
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
    const int chosen = kredit > 0 && !IsPositive(GetSaldo()) ? kredit : baskonto;
    if (chosen > 0) return FormatString("%s\t%d%s", number, chosen, rest);
    return FormatString("%s\t%s%s", number, " ", rest);
}

bool CKonto::Save(CPCacheFile& file) const {
    file.WriteInt(m_nKontoNr);
    file.WriteString(m_namn.c_str());
    file.WriteNum2(GetSaldo());
    file.WriteNum2(GetBudget());
    file.WriteInt(m_nFgSaldoTaget);
    file.WriteNum2(GetFgSaldo());
    file.WriteNum2(GetPeriodSaldo());
    file.WriteNum2(GetFgPeriodSaldo());
    file.WriteString(m_radText.c_str());
    file.WriteInt(m_nRadIndex);
    return file.IsOK();
}

bool CKonto::Load(CRecordReader& in) {
    const int version = in.Version();
    CKonto konto;
    CNum2E amounts[kBeloppCount];
    konto.m_nKontoNr = in.ReadInt();
    konto.m_namn.SetOwn(in.ReadString().view());
    if (version < kKopplingVersion) {
        konto.m_nOldSru = in.ReadInt();
        konto.m_nOldSru2 = in.ReadInt();
    }
    in.ReadNum(amounts[kSaldo]);
    in.ReadNum(amounts[kBudget]);
    konto.m_nFgSaldoTaget = in.ReadInt();
    in.ReadNum(amounts[kFgSaldo]);
    if (version < kKopplingVersion) konto.m_nOldBaskonto = in.ReadInt();
    in.ReadNum(amounts[kPeriodSaldo]);
    in.ReadNum(amounts[kFgPeriodSaldo]);
    if (version < kKopplingVersion) {
        konto.m_nOldKreditBaskonto = in.ReadInt();
        konto.m_nOldKreditSru = in.ReadInt();
        konto.m_nOldKreditSru2 = in.ReadInt();
    }
    konto.m_radText.SetOwn(in.ReadString().view());
    konto.m_nRadIndex = version >= kRadIndexVersion ? in.ReadInt() : -1;
    if (!in.IsOK()) return false;
    // As read: the stored text of an amount in the class's two decimals.
    for (int i = 0; i < kBeloppCount; ++i) {
        konto.m_values[i] = amounts[i].m_Value;
        konto.m_states[i] = static_cast<uint8_t>(amounts[i].m_State);
    }
    *this = std::move(konto);
    return true;
}

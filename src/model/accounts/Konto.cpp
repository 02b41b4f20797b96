/*
 * Keeps, maps, prints and reads one account. UpdateKoppling looks the account number up in the
 * list's mapping, picks a base account by the sign of the balance and stores the table row found
 * for it; the export line later prints that stored title, so it shows the state of the last
 * update. GetBaskontoDlgText is cut from the export line, which in turn holds the columns of
 * GetBalanceTexts, so a change of columns in one reaches the others. Reading goes through
 * CKontoRecord::Read, which needs an account that already has a text store.
 */
#include "model/accounts/Konto.h"

#include <cstring>
#include <utility>

#include "foundation/format/StrUtil.h"
#include "model/accounts/AmountRules.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoRecord.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"

namespace {

// The version that first stores the row index.
constexpr int kRadIndexVersion = 45;

CString AmountText(const CNum& amount) {
    return amount.Format(CNum::kStylePlain, CNum::GetDecimalSeparator(), CNum::kCharNone);
}

// Debit and credit of a balance, tab-separated: a positive amount is debit,
// any other the negated amount as credit.
CString DebitCredit(const CNum& amount) {
    // Either way the result holds one tab, so the columns after it keep their places: 125 gives
    // "125" and a tab, -125 a tab and "125".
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

// CKonto -------------------------------------------------------------------------

const char* CKonto::Place(CKontoTextStore& store, std::string_view text) {
    // The empty text gets a literal, so the pointer is not null and the store is not touched. A
    // placed copy has no NUL after it: it can be read only together with its length.
    if (text.empty()) return "";
    char* copy = static_cast<char*>(store.allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return copy;
}

// The text may be a view into this same store, as a monotonic store neither frees nor moves what
// it has handed out. Accounts of one list place their texts in one store, which has no locking, so
// they must not be set from several threads at once.
void CKonto::SetText(const char*& at, uint32_t& length, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (text.empty()) {
        at = "";
        length = 0;
        return;
    }
    // An account on its own holds a text or two: a first block of about
    // their size.
    if (!m_texts) m_texts = std::make_shared<CKontoTextStore>(text.size() + 64);
    at = Place(*m_texts, text);
    length = static_cast<uint32_t>(text.size());
}

// Rounding is done by the 2-decimal type before value and state are taken apart; copying the value
// of a number with other decimals straight across would change its scale.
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
    // The view points into the group table's own text until SetRadText copies it; left empty, it
    // clears the title of an account that no longer has a row.
    std::string_view radText;
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    const CSamtrakData* group = GetSamtrakData();
    if (baskonto > 0 && group) {
        int chosen = baskonto;
        // With base account 1510 and credit base account 2510, a balance of 300 gives 1510 and one
        // of -300 gives 2510. The balance tested is the one the list's period setting selects, so
        // a change of that setting can move the account to another row.
        if (kredit > 0 && !IsPositive(GetBelopp(list.m_bPeriodSaldo ? kPeriodSaldo : kSaldo))) chosen = kredit;
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        m_nRadIndex = table.FindRadForKonto(chosen);
        if (m_nRadIndex >= 0 && table.m_Tablarad.IsValidIndex(m_nRadIndex))
            radText = table.m_Tablarad.GetAt(m_nRadIndex).m_strText.view();
    }
    // SetRadText places nothing when the title is the same. That matters here, since updates are
    // repeated and the store gives no memory back before it goes.
    SetRadText(radText);
    return m_nRadIndex >= 0;
}

CString CKonto::GetBalanceTexts(const CKontoHanterare& list) const {
    // Four columns with three tabs: a current balance of 100 and a previous one of -50 fill the
    // first and the last column and leave the two between them empty.
    return DebitCredit(GetBelopp(list.m_bPeriodSaldo ? kPeriodSaldo : kSaldo)) + "\t" +
           DebitCredit(GetBelopp(list.m_bPeriodSaldo ? kFgPeriodSaldo : kFgSaldo));
}

CString CKonto::GetListText(const CKontoHanterare& list) const {
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    // An account mapped to 1510 alone reads "1510(-)", one with 2510 on the credit side
    // "1510(2510)".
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
    // The export line starts with the number printed by %d, so the first tab is the one right
    // after it. The rest keeps that tab, which is why the formats below put none in front of it.
    const int tab = line.Find('\t');
    const CString number = line.Left(tab);
    const CString rest = line.Mid(tab);
    const CKontoKoppling* koppling = list.FindKoppling(m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    // The closing balance decides here, whatever the period setting.
    const int chosen = kredit > 0 && !IsPositive(GetSaldo()) ? kredit : baskonto;
    if (chosen > 0) return FormatString("%s\t%d%s", number, chosen, rest);
    // A space holds the place of the missing base account, so the columns after it stay where they
    // are.
    return FormatString("%s\t%s%s", number, " ", rest);
}

bool CKonto::Save(CPCacheFile& file) const {
    {
        // The writer's life ends with the block, before the file is asked for its state, so that
        // anything it still does at its end counts in the answer.
        CKontoRecord::Writer writer(file);
        writer.Konto(*this);
    }
    return file.IsOK();
}

bool CKonto::Load(CRecordReader& in) {
    // The record is read into an account of its own and moved over this one only when complete; a
    // read that fails halfway therefore leaves this account as it was.
    CKonto konto;
    konto.m_texts = std::make_shared<CKontoTextStore>(128);
    std::string_view lastRadText;
    if (!CKontoRecord::Read(in, in.Version(), konto, lastRadText)) return false;
    *this = std::move(konto);
    return true;
}

// The account record ---------------------------------------------------------------

bool CKontoRecord::Read(CRecordReader& in, int version, CKonto& konto, std::string_view& lastRadText) {
    // The account must come with a store. Fields are filled as they are read, so after a false the
    // account is half filled and the caller has to drop it.
    CKontoTextStore& store = *konto.m_texts;
    CString kept;  // a text the reader had to copy
    const auto text = [&](std::string_view& view) {
        unsigned stored = 0;
        const char* read = in.ReadTextRecord(kept, stored);
        if (!read) return false;
        // The text ends at its first NUL or, without one, at its stored length, which keeps the
        // search inside the bytes that were read.
        view = std::string_view(read, strnlen(read, stored));
        return true;
    };
    const auto integer = [&](int& value) {
        value = in.ReadInt();
        return in.IsOK();
    };
    // The amounts are kept aside until the record is read: stored one by
    // one, each would make the reader look at the file's block again.
    rawamount::Amount amounts[CKonto::kBeloppCount];
    const auto amount = [&](CKonto::Belopp which) {
        amounts[which] = in.ReadAmount(CNum2::kDecimals);
        return in.IsOK();
    };
    // Below version 82 the six old mapping fields stand in three places between the amounts. Each
    // must be read exactly where it stands, or every later field is taken from the wrong bytes.
    const bool oldMapping = version < kKopplingVersion;
    std::string_view namn;
    if (!integer(konto.m_nKontoNr) || !text(namn)) return false;
    // The name is copied before the next text is read, since the view may lie in the buffer that
    // the next text reuses.
    konto.m_namn = CKonto::Place(store, namn);
    konto.m_namnLength = static_cast<uint32_t>(namn.size());
    if (oldMapping && !(integer(konto.m_nOldSru) && integer(konto.m_nOldSru2))) return false;
    if (!amount(CKonto::kSaldo) || !amount(CKonto::kBudget) || !integer(konto.m_nFgSaldoTaget) ||
        !amount(CKonto::kFgSaldo))
        return false;
    if (oldMapping && !integer(konto.m_nOldBaskonto)) return false;
    if (!amount(CKonto::kPeriodSaldo) || !amount(CKonto::kFgPeriodSaldo)) return false;
    if (oldMapping &&
        !(integer(konto.m_nOldKreditBaskonto) && integer(konto.m_nOldKreditSru) && integer(konto.m_nOldKreditSru2)))
        return false;
    for (int i = 0; i < CKonto::kBeloppCount; ++i) {
        konto.m_values[i] = amounts[i].m_Value;
        konto.m_states[i] = static_cast<uint8_t>(amounts[i].m_State);
    }
    std::string_view radText;
    if (!text(radText)) return false;
    // The last placed title is carried from account to account: three accounts in a row with one
    // title and a fourth with another place two texts. An empty title leaves the carried one
    // standing, so the same title after it is still shared.
    if (!radText.empty() && radText != lastRadText) lastRadText = {CKonto::Place(store, radText), radText.size()};
    konto.m_radText = radText.empty() ? "" : lastRadText.data();
    konto.m_radTextLength = static_cast<uint32_t>(radText.size());
    konto.m_nRadIndex = -1;
    // Records below version 45 end with the title; their accounts keep the row index -1 until
    // UpdateKoppling finds a row.
    return version < kRadIndexVersion || integer(konto.m_nRadIndex);
}

#include "model/accounts/KontoHanterare.h"

#include <algorithm>
#include <string>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoIntervall.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "platform/CharCase.h"
#include "model/accounts/AmountRules.h"

namespace {

// The first versions of the account list record and of its fields.
constexpr int kKontoListaVersion = 8;
constexpr int kPeriodSaldoVersion = 41;
constexpr int kKopplingsOptionVersion = 47;
constexpr int kKontoplanVersion = 81;

// Every number of an unmapped-account text up to this count, then " ... m. fl.".
constexpr int kMaxListedKonton = 20;
// Account numbers have at most six digits.
constexpr int kMaxKontoNr = 999999;

constexpr unsigned kKopplingBytes = 7 * 4;


void AppendListed(CString& text, int& count, int nr) {
    if (count < kMaxListedKonton) {
        if (count > 0) text += ", ";
        text += FormatString("%d", nr);
    } else if (count == kMaxListedKonton) {
        text += " ... m. fl.";
    }
    ++count;
}

}  // namespace

int CKontoplan::GetTyp(const char* chartName) {
    const CString name(chartName);
    auto is = [&](const std::string& candidate) { return name.CompareNoCase(candidate.c_str()) == 0; };
    if (is("BAS95") || is("BAS96")) return 1;
    if (is("EUBAS97") || is("EUBAS99") || is("BAS2000") || is("BAS99")) return 2;
    for (int year = 2003; year <= 2013; ++year)
        if (is("EUBAS" + std::to_string(year)) || is("BAS" + std::to_string(year))) return 2;
    for (int year = 2007; year <= 2013; ++year)
        if (is("NE" + std::to_string(year))) return 3;
    return 0;
}

void CopyKontoArray(CKontoArray& target, const CKontoArray& source) {
    CKontoArray copies;
    copies.reserve(source.size());
    for (const auto& konto : source) {
        if (konto->m_nKontoNr > kMaxKontoNr) {
            MessageWarning(FormatString("Kan ej spara konto '%d' p g a kontotnummret innehåller fler än 6 siffror.\r\n"
                                        "Kontoplanen och dess saldon bör kontrolleras.",
                                        konto->m_nKontoNr));
            continue;
        }
        copies.push_back(std::make_unique<CKonto>(*konto));
    }
    target = std::move(copies);
}

void CopyKontoMap(CKontoMap& target, const CKontoMap& source) { target = source; }

CKonto* CKontoHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Konton[static_cast<size_t>(index)].get();
}

bool CKontoHanterare::AddKonto(std::unique_ptr<CKonto>& konto) {
    if (!konto) return false;
    const int nr = konto->m_nKontoNr;
    if (m_bOrdered) {
        // In a list in its order a number that is there already stands
        // where the new one would go.
        const auto place = LowerBound(nr);
        if (place != m_Konton.end() && (*place)->m_nKontoNr == nr) return false;
        m_Konton.insert(place, std::move(konto));
        return true;
    }
    // The list's order: by the first four digits, then by the number. The
    // new number's own digits are taken once, not once for every account it
    // passes.
    const int normalized = NormalizeKontoNr(nr);
    auto place = m_Konton.end();
    for (auto it = m_Konton.begin(); it != m_Konton.end(); ++it) {
        const int other = (*it)->m_nKontoNr;
        if (other == nr) return false;
        if (place == m_Konton.end()) {
            const int otherNormalized = NormalizeKontoNr(other);
            if (normalized < otherNormalized || (normalized == otherNormalized && nr < other)) place = it;
        }
    }
    m_Konton.insert(place, std::move(konto));
    return true;
}

bool CKontoHanterare::InOrder(int first, int second) {
    const int a = NormalizeKontoNr(first);
    const int b = NormalizeKontoNr(second);
    return a < b || (a == b && first < second);
}

CKontoArray::const_iterator CKontoHanterare::LowerBound(int kontoNr) const {
    return std::lower_bound(m_Konton.begin(), m_Konton.end(), kontoNr,
                            [](const std::unique_ptr<CKonto>& konto, int nr) { return InOrder(konto->m_nKontoNr, nr); });
}

bool CKontoHanterare::IsOrdered(const CKontoArray& konton) {
    for (size_t i = 1; i < konton.size(); ++i)
        if (!InOrder(konton[i - 1]->m_nKontoNr, konton[i]->m_nKontoNr)) return false;
    return true;
}

void CKontoHanterare::RemoveAll(bool clearMap) {
    m_Konton.clear();
    m_bOrdered = true;
    if (clearMap) m_Kopplingar.clear();
    m_bPeriodSaldo = false;
    m_bKopplingsOption = false;
}

void CKontoHanterare::Copy(const CKontoHanterare& source) {
    if (&source == this) return;
    RemoveAll(true);
    m_nKontoplanTyp = source.m_nKontoplanTyp;
    m_bPeriodSaldo = source.m_bPeriodSaldo;
    m_bKopplingsOption = source.m_bKopplingsOption;
    CopyKontoArray(m_Konton, source.m_Konton);
    // Accounts left out keep the others in their order.
    m_bOrdered = source.m_bOrdered;
    CopyKontoMap(m_Kopplingar, source.m_Kopplingar);
}

void CKontoHanterare::UpdateKopplingar() {
    for (const auto& konto : m_Konton) konto->UpdateKoppling(*this);
}

bool CKontoHanterare::SetKoppling(CKonto& konto, int baskonto) {
    auto it = m_Kopplingar.find(konto.m_nKontoNr);
    if (it != m_Kopplingar.end()) {
        it->second.m_nBaskonto = baskonto;
    } else {
        CKontoKoppling koppling;
        koppling.m_nKontoNr = konto.m_nKontoNr;
        koppling.m_nBaskonto = baskonto;
        koppling.m_nKreditBaskonto = baskonto == 0 ? -1 : 0;
        m_Kopplingar[konto.m_nKontoNr] = koppling;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetKreditKoppling(CKonto& konto, int kreditBaskonto) {
    auto it = m_Kopplingar.find(konto.m_nKontoNr);
    if (it != m_Kopplingar.end()) {
        it->second.m_nKreditBaskonto = kreditBaskonto;
    } else {
        CKontoKoppling koppling;
        koppling.m_nKontoNr = konto.m_nKontoNr;
        koppling.m_nKreditBaskonto = kreditBaskonto == 0 ? -1 : kreditBaskonto;
        m_Kopplingar[konto.m_nKontoNr] = koppling;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetSruKod(int kontoNr, int sru) {
    auto it = m_Kopplingar.find(kontoNr);
    if (it == m_Kopplingar.end()) return false;
    it->second.m_nSru = sru;
    return true;
}

int CKontoHanterare::GetKoppladBaskonto(const CKonto& konto) const {
    const CKontoKoppling* koppling = FindKoppling(konto.m_nKontoNr);
    return koppling ? koppling->m_nBaskonto : 0;
}

const CKontoKoppling* CKontoHanterare::FindKoppling(int kontoNr) const {
    const auto it = m_Kopplingar.find(kontoNr);
    return it == m_Kopplingar.end() ? nullptr : &it->second;
}

CKonto* CKontoHanterare::FindKonto(int kontoNr) const {
    if (m_bOrdered) {
        const auto place = LowerBound(kontoNr);
        return place != m_Konton.end() && (*place)->m_nKontoNr == kontoNr ? place->get() : nullptr;
    }
    for (const auto& konto : m_Konton)
        if (konto->m_nKontoNr == kontoNr) return konto.get();
    return nullptr;
}

bool CKontoHanterare::GetOkoppladeText(CString& withBalance, CString& withoutBalance, int& firstKonto) const {
    withBalance.Empty();
    withoutBalance.Empty();
    firstKonto = 0;
    CSamtrakData* group = GetSamtrakData();
    int withCount = 0;
    int withoutCount = 0;
    for (const auto& konto : m_Konton) {
        if (konto->m_nKontoNr <= 999) continue;
        // Mapped means mapped to a base account that the chart names.
        const int baskonto = GetKoppladBaskonto(*konto);
        if (group && !group->m_BasKontoUppslag.GetText(baskonto, m_nKontoplanTyp).IsEmpty()) continue;
        if (HasBalance(konto->m_Saldo) || HasBalance(konto->m_FgSaldo)) {
            if (withCount == 0) firstKonto = konto->m_nKontoNr;
            AppendListed(withBalance, withCount, konto->m_nKontoNr);
        } else {
            if (firstKonto == 0) firstKonto = konto->m_nKontoNr;
            AppendListed(withoutBalance, withoutCount, konto->m_nKontoNr);
        }
    }
    return withCount > 0 || withoutCount > 0;
}

bool CKontoHanterare::ReportOkopplade(CString& message, int& firstKonto) const {
    message.Empty();
    CString withBalance;
    CString withoutBalance;
    if (!GetOkoppladeText(withBalance, withoutBalance, firstKonto)) return false;
    if (!withBalance.IsEmpty())
        message += FormatString("Följande konton har saldo, men är inte kopplade till något baskonto:\n\n%s\n\n",
                                withBalance);
    if (!withoutBalance.IsEmpty())
        message += FormatString("Följande konton utan saldo är inte kopplade till något baskonto:\n\n%s\n\n",
                                withoutBalance);
    return true;
}

bool CKontoHanterare::HasOkopplade() const {
    CString withBalance;
    CString withoutBalance;
    int first = 0;
    GetOkoppladeText(withBalance, withoutBalance, first);
    return !withBalance.IsEmpty();
}

bool CKontoHanterare::HasOplaceradeKonton() {
    for (const auto& konto : m_Konton) {
        if (konto->m_nRadIndex != -1) continue;
        if (!konto->UpdateKoppling(*this)) return true;
    }
    return false;
}

bool CKontoHanterare::Save(CPCacheFile& file) const {
    file.WriteInt(GetSize());
    for (const auto& konto : m_Konton) konto->Save(file);
    file.WriteInt(m_bPeriodSaldo ? 1 : 0);
    file.WriteInt(m_bKopplingsOption ? 1 : 0);
    file.WriteInt(m_nKontoplanTyp);
    file.WriteInt(static_cast<int>(m_Kopplingar.size()));
    for (const auto& [nr, koppling] : m_Kopplingar) {
        file.WriteInt(koppling.m_nKontoNr);
        file.WriteInt(koppling.m_nBaskonto);
        file.WriteInt(koppling.m_nKreditBaskonto);
        file.WriteInt(koppling.m_nSru);
        file.WriteInt(koppling.m_nSru2);
        file.WriteInt(koppling.m_nKreditSru);
        file.WriteInt(koppling.m_nKreditSru2);
    }
    return file.IsOK();
}

bool CKontoHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    CKontoArray konton;
    CKontoMap kopplingar;
    bool periodSaldo = false;
    bool kopplingsOption = false;
    int kontoplanTyp = 0;
    if (version >= kKontoListaVersion) {
        int32_t count = 0;
        if (!in.ReadCount(count, CKonto::kMinRecordBytes)) return false;
        konton.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto konto = std::make_unique<CKonto>();
            if (!konto->Load(in)) return false;
            konton.push_back(std::move(konto));
        }
        if (version >= kPeriodSaldoVersion) periodSaldo = in.ReadFlag();
        if (version >= kKopplingsOptionVersion) kopplingsOption = in.ReadFlag();
        if (version >= kKontoplanVersion) kontoplanTyp = in.ReadInt();
        if (version >= kKopplingVersion) {
            int32_t mappings = 0;
            if (!in.ReadCount(mappings, kKopplingBytes)) return false;
            for (int i = 0; i < mappings; ++i) {
                CKontoKoppling koppling;
                koppling.m_nKontoNr = in.ReadInt();
                koppling.m_nBaskonto = in.ReadInt();
                koppling.m_nKreditBaskonto = in.ReadInt();
                koppling.m_nSru = in.ReadInt();
                koppling.m_nSru2 = in.ReadInt();
                koppling.m_nKreditSru = in.ReadInt();
                koppling.m_nKreditSru2 = in.ReadInt();
                if (!in.IsOK()) return false;
                kopplingar[koppling.m_nKontoNr] = koppling;
            }
        } else {
            // Older files keep the mapping in the accounts' own fields.
            for (const auto& konto : konton) {
                CKontoKoppling koppling;
                koppling.m_nKontoNr = konto->m_nKontoNr;
                koppling.m_nBaskonto = konto->m_nOldBaskonto;
                koppling.m_nKreditBaskonto = konto->m_nOldKreditBaskonto;
                koppling.m_nSru = konto->m_nOldSru;
                koppling.m_nSru2 = konto->m_nOldSru2;
                koppling.m_nKreditSru = konto->m_nOldKreditSru;
                koppling.m_nKreditSru2 = konto->m_nOldKreditSru2;
                kopplingar[koppling.m_nKontoNr] = koppling;
            }
        }
        if (!in.IsOK()) return false;
    }
    m_bOrdered = IsOrdered(konton);
    m_Konton = std::move(konton);
    m_Kopplingar = std::move(kopplingar);
    m_bPeriodSaldo = periodSaldo;
    m_bKopplingsOption = kopplingsOption;
    m_nKontoplanTyp = kontoplanTyp;
    return true;
}

bool CKontoHanterare::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

/*
 * Keeps a company's accounts, their shared text store and the mapping of account numbers to base
 * accounts. Accounts and mappings are separate vectors joined by account number: a mapping can
 * exist without its account, and each account stores the row its mapping last led to. The mapping
 * vector must stay sorted, as its lookups are binary searches; the account vector may come
 * unsorted from a file, and m_bOrdered tells whether a binary search may be used on it. Load
 * builds everything aside and swaps it in at the end, while the Set methods change a mapping and
 * then refresh the row of the one account.
 */
#include "model/accounts/KontoHanterare.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "model/accounts/AmountRules.h"
#include "model/accounts/KontoIntervall.h"
#include "model/accounts/KontoRecord.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "platform/CharCase.h"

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

// One mapping in the file is seven integers of four bytes.
constexpr unsigned kKopplingBytes = 7 * 4;
// The bytes of texts a read of a list makes room for at first, for each
// account: about a name's, the row texts being shared.
constexpr size_t kTextBytesPerKonto = 40;

// The mappings as the map keeps them: in the order of their numbers, an
// entry of a number that came before replaced by the later one.
void SortKopplingar(std::vector<CKontoKoppling>& entries) {
    const auto byNumber = [](const CKontoKoppling& a, const CKontoKoppling& b) { return a.m_nKontoNr < b.m_nKontoNr; };
    // Comparing with <= makes two equal neighbours count as out of order, so only strictly rising
    // numbers, without duplicates, take the short way out.
    if (std::is_sorted(entries.begin(), entries.end(), [](const CKontoKoppling& a, const CKontoKoppling& b) {
            return a.m_nKontoNr <= b.m_nKontoNr;
        }))
        return;
    // The sort must be stable: it leaves entries of one number in file order, and the loop below
    // depends on that to keep the later one.
    std::stable_sort(entries.begin(), entries.end(), byNumber);
    // Of a run of one number the last stands.
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries 1510 to 1511, 1930 to 1940 and 1510 to 1519 are sorted to both of 1510 and then
        // 1930; the first of 1510 is skipped and two entries remain. Writing in place works
        // because the write position does not pass the read position.
        if (i + 1 < entries.size() && entries[i + 1].m_nKontoNr == entries[i].m_nKontoNr) continue;
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
}


void AppendListed(CString& text, int& count, int nr) {
    if (count < kMaxListedKonton) {
        if (count > 0) text += ", ";
        text += FormatString("%d", nr);
    } else if (count == kMaxListedKonton) {
        text += " ... m. fl.";
    }
    // The count runs on past the limit, or the closing words would be added again for every
    // further number. Callers also use it to see whether anything was listed.
    ++count;
}

}  // namespace

int CKontoplan::GetTyp(const char* chartName) {
    // The whole name must match, in any case of letters: "bas2005" gives 2 and "NE2007" 3, while
    // "BAS2001" and "BAS2014", which lie outside the listed years, give 0.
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

// CKontoMap ---------------------------------------------------------------------

std::vector<CKontoKoppling>::iterator CKontoMap::LowerBound(int kontoNr) {
    // Needs the entries in rising order of their numbers. Inserts through operator[] keep that
    // order, and code that fills the vector directly must sort it.
    return std::lower_bound(m_entries.begin(), m_entries.end(), kontoNr,
                            [](const CKontoKoppling& entry, int nr) { return entry.m_nKontoNr < nr; });
}

// The constness is cast away only to share one search; the other Find changes nothing and the
// result becomes const again.
const CKontoKoppling* CKontoMap::Find(int kontoNr) const { return const_cast<CKontoMap*>(this)->Find(kontoNr); }

CKontoKoppling* CKontoMap::Find(int kontoNr) {
    // The pointer points into the vector and is good only until the next mapping is inserted.
    const auto it = LowerBound(kontoNr);
    return it != m_entries.end() && it->m_nKontoNr == kontoNr ? &*it : nullptr;
}

CKontoKoppling& CKontoMap::operator[](int kontoNr) {
    // A number that is missing gets an entry mapped to nothing, put in at its sorted place. Use
    // Find to ask without creating one.
    const auto it = LowerBound(kontoNr);
    if (it != m_entries.end() && it->m_nKontoNr == kontoNr) return *it;
    CKontoKoppling entry;
    entry.m_nKontoNr = kontoNr;
    return *m_entries.insert(it, entry);
}

const CKontoKoppling& CKontoMap::at(int kontoNr) const {
    const CKontoKoppling* entry = Find(kontoNr);
    if (!entry) throw std::out_of_range("no mapping of the account");
    return *entry;
}

void CopyKontoMap(CKontoMap& target, const CKontoMap& source) { target = source; }

// CKontoHanterare ----------------------------------------------------------------

CKontoHanterare::CKontoHanterare() = default;
CKontoHanterare::~CKontoHanterare() = default;

void CKontoHanterare::PlaceTexts(CKonto& konto) {
    // Nothing to do for an account whose texts already lie in the list's store.
    if (konto.m_texts == m_texts && m_texts) return;
    if (!m_texts) m_texts = std::make_shared<CKontoTextStore>(1024);
    // The texts lie in the account's own store, which it holds meanwhile.
    const std::shared_ptr<CKontoTextStore> held = std::exchange(konto.m_texts, m_texts);
    // The old store may have had this account as its only holder. Without the pointer held above
    // it would be gone after the exchange, and these views would read freed memory. The lengths
    // stay, as each text is copied whole.
    konto.m_namn = CKonto::Place(*m_texts, konto.NamnView());
    konto.m_radText = CKonto::Place(*m_texts, konto.RadTextView());
}

const CKonto* CKontoHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return &m_Konton[static_cast<size_t>(index)];
}

CKontoArray::const_iterator CKontoHanterare::PlaceOf(int kontoNr, bool& found) const {
    // Gives the place where a new account belongs and tells whether its number is taken. When an
    // unordered list already holds the number, the place returned is just the end.
    found = false;
    if (m_bOrdered) {
        // In a list in its order a number that is there already stands
        // where the new one would go.
        const auto place = LowerBound(kontoNr);
        found = place != m_Konton.end() && place->m_nKontoNr == kontoNr;
        return place;
    }
    // The list's order: by the first four digits, then by the number. The
    // new number's own digits are taken once, not once for every account it
    // passes.
    const int normalized = NormalizeKontoNr(kontoNr);
    auto place = m_Konton.end();
    for (auto it = m_Konton.begin(); it != m_Konton.end(); ++it) {
        // The walk goes on after a place is found, since in an unordered list the same number may
        // still come later.
        const int other = it->m_nKontoNr;
        if (other == kontoNr) {
            found = true;
            return m_Konton.end();
        }
        if (place == m_Konton.end()) {
            const int otherNormalized = NormalizeKontoNr(other);
            // Takes the first account that belongs after the new one. This is the rule of InOrder
            // written out, so the two must change together.
            if (normalized < otherNormalized || (normalized == otherNormalized && kontoNr < other)) place = it;
        }
    }
    return place;
}

CKonto* CKontoHanterare::AddKonto(const CKonto& konto) {
    bool found = false;
    const auto place = PlaceOf(konto.m_nKontoNr, found);
    // A number already in the list is refused, which keeps account numbers from being doubled by
    // adding.
    if (found) return nullptr;
    // The insert keeps an ordered list ordered, so m_bOrdered needs no change. It may also move
    // the other accounts: pointers to accounts taken earlier are no longer good.
    const auto added = m_Konton.insert(place, konto);
    PlaceTexts(*added);
    return &*added;
}

bool CKontoHanterare::InOrder(int first, int second) {
    // 191012 comes before 19110, since their first four digits are 1910 and 1911; 1910 comes
    // before 191012, since those are equal there and the full number decides.
    const int a = NormalizeKontoNr(first);
    const int b = NormalizeKontoNr(second);
    return a < b || (a == b && first < second);
}

CKontoArray::const_iterator CKontoHanterare::LowerBound(int kontoNr) const {
    // Valid only while m_bOrdered holds; callers test the flag first.
    return std::lower_bound(m_Konton.begin(), m_Konton.end(), kontoNr,
                            [](const CKonto& konto, int nr) { return InOrder(konto.m_nKontoNr, nr); });
}

bool CKontoHanterare::IsOrdered(const CKontoArray& konton) {
    // The order is strict, so a list with the same number twice counts as unordered and is
    // searched from the front. An empty list and a list of one are ordered.
    for (size_t i = 1; i < konton.size(); ++i)
        if (!InOrder(konton[i - 1].m_nKontoNr, konton[i].m_nKontoNr)) return false;
    return true;
}

void CKontoHanterare::RemoveAll(bool clearMap) {
    // The memory goes with the accounts.
    CKontoArray().swap(m_Konton);
    // Only this list's hold on the store ends. Accounts copied elsewhere hold it too and keep
    // their texts.
    m_texts.reset();
    m_bOrdered = true;
    // Without clearMap the mappings stay and meet accounts added later by their numbers. The swap
    // with an empty map gives the memory back, which a clear need not do.
    if (clearMap) CKontoMap().m_entries.swap(m_Kopplingar.m_entries);
    m_bPeriodSaldo = false;
    m_bKopplingsOption = false;
}

void CKontoHanterare::Copy(const CKontoHanterare& source) {
    // Copying a list onto itself would otherwise empty it in the next step.
    if (&source == this) return;
    RemoveAll(true);
    m_nKontoplanTyp = source.m_nKontoplanTyp;
    m_bPeriodSaldo = source.m_bPeriodSaldo;
    m_bKopplingsOption = source.m_bKopplingsOption;
    // The copies share the texts, and the list the source's store.
    m_texts = source.m_texts;
    m_Konton.reserve(source.m_Konton.size());
    for (const CKonto& konto : source.m_Konton) {
        // 999999 is copied; 1000000 is left out with a warning of its own. Its mapping still comes
        // along, as the map is copied whole below.
        if (konto.m_nKontoNr > kMaxKontoNr) {
            MessageWarning(FormatString("Kan ej spara konto '%d' p g a kontotnummret innehåller fler än 6 siffror.\r\n"
                                        "Kontoplanen och dess saldon bör kontrolleras.",
                                        konto.m_nKontoNr));
            continue;
        }
        m_Konton.push_back(konto);
    }
    // Accounts left out keep the others in their order.
    m_bOrdered = source.m_bOrdered;
    CopyKontoMap(m_Kopplingar, source.m_Kopplingar);
}

void CKontoHanterare::UpdateKopplingar() {
    // A stored row depends on the mapping, the balances, the period setting and the group table.
    // After a change to any of these that reaches many accounts, this brings all rows up to date.
    for (CKonto& konto : m_Konton) konto.UpdateKoppling(*this);
}

bool CKontoHanterare::SetKoppling(CKonto& konto, int baskonto) {
    if (CKontoKoppling* koppling = m_Kopplingar.Find(konto.m_nKontoNr)) {
        // An existing mapping keeps its credit base account when only the base account changes.
        koppling->m_nBaskonto = baskonto;
    } else {
        CKontoKoppling& made = m_Kopplingar[konto.m_nKontoNr];
        made.m_nBaskonto = baskonto;
        // A new mapping to nothing gets -1 on the credit side and one to a real base account 0;
        // lookups read both as no credit base account.
        made.m_nKreditBaskonto = baskonto == 0 ? -1 : 0;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetKreditKoppling(CKonto& konto, int kreditBaskonto) {
    if (CKontoKoppling* koppling = m_Kopplingar.Find(konto.m_nKontoNr)) {
        // An existing mapping takes the value as given, 0 included, while a new one below turns 0
        // into -1.
        koppling->m_nKreditBaskonto = kreditBaskonto;
    } else {
        // The new mapping still has base account 0, so the account gets no row from the update
        // below until a base account is set.
        m_Kopplingar[konto.m_nKontoNr].m_nKreditBaskonto = kreditBaskonto == 0 ? -1 : kreditBaskonto;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetSruKod(int kontoNr, int sru) {
    CKontoKoppling* koppling = m_Kopplingar.Find(kontoNr);
    // No mapping is made for an unknown account. No row needs updating either, since this code
    // plays no part in finding one.
    if (!koppling) return false;
    koppling->m_nSru = sru;
    return true;
}

int CKontoHanterare::GetKoppladBaskonto(const CKonto& konto) const {
    const CKontoKoppling* koppling = FindKoppling(konto.m_nKontoNr);
    return koppling ? koppling->m_nBaskonto : 0;
}

const CKonto* CKontoHanterare::FindKonto(int kontoNr) const {
    // The walk below, for an unordered list, gives the first account of the number. The pointer is
    // good until the list changes.
    if (m_bOrdered) {
        const auto place = LowerBound(kontoNr);
        return place != m_Konton.end() && place->m_nKontoNr == kontoNr ? &*place : nullptr;
    }
    for (const CKonto& konto : m_Konton)
        if (konto.m_nKontoNr == kontoNr) return &konto;
    return nullptr;
}

bool CKontoHanterare::GetOkoppladeText(CString& withBalance, CString& withoutBalance, int& firstKonto) const {
    withBalance.Empty();
    withoutBalance.Empty();
    firstKonto = 0;
    CSamtrakData* group = GetSamtrakData();
    int withCount = 0;
    int withoutCount = 0;
    for (const CKonto& konto : m_Konton) {
        // Numbers up to 999 are left out of both texts.
        if (konto.m_nKontoNr <= 999) continue;
        // Mapped means mapped to a base account that the chart names.
        const int baskonto = GetKoppladBaskonto(konto);
        // An account mapped to a number that the chart has no text for is listed as unmapped.
        // Without a group no chart can be asked, and every account from 1000 up is listed.
        if (group && !group->m_BasKontoUppslag.GetText(baskonto, m_nKontoplanTyp).IsEmpty()) continue;
        // The closing balances of both years decide, whatever the period setting: one of them is
        // enough to put the account in the first text.
        if (HasBalance(konto.GetSaldo()) || HasBalance(konto.GetFgSaldo())) {
            // The first account with a balance wins over an earlier one without: if 1510 has none
            // and 1930 has one, the result is 1930. An account without a balance is used only
            // while nothing else is noted.
            if (withCount == 0) firstKonto = konto.m_nKontoNr;
            AppendListed(withBalance, withCount, konto.m_nKontoNr);
        } else {
            if (firstKonto == 0) firstKonto = konto.m_nKontoNr;
            AppendListed(withoutBalance, withoutCount, konto.m_nKontoNr);
        }
    }
    return withCount > 0 || withoutCount > 0;
}

bool CKontoHanterare::ReportOkopplade(CString& message, int& firstKonto) const {
    message.Empty();
    CString withBalance;
    CString withoutBalance;
    // With nothing to report the message is empty and the first account 0.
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
    // Unmapped accounts without a balance do not count here, though ReportOkopplade lists them.
    return !withBalance.IsEmpty();
}

bool CKontoHanterare::HasOplaceradeKonton() {
    for (CKonto& konto : m_Konton) {
        // A row already stored is taken as it stands, without a new lookup.
        if (konto.m_nRadIndex != -1) continue;
        // Asking may change the list: an account without a row is looked up again and keeps what
        // is found. The walk stops at the first one that still has none, so the accounts after it
        // are not refreshed.
        if (!konto.UpdateKoppling(*this)) return true;
    }
    return false;
}

// Writing and reading -------------------------------------------------------------

bool CKontoHanterare::Save(CPCacheFile& file) const {
    {
        CKontoRecord::Writer writer(file);
        // The order of these writes is the order in which Load reads a current file: count,
        // accounts, the two flags, the chart type, then the mappings behind their own count. Both
        // sides must change together.
        writer.Int(GetSize());
        for (const CKonto& konto : m_Konton) writer.Konto(konto);
        writer.Int(m_bPeriodSaldo ? 1 : 0);
        writer.Int(m_bKopplingsOption ? 1 : 0);
        writer.Int(m_nKontoplanTyp);
        writer.Int(static_cast<int>(m_Kopplingar.size()));
        // Mappings are written in their sorted order, so a later Load finds them sorted and has
        // nothing to rearrange.
        for (const CKontoKoppling& koppling : m_Kopplingar) writer.Koppling(koppling);
    }
    return file.IsOK();
}

bool CKontoHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    // Everything is read into locals, so a return of false leaves the list as it was.
    CKontoArray konton;
    std::shared_ptr<CKontoTextStore> texts;
    CKontoMap kopplingar;
    bool periodSaldo = false;
    bool kopplingsOption = false;
    int kontoplanTyp = 0;
    // A file below version 8 has no list: nothing is read, and the list ends up empty with a
    // result of true.
    if (version >= kKontoListaVersion) {
        int32_t count = 0;
        if (!in.ReadCount(count, CKonto::kMinRecordBytes)) return false;
        konton.reserve(static_cast<size_t>(count));
        // For 300 accounts this makes a first block of 12064 bytes. If the texts need more, the
        // store takes further blocks by itself.
        texts = std::make_shared<CKontoTextStore>(static_cast<size_t>(count) * kTextBytesPerKonto + 64);
        // A row text equal to the one before is placed once: the accounts of
        // a row stand together.
        std::string_view lastRadText;
        for (int32_t i = 0; i < count; ++i) {
            CKonto& konto = konton.emplace_back();
            // The store must be in place before the record is read, as Read puts the texts
            // straight into it.
            konto.m_texts = texts;
            if (!CKontoRecord::Read(in, version, konto, lastRadText)) return false;
        }
        // Each field is read only from the version that brought it: a file of version 45 has the
        // first flag but not the next two fields. Failures here are caught by the check of the
        // reader further down.
        if (version >= kPeriodSaldoVersion) periodSaldo = in.ReadFlag();
        if (version >= kKopplingsOptionVersion) kopplingsOption = in.ReadFlag();
        if (version >= kKontoplanVersion) kontoplanTyp = in.ReadInt();
        std::vector<CKontoKoppling>& entries = kopplingar.m_entries;
        if (version >= kKopplingVersion) {
            int32_t mappings = 0;
            if (!in.ReadCount(mappings, kKopplingBytes)) return false;
            entries.resize(static_cast<size_t>(mappings));
            // The braces matter: they make C++ evaluate the seven reads from left to right, in the
            // order of the file. As arguments of an ordinary function call they could run in any
            // order.
            for (CKontoKoppling& k : entries)
                k = CKontoKoppling{in.ReadInt(), in.ReadInt(), in.ReadInt(), in.ReadInt(),
                                   in.ReadInt(), in.ReadInt(), in.ReadInt()};
        } else {
            // Older files keep the mapping in the accounts' own fields.
            entries.reserve(konton.size());
            // Every account gives an entry, unmapped ones too, so in such a list an account
            // without a base account has a mapping with 0 in it.
            for (const CKonto& konto : konton)
                entries.push_back(CKontoKoppling{konto.m_nKontoNr, konto.m_nOldBaskonto, konto.m_nOldKreditBaskonto,
                                                 konto.m_nOldSru, konto.m_nOldSru2, konto.m_nOldKreditSru,
                                                 konto.m_nOldKreditSru2});
        }
        if (!in.IsOK()) return false;
        // Sorting has to come before the swap below, because every lookup in the map is a binary
        // search.
        SortKopplingar(entries);
    }
    // The accounts stay in the file's order even when it is not the list's own; the flag then
    // sends searches down the slower walk.
    m_bOrdered = IsOrdered(konton);
    // From here nothing can fail. The former accounts, texts and mappings pass into the locals and
    // go with them. Rows are as the file had them, without a new lookup in the group table.
    m_Konton.swap(konton);
    m_texts.swap(texts);
    m_Kopplingar.m_entries.swap(kopplingar.m_entries);
    m_bPeriodSaldo = periodSaldo;
    m_bKopplingsOption = kopplingsOption;
    m_nKontoplanTyp = kontoplanTyp;
    return true;
}

bool CKontoHanterare::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

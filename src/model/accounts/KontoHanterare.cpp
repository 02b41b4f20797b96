#include "model/accounts/KontoHanterare.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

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
// A text longer than this is written by the general writer, not staged.
constexpr size_t kLongestStagedText = 512;

// The i32 at p (little-endian, as the file keeps it).
int32_t ReadLe32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

unsigned char* WriteLe32(unsigned char* out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
    return out + 4;
}

// The string record at p, when it lies whole before end and is formed as
// the writer forms it (its NUL after the stored length): the text (up to
// its first NUL, as the general reader takes it) and p moved past it.
// False, p unmoved, otherwise.
bool KontoTextRecordAt(const unsigned char*& p, const unsigned char* end, const char*& text, uint32_t& length) {
    if (end - p < 3) return false;
    const unsigned stored = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
    if (static_cast<size_t>(end - p) < size_t{3} + stored || p[2 + stored] != 0) return false;
    text = reinterpret_cast<const char*>(p + 2);
    length = static_cast<uint32_t>(strnlen(text, stored));
    p += 3 + stored;
    return true;
}

// The same for an amount's text, read into value and state as the
// general reader reads it (CPCacheFile::ReadNum into a CNum2E). The block's
// slack lets the amount parser read whole words at a text's end.
static_assert(CNum::kShapeSlack <= CPCacheFile::kBlockSlack);
bool KontoAmountRecordAt(const unsigned char*& p, const unsigned char* end, int64_t& value, uint8_t& state) {
    if (end - p < 3) return false;
    const unsigned stored = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
    if (static_cast<size_t>(end - p) < size_t{3} + stored || p[2 + stored] != 0) return false;
    const char* const text = reinterpret_cast<const char*>(p + 2);
    p += 3 + stored;
    if (stored == 0) {  // the empty text: an empty amount
        value = 0;
        state = static_cast<uint8_t>(CNum::kEmpty);
        return true;
    }
    // The parser takes the stored length: a text with a NUL inside is not of
    // its shape, and the general parser reads it up to the NUL.
    if (CNum::ParseStoredShapeWide(text, stored, CNum2::kDecimals, value)) {
        state = static_cast<uint8_t>(CNum::kValid);
        return true;
    }
    CNum2E amount;
    (void)amount.ParseStored(text);
    value = amount.m_Value;
    state = static_cast<uint8_t>(amount.m_State);
    return true;
}

// The mappings as the map keeps them: in the order of their numbers, an
// entry of a number that came before replaced by the later one.
void SortKopplingar(std::vector<CKontoKoppling>& entries) {
    const auto byNumber = [](const CKontoKoppling& a, const CKontoKoppling& b) { return a.m_nKontoNr < b.m_nKontoNr; };
    if (std::is_sorted(entries.begin(), entries.end(), [](const CKontoKoppling& a, const CKontoKoppling& b) {
            return a.m_nKontoNr <= b.m_nKontoNr;
        }))
        return;
    std::stable_sort(entries.begin(), entries.end(), byNumber);
    // Of a run of one number the last stands.
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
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

// The texts a list places: NUL-terminated copies, one after the other in
// blocks of a monotonic resource, freed together with the list's accounts.
// A row text equal to the one placed just before is placed once: the
// accounts of a row stand together.
class CKontoHanterare::TextStore {
public:
    explicit TextStore(size_t firstBlock) : m_resource(firstBlock < 64 ? 64 : firstBlock) {}

    // Room for bytes, which the store frees with itself.
    char* Allocate(size_t bytes) { return static_cast<char*>(m_resource.allocate(bytes, 1)); }
    void Place(CKontoText& target, std::string_view text) {
        if (text.empty()) {
            target.SetPlaced("", 0);
            return;
        }
        char* copy = Allocate(text.size() + 1);
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        target.SetPlaced(copy, static_cast<uint32_t>(text.size()));
    }
    void PlaceRadText(CKontoText& target, std::string_view text) {
        if (!text.empty() && m_lastRadText && text == std::string_view(m_lastRadText, m_lastRadTextLength)) {
            target.SetPlaced(m_lastRadText, m_lastRadTextLength);
            return;
        }
        Place(target, text);
        m_lastRadText = target.c_str();
        m_lastRadTextLength = target.size();
    }

private:
    std::pmr::monotonic_buffer_resource m_resource;
    const char* m_lastRadText = nullptr;
    uint32_t m_lastRadTextLength = 0;
};

// The texts of a read, gathered one after the other (NUL-terminated) while
// the accounts are read, so that the list's storage is then made in one
// block of their exact size: a company's texts are a few tens of
// kilobytes, and a block grown as they come would leave much of its last
// growth unused. A row text equal to the one before is kept once.
class CKontoHanterare::ReadTexts {
public:
    explicit ReadTexts(size_t accounts) {
        m_bytes.reserve(accounts * 40);
        m_places.reserve(accounts);
    }
    void Add(std::string_view namn, std::string_view radText) {
        Place place;
        place.namn = Append(namn);
        place.namnLength = static_cast<uint32_t>(namn.size());
        if (!radText.empty() && m_lastRadText != kNone &&
            radText == std::string_view(m_bytes.data() + m_lastRadText, m_lastRadTextLength)) {
            place.radText = m_lastRadText;
        } else {
            place.radText = Append(radText);
            m_lastRadText = place.radText;
            m_lastRadTextLength = static_cast<uint32_t>(radText.size());
        }
        place.radTextLength = static_cast<uint32_t>(radText.size());
        m_places.push_back(place);
    }
    size_t Bytes() const { return m_bytes.size(); }
    // The texts copied to block (Bytes() long), each account's placed there.
    void PlaceIn(char* block, CKontoArray& konton) const {
        if (!m_bytes.empty()) std::memcpy(block, m_bytes.data(), m_bytes.size());
        for (size_t i = 0; i < m_places.size(); ++i) {
            const Place& place = m_places[i];
            Set(konton[i], true, block, place.namn, place.namnLength);
            Set(konton[i], false, block, place.radText, place.radTextLength);
        }
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Place {
        uint32_t namn;
        uint32_t namnLength;
        uint32_t radText;
        uint32_t radTextLength;
    };
    uint32_t Append(std::string_view text) {
        if (text.empty()) return kNone;
        const auto at = static_cast<uint32_t>(m_bytes.size());
        m_bytes.append(text);
        m_bytes.push_back('\0');
        return at;
    }
    static void Set(CKonto& konto, bool namn, char* block, uint32_t at, uint32_t length) {
        CKontoText& text = namn ? konto.m_namn : konto.m_radText;
        if (at == kNone) {
            text.SetPlaced("", 0);
        } else {
            text.SetPlaced(block + at, length);
        }
    }

    std::string m_bytes;
    std::vector<Place> m_places;
    uint32_t m_lastRadText = kNone;
    uint32_t m_lastRadTextLength = 0;
};

// CKontoMap ---------------------------------------------------------------------

std::vector<CKontoKoppling>::iterator CKontoMap::LowerBound(int kontoNr) {
    return std::lower_bound(m_entries.begin(), m_entries.end(), kontoNr,
                            [](const CKontoKoppling& entry, int nr) { return entry.m_nKontoNr < nr; });
}

const CKontoKoppling* CKontoMap::Find(int kontoNr) const { return const_cast<CKontoMap*>(this)->Find(kontoNr); }

CKontoKoppling* CKontoMap::Find(int kontoNr) {
    const auto it = LowerBound(kontoNr);
    return it != m_entries.end() && it->m_nKontoNr == kontoNr ? &*it : nullptr;
}

CKontoKoppling& CKontoMap::operator[](int kontoNr) {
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

void CKontoHanterare::PlaceTexts(CKonto& konto, TextStore& store) {
    // Copied first: a text placed from itself would be freed before it is read.
    CKontoText namn = std::move(konto.m_namn);
    CKontoText radText = std::move(konto.m_radText);
    store.Place(konto.m_namn, namn.View());
    store.PlaceRadText(konto.m_radText, radText.View());
}

const CKonto* CKontoHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return &m_Konton[static_cast<size_t>(index)];
}

CKontoArray::const_iterator CKontoHanterare::PlaceOf(int kontoNr, bool& found) const {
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
        const int other = it->m_nKontoNr;
        if (other == kontoNr) {
            found = true;
            return m_Konton.end();
        }
        if (place == m_Konton.end()) {
            const int otherNormalized = NormalizeKontoNr(other);
            if (normalized < otherNormalized || (normalized == otherNormalized && kontoNr < other)) place = it;
        }
    }
    return place;
}

CKonto* CKontoHanterare::AddKonto(const CKonto& konto) {
    bool found = false;
    const auto place = PlaceOf(konto.m_nKontoNr, found);
    if (found) return nullptr;
    if (!m_texts) m_texts = std::make_unique<TextStore>(1024);
    const auto added = m_Konton.emplace(place);
    added->CopyValues(konto);
    m_texts->Place(added->m_namn, konto.NamnView());
    m_texts->PlaceRadText(added->m_radText, konto.RadTextView());
    return &*added;
}

bool CKontoHanterare::InOrder(int first, int second) {
    const int a = NormalizeKontoNr(first);
    const int b = NormalizeKontoNr(second);
    return a < b || (a == b && first < second);
}

CKontoArray::const_iterator CKontoHanterare::LowerBound(int kontoNr) const {
    return std::lower_bound(m_Konton.begin(), m_Konton.end(), kontoNr,
                            [](const CKonto& konto, int nr) { return InOrder(konto.m_nKontoNr, nr); });
}

bool CKontoHanterare::IsOrdered(const CKontoArray& konton) {
    for (size_t i = 1; i < konton.size(); ++i)
        if (!InOrder(konton[i - 1].m_nKontoNr, konton[i].m_nKontoNr)) return false;
    return true;
}

void CKontoHanterare::RemoveAll(bool clearMap) {
    // The memory goes with the accounts.
    CKontoArray().swap(m_Konton);
    m_texts.reset();
    m_bOrdered = true;
    if (clearMap) CKontoMap().m_entries.swap(m_Kopplingar.m_entries);
    m_bPeriodSaldo = false;
    m_bKopplingsOption = false;
}

void CKontoHanterare::Copy(const CKontoHanterare& source) {
    if (&source == this) return;
    RemoveAll(true);
    m_nKontoplanTyp = source.m_nKontoplanTyp;
    m_bPeriodSaldo = source.m_bPeriodSaldo;
    m_bKopplingsOption = source.m_bKopplingsOption;
    // The texts in one block.
    size_t textBytes = 0;
    for (const CKonto& konto : source.m_Konton) textBytes += konto.m_namn.size() + konto.m_radText.size() + 2;
    m_texts = std::make_unique<TextStore>(textBytes);
    m_Konton.reserve(source.m_Konton.size());
    for (const CKonto& konto : source.m_Konton) {
        if (konto.m_nKontoNr > kMaxKontoNr) {
            MessageWarning(FormatString("Kan ej spara konto '%d' p g a kontotnummret innehåller fler än 6 siffror.\r\n"
                                        "Kontoplanen och dess saldon bör kontrolleras.",
                                        konto.m_nKontoNr));
            continue;
        }
        CKonto& copy = m_Konton.emplace_back();
        copy.CopyValues(konto);
        m_texts->Place(copy.m_namn, konto.NamnView());
        m_texts->PlaceRadText(copy.m_radText, konto.RadTextView());
    }
    // Accounts left out keep the others in their order.
    m_bOrdered = source.m_bOrdered;
    CopyKontoMap(m_Kopplingar, source.m_Kopplingar);
}

void CKontoHanterare::UpdateKopplingar() {
    for (CKonto& konto : m_Konton) konto.UpdateKoppling(*this);
}

bool CKontoHanterare::SetKoppling(CKonto& konto, int baskonto) {
    if (CKontoKoppling* koppling = m_Kopplingar.Find(konto.m_nKontoNr)) {
        koppling->m_nBaskonto = baskonto;
    } else {
        CKontoKoppling& made = m_Kopplingar[konto.m_nKontoNr];
        made.m_nBaskonto = baskonto;
        made.m_nKreditBaskonto = baskonto == 0 ? -1 : 0;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetKreditKoppling(CKonto& konto, int kreditBaskonto) {
    if (CKontoKoppling* koppling = m_Kopplingar.Find(konto.m_nKontoNr)) {
        koppling->m_nKreditBaskonto = kreditBaskonto;
    } else {
        m_Kopplingar[konto.m_nKontoNr].m_nKreditBaskonto = kreditBaskonto == 0 ? -1 : kreditBaskonto;
    }
    konto.UpdateKoppling(*this);
    return true;
}

bool CKontoHanterare::SetSruKod(int kontoNr, int sru) {
    CKontoKoppling* koppling = m_Kopplingar.Find(kontoNr);
    if (!koppling) return false;
    koppling->m_nSru = sru;
    return true;
}

int CKontoHanterare::GetKoppladBaskonto(const CKonto& konto) const {
    const CKontoKoppling* koppling = FindKoppling(konto.m_nKontoNr);
    return koppling ? koppling->m_nBaskonto : 0;
}

const CKonto* CKontoHanterare::FindKonto(int kontoNr) const {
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
        if (konto.m_nKontoNr <= 999) continue;
        // Mapped means mapped to a base account that the chart names.
        const int baskonto = GetKoppladBaskonto(konto);
        if (group && !group->m_BasKontoUppslag.GetText(baskonto, m_nKontoplanTyp).IsEmpty()) continue;
        if (HasBalance(konto.GetSaldo()) || HasBalance(konto.GetFgSaldo())) {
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
    for (CKonto& konto : m_Konton) {
        if (konto.m_nRadIndex != -1) continue;
        if (!konto.UpdateKoppling(*this)) return true;
    }
    return false;
}

// Writing and reading -------------------------------------------------------------

namespace {

// A stage of records written to the file a few kilobytes at a time: the
// records WriteInt and WriteString write, made in place.
class KontoStage {
public:
    explicit KontoStage(CPCacheFile& file) : m_file(file) {}
    ~KontoStage() { Flush(); }
    KontoStage(const KontoStage&) = delete;
    KontoStage& operator=(const KontoStage&) = delete;

    static constexpr size_t kBytes = 8192;
    // Room for bytes more, flushing what is staged when they do not fit.
    void Reserve(size_t bytes) {
        if (m_used + bytes > kBytes) Flush();
    }
    void Int(int32_t value) { m_used = static_cast<size_t>(WriteLe32(m_stage + m_used, value) - m_stage); }
    void Text(std::string_view text) {
        std::memcpy(m_stage + m_used + 2, text.data(), text.size());
        m_used += CPCacheFile::FrameStringRecord(m_stage + m_used, text.size());
    }
    // The text WriteNum2 writes: the digits with '.', "#" when invalid,
    // nothing when empty.
    void Amount(int64_t value, int state) {
        unsigned char* record = m_stage + m_used;
        size_t length = 0;
        if (state == CNum::kInvalid) {
            record[2] = '#';
            length = 1;
        } else if (state != CNum::kEmpty) {
            m_amount.m_Value = value;
            length = static_cast<size_t>(m_amount.GetDigits(reinterpret_cast<char*>(record + 2), '.', CNum::kCharNone));
        }
        m_used += CPCacheFile::FrameStringRecord(record, length);
    }
    void Flush() {
        if (m_used > 0) m_file.Write(m_stage, static_cast<unsigned>(m_used));
        m_used = 0;
    }

    // The longest amount record (with GetDigits' NUL).
    static constexpr size_t kAmountBytes = 2 + CNum::kDigitsBufferSize;

private:
    CPCacheFile& m_file;
    unsigned char m_stage[kBytes];
    size_t m_used = 0;
    CNum2 m_amount;
};

}  // namespace

bool CKontoHanterare::Save(CPCacheFile& file) const {
    file.WriteInt(GetSize());
    {
        // The account records made straight from the accounts, a few
        // kilobytes at a time: a large group has a hundred thousand.
        KontoStage stage(file);
        for (const CKonto& konto : m_Konton) {
            const std::string_view namn = konto.m_namn.View();
            const std::string_view radText = konto.m_radText.View();
            if (namn.size() > kLongestStagedText || radText.size() > kLongestStagedText) {
                stage.Flush();
                konto.Save(file);
                continue;
            }
            stage.Reserve(3 * 4 + namn.size() + 3 + radText.size() + 3 + CKonto::kBeloppCount * KontoStage::kAmountBytes);
            stage.Int(konto.m_nKontoNr);
            stage.Text(namn);
            stage.Amount(konto.m_values[CKonto::kSaldo], konto.m_states[CKonto::kSaldo]);
            stage.Amount(konto.m_values[CKonto::kBudget], konto.m_states[CKonto::kBudget]);
            stage.Int(konto.m_nFgSaldoTaget);
            for (CKonto::Belopp which : {CKonto::kFgSaldo, CKonto::kPeriodSaldo, CKonto::kFgPeriodSaldo})
                stage.Amount(konto.m_values[which], konto.m_states[which]);
            stage.Text(radText);
            stage.Int(konto.m_nRadIndex);
        }
        stage.Reserve(4 * 4);
        stage.Int(m_bPeriodSaldo ? 1 : 0);
        stage.Int(m_bKopplingsOption ? 1 : 0);
        stage.Int(m_nKontoplanTyp);
        stage.Int(static_cast<int>(m_Kopplingar.size()));
        for (const CKontoKoppling& koppling : m_Kopplingar) {
            stage.Reserve(kKopplingBytes);
            for (int value : {koppling.m_nKontoNr, koppling.m_nBaskonto, koppling.m_nKreditBaskonto, koppling.m_nSru,
                              koppling.m_nSru2, koppling.m_nKreditSru, koppling.m_nKreditSru2})
                stage.Int(value);
        }
    }
    return file.IsOK();
}

namespace {

// The account records of the current form that lie whole in the bytes
// [begin, begin + available), from account at on and before account count,
// appended to konton with their texts placed by place(account, name, row
// text). Stops at the first record that does not lie whole in the bytes
// or whose texts are not formed as the writer forms them; the general
// reader then reads that one. at is moved past the accounts read; gives
// the bytes they took.
template <class Place>
unsigned ReadWholeKontoRecords(const unsigned char* const begin, unsigned available, int32_t& at, int32_t count,
                               CKontoArray& konton, Place&& place) {
    const unsigned char* p = begin;
    const unsigned char* const end = begin + available;
    int64_t values[CKonto::kBeloppCount];
    uint8_t states[CKonto::kBeloppCount];
    while (at < count) {
        const unsigned char* q = p;
        const char* namn = nullptr;
        uint32_t namnLength = 0;
        const char* radText = nullptr;
        uint32_t radTextLength = 0;
        if (end - q < 4) break;
        const int32_t nr = ReadLe32(q);
        q += 4;
        if (!KontoTextRecordAt(q, end, namn, namnLength) ||
            !KontoAmountRecordAt(q, end, values[CKonto::kSaldo], states[CKonto::kSaldo]) ||
            !KontoAmountRecordAt(q, end, values[CKonto::kBudget], states[CKonto::kBudget]) || end - q < 4)
            break;
        const int32_t fgSaldoTaget = ReadLe32(q);
        q += 4;
        if (!KontoAmountRecordAt(q, end, values[CKonto::kFgSaldo], states[CKonto::kFgSaldo]) ||
            !KontoAmountRecordAt(q, end, values[CKonto::kPeriodSaldo], states[CKonto::kPeriodSaldo]) ||
            !KontoAmountRecordAt(q, end, values[CKonto::kFgPeriodSaldo], states[CKonto::kFgPeriodSaldo]) ||
            !KontoTextRecordAt(q, end, radText, radTextLength) || end - q < 4)
            break;
        const int32_t radIndex = ReadLe32(q);
        q += 4;
        CKonto& konto = konton.emplace_back(nr);
        konto.m_nFgSaldoTaget = fgSaldoTaget;
        konto.m_nRadIndex = radIndex;
        place(konto, values, states, std::string_view(namn, namnLength), std::string_view(radText, radTextLength));
        p = q;
        ++at;
    }
    return static_cast<unsigned>(p - begin);
}

}  // namespace

bool CKontoHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    CKontoArray konton;
    std::unique_ptr<TextStore> texts;
    CKontoMap kopplingar;
    bool periodSaldo = false;
    bool kopplingsOption = false;
    int kontoplanTyp = 0;
    if (version >= kKontoListaVersion) {
        int32_t count = 0;
        if (!in.ReadCount(count, CKonto::kMinRecordBytes)) return false;
        konton.reserve(static_cast<size_t>(count));
        ReadTexts read(static_cast<size_t>(count));
        const auto place = [&read](CKonto& konto, const int64_t* values, const uint8_t* states, std::string_view namn,
                                   std::string_view radText) {
            std::memcpy(konto.m_values, values, sizeof konto.m_values);
            std::memcpy(konto.m_states, states, sizeof konto.m_states);
            read.Add(namn, radText);
        };
        for (int32_t i = 0; i < count;) {
            if (version >= kKopplingVersion) {
                // The records in the read block at once; the general reader
                // below reads the one that crosses the block's end.
                unsigned available = 0;
                if (const unsigned char* bytes = in.BlockBytes(available)) {
                    in.ConsumeBlockBytes(ReadWholeKontoRecords(bytes, available, i, count, konton, place));
                    if (i == count) break;
                }
            }
            CKonto konto;
            if (!konto.Load(in)) return false;
            read.Add(konto.NamnView(), konto.RadTextView());
            konton.push_back(std::move(konto));
            ++i;
        }
        // The texts in one block of their size; an account read by the
        // general reader gives up its own copies.
        char* block = nullptr;
        if (read.Bytes() > 0) {
            texts = std::make_unique<TextStore>(read.Bytes());
            block = texts->Allocate(read.Bytes());
        }
        read.PlaceIn(block, konton);
        if (version >= kPeriodSaldoVersion) periodSaldo = in.ReadFlag();
        if (version >= kKopplingsOptionVersion) kopplingsOption = in.ReadFlag();
        if (version >= kKontoplanVersion) kontoplanTyp = in.ReadInt();
        std::vector<CKontoKoppling>& entries = kopplingar.m_entries;
        if (version >= kKopplingVersion) {
            int32_t mappings = 0;
            if (!in.ReadCount(mappings, kKopplingBytes)) return false;
            entries.reserve(static_cast<size_t>(mappings));
            for (int32_t i = 0; i < mappings;) {
                unsigned available = 0;
                const unsigned char* bytes = in.BlockBytes(available);
                const unsigned char* p = bytes;
                for (; bytes && i < mappings && available - static_cast<unsigned>(p - bytes) >= kKopplingBytes;
                     p += kKopplingBytes, ++i)
                    entries.push_back(CKontoKoppling{ReadLe32(p), ReadLe32(p + 4), ReadLe32(p + 8), ReadLe32(p + 12),
                                                     ReadLe32(p + 16), ReadLe32(p + 20), ReadLe32(p + 24)});
                if (bytes) in.ConsumeBlockBytes(static_cast<unsigned>(p - bytes));
                if (i == mappings) break;
                CKontoKoppling koppling;
                koppling.m_nKontoNr = in.ReadInt();
                koppling.m_nBaskonto = in.ReadInt();
                koppling.m_nKreditBaskonto = in.ReadInt();
                koppling.m_nSru = in.ReadInt();
                koppling.m_nSru2 = in.ReadInt();
                koppling.m_nKreditSru = in.ReadInt();
                koppling.m_nKreditSru2 = in.ReadInt();
                if (!in.IsOK()) return false;
                entries.push_back(koppling);
                ++i;
            }
        } else {
            // Older files keep the mapping in the accounts' own fields.
            entries.reserve(konton.size());
            for (const CKonto& konto : konton)
                entries.push_back(CKontoKoppling{konto.m_nKontoNr, konto.m_nOldBaskonto, konto.m_nOldKreditBaskonto,
                                                 konto.m_nOldSru, konto.m_nOldSru2, konto.m_nOldKreditSru,
                                                 konto.m_nOldKreditSru2});
        }
        if (!in.IsOK()) return false;
        SortKopplingar(entries);
    }
    m_bOrdered = IsOrdered(konton);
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

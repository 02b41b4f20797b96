/*
 * Keeps the companies of a group in list order as sole owner and hands out plain pointers to them,
 * which stay usable until the company is deleted. Lookups by id go through a cache of list
 * positions shared by all lists; the other searches scan from the front, so the first match wins.
 * The texts and the share handling start from the parent company, found by its role. Changes to
 * the list do not touch the cache, which instead checks itself on each lookup. Loading builds a
 * new list aside and swaps it in only once the record is read completely.
 */
#include "model/company/BolagHanterare.h"

#include <algorithm>
#include <unordered_map>

#include "model/data/DataFile.h"
#include "model/data/Recalc.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// The first versions of the list's name texts.
constexpr int kNamnVersion = 16;
constexpr int kNamn2Version = 49;

// One cache of company id to index shared by every list (the group's and
// its working copies): an entry is trusted only when the company at its
// index still has the id, and a stale entry empties the whole cache.
std::unordered_map<int, int>& IdCache() {
    static std::unordered_map<int, int> cache;
    return cache;
}

}  // namespace

CBolag* CBolagHanterare::GetAt(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    return m_Bolag[static_cast<size_t>(index)].get();
}

void CBolagHanterare::RemoveAll() {
    // Destroys the companies, so pointers got earlier from this list must not be used afterwards.
    m_Bolag.clear();
    m_strNamn.Empty();
    m_strNamn2.Empty();
}

void CBolagHanterare::Copy(const CBolagHanterare& source) {
    // Without this test, copying a list onto itself would empty the source before anything was
    // copied.
    if (&source == this) return;
    RemoveAll();
    m_strNamn = source.m_strNamn;
    m_strNamn2 = source.m_strNamn2;
    for (const auto& company : source.m_Bolag) {
        auto copy = std::make_unique<CBolag>(*company);
        if (copy->m_nID == 0) copy->m_nID = GetNextBolagID();
        m_Bolag.push_back(std::move(copy));
    }
    // The flag of the receiving list decides, not that of the source. The call comes last, when
    // the list is complete, and is left out when no callback is set.
    if (!m_bQuiet && ShellServices().rebuildCompanyTableWindow) ShellServices().rebuildCompanyTableWindow();
}

void CBolagHanterare::ClearKonton() {
    for (const auto& company : m_Bolag) company->ClearKonton();
}

// Lookups ---------------------------------------------------------------------

CBolag* CBolagHanterare::FindBolag(int id) const {
    // Example: id 7 was cached at index 2 and has since moved up to 1. Index 2 now holds another
    // id, so the cache is emptied, the scan finds 7 at index 1 and that position is stored.
    // Because positions are cached and not pointers, an entry left by a removed company or by
    // another list cannot lead to a deleted object.
    std::unordered_map<int, int>& cache = IdCache();
    const auto cached = cache.find(id);
    if (cached != cache.end()) {
        CBolag* company = GetAt(cached->second);
        if (company && company->m_nID == id) return company;
        cache.clear();
    }
    // Returns before the scan that fills the cache, so -1 never becomes a cached id. An id that is
    // not found is not cached either and costs a full scan each time.
    if (id == kIngetBolag) return nullptr;
    for (int i = 0; i < GetSize(); ++i) {
        CBolag* company = m_Bolag[static_cast<size_t>(i)].get();
        if (company->m_nID == id) {
            cache[id] = i;
            return company;
        }
    }
    return nullptr;
}

CString CBolagHanterare::GetBolagNamn(int id) const {
    if (id == kIngetBolag) return CString();
    if (id == kSamtrak) return "Samtrak";
    const CBolag* company = FindBolag(id);
    return company ? company->m_strNamn : CString();
}

CString CBolagHanterare::GetBolagNamnEllerSamtrak(int id) const {
    if (id == kIngetBolag) return CString();
    if (id == kSamtrak) return "Samtrak";
    const CBolag* company = FindBolag(id);
    return company ? company->GetVisningsNamn() : CString();
}

// The result is a company id, not a list position: pass it to FindBolag, not to GetAt. The -1 for
// no match equals kIngetBolag, which FindBolag answers with null.
int CBolagHanterare::FindBolagIndex(const char* name) const {
    const CString wanted(name);
    for (const auto& company : m_Bolag)
        if (company->m_strNamn == wanted) return company->m_nID;
    return -1;
}

CBolag* CBolagHanterare::FindByOrgNr(const char* orgNr, int skipId) const {
    // An empty text matches the first company whose number is also empty, so callers that mean "no
    // number" have to test for that themselves.
    const CString wanted(orgNr);
    for (const auto& company : m_Bolag)
        if (company->m_nID != skipId && company->m_strOrgNr.CompareNoCase(wanted) == 0) return company.get();
    return nullptr;
}

CBolag* CBolagHanterare::FindByKundNr(const char* kundNr, int skipId) const {
    const CString wanted(kundNr);
    for (const auto& company : m_Bolag)
        if (company->m_nID != skipId && company->m_strKundNr.CompareNoCase(wanted) == 0) return company.get();
    return nullptr;
}

CBolag* CBolagHanterare::GetModerBolag() const {
    for (const auto& company : m_Bolag)
        if (company->IsModer()) return company.get();
    return nullptr;
}

int CBolagHanterare::GetModerBolagID() const {
    const CBolag* moder = GetModerBolag();
    return moder ? moder->m_nID : 0;
}

CString CBolagHanterare::GetModerBolagNamn() const {
    const CBolag* moder = GetModerBolag();
    return moder ? moder->m_strNamn : CString();
}

CString CBolagHanterare::GetModerFtgTyp() const {
    const CBolag* moder = GetModerBolag();
    return moder ? moder->GetFtgTypKod() : CString("1");
}

bool CBolagHanterare::HasUndersamtrak() const {
    return std::any_of(m_Bolag.begin(), m_Bolag.end(),
                       [](const auto& company) { return company->m_nRoll == CBolag::kUndersamtrak; });
}

bool CBolagHanterare::HasFgAr() const {
    return std::any_of(m_Bolag.begin(), m_Bolag.end(), [](const auto& company) { return company->m_bHarFgAr; });
}

bool CBolagHanterare::HasKonton() const {
    return std::any_of(m_Bolag.begin(), m_Bolag.end(),
                       [](const auto& company) { return company->m_KontoHanterare.GetSize() > 0; });
}

int CBolagHanterare::IndexOf(const CBolag* company) const {
    // Compares addresses, not ids: the copy of a company in a working list is not found in the
    // group's own list, even with the same id.
    if (!company) return -1;
    for (int i = 0; i < GetSize(); ++i)
        if (m_Bolag[static_cast<size_t>(i)].get() == company) return i;
    return -1;
}

// Texts of the structure ----------------------------------------------------

CString CBolagHanterare::GetSamtrakText() const {
    CString text = "Samtrak";
    const CBolag* moder = GetModerBolag();
    // Parent id 0 stands for none: without a parent company (or one without
    // an id) nothing is its subsidiary.
    if (!moder) return text;
    for (const auto& company : m_Bolag) {
        if (company.get() == moder || (moder->m_nID != 0 && company->m_nModerID == moder->m_nID))
            text += "\n" + company->m_strNamn;
    }
    return text;
}

CString CBolagHanterare::GetDotterBolagText() const {
    CString text;
    const int moderId = GetModerBolagID();
    // Companies without a parent carry parent id 0 and would otherwise all match here.
    if (moderId == 0) return text;
    for (const auto& company : m_Bolag) {
        // Stricter than GetSamtrakText, which goes by the parent id alone: a company with another
        // role is left out here even if it points to the parent company.
        const bool dotter = company->m_nRoll == CBolag::kDotter || company->m_nRoll == CBolag::kUndersamtrak;
        if (dotter && company->m_nModerID == moderId) text += company->m_strNamn + "\n";
    }
    return text;
}

// Changes ---------------------------------------------------------------------

void CBolagHanterare::UpdateAndelar() {
    // With the setting off, both flags of each company keep their present values.
    if (!ShellServices().minoritetFTab) return;
    // A share that is not a valid number counts as full ownership.
    static const CNum6 kHela(100);
    for (const auto& company : m_Bolag) {
        if (company->IsModer()) continue;
        // A share of 99.5 sets both flags; 100 or an invalid share clears them, overwriting what
        // was there before.
        const bool minoritet = company->m_Andel.IsValid() && company->m_Andel < kHela;
        company->m_bMinoritetFTab = minoritet;
        company->m_bAutoMinoritet = minoritet;
    }
}

void CBolagHanterare::UpdateValutor() {
    for (const auto& company : m_Bolag) company->RefreshValuta();
    RecalcAll(false, nullptr);
}

void CBolagHanterare::ResetKolumner() {
    const CSamtrakData* group = GetSamtrakData();
    const int rows = group ? group->m_KolumnHanterare.GetRowCount() : 0;
    for (const auto& company : m_Bolag) {
        CBolagKolumnHanterare& columns = company->m_Kolumner;
        // Column sets that already have rows are left alone, so their amounts survive.
        if (columns.GetRowCount() != 0) continue;
        columns.Clear();
        for (int i = 0; i < rows; ++i) columns.InsertRow(-1);
    }
}

CBolag* CBolagHanterare::Add(std::unique_ptr<CBolag> company, int index) {
    if (!company) return nullptr;
    if (company->m_nID == 0) company->m_nID = GetNextBolagID();
    // Taken before the move, which leaves the unique_ptr null. The list owns the company; the
    // caller only borrows the returned pointer.
    CBolag* added = company.get();
    // In a list of three, index 3 inserts at the end, while 4 and -1 append.
    if (index < 0 || index > GetSize()) {
        m_Bolag.push_back(std::move(company));
    } else {
        m_Bolag.insert(m_Bolag.begin() + index, std::move(company));
    }
    return added;
}

std::unique_ptr<CBolag> CBolagHanterare::Remove(const CBolag* company) {
    const int index = IndexOf(company);
    if (index < 0) return nullptr;
    // Ownership is moved out first, since erasing the slot would otherwise delete the company.
    std::unique_ptr<CBolag> removed = std::move(m_Bolag[static_cast<size_t>(index)]);
    m_Bolag.erase(m_Bolag.begin() + index);
    return removed;
}

int CBolagHanterare::MoveUp(const CBolag* company) {
    const int index = IndexOf(company);
    // Covers both the first place (0) and a company not in the list (-1).
    if (index <= 0) return index;
    std::swap(m_Bolag[static_cast<size_t>(index)], m_Bolag[static_cast<size_t>(index - 1)]);
    return index - 1;
}

int CBolagHanterare::MoveDown(const CBolag* company) {
    const int index = IndexOf(company);
    if (index < 0 || index == GetSize() - 1) return index;
    std::swap(m_Bolag[static_cast<size_t>(index)], m_Bolag[static_cast<size_t>(index + 1)]);
    return index + 1;
}

int CBolagHanterare::NextID(const std::vector<std::unique_ptr<CBolag>>& companies) {
    // Ids 1, 4, 2 give 5: the gap at 3 is not filled.
    int largest = 0;
    for (const auto& company : companies) largest = std::max(largest, company->m_nID);
    return largest + 1;
}

int CBolagHanterare::GetNextBolagID() const { return NextID(m_Bolag); }

void CBolagHanterare::EnsureModerBolag() {
    if (HasModerBolag()) return;
    auto moder = std::make_unique<CBolag>();
    moder->InitAsModer();
    // Set after InitAsModer, so this id replaces whatever the start data put there.
    moder->m_nID = GetNextBolagID();
    m_Bolag.insert(m_Bolag.begin(), std::move(moder));
}

// The record ------------------------------------------------------------------

bool CBolagHanterare::Save(CPCacheFile& file) const {
    // The order must match Load, which reads the fields by position.
    file.WriteString(m_strNamn);
    file.WriteString(m_strNamn2);
    file.WriteInt(GetSize());
    for (const auto& company : m_Bolag) company->Save(file);
    return file.IsOK();
}

bool CBolagHanterare::Load(CRecordReader& in) {
    const int version = in.Version();
    // A text the version lacks must not be read, or the bytes of the next field would be consumed.
    // Version 30, for example, has the first text but not the second.
    const CString namn = version >= kNamnVersion ? in.ReadString() : CString();
    const CString namn2 = version >= kNamn2Version ? in.ReadString() : CString();
    int32_t count = 0;
    if (!in.ReadCount(count, CBolag::kMinRecordBytes)) return false;
    std::vector<std::unique_ptr<CBolag>> companies;
    companies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CBolag> company = CBolag::Read(in);
        if (!company) return false;
        // Counts from the new list, as m_Bolag still holds the old companies at this point.
        if (company->m_nID == 0) company->m_nID = NextID(companies);
        companies.push_back(std::move(company));
    }
    // Nothing can fail from here on; the earlier returns leave the texts and companies untouched.
    // Replacing the list deletes the old companies.
    m_strNamn = namn;
    m_strNamn2 = namn2;
    m_Bolag = std::move(companies);
    return true;
}

bool CBolagHanterare::Load(CPCacheFile& file) {
    CRecordReader in(file);
    return Load(in);
}

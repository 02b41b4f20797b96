/*
 * Keeps one value record per matrix row id and carries the dictionary to and from the versioned
 * stored stream. The dictionary handles the count and the keys, and each record handles its own
 * fields; the Write and Read of both must agree on the order. Reading builds temporaries first, so
 * a failed read leaves the records already present alone. The map owns the records, and callers
 * work on them through plain pointers and references that last only as long as the entry does.
 */
#include "model/company/MatrixIDDictionary.h"

#include <utility>
#include <vector>

#include "foundation/files/CacheFile.h"
#include "model/data/DataFile.h"

namespace {

// The versions from which each part of the stored record is read.
constexpr int kMatrixDictLastEmptyVersion = 41;
// Each gate is the first version that holds the field. A version 43 file therefore has only key,
// amount and adjustment per entry, and a version 90 file has the import fields but no foreign
// amounts and no rate type.
constexpr int kMatrixFgVersion = 44;
constexpr int kMatrixImportTextVersion = 80;
constexpr int kMatrixImportRefVersion = 85;
constexpr int kMatrixValutaVersion = 95;
constexpr int kMatrixKursTypVersion = 97;

// The least a stored entry takes at any version: its key, amount and
// adjustment.
constexpr uint64_t kMatrixEntryMinBytes = 3 * kTextBytes;

}  // namespace

// CArRefPost -------------------------------------------------------------------

void CArRefPost::Write(CPCacheFile& file) const {
    // No version gate here: every field is written, in exactly the order Read takes them. A new
    // field has to go into both methods at the same place, with a gate of its own in Read, or
    // older files are read out of step.
    file.WriteString(m_strBelopp.c_str());
    file.WriteString(m_strJustering.c_str());
    file.WriteString(m_strFgBelopp.c_str());
    file.WriteString(m_strFgJustering.c_str());
    file.WriteString(m_strImportTexter.c_str());
    file.WriteString(m_strImportRef.c_str());
    file.WriteInt(m_nImportOrdning);
    file.WriteString(m_strValBelopp.c_str());
    file.WriteString(m_strFgValBelopp.c_str());
    file.WriteInt(m_nKursTyp);
}

bool CArRefPost::Read(CRecordReader& in) {
    const int version = in.Version();
    // The fields go into a fresh record, so those behind a closed gate keep their defaults (empty
    // text, import order -1, rate type -1) rather than old values of this object, and a failure
    // leaves this object untouched.
    CArRefPost read;
    read.m_strBelopp = in.ReadString();
    read.m_strJustering = in.ReadString();
    if (version >= kMatrixFgVersion) {
        read.m_strFgBelopp = in.ReadString();
        read.m_strFgJustering = in.ReadString();
    }
    if (version >= kMatrixImportTextVersion) read.m_strImportTexter = in.ReadString();
    if (version >= kMatrixImportRefVersion) {
        read.m_strImportRef = in.ReadString();
        read.m_nImportOrdning = in.ReadInt();
    }
    if (version >= kMatrixValutaVersion) {
        read.m_strValBelopp = in.ReadString();
        read.m_strFgValBelopp = in.ReadString();
    }
    if (version >= kMatrixKursTypVersion) read.m_nKursTyp = in.ReadInt();
    if (!in.IsOK()) return false;
    *this = std::move(read);
    return true;
}

// CMatrixIDDictionary -----------------------------------------------------------

void CMatrixIDDictionary::RemoveAll(bool keepEntries, bool keepPrevious) {
    if (!keepEntries) {
        // Destroys the records, so pointers from Lookup and references from GetOrAdd end here.
        // With keepEntries the records stay where they are and such pointers remain usable.
        m_Map.clear();
        return;
    }
    for (auto& [key, post] : m_Map) {
        post->m_strBelopp.Empty();
        post->m_strValBelopp.Empty();
        if (!keepPrevious) {
            post->m_strFgBelopp.Empty();
            post->m_strFgValBelopp.Empty();
        }
    }
}

void CMatrixIDDictionary::Copy(const CMatrixIDDictionary& source) {
    // Copying onto itself must stop here, since RemoveAll would empty the source before anything
    // was copied.
    if (&source == this) return;
    RemoveAll(false, false);
    for (const auto& [key, post] : source.m_Map) m_Map.emplace(key, std::make_unique<CArRefPost>(*post));
}

void CMatrixIDDictionary::StoreOriginals() {
    // The previous-year fields are filled before the current ones are emptied. With amount "100"
    // and previous amount "80", one call gives an empty amount and previous "100"; a second call
    // would shift the empty text along and lose the "100", so this runs once per year shift.
    for (auto& [key, post] : m_Map) {
        post->m_strFgBelopp = post->m_strBelopp;
        post->m_strFgJustering = post->m_strJustering;
        post->m_strFgValBelopp = post->m_strBelopp;
        post->m_strBelopp.Empty();
        post->m_strJustering.Empty();
        post->m_strValBelopp.Empty();
    }
}

// The map keeps ownership, and the record can be changed through the pointer although the method
// is const.
CArRefPost* CMatrixIDDictionary::Lookup(const CString& key) const {
    const auto it = m_Map.find(key);
    return it == m_Map.end() ? nullptr : it->second.get();
}

CArRefPost& CMatrixIDDictionary::GetOrAdd(const CString& key) {
    // For a new key the map creates a null slot, which must be filled at once: Write, Copy and
    // StoreOriginals use each record without a null check.
    std::unique_ptr<CArRefPost>& slot = m_Map[key];
    if (!slot) slot = std::make_unique<CArRefPost>();
    return *slot;
}

void CMatrixIDDictionary::SetAt(const CString& key, std::unique_ptr<CArRefPost> post) {
    // A null record is ignored and leaves a record already under the key in place, so no null gets
    // into the map this way.
    if (post) m_Map[key] = std::move(post);
}

bool CMatrixIDDictionary::RemoveKey(const CString& key) { return m_Map.erase(key) > 0; }

void CMatrixIDDictionary::Write(CPCacheFile& file) const {
    file.WriteInt(GetCount());
    for (const auto& [key, post] : m_Map) {
        file.WriteString(key.c_str());
        post->Write(file);
    }
}

bool CMatrixIDDictionary::Read(CRecordReader& in) {
    // Such files have no count either, so nothing may be consumed here; reading an integer would
    // shift everything that follows in the stream.
    if (in.Version() <= kMatrixDictLastEmptyVersion) return true;
    const int32_t count = in.ReadInt();
    if (!in.IsOK()) return false;
    std::vector<std::pair<CString, std::unique_ptr<CArRefPost>>> read;
    // A count of 0 or below reads no entries and succeeds.
    if (count > 0) {
        // A count the rest of the file cannot hold is damage, not a reason
        // to make that many records.
        if (!in.CheckCount(count, kMatrixEntryMinBytes)) return false;
        read.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            CString key = in.ReadString();
            auto post = std::make_unique<CArRefPost>();
            if (!in.IsOK() || !post->Read(in)) return false;
            read.emplace_back(std::move(key), std::move(post));
        }
    }
    // Reached only when all entries were read. Should a key occur twice in the file, the later
    // entry wins.
    for (auto& [key, post] : read) m_Map[key] = std::move(post);
    return true;
}

void CMatrixIDDictionary::CopyFrom(const CBolagDelPost& other) {
    if (const CMatrixIDDictionary* same = AsMatrixIDDictionary(other)) Copy(*same);
    else RemoveAll(false, false);
}

CMatrixIDDictionary* AsMatrixIDDictionary(CBolagDelPost& record) {
    return dynamic_cast<CMatrixIDDictionary*>(&record);
}

const CMatrixIDDictionary* AsMatrixIDDictionary(const CBolagDelPost& record) {
    return dynamic_cast<const CMatrixIDDictionary*>(&record);
}

void InstallMatrixValueRecords() {
    // Each call of the factory makes a new, empty dictionary, so no two companies share one.
    SetBolagDelPostFactory(CBolagDelPost::kMatrixValues, [] { return std::make_unique<CMatrixIDDictionary>(); });
}

void UninstallMatrixValueRecords() { SetBolagDelPostFactory(CBolagDelPost::kMatrixValues, {}); }

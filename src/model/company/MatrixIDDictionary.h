// The values of the annual-report data matrix ("Uppgifter ÅR") that outlive
// the matrix window: per company, and twice for the group (the group column
// and the subsidiaries' sum column), each a dictionary from the matrix row
// id to one value record.
//
// CArRefPost is one value record. Amounts are texts, as typed or as the
// matrix formatted them; whoever uses them parses them (an empty text is no
// value). The import texts, reference and order are filled only by the
// import of annual-report data from the companies' year-end accounts.
//
// CMatrixIDDictionary owns its records, keyed exactly (with case). It is
// the record of kind kMatrixValues (model/services/CompanyRecords.h) that
// every company and the group's two dictionaries use once
// InstallMatrixValueRecords has run (the program's main() calls it through
// InstallImport()).
//
// Stored layout of a dictionary (the typed stream: texts as a 16-bit
// length, the bytes and a NUL; integers as 32-bit little-endian):
//   i32 count
//   per entry, in key order: key, then the record as
//     amount, adjustment, previous amount (from version 44),
//     previous adjustment (from 44), import texts (from 80),
//     import reference (from 85), i32 import order (from 85, else -1),
//     foreign amount (from 95), previous foreign amount (from 95),
//     i32 rate type (from 97, else -1)
// Files of version 41 or older hold no dictionary; the reader then leaves
// the dictionary as it is. The writer always writes the current layout.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "model/services/CompanyRecords.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CArRefPost {
public:
    // The exchange rate a row is translated with.
    enum KursTyp : int32_t {
        kKursEjSatt = -1,
        kKursIngBK = 0,  // "Ing.BK", the opening-balance rate
        kKursGK = 1,     // "GK", the average rate
        kKursUtgBK = 2,  // "Utg.BK", the closing-balance rate
        kKursTomt = 3,   // "Tomt", no translation
    };

    void Write(CPCacheFile& file) const;
    // Reads the record under the gates of the version being read; fields a
    // version does not hold keep their new-record value. False when the
    // file failed.
    bool Read(CRecordReader& in);

    CString m_strBelopp;        // current year, group currency
    CString m_strImportTexter;  // names of the imported items, joined by ", "
    CString m_strImportRef;     // the second text of the imported item
    int32_t m_nImportOrdning = -1;
    CString m_strJustering;    // current-year adjustment
    CString m_strFgBelopp;     // previous year, group currency
    CString m_strFgJustering;  // previous-year adjustment
    CString m_strValBelopp;    // current year, the company's currency
    CString m_strFgValBelopp;  // previous year, the company's currency
    int32_t m_nKursTyp = kKursEjSatt;
};

class CMatrixIDDictionary : public CBolagDelPost {
public:
    using Map = std::map<CString, std::unique_ptr<CArRefPost>>;

    CMatrixIDDictionary() = default;
    ~CMatrixIDDictionary() override = default;

    // keepEntries false: every record goes (keepPrevious is then ignored).
    // keepEntries true: the records stay with their current-year amounts
    // (group and own currency) emptied, and unless keepPrevious also the
    // previous-year amounts; adjustments, import fields and rate type stay.
    void RemoveAll(bool keepEntries, bool keepPrevious);
    // Becomes a copy of the source: a new record with all fields per key.
    void Copy(const CMatrixIDDictionary& source);
    // The year shift for new accounts based on an earlier closing: the
    // current-year amount becomes the previous-year amount in both
    // currencies (the group currency's, as the matrix shows it), the
    // adjustment the previous-year adjustment; the current-year amounts and
    // adjustment are emptied.
    void StoreOriginals();

    // The record under the key, or null.
    CArRefPost* Lookup(const CString& key) const;
    // The record under the key, made empty when there is none.
    CArRefPost& GetOrAdd(const CString& key);
    // Stores the record under the key, replacing any record there.
    void SetAt(const CString& key, std::unique_ptr<CArRefPost> post);
    bool RemoveKey(const CString& key);
    int GetCount() const { return static_cast<int>(m_Map.size()); }
    const Map& GetMap() const { return m_Map; }

    void Write(CPCacheFile& file) const;
    // Adds what it reads to the records present (a key read again replaces
    // its record); nothing changes when the file fails.
    bool Read(CRecordReader& in);

    // CBolagDelPost.
    Typ GetTyp() const override { return kMatrixValues; }
    void Save(CPCacheFile& file) const override { Write(file); }
    bool Load(CRecordReader& in) override { return Read(in); }
    // Another dictionary is copied; any other record empties this one.
    void CopyFrom(const CBolagDelPost& other) override;
    void Clear() override { RemoveAll(false, false); }

private:
    Map m_Map;
};

// The record as a dictionary, or null when the record of the kind is
// another class (no registration yet).
CMatrixIDDictionary* AsMatrixIDDictionary(CBolagDelPost& record);
const CMatrixIDDictionary* AsMatrixIDDictionary(const CBolagDelPost& record);

// Registers CMatrixIDDictionary as the record of kind kMatrixValues.
// Companies and groups made before the call keep the record they have.
void InstallMatrixValueRecords();
// Puts the model's default back (tests).
void UninstallMatrixValueRecords();

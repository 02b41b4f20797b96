// Records of higher subsystems that every company carries inside its record
// of the group data file: the company's amounts of the free-equity
// worksheet (consolidation worksheets), its annual-report references (the
// annual-report document) and its values of the annual-report data matrix
// (the annual-report editor).
//
// The company holds each through the small interface CBolagDelPost and
// gets it from the factory its owning subsystem registers at start-up,
// before any company exists. Until one is registered the model makes its
// own record of that kind: it writes the record's empty form as the owner
// lays it out and, reading, keeps the plain fields; a stored record that
// holds items (references, dictionary entries) cannot be kept, so the read
// fails with "Felaktig datafil." rather than dropping them.
//
// The group data file holds records of the same rule outside the companies,
// made by the same registry: the group's two dictionaries of the
// annual-report data matrix (the kind of the companies' values) and the
// marked-done list of the closing check (the tables subsystem's).
#pragma once

#include <functional>
#include <memory>

class CPCacheFile;
class CRecordReader;

class CBolagDelPost {
public:
    enum Typ : int {
        kFrEKData = 0,         // the free-equity amounts (CBolagFrEKData)
        kArRefHanterare = 1,   // the annual-report references (CArRefHanterare)
        kMatrixValues = 2,     // the annual-report values (CMatrixIDDictionary)
        kKlarCheckList = 3,    // the marked-done list of the closing check (CKlarCheckDekl)
    };

    CBolagDelPost() = default;
    CBolagDelPost(const CBolagDelPost&) = delete;
    CBolagDelPost& operator=(const CBolagDelPost&) = delete;
    virtual ~CBolagDelPost() = default;

    virtual Typ GetTyp() const = 0;
    // Writes the record in its current layout.
    virtual void Save(CPCacheFile& file) const = 0;
    // Reads the record with the gates of the version being read (the
    // company calls it only where its own record holds one). False, with
    // the file marked damaged and the record unchanged, when it cannot.
    virtual bool Load(CRecordReader& in) = 0;
    // Takes over the content of another record of the same kind.
    virtual void CopyFrom(const CBolagDelPost& other) = 0;
    // Empties the record the way its owner empties it.
    virtual void Clear() = 0;
};

using CBolagDelPostFactory = std::function<std::unique_ptr<CBolagDelPost>()>;

// Installs the factory of a kind (empty: the model's own record) and
// returns the one it replaces.
CBolagDelPostFactory SetBolagDelPostFactory(CBolagDelPost::Typ typ, CBolagDelPostFactory factory);
// A new empty record of the kind.
std::unique_ptr<CBolagDelPost> CreateBolagDelPost(CBolagDelPost::Typ typ);

// CDocHant: the worksheet store of one year: the worksheets in creation
// order and the voucher list, which it owns. The open group has two: this
// year's and the previous year's. Worksheets and vouchers of a store share
// one id sequence.
//
// The record in the group data file: the voucher list record, i32 number of
// worksheets, then per worksheet its i32 type id and its document record. A
// stored type -1 stands for no worksheet and has no record.
#pragma once

#include <memory>
#include <vector>

#include "model/documents/DocTempl.h"
#include "model/documents/VerifLista.h"

class CPCacheFile;
class CRecordReader;
class CSamtrakData;

class CDocHant {
public:
    // group: the group whose store this is (marked modified by changes);
    // none for a store of its own.
    explicit CDocHant(CSamtrakData* group = nullptr) : m_pGroup(group) {}
    CDocHant(const CDocHant&) = delete;
    CDocHant& operator=(const CDocHant&) = delete;
    ~CDocHant();

    int GetSize() const { return static_cast<int>(m_Docs.size()); }
    // The worksheet at index; none outside the array.
    CDocTempl* GetAt(int index) const;
    CVerifLista& GetVerifLista() { return m_VerifLista; }
    const CVerifLista& GetVerifLista() const { return m_VerifLista; }

    // The worksheet with the id, else the voucher with the id; none.
    CDocTempl* FindTempl(int id) const;
    // Takes the document over: a voucher (type 1 or 2) into the voucher
    // list, any other into the worksheets; its id becomes NextId (its own
    // previous id counting). The worksheet list is refreshed and the group
    // marked modified.
    CDocTempl* Add(std::unique_ptr<CDocTempl> document);
    // Appends a worksheet as it was loaded, keeping its id.
    CDocTempl* AddLoaded(std::unique_ptr<CDocTempl> document);
    // Deletes the document after closing its window: a voucher through the
    // voucher list; a worksheet together with its voucher. False for none or
    // a document the store does not hold.
    bool Remove(CDocTempl* document);
    // Deletes every worksheet and every voucher.
    void RemoveAll();
    // 1 + the largest id of the worksheets and vouchers (-1 ignored); at
    // least 1.
    int NextId() const;
    // Notify on every worksheet, then every voucher; 1.
    int NotifyAll(int argument);
    // A company-table row was deleted.
    void NotifyRadIDDeleted(const CString& code);
    // The companies changed: the voucher list, then every worksheet.
    void NotifyBolagChanged();
    // Appends the id of every worksheet that concerns the company.
    void GetBilagorForBolag(int companyId, std::vector<int>& ids) const;
    // Empties this store, then moves every worksheet of the other store
    // except those of type 101, and every voucher, here; ids stay.
    void MoveFrom(CDocHant& other);

    void Save(CPCacheFile& file) const;
    // Reads the store with the gates of the version being read. False, the
    // file marked damaged and the store as it was, when the record cannot
    // be read, holds a count it cannot hold, or a worksheet type that no
    // class makes.
    bool Load(CRecordReader& in);

private:
    void Changed();

    CSamtrakData* m_pGroup;
    std::vector<std::unique_ptr<CDocTempl>> m_Docs;
    CVerifLista m_VerifLista;
};

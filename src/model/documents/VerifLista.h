// CVerifLista: the group vouchers of a worksheet store, which it owns, and
// their booking into the elimination columns of the group table.
//
// The record in the group data file: i32 number of vouchers, then each
// voucher's record.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CDocTempl;
class CKolumn;
class CPCacheFile;
class CRecordReader;
class CVerifPost;

class CVerifLista {
public:
    CVerifLista();
    CVerifLista(const CVerifLista&) = delete;
    CVerifLista& operator=(const CVerifLista&) = delete;
    ~CVerifLista();

    int GetSize() const { return static_cast<int>(m_Verif.size()); }
    // The voucher at index; none outside the list.
    CVerifPost* GetAt(int index) const;
    // Takes the voucher over and appends it.
    CVerifPost* Add(std::unique_ptr<CVerifPost> post);
    // Gives up every voucher, in order, leaving the list empty.
    std::vector<std::unique_ptr<CVerifPost>> TakeAll();
    void RemoveAll();

    // The first voucher owned by the worksheet with the id; none.
    CVerifPost* FindByWorksheetId(int id) const;
    CVerifPost* FindById(int id) const;
    // Deletes the voucher (documents of type 1 or 2 only); true when the
    // list held it.
    bool Remove(const CDocTempl* document);
    // The companies changed (a voucher has nothing to do).
    void NotifyBolagChanged();
    // Books every row of every voucher into the three elimination columns
    // of the current-year group table ("Förv. elim.", "Int. mellanhav.",
    // "Samtrakjust.", already emptied): the row's amount (GetSaldo), with
    // the opposite sign outside the range from "T" to "EKoS", into the
    // column of the voucher's elimination type (0 the first; 100 to 103 and
    // 208 the second; every other, -1 too, the third), added to the cell of
    // the row (rounded to the column's decimals). Rows whose code the table
    // lacks are skipped.
    void BookEliminations(CKolumn& first, CKolumn& second, CKolumn& third) const;
    // Books the opening amounts of the vouchers into a column as the
    // closing ones are booked: each balance-sheet row's opening debit less
    // its opening credit, signed as above, of every voucher but those of
    // the first column (the acquisition eliminations, which stand at the
    // year's start as at its end).
    void BookOpeningEliminations(CKolumn& column) const;
    // The elimination column (0, 1, 2) a voucher of the type books into.
    static int BookingColumn(int elimTyp);

    void Save(CPCacheFile& file) const;
    // Reads the list with the gates of the version being read, each voucher
    // made simple before it loads; false, the file marked damaged and the
    // list as it was, when it cannot be read.
    bool Load(CRecordReader& in);

private:
    std::vector<std::unique_ptr<CVerifPost>> m_Verif;
};

// The row codes a voucher of the elimination type offers first in its
// row-code choice list, LF-separated; the lists depend on the group's
// income-statement form (0, or any other). Empty for a type without a list.
CString WorksheetTypeRowCodes(int elimTyp, int rrTyp);
// The list as the user sees it: the title of each of those rows that the
// current-year group table knows, LF-separated.
CString WorksheetTypeRowTexts(int elimTyp);

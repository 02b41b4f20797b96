// The rows of the general voucher worksheet: a balance-sheet row with
// opening balance, adjustment and closing balance, and an income-statement
// row with debit and credit. Each books a row code of the group table for
// a company of the group (-1 none, -100 the group, "Samtrak"), with a
// footnote text.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CGenBRRad {
public:
    // The six amounts in column order.
    enum Belopp : int { kIBDebet, kIBKredit, kJustDebet, kJustKredit, kUBDebet, kUBKredit, kBeloppCount };

    // The amount of the column (kIBDebet to kUBKredit).
    CNum0E& GetBelopp(int index);
    const CNum0E& GetBelopp(int index) const;

    // The closing balance from the opening balance and the adjustment: a
    // positive net is a closing debit, a negative one a closing credit, a
    // net of 0 leaves both empty.
    void CalcUB();
    // The closing debit or credit is an amount other than 0 (an invalid
    // one counts): the row is posted.
    bool HasUB() const;
    // No row code, no amount other than 0 and no text: a row left behind
    // by the line where new rows are typed, which books nothing and says
    // nothing. Such a row is not stored and is dropped on reading.
    bool IsStray() const;

    // The record: row code, i32 company id, the six amounts, the text.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 3 + 4 + 6 * 3 + 3;

    CString m_strRadID;
    int m_nBolagID = -1;
    CNum0E m_IBDebet;
    CNum0E m_IBKredit;
    CNum0E m_JustDebet;
    CNum0E m_JustKredit;
    CNum0E m_UBDebet;
    CNum0E m_UBKredit;
    CString m_strText;
};

class CGenRRRad {
public:
    // No row code, no amount other than 0 and no text (as CGenBRRad).
    bool IsStray() const;
    // The record: row code, i32 company id, debit, credit, the text.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 3 + 4 + 2 * 3 + 3;

    CString m_strRadID;
    int m_nBolagID = -1;
    CNum0E m_Debet;
    CNum0E m_Kredit;
    CString m_strText;
};

// Whether an amount is 0 or empty (an invalid amount is neither).
bool IsZeroOrEmpty(const CNum& amount);

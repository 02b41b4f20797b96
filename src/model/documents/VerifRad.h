// CVerifRad: one row of a group voucher: a row code of the group table, the
// opening debit and credit ("IB Debet", "IB Kredit"), the debit and credit
// of the period and the company the row concerns (-1 none, -100 the group,
// "Samtrak").
//
// Rows booked on the income statement (a row code before the row "T" of
// the current-year group table) have no opening or closing balance: their
// opening amounts and the closing amounts derived from them are empty.
//
// The record in the group data file: row code, debit, credit (amounts as
// text with "." and no grouping), i32 company id, opening debit and opening
// credit (from version 18). Version 18 alone stored two more amounts after
// them, and files before version 15 an old text before the row code; both
// are skipped.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CVerifRad {
public:
    // Company ids of no company and of the group.
    static constexpr int kIngetBolag = -1;
    static constexpr int kSamtrak = -100;

    CVerifRad() = default;
    CVerifRad(const CVerifRad&) = delete;
    CVerifRad& operator=(const CVerifRad&) = delete;

    // Copies row code, the four amounts and the company id.
    void CopyFrom(const CVerifRad& other);

    // The opening debit and credit; empty on an income-statement row.
    CNum0E GetExtraDebet() const;
    CNum0E GetExtraKredit() const;
    // Opening plus period amount.
    CNum0E GetDebet() const;
    CNum0E GetKredit() const;
    // GetDebet - GetKredit: the amount the row books.
    CNum0E GetSaldo() const;
    // Opening debit - opening credit + debit - credit.
    CNum0E GetNetto() const;
    // The closing balance ("UB Debet", "UB Kredit"): a net of 0 or more is
    // a closing debit (0 shows as 0), a negative net its negation as a
    // closing credit; the other side is empty. An invalid net shows as
    // invalid on both sides. Empty on an income-statement row.
    CNum0E GetNettoDebet() const;
    CNum0E GetNettoKredit() const;
    // Debit or credit holds a valid amount other than 0.
    bool HasBelopp() const;
    // The company with exactly that name; -100 for "Samtrak" (any case)
    // when no company has that name; -1 otherwise.
    void SetBolag(const char* name);
    // Whether the row code lies in the income statement.
    bool IsResultatRad() const;

    void Save(CPCacheFile& file) const;
    // Reads one record into this new row with the gates of the version
    // being read; false with the file marked damaged when it cannot.
    bool Load(CRecordReader& in);
    // The least number of bytes a record of the version takes.
    static unsigned MinRecordBytes(int version);

    CString m_strRadID;
    CNum0E m_IBDebet;
    CNum0E m_IBKredit;
    CNum0E m_Debet;
    CNum0E m_Kredit;
    int m_nBolagID = kIngetBolag;
};

// The records of the intra-group balances worksheet: a balance item (a
// receivable or payable of a company on a balance-sheet row towards a
// counterpart company, in kronor and in the company's own currency, with a
// reconciled mark) and a row of the summary per row code (the items' sum,
// a manual adjustment and the amount to eliminate). Company ids: -1 none,
// -100 the group itself ("Samtrak"), else a company of the group.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CIntMellHavDataElimBPRad {
public:
    // The record: i32 company id, row code, i32 counterpart id, text, the
    // kronor amount, the local amount, i32 reconciled (1 when set).
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 4 + 3 + 4 + 3 + 3 + 3 + 4;

    int m_nBolagID = -1;
    CString m_strRadID;
    int m_nMotBolagID = -1;
    CString m_strText;
    CNum0E m_SEK;
    CNum0E m_Lokal;
    bool m_bAvstamd = false;
};

class CIntMellHavDataElimBPSamRad {
public:
    // The record: row code, then according to the items, the adjustment
    // and the amount to eliminate.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 3 + 3 * 3;

    CString m_strRadID;
    CNum0E m_EnligtSpec;
    CNum0E m_Justering;
    CNum0E m_Elimineras;
};

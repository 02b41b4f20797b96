// CImportSIEKonto: reads a company's chart of accounts and balances from a
// SIE file into an account list (the list the review dialog shows).
//
// The records read: #KONTO, #SRU, #UB, #RES, #IB, #KPTYP, #RAR, #PBUDGET,
// #PSALDO, #SIETYP and #ORGNR; #FORMAT is recognised and ignored (files are
// read in code page 437 whatever it says); #VER is counted; every other
// record, the vouchers' transactions included, is passed over. Years other
// than 0 and -1 change no amount.
//
// Books that do not balance are read as they stand; the warning box tells
// the difference: the sum of this year's balances (#UB and #RES of year
// 0), the sum of the previous-year closings (#UB and #RES of year -1, #IB
// of year 0), and a type 4 file with vouchers but no #RES of year 0.
//
// A record whose year or account field is empty or holds no number is
// skipped (it would otherwise land on account 0 or overwrite the current
// year), and one whose amount does not read changes nothing and lists its
// account among those that could not be imported.
#pragma once

#include "platform/CString.h"

class CBolag;
class CKonto;
class CKontoHanterare;

// One of the four account lists of the warning box: "%d", then ", %d" up
// to the ninth number, " ... m fl." at the tenth; the counter counts all.
struct CSieWarningList {
    void Add(int kontoNr);
    bool IsEmpty() const { return m_nCount == 0; }
    CString m_strText;
    int m_nCount = 0;
};

// The chart-type names of the component and the mapping-table files:
// 1 "BAS95", 2 "EUBAS", 3 "NE2007", any other "".
CString GetKontoplanTypNamn(int typ);

class CImportSIEKonto {
public:
    // The list is emptied (mappings kept) and filled by the readers.
    explicit CImportSIEKonto(CKontoHanterare* list);
    virtual ~CImportSIEKonto();
    CImportSIEKonto(const CImportSIEKonto&) = delete;
    CImportSIEKonto& operator=(const CImportSIEKonto&) = delete;

    // Reads the SIE file at path for the company (its role chooses the
    // group's or the parent company's periods; its chart type and
    // organisation number are checked). fiscalYear receives the #RAR 0
    // dates "YYYYMMDD-YYYYMMDD", sieType the #SIETYP number. 1 read, 0 not
    // read (the file does not open, is not SIE, or the user stopped).
    int ParseSieFile(const CBolag* company, const CString& path, CString& fiscalYear, int& sieType);

    // Tab-separated text, lines ended by "\r". Accounts: number, name,
    // base account, credit base account, SRU code, then the current-year
    // balance, the previous-year closing, the current-year and the
    // previous-year opening-plus-movements sums; a tenth field "D" takes
    // the credit base account and the two credit SRU codes from the first
    // three fields of the line after it. False when no account was read.
    bool ReadKontonText(const CString& text);
    // Amounts: number, amount, amount. The first amount goes to the
    // previous-year opening sum (previousYear) or to the current-year
    // opening sum, the second (current year only) to the current-year
    // balance. Lines of unknown accounts are passed over; the number of
    // accounts changed.
    int ReadSaldonText(const CString& text, bool previousYear);

    CKontoHanterare* GetList() const { return m_pList; }
    // The file's #SIETYP is 2 or 3.
    bool m_bSieTyp = false;

    // The warning box's lists of the last reading.
    CSieWarningList m_EjImporterade;
    CSieWarningList m_FleraGanger;
    CSieWarningList m_UtanNamn;
    CSieWarningList m_OlikaUB;

private:
    // The account of the number, added when the list has none; null (and
    // the number listed as not imported) when it cannot be added. Valid
    // until the next account is added.
    CKonto* FindOrCreate(int kontoNr);
    void ResetLists();

    CKontoHanterare* m_pList;
};

// The sibling year-end program's XML export of one closing of one company
// ("BSLCOMXMLExport.xml"): its accounts with their base-account and SRU
// mapping, the closing balances of the current and the previous fiscal
// year, the account intervals of the rows that take the rounding
// difference and the annual-report references of its notes.
//
// The parts of the file that are read (paths from the document; repeated
// elements walked along their siblings without regard to letter case):
//   Export/SIE/FileInfo              softwareProduct "Xeld Saldex" or
//                                    "Pelgo Saldex" (any case): the file is
//                                    the program's
//   Export/SIE/Company               organizationalnumber
//   Export/SIE/Accounting/Accounts   chartOfAccountsType; its Account
//                                    elements: accountId, accountName,
//                                    baseAccountId, baseAccountIdK, sru1,
//                                    sru2, sru1K, sru2K
//   Export/SIE/Accounting/FinancialYears/FinancialYear (or, when there is
//                                    none, the misspelt "FinacialYear"):
//                                    start, end; ClosingBalances/
//                                    ClosingBalance: accountId, amount
//   Export/BalansR/Rad, Export/ResultatR/Rad
//                                    Avrundningdiff, AvrundningdiffFG,
//                                    Intervall
//   Export/ArsRedovisningKopplingsRefNot
//                                    Enhet, XBRL; its Not elements (Namn)
//                                    and their NotRad elements
//                                    (KopplingsRef, RadNamn, Saldo, SaldoFG)
//
// ReadYearEndExportFile is the whole read with its checks and Swedish
// messages; the parts are public for the readers of the other imports and
// for the tests.
#pragma once

#include "import/sources/XmlReader2.h"
#include "platform/CString.h"

class CArRefHanterare;
class CBolag;
class CKontoHanterare;

// The reader of one export file, made on the stack for one read.
class CSIEXMLReader : public CXMLReader2 {
public:
    // FileInfo's softwareProduct names the year-end program.
    bool IsYearEndProgramExport();
    CString GetOrganizationalNumber();
    CString GetChartOfAccountsType();

    // Every Account element into the list (see the .cpp); false, with the
    // list unchanged, when the file has none.
    bool ReadAccounts(CKontoHanterare& list);
    // The year for the period (see the .cpp); notExact becomes true when a
    // qualifying year does not match the period exactly (and is left as it
    // was when none qualifies). The empty node when no year qualifies.
    CPXmlNode FindFinancialYear(const CPDate& start, const CPDate& end, bool& notExact);
    // The closing balances of the period's year into the list's accounts:
    // the previous-year balances (with their mark) when previousYear, else
    // the current ones. False when no year qualifies.
    bool ReadClosingBalances(const CPDate& start, const CPDate& end, CKontoHanterare& list, bool previousYear,
                             bool& notExact);
    // The intervals of the rounding rows: the balance sheet's current year
    // on the asset side and on the other side, the income statement's
    // current year, then the same three of the previous year. Always true.
    bool ReadRoundingRows(CString intervals[6]);
    // The note references into the store (see the .cpp); annualReport is
    // the annual-report data import, where every refusal is told. False
    // when the references were not taken.
    bool ReadNoteReferences(CArRefHanterare& refs, bool annualReport);
};

// Whether two amount-unit texts name the same unit: trimmed and in upper
// case, equal texts are the same; otherwise each must hold "KR" (its last
// two characters then go) or "SEK" (its last three go), and the remaining
// prefixes must both be empty, both "K" or "T" (thousands), or both "M".
bool SameAmountUnit(const CString& a, const CString& b);

// Whether a file's organisation number belongs to the company: the numbers
// compared as numbers when both are valid or empty, as texts without
// regard to case otherwise; a difference asks "Organisationsnumret stämmer
// inte med importfilens. Vill du trots detta importera?" and Yes counts as
// a match.
bool CheckOrgNrMatch(const CString& fileOrgNr, const CBolag& company);

// The results of ReadYearEndExportFile.
enum YearEndReadResult : int {
    kYearEndRead = 1,        // read; the values stand
    kYearEndOtherFile = -1,  // the user wants to choose another file
    kYearEndStop = -2,       // stop the import
};

// The periods the company's values belong to.
struct YearEndPeriods {
    CPDate start;
    CPDate end;
    CPDate previousStart;
    CPDate previousEnd;
};

// Reads the export file at path for the company into the account list and
// the reference store, with its checks in this order: the file loads
// ("Filen kunde inte öppnas."), it is the year-end program's and holds
// accounts ("Angiven fil '%s' är inte exporterad från Pelgo Saldex."), the
// organisation number (CheckOrgNrMatch), the chart of accounts when the
// company has one (a question), the note references (in annualReport mode
// every refusal stops), the fiscal years (a missing or inexact year asks
// "&Läs in fil;&Välj annan fil;&Avbryt import"). Sets PreviousYearMissing
// when the file holds no previous year. intervals receives the current
// year's three rounding-row intervals. The list and the store keep what
// was read whatever the result.
int ReadYearEndExportFile(const CBolag& company, CKontoHanterare& list, const CString& path, CArRefHanterare& refs,
                          const YearEndPeriods& periods, bool annualReport, CString intervals[3]);

// CBolag: one company of the group: its identity and role in the group
// structure, its ownership shares, its currency, the per-company settings of
// the company table, its two company column sets (current year and previous
// year or period), its accounts, the records other subsystems keep with it
// and its record in the group data file. The company list owns every
// company.
//
// Members that have a current-year and a previous-year edition (currency
// code, input flags, table notes, column sets) are chosen by a
// previous-year flag.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/values/Date.h"
#include "foundation/values/Int.h"
#include "foundation/values/Num.h"
#include "model/accounts/KontoHanterare.h"
#include "model/columns/KolumnHanterare.h"
#include "model/currency/Valuta.h"
#include "model/data/Status.h"
#include "model/services/CompanyRecords.h"
#include "platform/CString.h"

class CArRefPostMap;
class CMatrixIDDictionary;
class CPCacheFile;
class CRecordReader;

// The standard tax rate on untaxed reserves for a period, percent: 22.00
// when a date is not set, 28.00 when the period starts or ends before 2009,
// 26.30 when it ends before 2012-12-31, otherwise 22.00. Rates after 2012
// are not known to it.
CNum2 BolagsskattForPeriod(const CPDate& start, const CPDate& end);
// The standard rate of the open group's period: the parent company's own
// period for the parent company, the group's for every other company.
CNum2 GetStandardSkattesats(bool previousYear, int roll);

// The company form by its exchange code with other programs: "1" "AB",
// "3" "HB/KB", any other code the empty text.
CString GetFtgFormFromKod(const char* code);
// The text of a company form: 0 "Aktiebolag"/"AB", 1
// "Handels-/Kommanditbolag"/"HB/KB", any other the empty text.
CString GetFtgFormText(int form, bool longText);

class CBolag {
public:
    // Company roles; a company not yet placed in the structure has none.
    enum Roll : int { kEjPlacerad = -1, kModer = 0, kDotter = 1, kUndersamtrak = 2, kIntresse = 3 };
    // Company forms.
    enum FtgForm : int { kOvrigForm = -1, kAktiebolag = 0, kHandelsbolag = 1 };

    // A new company with the defaults of Init.
    CBolag();
    // A new company that takes over everything Copy copies.
    CBolag(const CBolag& other);
    CBolag& operator=(const CBolag& other);
    virtual ~CBolag();

    // The defaults of a new company.
    void Init();
    // Copies another company: identity, currency (refreshed from the
    // currency table), shares, dates, notes, rounding amounts and rows, ids,
    // both column sets, accounts, the records of the other subsystems and
    // the input flags; the inclusion flags under the role rules (a parent
    // always shows in both tables without minority). Not copied: import
    // source, mapping-table date, the two year-end-program flags and the
    // closing status.
    void Copy(const CBolag& other);

    // The least number of bytes a company record takes in any version: the
    // four numbers and ten texts every version holds, and the counts of the
    // five columns of the current-year column set every version holds.
    static constexpr unsigned kMinRecordBytes = 4 * 4 + 10 * 3 + 5 * 4;

    // The company record of the group data file.
    bool Save(CPCacheFile& file) const;
    // A company read from its record with the gates of the version being
    // read, its currency refreshed from the currency table; none, with the
    // file marked damaged, when the record cannot be read.
    static std::unique_ptr<CBolag> Read(CRecordReader& in);
    static std::unique_ptr<CBolag> Read(CPCacheFile& file);

    // Deletes every account (the account-number mapping stays) and empties
    // the annual-report references.
    void ClearKonton();

    // Role, form and flags -----------------------------------------------------
    bool IsModer() const { return m_nRoll == kModer; }
    // "Moderföretag"/"M", "Dotterföretag"/"D", "Undersamtrak"/"XV",
    // "Intresseföretag"/"I"; empty for any other role.
    CString GetRollText(bool longText) const;
    CString GetTypText(bool longText) const { return GetFtgFormText(m_nFtgForm, longText); }
    // Form 0 for "Aktiebolag", 1 for "Handels-/Kommanditbolag" (any case),
    // otherwise -1.
    void SetTyp(const char* text);
    // "1" for a limited company, "3" for every other form.
    CString GetFtgTypKod() const { return m_nFtgForm == kAktiebolag ? "1" : "3"; }
    // Shown in the company table (always for the parent); a company not
    // shown there is not shown in the group table either.
    void SetVisaIFtgTabla(bool show);
    // Shown in the group table (always for the parent).
    void SetVisaISamtrakTabla(bool show);
    // The parent company described by the client-manager program's start
    // data.
    void InitAsModer();
    // The short name when it is set, else the name.
    CString GetVisningsNamn() const { return m_strKortNamn.IsEmpty() ? m_strNamn : m_strKortNamn; }
    // True when other is given and is this company or has this company's id
    // as its parent id.
    bool IsSameOrDotter(const CBolag* other) const;

    // Currency and amount texts ---------------------------------------------
    // The year's currency code is set and is not "SEK" (any case).
    bool HasUtlValuta(bool previousYear) const;
    // Takes the code and a copy of its record from the group's currency
    // table; a code the table does not hold leaves the code empty and the
    // record as it was.
    void SetValuta(const char* code);
    void RefreshValuta() { SetValuta(CString(m_strValuta)); }
    // For "SEK" or "kr" (any case) the word the group's amount-unit text
    // uses ("SEK" or "kr"); otherwise the currency code.
    CString GetValutaKod() const;
    // The group unit's prefix ("", "K", "M") and GetValutaKod.
    CString GetEnhetText() const;
    // The currency text of the year's balance column: the unit prefix when
    // that year's input is in the chosen unit, then the previous-year
    // currency code or GetValutaKod.
    CString GetValutaText(bool previousYear) const;

    // Tax rate ----------------------------------------------------------------
    // The override for the current year when it is set; otherwise the
    // standard rate of the year.
    CNum2 GetSkattesats(bool previousYear) const;
    // Stores the rate as override; the current standard rate empties it, so
    // that the company follows later changes of the periods.
    void SetSkattesats(const CNum& rate);
    void ClearSkattesats() { m_Skattesats.SetStateQuiet(CNum::kEmpty); }

    // Accounts ------------------------------------------------------------------
    // The account's row, placing the account first when it has none.
    int GetKopplingIndex(CKonto& konto) const;

    // Balance import ------------------------------------------------------------
    // What the balance import does with the previous year's values.
    enum FgArLage : int { kFgArFraga = -1, kFgArIngen = 1, kFgArTa = 2 };
    // Moves the account balances into "Saldo bokslut" of their rows and, for
    // the parent company, the previous year's balances into the group
    // table's previous-year column of the parent (fgArLage: take none, take
    // them, or ask), then recalculates the company. update chooses the words
    // of an update of balances already imported; franProgram tells that the
    // balances came from the year-end program. Sets avrundMeddelande when it
    // reported a rounding difference of the previous year's values (and
    // leaves it as it was otherwise).
    void ImportSaldon(bool& avrundMeddelande, bool update, int fgArLage, bool franProgram);
    // The RR rounding difference between a two-decimal column and a
    // whole-unit column of the group table's rows: the two-decimal amount of
    // "ÅR" in the group's unit, rounded, minus the whole-unit amount; empty
    // without a row "ÅR".
    CNum0 GetAvrundDiffRRFgAr(const CKolumnNum2& belopp, const CKolumnNum0& heltal) const;
    // Gathers the amounts of the company's annual-report references into the
    // map by reference key, after the map's own clearing (clearMode,
    // clearKeepPrevious); skipFgAr leaves the previous year's amounts out.
    void SamlaArRefPoster(CArRefPostMap& poster, int clearMode, bool clearKeepPrevious, bool skipFgAr) const;
    // Fills a value dictionary of the annual-report data matrix from the
    // company's annual-report references: one entry per reference key with
    // the current-year amount, the previous-year amount unless keepFgAr,
    // both also in the company's currency, the row names (joined by ", "),
    // the note name and the running number of its first reference. Mode 0
    // empties the dictionary first; mode 1 keeps its entries and empties
    // their current-year amounts (and, unless keepFgAr, the previous
    // year's) before the references are added.
    void ImportFgArSaldon(CMatrixIDDictionary& dict, int mode, bool keepFgAr) const;

    // Recalculation (BolagRecalc.cpp) --------------------------------------
    // The company's computed columns, row by row and level by level, for
    // the edition's row list (previousYear chooses the group table searched
    // for the fixed rows, the currency code of the income and balance parts
    // and the tax period; the cells are always those of the current-year
    // column set). Nothing unless the company list holds this company under
    // its id.
    void Recalc(bool previousYear);
    // The income part (rows before "T"; nothing without "T"), the currency
    // part and the balance part (rows from "T"; every row without "T").
    void RecalcRR(bool previousYear);
    void RecalcOmrDiff(bool previousYear);
    void RecalcBR(bool previousYear);
    // One row's "Saldo i", "Saldo eft förd OR" and "Saldo till tablå": fed
    // keeps the input columns as they are, minorityHandled stops before a
    // sub-row passes its amount on, the row leaveAlone keeps "Saldo i" and
    // "Saldo eft förd OR" of a foreign company, incremental passes on only
    // the change of "Saldo eft förd OR". Nothing for a negative row.
    void RecalcRad(int row, bool fed, bool minorityHandled, int leaveAlone, bool incremental);
    // Adds the amount into "Saldo till tablå" of the nearest row above with
    // a lower level (never row 0); nothing for an empty amount or 0.
    void AddToOverRad(int row, const CNum& amount);
    // The difference between the rounded result of the year and the sum of
    // the rounded income rows; empty without "ÅR".
    CNum0 GetAvrundDiffRR() const;
    // The differences of the asset total (diffT) and of the equity-and-
    // liabilities total (diffE); true when either is not 0.
    bool GetAvrundDiffBR(CNum0& diffT, CNum0& diffE) const;
    // The transfer of appropriations and untaxed reserves into "Förd OR"
    // with the tax on them; true when it ran to the end.
    bool FordelaOR(bool previousYear);
    // Every "Saldo bokslut" amount converted into the group's unit (input in
    // the chosen unit now on) or out of it; 0 becomes empty.
    void ConvertSaldoBokslut();

    // Balance checks over one column of the current-year column set: the
    // asset total (the first level-0 sum line at or after "T") and the
    // equity-and-liabilities total (the next level-0 sum line), empty when
    // the row is missing or beyond the column; their absolute difference
    // (empty when a row is missing); whether they are equal and valid.
    CNum0 GetVardeT0(const CKolumnNum0& column, bool previousYear) const;
    CNum2 GetVardeT2(const CKolumnNum2& column, bool previousYear) const;
    CNum0 GetVardeEkSk0(const CKolumnNum0& column, bool previousYear) const;
    CNum2 GetVardeEkSk2(const CKolumnNum2& column, bool previousYear) const;
    CNum0 GetBalansDiff0(const CKolumnNum0& column, bool previousYear) const;
    CNum2 GetBalansDiff2(const CKolumnNum2& column, bool previousYear) const;
    bool IsBalanserad0(const CKolumnNum0& column, bool previousYear) const;
    bool IsBalanserad2(const CKolumnNum2& column, bool previousYear) const;

    // Row functions over the year's group table: "T"; the first level-0
    // sum line at or after a row (-1 when none); the asset total and the
    // equity-and-liabilities total; the rows whose code begins with a
    // prefix, in table order; the fixed rows by their codes.
    static int FindRadT(bool previousYear);
    static int FindSummaRad(int from, bool previousYear);
    static int FindSummaT(bool previousYear);
    static int FindSummaEfterT(bool previousYear);
    static std::vector<int> FindRadPrefix(const char* prefix, bool previousYear);
    static int FindRad(const char* code, bool previousYear);
    static int FindRadAR(bool previousYear) { return FindRad("ÅR", previousYear); }
    static int FindRadEKFAR(bool previousYear) { return FindRad("EKFÅR", previousYear); }
    static int FindRadEKFR5(bool previousYear) { return FindRad("EKFR5", previousYear); }
    static int FindRadMinAnd(bool previousYear) { return FindRad("MinAnd", previousYear); }
    static int FindRadEK(bool previousYear) { return FindRad("EK", previousYear); }
    static int FindRadMIN(bool previousYear) { return FindRad("MIN", previousYear); }
    static int FindRadUSkatt(bool previousYear) { return FindRad("USkatt", previousYear); }
    static int FindRadAvs4(bool previousYear) { return FindRad("Avs4", previousYear); }
    static int FindRadEKBR1(bool previousYear) { return FindRad("EKBR1", previousYear); }
    static int FindRadEKFR3(bool previousYear) { return FindRad("EKFR3", previousYear); }
    // The codes of the three rounding rows, the defaults for empty ones.
    CString GetAvrRadBRT() const;
    CString GetAvrRadBRESK() const;
    CString GetAvrRadRR() const;

    // The company column set of a kind (0 current year, 1 previous).
    CBolagKolumnHanterare& GetKolumnHanterare(bool previousYear) { return previousYear ? m_KolumnerFg : m_Kolumner; }

    // The records of the other subsystems.
    CBolagDelPost& GetFrEKData() const { return *m_pFrEKData; }
    CBolagDelPost& GetArRefHanterare() const { return *m_pArRefHanterare; }
    CBolagDelPost& GetMatrixIDDictionary() const { return *m_pMatrixValues; }

    int32_t m_nRoll = kEjPlacerad;
    int32_t m_nFtgForm = kAktiebolag;
    CString m_strNamn;
    CString m_strRapportNamn;     // name on reports
    CString m_strKortNamn;        // short name
    CString m_strOrgNr;
    CString m_strKundNr;          // unique within the group when set
    CString m_strValuta;          // currency of the current-year figures; empty when not in the table
    CString m_strFgValuta;        // currency of the previous-year figures
    CValuta m_Valuta;             // the currency table's record of m_strValuta
    CInt m_nAntal;                // a number kept, copied and stored with the company
    CNum6 m_Andel2;               // a second share of capital, kept, copied and stored
    CNum6 m_Andel;                // the parent's share of the capital, percent
    CNum2 m_Rostandel;            // share of the votes, percent
    CPDate m_ForvDatum;           // acquisition date
    CPDate m_SaljDatum;           // sale date
    CString m_strImportKalla;     // left by the balance import
    CPDate m_KopplingsDatum;      // the account-mapping table was last saved
    CString m_strKommentar;
    bool m_bFranArsbokslut = false;   // figures imported from the year-end program
    bool m_bMedFgArVarden = false;    // that import brought the previous year's values
    CNum2 m_Skattesats;           // tax-rate override; empty: the standard rate
    CString m_strTablaNot;        // notes of the current-year company table
    CString m_strFgTablaNot;
    CNum0 m_AvrBRT;               // rounding amounts; invalid: "balanserar ej"
    CNum0 m_AvrBRESK;
    CNum0 m_AvrRR;
    CString m_strAvrRadBRT;       // rounding rows; empty: the default row
    CString m_strAvrRadBRESK;
    CString m_strAvrRadRR;
    bool m_bHarFgAr = false;      // the current year was copied to the previous year
    bool m_bVisaIFtgTabla = true;
    bool m_bVisaISamtrakTabla = true;
    bool m_bMinoritetFTab = true; // minority handled in the company table
    bool m_bTablaOption = true;   // a further option of the company table, kept and stored
    bool m_bAutoMinoritet = true; // minority computed automatically
    CBolagKolumnHanterare m_Kolumner{false};
    CBolagKolumnHanterare m_KolumnerFg{true};
    bool m_bIValdEnhet = false;       // current-year closing amounts in the group's unit
    bool m_bFgIValdEnhet = false;
    bool m_bISaldoBokslut = true;     // amounts typed into the closing-currency column
    bool m_bFgISaldoBokslut = true;
    CKontoHanterare m_KontoHanterare;
    bool m_bFranKlient = false;   // created from the client-manager program
    CStatus m_Status;             // 1: the company table is marked as done
    int32_t m_nID = 0;            // 0 until the company list assigns one
    int32_t m_nModerID = 0;       // the company this one belongs to; 0 for none

private:
    // Reads the record into this new company.
    bool ReadRecord(CRecordReader& in);
    // The two show flags of the current-year column set's result column.
    void SetKolumnVisa(bool show);

    std::unique_ptr<CBolagDelPost> m_pFrEKData;
    std::unique_ptr<CBolagDelPost> m_pArRefHanterare;
    std::unique_ptr<CBolagDelPost> m_pMatrixValues;
};

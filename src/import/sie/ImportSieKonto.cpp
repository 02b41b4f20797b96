/*
 * Fills one account list from a SIE file or from tab-separated text and collects what the user
 * should know about the figures. ParseSieFile goes through the records once, writing names, SRU
 * codes and amounts straight into the list, then settles the chart type and last shows one warning
 * box. ReadKontonText creates accounts from text, while ReadSaldonText only adds amounts to
 * accounts already in the list, so it has to come after a reading that creates them. The list
 * belongs to the caller and is changed as the reading goes, so a return of 0 from ParseSieFile can
 * leave accounts in it.
 */
#include "import/sie/ImportSieKonto.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/format/StrUtil.h"
#include "import/sources/YearEndExport.h"
#include "taggedtext/SieFile.h"
#include "model/accounts/KontoHanterare.h"
#include "model/company/Bolag.h"
#include "model/data/SamtrakData.h"
#include "platform/CodePage.h"
#include "uiframework/desktop/PApp.h"

namespace {

// The values are positions in kSieKeywords counted from 0 (kUb is 2, and UB is its third word). A
// keyword added to one must take the same place in the other, or records land in the wrong case.
enum SieKeyword : int {
    kKonto = 0,
    kSru,
    kUb,
    kRes,
    kIb,
    kFormat,
    kKptyp,
    kRar,
    kPbudget,
    kPsaldo,
    kSietyp,
    kOrgnr,
    kVer,
};
// #VER is only counted: a type 4 file's vouchers without its #RES records
// leave the year's result out of the balances read.
constexpr const char* kSieKeywords =
    "KONTO\tSRU\tUB\tRES\tIB\tFORMAT\tKPTYP\tRAR\tPBUDGET\tPSALDO\tSIETYP\tORGNR\tVER";

// A number field as the records need it: optional blanks and sign, then
// at least one digit. An empty field or one without digits is no number.
bool ReadSieNumber(const CSieFields& fields, int n, int& value) {
    // The value is written only on success, so the callers' 0 stands otherwise. " -1" passes blank
    // and sign and is accepted at the '1'; "-" alone reaches the end of the field and is refused.
    const std::string_view field = fields.TextView(n);
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
    if (i == field.size() || field[i] < '0' || field[i] > '9') return false;
    value = static_cast<int>(fields.Long(n));
    return true;
}

// YYYYMM of a date; empty when it is not set.
CString MonthText(const CPDate& date) { return FormatTypeValue(date).Left(6); }

// The amount added to the account's amount, or put in its place while that
// is not valid.
void AddTo(CKonto& konto, CKonto::Belopp which, const CNum2& amount) {
    // GetBelopp's amount is worked on in a local and stored back with SetBelopp. With no valid
    // amount to begin with, 100 and then 50 give 100 and then 150.
    CNum2E target = konto.GetBelopp(which);
    if (target.IsValid()) {
        target += amount;
    } else {
        target.Assign(amount);
    }
    konto.SetBelopp(which, target);
}

// An amount that is not valid equals nothing, not even another such amount.
bool SameAmount(const CNum2E& a, const CNum2& b) { return a.IsValid() && a == b; }

// The sum of one amount of every account read; invalid when it leaves the
// range of amounts.
CNum2 SumOf(const CKontoHanterare& list, CKonto::Belopp which) {
    CNum2 sum;
    for (const CKonto& konto : list.GetKonton()) {
        // An account without a valid amount counts as nothing instead of spoiling the sum for the
        // others.
        const CNum2E amount = konto.GetBelopp(which);
        if (amount.IsValid()) sum += amount;
    }
    return sum;
}

// "äå" read as code page 437 from a file written in cp1252.
const CString& OemObjectMark() {
    static const CString mark = codepage::Cp437ToCp1252("äå");
    return mark;
}

}  // namespace

// The number is not looked up first: an account that fails in two records is listed twice and
// counts twice towards the ten.
void CSieWarningList::Add(int kontoNr) {
    ++m_nCount;
    if (m_nCount == 1) {
        m_strText = FormatString("%d", kontoNr);
    } else if (m_nCount < 10) {
        m_strText += FormatString(", %d", kontoNr);
    } else if (m_nCount == 10) {
        m_strText += " ... m fl.";
    }
}

CString GetKontoplanTypNamn(int typ) {
    switch (typ) {
        case 1: return "BAS95";
        case 2: return "EUBAS";
        case 3: return "NE2007";
        default: return CString();
    }
}

CImportSIEKonto::CImportSIEKonto(CKontoHanterare* list) : m_pList(list) {
    // Only the constructor empties the list. A second reading with the same object adds to what
    // the first one left there.
    if (m_pList) m_pList->RemoveAll(false);
}

CImportSIEKonto::~CImportSIEKonto() = default;

// Called first by ParseSieFile and ReadKontonText. ReadSaldonText neither resets the lists nor
// adds to them, so they still describe the reading before it.
void CImportSIEKonto::ResetLists() {
    m_EjImporterade = {};
    m_FleraGanger = {};
    m_UtanNamn = {};
    m_OlikaUB = {};
}

CKonto* CImportSIEKonto::FindOrCreate(int kontoNr) {
    if (CKonto* found = m_pList->FindKonto(kontoNr)) return found;
    CKonto* added = m_pList->AddKonto(CKonto(kontoNr));
    if (!added) m_EjImporterade.Add(kontoNr);
    return added;
}

// fiscalYear and sieType are written only when their records are met, so the caller's values stand
// for a file that lacks them.
int CImportSIEKonto::ParseSieFile(const CBolag* company, const CString& path, CString& fiscalYear, int& sieType) {
    if (!m_pList) return 0;
    CWaitCursorScope wait;
    ResetLists();

    // The periods: the parent company's own for the parent company, else
    // the group's.
    CString current[2];
    // Each pair holds the first and the last month, both included. Without group data the bounds
    // stay empty and no month falls within them, so #PBUDGET and #PSALDO add nothing.
    CString previous[2];
    if (const CSamtrakData* group = GetSamtrakData()) {
        if (company && company->m_nRoll == CBolag::kModer) {
            current[0] = MonthText(group->m_ModerPeriodStart);
            current[1] = MonthText(group->m_ModerPeriodSlut);
            previous[0] = MonthText(group->m_ModerFgPeriodStart);
            previous[1] = MonthText(group->m_ModerFgPeriodSlut);
        } else {
            current[0] = MonthText(group->m_RakStart);
            current[1] = MonthText(group->m_PeriodSlut);
            previous[0] = MonthText(group->m_FgPeriodStart);
            previous[1] = MonthText(group->m_FgPeriodSlut);
        }
    }
    // Comparing the texts gives calendar order because year comes before month and both have fixed
    // width: "202403" lies between "202401" and "202412".
    auto inPeriod = [](const CString bounds[2], const CString& period) {
        return period.Compare(bounds[0]) >= 0 && period.Compare(bounds[1]) <= 0;
    };

    CSieFile file;
    if (!file.OpenRead(path)) {
        MessageWarning(FormatString("Kan inte läsa '%s'.", path));
        return 0;
    }
    const CString notSie = FormatString("Filen '%s' är inte en SIE-fil.", path);

    // Every line of the file is asked against the list.
    const CSieKeywordList keywords(kSieKeywords);
    // These outlive the loop: kptypSeen decides whether the chart type is asked for, anyRecord
    // whether the file passes as SIE, and resultRead, vouchers and fileType together whether a
    // missing result is reported.
    bool kptypSeen = false;
    bool anyRecord = false;
    bool resultRead = false;
    int vouchers = 0;
    int fileType = 0;
    // Most lines (the vouchers) are none of the records read: the reader
    // hands them out as they stand, and a line is split only when it is one.
    std::string_view line;
    CSieFields fields;
    int keyword;
    while (file.ReadRecord(line, keywords, keyword)) {
        // A file with a NUL byte is no text file, let alone SIE.
        if (file.LastLineHasNul()) {
            file.CloseFile();
            MessageWarning(notSie);
            return 0;
        }
        // Any line beginning with '#' counts, known keyword or not, so a file of nothing but
        // unknown records still passes as SIE.
        if (line[0] == '#') anyRecord = true;
        if (keyword < 0) continue;
        // Handled before Split, so a voucher line costs no splitting into fields.
        if (keyword == kVer) {
            ++vouchers;
            continue;
        }
        // Field 0 is the keyword itself and the record's own fields start at 1: for #KONTO, 1 is
        // the account number and 2 its name.
        fields.Split(line);
        int year = 0;
        int kontoNr = 0;
        switch (keyword) {
            case kKonto: {
                if (!ReadSieNumber(fields, 1, kontoNr)) break;
                CString namn = fields.Text(2);
                namn.TrimRight();
                // The account may already be there without a name, made by an earlier #SRU or
                // balance record; then this record only supplies the name. If it has a name, the
                // first one stands and the number is listed as occurring several times.
                if (CKonto* found = m_pList->FindKonto(kontoNr)) {
                    if (found->NamnView().empty()) {
                        found->SetNamn(namn.view());
                    } else {
                        m_FleraGanger.Add(kontoNr);
                    }
                    break;
                }
                if (CKonto* konto = FindOrCreate(kontoNr)) konto->SetNamn(namn.view());
                break;
            }
            case kSru: {
                if (!ReadSieNumber(fields, 1, kontoNr)) break;
                // The account is made before the code is looked at, so it enters the list even
                // when the code holds no number.
                if (!FindOrCreate(kontoNr)) break;
                int sru = 0;
                if (ReadSieNumber(fields, 2, sru)) (void)m_pList->SetSruKod(kontoNr, sru);
                break;
            }
            case kUb:
            case kRes:
            case kIb: {
                if (!ReadSieNumber(fields, 1, year) || !ReadSieNumber(fields, 2, kontoNr)) break;
                CKonto* konto = FindOrCreate(kontoNr);
                if (!konto) break;
                // Tested after FindOrCreate on purpose of order: a balance for year -2 still
                // brings its account into the list, but no amount.
                if (year != 0 && year != -1) break;
                const CNum2 amount = fields.Amount(3);
                if (!amount.IsValid()) {
                    m_EjImporterade.Add(kontoNr);
                    break;
                }
                // The previous year's closing can arrive twice, as #UB or #RES of year -1 and as
                // #IB of year 0. The first one read is kept and flagged in m_nFgSaldoTaget, and a
                // later one must agree. With #IB 500 followed by #UB 450, the account keeps 500
                // and is listed in m_OlikaUB.
                const bool knownAndDiffers = konto->m_nFgSaldoTaget && !SameAmount(konto->GetFgSaldo(), amount);
                if (keyword != kIb) {
                    if (year == 0) {
                        // Only year 0 counts here, since a #RES of year -1 says nothing about this
                        // year's result.
                        if (keyword == kRes) resultRead = true;
                        // Set, not added: a second #UB or #RES of year 0 for the same account
                        // replaces the first.
                        konto->SetSaldo(amount);
                    } else if (knownAndDiffers) {
                        m_OlikaUB.Add(kontoNr);
                    } else {
                        konto->SetFgSaldo(amount);
                        konto->m_nFgSaldoTaget = 1;
                    }
                } else if (year == 0) {
                    if (knownAndDiffers) {
                        m_OlikaUB.Add(kontoNr);
                    } else {
                        konto->SetFgSaldo(amount);
                        konto->m_nFgSaldoTaget = 1;
                        // The period sum is the opening balance plus the movements from #PSALDO,
                        // and AddTo lets them come in either order. An #IB of 500 with period
                        // movements of 200 and -50 gives 650.
                        AddTo(*konto, CKonto::kPeriodSaldo, amount);
                    }
                } else {
                    // An opening balance of year -1 is no closing to compare with, so it goes only
                    // into the previous year's period sum. The flag is set wherever this method
                    // adds to that sum.
                    AddTo(*konto, CKonto::kFgPeriodSaldo, amount);
                    m_pList->m_bFgPeriodSaldoLast = true;
                }
                break;
            }
            case kKptyp: {
                kptypSeen = true;
                const int typ = CKontoplan::GetTyp(fields.Text(1).c_str());
                // Without a company, or with a company type of 0, there is nothing to deviate from
                // and no question is asked. Any answer but yes ends the reading, with the records
                // before this one already in the list.
                const int companyTyp = company ? company->m_KontoHanterare.m_nKontoplanTyp : 0;
                if (companyTyp != 0 && companyTyp != typ &&
                    MessageQuestion("Du har valt att importera ett bokslut med en kontoplan som avviker från "
                                    "tidigare kontoplan i programmet.\r\n\r\nVill du trots detta importera?",
                                    MB_YESNO) != IDYES) {
                    file.CloseFile();
                    return 0;
                }
                // A type of 0 is stored as well; the check after the loop then asks the user for
                // one.
                m_pList->m_nKontoplanTyp = typ;
                break;
            }
            case kRar:
                if (ReadSieNumber(fields, 1, year) && year == 0)
                    fiscalYear = fields.Text(2) + "-" + fields.Text(3);
                break;
            case kPbudget:
            case kPsaldo: {
                // Both records have the same layout: year in field 1, month in 2, account in 3,
                // object in 4 and amount in 5.
                if (!ReadSieNumber(fields, 1, year) || !ReadSieNumber(fields, 3, kontoNr)) break;
                const CString period = fields.Text(2);
                CString objects = fields.Text(4);
                if (keyword == kPbudget) {
                    if (year != 0) break;
                    // Amounts given for a single object are passed over, so they are not added on
                    // top of the account's own. An empty field and the two marks all count as no
                    // object.
                    if (!objects.IsEmpty() && objects != "äå" && objects != OemObjectMark()) break;
                    if (!inPeriod(current, period)) break;
                } else {
                    if (year != 0 && year != -1) break;
                    // A field of blanks only counts as no object too.
                    objects.TrimLeft();
                    if (!objects.IsEmpty()) break;
                    if (!inPeriod(year == 0 ? current : previous, period)) break;
                }
                // Reached only after the year, object and period tests, so unlike #UB, #RES and
                // #IB, a record that is filtered out adds no account.
                CKonto* konto = FindOrCreate(kontoNr);
                if (!konto) break;
                const CNum2 amount = fields.Amount(5);
                if (!amount.IsValid()) {
                    m_EjImporterade.Add(kontoNr);
                    break;
                }
                if (keyword == kPbudget) {
                    // The months inside the period are summed: twelve records of 100 give a budget
                    // of 1200.
                    AddTo(*konto, CKonto::kBudget, amount);
                } else if (year == 0) {
                    AddTo(*konto, CKonto::kPeriodSaldo, amount);
                } else {
                    AddTo(*konto, CKonto::kFgPeriodSaldo, amount);
                    m_pList->m_bFgPeriodSaldoLast = true;
                }
                break;
            }
            case kSietyp: {
                int typ = 0;
                if (!ReadSieNumber(fields, 1, typ)) break;
                // Only types 2 and 3 mark the list as having period balances. The #PSALDO records
                // themselves are added whatever the type says.
                m_bSieTyp = typ == 2 || typ == 3;
                m_pList->m_bPeriodSaldo = m_bSieTyp;
                sieType = typ;
                // Kept apart from sieType, which may come in holding a number of the caller's;
                // fileType is 0 until the file states its type.
                fileType = typ;
                break;
            }
            case kOrgnr:
                if (company && !CheckOrgNrMatch(fields.Text(1), *company)) {
                    file.CloseFile();
                    return 0;
                }
                break;
            default:  // #FORMAT: the file is read in code page 437 whatever it says
                break;
        }
    }
    file.CloseFile();
    if (!anyRecord) {
        MessageWarning(notSie);
        return 0;
    }

    // Without a #KPTYP record the question is asked even if the list already holds a type.
    if (!kptypSeen || m_pList->m_nKontoplanTyp == 0) {
        const int answer = PQuestionBox("Kontoplanstyp saknas i importfilen. Vilken kontoplanstyp ska användas?",
                                        FormatString("BAS %d;BAS 95/96;NE%d (K1);Avbryt", 2014, 2014).c_str(), 1,
                                        4, 0);
        // The answers number the choices from 1 in the order of the text, so 1 is "BAS 2014" and 4
        // is "Avbryt". Cancelling here returns 0 after all records have been applied, and any
        // answer outside 1 to 4 leaves the type as it was.
        switch (answer) {
            case 1: m_pList->m_nKontoplanTyp = CKontoplan::GetTyp("EUBAS97"); break;
            case 2: m_pList->m_nKontoplanTyp = CKontoplan::GetTyp("BAS95"); break;
            case 3: m_pList->m_nKontoplanTyp = CKontoplan::GetTyp("NE2007"); break;
            case 4: return 0;
            default: break;
        }
    }

    // Done after the loop because a #KONTO record may come later than the balance or #SRU record
    // that made its account.
    for (const CKonto& konto : m_pList->GetKonton())
        if (konto.NamnView().empty()) m_UtanNamn.Add(konto.m_nKontoNr);

    // Lists and headings are paired by index, so they must keep the same order and number as the
    // loop below.
    const CSieWarningList* lists[] = {&m_EjImporterade, &m_FleraGanger, &m_UtanNamn, &m_OlikaUB};
    const char* headings[] = {"Följande konton gick ej att importera: ", "Följande konton förekom flera gånger: ",
                              "Följande konton saknar benämning: ",
                              "Följande konton hade olika UB fg. år och IB akt. år: "};
    CString warning;
    for (int i = 0; i < 4; ++i) {
        if (lists[i]->IsEmpty()) continue;
        warning += headings[i];
        warning += lists[i]->m_strText;
        warning += "\n\n";
    }
    // Books that do not balance are read as they stand; the user learns by
    // how much, before the figures reach a statement.
    if (fileType == 4 && vouchers > 0 && !resultRead)
        warning += "Filen är av SIE-typ 4 och har verifikationer men inga resultatsaldon (#RES): årets resultat "
                   "saknas i saldona.\n\n";
    const struct {
        CKonto::Belopp amount;
        const char* text;
    } balances[] = {
        {CKonto::kSaldo, "Årets saldon (#UB och #RES) summerar inte till noll. Differens: %s\n\n"},
        {CKonto::kFgSaldo, "Ingående balanser och föregående års saldon (#IB, #UB och #RES) summerar inte till noll. "
                           "Differens: %s\n\n"},
    };
    // Debit and credit have opposite signs, so balanced books sum to zero: 500 and -500 give
    // nothing to report, 500 and -450 a difference of 50. A sum that is not valid is reported as
    // well.
    for (const auto& balance : balances) {
        const CNum2 sum = SumOf(*m_pList, balance.amount);
        if (!sum.IsValid() || sum.m_Value != 0)
            warning += FormatString(balance.text, sum.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess));
    }
    if (!warning.IsEmpty()) {
        const CString text = "Varning:\n\n" + warning + "Kontoplanen och dess saldon bör kontrolleras!";
        // The warnings do not change the result: the reading returns 1 with or without a box, and
        // the four lists stay in the object for the caller.
        if (CMessageOutput* output = GetMessageOutput()) (void)output->ShowMessageBox(text, MB_OK, 0);
    }
    return 1;
}

bool CImportSIEKonto::ReadKontonText(const CString& text) {
    if (!m_pList) return false;
    ResetLists();
    // All lines are split off first because an account marked "D" also needs the line after it.
    // Lines must end in "\r" alone: a "\n" after it would begin the next line, which would then
    // fail the digit test and be skipped.
    std::vector<CString> lines;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\r', start);
        if (end < 0) end = text.GetLength();
        lines.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    // Each line's fields, separated by tabs, split once.
    auto field = [](const CSieFields& line, int n) { return CString(line.Field(n)); };
    // An empty field or one without digits gives 0.
    auto number = [&](const CSieFields& line, int n) { return atoi(field(line, n).c_str()); };
    auto amount = [&](const CSieFields& line, int n, CKonto& konto, CKonto::Belopp which) {
        CNum2E value;
        // A field that does not parse leaves the account's amount as it was.
        if (value.ParseStored(field(line, n).c_str()) && value.IsValid()) konto.SetBelopp(which, value);
    };
    bool any = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CSieFields fields(lines[i].view(), '\t');
        const CString nrText = field(fields, 0);
        // Lines not beginning with a digit, such as headings and blank lines, are skipped.
        if (nrText.IsEmpty() || nrText[0] < '0' || nrText[0] > '9') continue;
        const int nr = atoi(nrText.c_str());
        CKonto* konto = FindOrCreate(nr);
        if (!konto) continue;
        any = true;
        konto->SetNamn(field(fields, 1).view());
        CKontoKoppling koppling{nr, number(fields, 2), number(fields, 3), number(fields, 4), 0, 0, 0};
        amount(fields, 5, *konto, CKonto::kSaldo);
        amount(fields, 6, *konto, CKonto::kFgSaldo);
        // The same flag makes ParseSieFile compare a later closing with this one instead of
        // overwriting it.
        if (konto->GetFgSaldo().IsValid()) konto->m_nFgSaldoTaget = 1;
        amount(fields, 7, *konto, CKonto::kPeriodSaldo);
        amount(fields, 8, *konto, CKonto::kFgPeriodSaldo);
        // The increment uses up the following line, so its leading number is not read as an
        // account. A "D" on the very last line has nothing to take and is ignored.
        if (field(fields, 9) == "D" && i + 1 < lines.size()) {
            const CSieFields next(lines[++i].view(), '\t');
            koppling.m_nKreditBaskonto = number(next, 0);
            koppling.m_nKreditSru = number(next, 1);
            koppling.m_nKreditSru2 = number(next, 2);
        }
        // Stored before UpdateKoppling, which is given only the list and not the mapping. An
        // earlier mapping for the number is replaced whole.
        m_pList->GetKopplingar()[nr] = koppling;
        (void)konto->UpdateKoppling(*m_pList);
    }
    return any;
}

// Amounts are added, not set, so reading the same text twice doubles them.
int CImportSIEKonto::ReadSaldonText(const CString& text, bool previousYear) {
    if (!m_pList) return 0;
    int changed = 0;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\r', start);
        if (end < 0) end = text.GetLength();
        const CString line = text.Mid(start, end - start);
        start = end + 1;
        const CSieFields fields(line.view(), '\t');
        const CString nrText(fields.Field(0));
        if (nrText.IsEmpty() || nrText[0] < '0' || nrText[0] > '9') continue;
        CKonto* konto = m_pList->FindKonto(atoi(nrText.c_str()));
        if (!konto) continue;
        CNum2E first;
        CNum2E second;
        (void)first.ParseStored(CString(fields.Field(1)).c_str());
        (void)second.ParseStored(CString(fields.Field(2)).c_str());
        if (previousYear) {
            if (first.IsValid()) AddTo(*konto, CKonto::kFgPeriodSaldo, first);
        } else {
            if (first.IsValid()) AddTo(*konto, CKonto::kPeriodSaldo, first);
            if (second.IsValid()) AddTo(*konto, CKonto::kSaldo, second);
        }
        // Counts lines whose account was found, even when no amount could be read; two lines for
        // one account count as two.
        ++changed;
    }
    return changed;
}

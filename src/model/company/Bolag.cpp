/*
 * Builds, copies, stores and reads back one company of a group, and answers questions about its
 * role, form, currency, tax rate and rounding rows. The constructor creates the three subsystem
 * records and then runs Init, and Copy, Save and ReadRecord rely on both having been done. Save
 * writes a single layout, while ReadRecord walks the same fields in the same order and tests the
 * record's version to decide which are present. Currency lookups, standard tax rates and unit
 * texts depend on the open group from GetSamtrakData, so the same company can answer differently
 * when that group changes. The inclusion and minority flags follow rules tied to the parent role,
 * which Copy, Save and ReadRecord apply again.
 */
#include "model/company/Bolag.h"

#include "model/currency/ValutaData.h"
#include "model/data/DataFile.h"
#include "model/data/Enhet.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"

namespace {

// The first versions of the company record's fields.
constexpr int kKortNamnVersion = 6;
constexpr int kFtgFormVersion = 21;
constexpr int kAvrRadVersion = 25;
constexpr int kAvrBeloppVersion = 26;
// An upper bound, unlike its neighbours: the fields it guards are present in versions below 27 and
// must be read past there.
constexpr int kObsoleteFieldsBefore = 27;
constexpr int kISaldoBokslutVersion = 28;
constexpr int kModerIdVersion = 33;
constexpr int kFranKlientVersion = 35;
constexpr int kVisaVersion = 39;
constexpr int kMinoritetVersion = 40;
constexpr int kAutoMinoritetVersion = 46;
constexpr int kBolagStatusVersion = 53;
constexpr int kFgKolumnerVersion = 58;
constexpr int kFgISaldoBokslutVersion = 59;
constexpr int kTablaOptionVersion = 59;
constexpr int kFgTablaNotVersion = 60;
constexpr int kValutaVersion = 63;
constexpr int kHarFgArVersion = 68;
constexpr int kFgValutaVersion = 69;
constexpr int kAndel2Version = 70;
constexpr int kAvrRadBRESKVersion = 72;
// One above the gate of the rounding row: a version 72 record holds the row code but not the
// amount, so the two gates cannot be merged.
constexpr int kAvrBRESKVersion = 73;
constexpr int kArRefVersion = 78;
constexpr int kRapportNamnVersion = 82;
constexpr int kImportKallaVersion = 88;
constexpr int kKopplingsDatumVersion = 93;
constexpr int kValdEnhetVersion = 96;
constexpr int kArsbokslutVersion = 108;

// The default rounding rows.
const char kDefaultAvrRadBRT[] = "OTKF7";
const char kDefaultAvrRadBRESK[] = "KS10";

// A rate in hundredths of a percent.
CNum2 Rate(int hundredths) {
    CNum2 rate;
    // The raw value counts millionths of a percent: 2200 becomes 22 000 000, which is 22.00.
    rate.SetRaw(static_cast<int64_t>(hundredths) * 10000, false, 2);
    return rate;
}

// The default RR rounding row: by the group's income-statement form.
CString DefaultAvrRadRR() {
    const CSamtrakData* group = GetSamtrakData();
    // Without an open group the answer is "AdmK", the same as for any form other than 1.
    return group && group->m_nRRTyp == 1 ? "ÖEK" : "AdmK";
}

// Invalid with the value 0: the rounding amount is not known.
void SetUnknown(CNum0& amount) {
    amount.m_Value = 0;
    amount.SetStateQuiet(CNum::kInvalid);
}

// A date as a sortable number.
int DateKey(const CPDate& date) {
    // Year, month and day take separate decimal places, so plain integer comparison follows the
    // calendar: 2012-12-31 gives 20120000 + 1200 + 31 = 20121231.
    return date.GetYear() * 10000 + static_cast<int>(date.GetMonth()) * 100 + static_cast<int>(date.GetDay());
}

// The unit prefix of the group's divisor.
CString EnhetPrefix() {
    const CSamtrakData* group = GetSamtrakData();
    // Without an open group the divisor counts as 1, which gives no prefix. A divisor other than
    // 1000 or 1000000 gives none either.
    switch (group ? group->GetEnhetDivisor() : 1) {
        case 1000: return "K";
        case 1000000: return "M";
        default: return CString();
    }
}

void WriteFlag(CPCacheFile& file, bool flag) { file.WriteInt(flag ? 1 : 0); }

}  // namespace

CNum2 BolagsskattForPeriod(const CPDate& start, const CPDate& end) {
    if (!IsValidDate(start) || !IsValidDate(end)) return Rate(2200);
    // One date before 2009 is enough: a period from 2008-07-01 to 2009-06-30 gets 28.00. The test
    // must come before the next one, which would otherwise catch these periods and give 26.30.
    if (start.GetYear() < 2009 || end.GetYear() < 2009) return Rate(2800);
    // The limit day itself falls outside: an end of 2012-12-30 gives 26.30 and an end of
    // 2012-12-31 gives 22.00. The start date has no say here.
    if (DateKey(end) < 20121231) return Rate(2630);
    return Rate(2200);
}

CNum2 GetStandardSkattesats(bool previousYear, int roll) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return BolagsskattForPeriod(CPDate(), CPDate());
    if (roll == CBolag::kModer) {
        return previousYear ? BolagsskattForPeriod(group->m_ModerFgPeriodStart, group->m_ModerFgRakSlut)
                            : BolagsskattForPeriod(group->m_ModerPeriodStart, group->m_ModerRakSlut);
    }
    return previousYear ? BolagsskattForPeriod(group->m_FgPeriodStart, group->m_FgRakSlut)
                        : BolagsskattForPeriod(group->m_RakStart, group->m_RakSlut);
}

// The code must match exactly. GetFtgTypKod gives "3" for every form but a limited company, so a
// company of another form comes back from its code as "HB/KB".
CString GetFtgFormFromKod(const char* code) {
    const CString text(code);
    if (text == "1") return "AB";
    if (text == "3") return "HB/KB";
    return CString();
}

CString GetFtgFormText(int form, bool longText) {
    switch (form) {
        case CBolag::kAktiebolag: return longText ? "Aktiebolag" : "AB";
        case CBolag::kHandelsbolag: return longText ? "Handels-/Kommanditbolag" : "HB/KB";
        default: return CString();
    }
}

// Construction, copy and storage ---------------------------------------------

CBolag::CBolag()
    : m_pFrEKData(CreateBolagDelPost(CBolagDelPost::kFrEKData)),
      m_pArRefHanterare(CreateBolagDelPost(CBolagDelPost::kArRefHanterare)),
      m_pMatrixValues(CreateBolagDelPost(CBolagDelPost::kMatrixValues)) {
    m_Skattesats.SetStateQuiet(CNum::kEmpty);
    // Runs after the three records exist. Copy, Save and ReadRecord use those pointers without a
    // null test, so they have to be in place from construction on.
    Init();
}

// Goes through the default constructor because Copy fills the subsystem records of this company
// and does not create them.
CBolag::CBolag(const CBolag& other) : CBolag() { Copy(other); }

CBolag& CBolag::operator=(const CBolag& other) {
    Copy(other);
    return *this;
}

CBolag::~CBolag() = default;

// Sets ids, form, role, flags and the mapping date, and empties the tax-rate override. Names,
// shares, amounts, rounding rows, column amounts and accounts are left as they are, so calling it
// on a used company does not empty that company.
void CBolag::Init() {
    const CSamtrakData* group = GetSamtrakData();
    const bool minoritet = ShellServices().minoritetFTab;
    ClearSkattesats();
    m_nID = 0;
    m_nModerID = 0;
    m_nFtgForm = kAktiebolag;
    // Assigned directly and not through SetValuta, so the code is set even without a currency
    // table, and m_Valuta is not filled from the table here.
    m_strValuta = "SEK";
    m_bIValdEnhet = false;
    // True when the group counts in whole kronor or no group is open; with another unit a new
    // company starts with it off.
    m_bISaldoBokslut = !group || group->m_Enhet.GetEnhet() == CEnhet::kKronor;
    m_bFranKlient = false;
    m_bHarFgAr = false;
    m_nRoll = kEjPlacerad;
    m_bVisaIFtgTabla = true;
    m_bVisaISamtrakTabla = true;
    // The result column has its own screen and print flags, which must follow
    // m_bVisaISamtrakTabla.
    SetKolumnVisa(true);
    m_bMinoritetFTab = minoritet;
    m_bTablaOption = minoritet;
    m_bAutoMinoritet = minoritet;
    m_bFgISaldoBokslut = true;
    m_KopplingsDatum = CPDate(CPDate::kToday);
    m_bFranArsbokslut = false;
    m_bMedFgArVarden = false;
}

void CBolag::Copy(const CBolag& other) {
    if (&other == this) return;
    // The role comes first because the flag rules at the end ask IsModer about this company, which
    // must already answer for the copied role.
    m_nRoll = other.m_nRoll;
    m_nFtgForm = other.m_nFtgForm;
    m_strNamn = other.m_strNamn;
    m_strRapportNamn = other.m_strRapportNamn;
    m_strKortNamn = other.m_strKortNamn;
    m_strOrgNr = other.m_strOrgNr;
    m_strKundNr = other.m_strKundNr;
    // The currency record is looked up again and not taken from the other company. If no group is
    // open or the table lacks the code, the copy ends up with an empty code, even though the
    // source had one.
    SetValuta(other.m_strValuta);
    m_strFgValuta = other.m_strFgValuta;
    m_nAntal = other.m_nAntal;
    m_Andel = other.m_Andel;
    m_Andel2 = other.m_Andel2;
    m_Rostandel = other.m_Rostandel;
    m_ForvDatum = other.m_ForvDatum;
    m_SaljDatum = other.m_SaljDatum;
    m_strKommentar = other.m_strKommentar;
    m_Skattesats = other.m_Skattesats;
    m_strTablaNot = other.m_strTablaNot;
    m_strFgTablaNot = other.m_strFgTablaNot;
    m_AvrBRT = other.m_AvrBRT;
    m_AvrBRESK = other.m_AvrBRESK;
    m_AvrRR = other.m_AvrRR;
    m_strAvrRadBRT = other.m_strAvrRadBRT;
    m_strAvrRadBRESK = other.m_strAvrRadBRESK;
    m_strAvrRadRR = other.m_strAvrRadRR;
    m_nID = other.m_nID;
    m_nModerID = other.m_nModerID;
    m_Kolumner.CopyFrom(other.m_Kolumner);
    m_KolumnerFg.CopyFrom(other.m_KolumnerFg);
    m_KontoHanterare.Copy(other.m_KontoHanterare);
    m_pArRefHanterare->CopyFrom(*other.m_pArRefHanterare);
    m_pFrEKData->CopyFrom(*other.m_pFrEKData);
    m_bIValdEnhet = other.m_bIValdEnhet;
    m_bFgIValdEnhet = other.m_bFgIValdEnhet;
    m_bISaldoBokslut = other.m_bISaldoBokslut;
    m_bFgISaldoBokslut = other.m_bFgISaldoBokslut;
    m_bFranKlient = other.m_bFranKlient;
    m_bHarFgAr = other.m_bHarFgAr;
    m_pMatrixValues->CopyFrom(*other.m_pMatrixValues);

    // The inclusion flags under the role rules (the role is the other's now).
    if (IsModer()) {
        m_bVisaIFtgTabla = true;
        m_bVisaISamtrakTabla = true;
        m_bMinoritetFTab = false;
        m_bAutoMinoritet = false;
    } else {
        m_bVisaIFtgTabla = other.m_bVisaIFtgTabla;
        // The group table flag is cut down by the company table flag: a source with company table
        // off and group table on gives a copy with both off.
        m_bVisaISamtrakTabla = other.m_bVisaIFtgTabla && other.m_bVisaISamtrakTabla;
        m_bMinoritetFTab = !other.IsModer() && other.m_bMinoritetFTab;
        // Automatic minority has a meaning only while minority is handled at all, so it is cleared
        // together with m_bMinoritetFTab.
        m_bAutoMinoritet = !other.IsModer() && other.m_bMinoritetFTab && other.m_bAutoMinoritet;
    }
    m_bTablaOption = other.m_bTablaOption;
}

// The fields carry no tags, so position alone tells what a value is. A field added, moved or
// removed here needs the same change in ReadRecord, behind a version gate. The version number is
// not written here.
bool CBolag::Save(CPCacheFile& file) const {
    file.WriteInt(m_nRoll);
    file.WriteInt(m_nFtgForm);
    file.WriteString(m_strNamn);
    file.WriteString(m_strRapportNamn);
    file.WriteString(m_strKortNamn);
    file.WriteString(m_strOrgNr);
    file.WriteString(m_strKundNr);
    file.WriteString(m_strValuta);
    file.WriteString(m_strFgValuta);
    file.WriteInt(m_nAntal);
    file.WriteNum(m_Andel);
    file.WriteNum(m_Andel2);
    file.WriteNum(m_Rostandel);
    WriteDate(file, m_ForvDatum);
    WriteDate(file, m_SaljDatum);
    file.WriteString(m_strImportKalla);
    // Fills a place in the layout; ReadRecord reads it and throws it away.
    file.WriteInt(1);
    file.WriteString(m_strKommentar);
    file.WriteInt(m_nID);
    file.WriteInt(m_nModerID);
    file.WriteNum(m_Skattesats);
    file.WriteString(m_strTablaNot);
    file.WriteString(m_strFgTablaNot);
    file.WriteNum(m_AvrRR);
    file.WriteNum(m_AvrBRT);
    file.WriteNum(m_AvrBRESK);
    // Three filler amounts that hold the place of fields without a use. ReadRecord skips exactly
    // three from version 73 on, so the count must agree on both sides.
    for (int spare = 0; spare < 3; ++spare) file.WriteNum(m_AvrBRT);
    // The row codes go BRT, RR, BRESK, while the amounts above go RR, BRT, BRESK. The reader
    // follows both orders, so do not align one with the other here alone.
    file.WriteString(m_strAvrRadBRT);
    file.WriteString(m_strAvrRadRR);
    file.WriteString(m_strAvrRadBRESK);
    // Three filler texts, skipped by the reader from version 72 on.
    for (int spare = 0; spare < 3; ++spare) file.WriteString(m_strAvrRadBRT);
    m_Kolumner.Save(file);
    m_KolumnerFg.Save(file);
    m_pFrEKData->Save(file);
    m_KontoHanterare.Save(file);
    m_pArRefHanterare->Save(file);
    WriteFlag(file, m_bIValdEnhet);
    WriteFlag(file, m_bFgIValdEnhet);
    WriteFlag(file, m_bISaldoBokslut);
    WriteFlag(file, m_bFgISaldoBokslut);
    WriteFlag(file, m_bFranKlient);
    WriteFlag(file, m_bHarFgAr);
    WriteFlag(file, m_bVisaIFtgTabla);
    // The flags are written as the rules allow and not as they stand in memory. A group table flag
    // that is on while the company table flag is off is stored as off.
    WriteFlag(file, m_bVisaIFtgTabla && m_bVisaISamtrakTabla);
    WriteFlag(file, !IsModer() && m_bMinoritetFTab);
    // For a parent this is stored as off, although Copy keeps the value in memory, so a parent's
    // option can differ after a save and open.
    WriteFlag(file, !IsModer() && m_bTablaOption);
    WriteFlag(file, !IsModer() && m_bMinoritetFTab && m_bAutoMinoritet);
    m_pMatrixValues->Save(file);
    file.WriteInt(m_Status.m_nStatus);
    WriteDate(file, m_KopplingsDatum);
    WriteFlag(file, m_bFranArsbokslut);
    WriteFlag(file, m_bMedFgArVarden);
    return file.IsOK();
}

// Reads into a freshly built company, so a field that an old version lacks keeps its default
// unless ReadRecord gives it another. On failure the half-filled company is dropped and the caller
// gets null.
std::unique_ptr<CBolag> CBolag::Read(CRecordReader& in) {
    auto company = std::make_unique<CBolag>();
    if (!company->ReadRecord(in)) return nullptr;
    return company;
}

std::unique_ptr<CBolag> CBolag::Read(CPCacheFile& file) {
    CRecordReader in(file);
    return Read(in);
}

// Reads strictly in the order of Save. Each version test must match what a record of that version
// holds, since one read too many or too few shifts every field after it. A false return can leave
// this company partly filled, which is why Read discards it.
bool CBolag::ReadRecord(CRecordReader& in) {
    const int v = in.Version();
    m_nRoll = in.ReadInt();
    m_nFtgForm = v >= kFtgFormVersion ? in.ReadInt() : kAktiebolag;
    m_strNamn = in.ReadString();
    // Older records know one name, which then also serves as report name and, below version 6, as
    // short name.
    m_strRapportNamn = v >= kRapportNamnVersion ? in.ReadString() : m_strNamn;
    m_strKortNamn = v >= kKortNamnVersion ? in.ReadString() : m_strNamn;
    m_strOrgNr = in.ReadString();
    m_strKundNr = in.ReadString();
    // Held in a local until the whole record has been read, when SetValuta looks it up. The
    // previous year's code below falls back on this text as read, before any lookup could empty
    // it.
    const CString valuta = v >= kValutaVersion ? in.ReadString() : CString("SEK");
    m_strFgValuta = v >= kFgValutaVersion ? in.ReadString() : valuta;
    if (v < kObsoleteFieldsBefore) (void)in.ReadInt();  // no longer used
    m_nAntal = in.ReadInt();
    in.ReadNum(m_Andel);
    if (v >= kAndel2Version) {
        in.ReadNum(m_Andel2);
    } else {
        // Before version 70 there was one share of capital, so both members get it.
        m_Andel2 = m_Andel;
    }
    in.ReadNum(m_Rostandel);
    if (v < kObsoleteFieldsBefore) {
        // Two amounts and a text that are no longer used.
        CNum2 obsolete;
        in.ReadNum(obsolete);
        in.ReadNum(obsolete);
        (void)in.ReadString();
    }
    m_ForvDatum = in.ReadDate();
    m_SaljDatum = in.ReadDate();
    if (v >= kImportKallaVersion) m_strImportKalla = in.ReadString();
    (void)in.ReadInt();  // a constant
    m_strKommentar = in.ReadString();
    m_nID = in.ReadInt();
    // Below version 33 the id stays 0 from Init, which means no parent.
    if (v >= kModerIdVersion) m_nModerID = in.ReadInt();
    in.ReadNum(m_Skattesats);
    m_strTablaNot = in.ReadString();
    if (v >= kFgTablaNotVersion) m_strFgTablaNot = in.ReadString();
    if (v >= kAvrBeloppVersion) {
        in.ReadNum(m_AvrRR);
        in.ReadNum(m_AvrBRT);
    } else {
        SetUnknown(m_AvrRR);
        SetUnknown(m_AvrBRT);
    }
    // In versions 26 to 72 the BRT amount is stored and has been read just above to move past it,
    // but the other branch then marks it unknown. A version 60 record thus keeps its RR amount and
    // loses its BRT amount.
    if (v >= kAvrBRESKVersion) {
        in.ReadNum(m_AvrBRESK);
        CNum0 spare;
        for (int i = 0; i < 3; ++i) in.ReadNum(spare);
    } else {
        // The rounding of the balance sheet was worked out another way.
        SetUnknown(m_AvrBRT);
        SetUnknown(m_AvrBRESK);
    }
    // Versions 25 to 71 hold the first two row codes but not the third, and no filler texts.
    // Defaults taken here are stored in the members, so they stay fixed, unlike an empty code,
    // which the getters resolve at each call.
    m_strAvrRadBRT = v >= kAvrRadVersion ? in.ReadString() : CString(kDefaultAvrRadBRT);
    m_strAvrRadRR = v >= kAvrRadVersion ? in.ReadString() : DefaultAvrRadRR();
    m_strAvrRadBRESK = v >= kAvrRadBRESKVersion ? in.ReadString() : CString(kDefaultAvrRadBRESK);
    if (v >= kAvrRadBRESKVersion)
        for (int i = 0; i < 3; ++i) (void)in.ReadString();
    // The plain fields are checked before the nested loaders start, so that these do not work on
    // from a record that has already failed.
    if (!in.IsOK()) return false;

    if (!m_Kolumner.Load(in)) return false;
    if (v >= kFgKolumnerVersion && !m_KolumnerFg.Load(in)) return false;
    if (!m_pFrEKData->Load(in)) return false;
    if (!m_KontoHanterare.Load(in)) return false;
    if (v >= kArRefVersion && !m_pArRefHanterare->Load(in)) return false;

    // Below version 96 both flags stay off, as a new company has them.
    if (v >= kValdEnhetVersion) {
        m_bIValdEnhet = in.ReadFlag();
        m_bFgIValdEnhet = in.ReadFlag();
    }
    // The fallback is on whatever the group's unit is, and so replaces the unit-dependent value
    // from Init.
    m_bISaldoBokslut = v >= kISaldoBokslutVersion ? in.ReadFlag() : true;
    m_bFgISaldoBokslut = v >= kFgISaldoBokslutVersion ? in.ReadFlag() : true;
    m_bFranKlient = v >= kFranKlientVersion ? in.ReadFlag() : false;
    // An old record counts as having had its year copied, while a new company starts with this
    // off.
    m_bHarFgAr = v >= kHarFgArVersion ? in.ReadFlag() : true;

    // The parent company shows in both tables and has no minority, whatever
    // is stored; a company without a role is no parent. A company is shown
    // in the group table only while it is shown in the company table: the
    // writer stores that rule, and the reader applies it too, so that a
    // record shows the same after the next save and open.
    const bool moder = IsModer();
    if (v >= kVisaVersion) {
        // Both flags are read into locals before the role is looked at. With the read placed after
        // "moder ||", short-circuit evaluation would skip it for a parent and shift the rest of
        // the record.
        const bool ftg = in.ReadFlag();
        const bool samtrak = in.ReadFlag();
        m_bVisaIFtgTabla = moder || ftg;
        m_bVisaISamtrakTabla = moder || (ftg && samtrak);
    } else {
        m_bVisaIFtgTabla = true;
        m_bVisaISamtrakTabla = true;
    }
    // Must come after m_Kolumner has been loaded, so that the column's show flags end up following
    // the company's flag.
    SetKolumnVisa(m_bVisaISamtrakTabla);
    if (v >= kMinoritetVersion) {
        // Read first and combined afterwards, for the same reason as the show flags.
        const bool stored = in.ReadFlag();
        m_bMinoritetFTab = !moder && stored;
    } else {
        m_bMinoritetFTab = !moder && ShellServices().minoritetFTab;
    }
    // Below version 59 the option keeps the shell setting that Init gave it.
    if (v >= kTablaOptionVersion) m_bTablaOption = in.ReadFlag();
    if (v >= kAutoMinoritetVersion) {
        const bool stored = in.ReadFlag();
        m_bAutoMinoritet = !moder && stored;
    } else {
        // Versions 40 to 45 store the minority flag but no automatic flag, so automatic follows
        // the stored one.
        m_bAutoMinoritet = m_bMinoritetFTab;
    }
    if (!in.IsOK()) return false;

    if (!m_pMatrixValues->Load(in)) return false;
    m_Status.m_nStatus = v >= kBolagStatusVersion ? in.ReadInt() : CStatus::kIngen;
    // A record without the date gets the day it is read, so the value differs from day to day
    // until the company is saved.
    m_KopplingsDatum = v >= kKopplingsDatumVersion ? CPDate(in.ReadDate()) : CPDate(CPDate::kToday);
    if (v >= kArsbokslutVersion) {
        m_bFranArsbokslut = in.ReadFlag();
        m_bMedFgArVarden = in.ReadFlag();
    }
    if (!in.IsOK()) return false;

    // A code the currency table does not hold is left empty.
    SetValuta(valuta);
    return true;
}

void CBolag::ClearKonton() {
    m_KontoHanterare.RemoveAll(false);
    m_pArRefHanterare->Clear();
}

// Role, form and flags --------------------------------------------------------

CString CBolag::GetRollText(bool longText) const {
    switch (m_nRoll) {
        case kModer: return longText ? "Moderföretag" : "M";
        case kDotter: return longText ? "Dotterföretag" : "D";
        case kUndersamtrak: return longText ? "Undersamtrak" : "XV";
        case kIntresse: return longText ? "Intresseföretag" : "I";
        default: return CString();
    }
}

// Compares with the long texts only: "aktiebolag" gives form 0, but the short "AB" matches neither
// and gives -1.
void CBolag::SetTyp(const char* text) {
    const CString typ(text);
    if (typ.CompareNoCase(GetFtgFormText(kAktiebolag, true)) == 0) {
        m_nFtgForm = kAktiebolag;
    } else if (typ.CompareNoCase(GetFtgFormText(kHandelsbolag, true)) == 0) {
        m_nFtgForm = kHandelsbolag;
    } else {
        m_nFtgForm = kOvrigForm;
    }
}

void CBolag::SetKolumnVisa(bool show) {
    m_Kolumner.m_SaldoTillTabla.m_bScreen = show;
    m_Kolumner.m_SaldoTillTabla.m_bPrint = show;
}

// Hiding also switches off the group table and its column. Showing again turns on the company
// table alone; the group table flag stays off until SetVisaISamtrakTabla is called.
void CBolag::SetVisaIFtgTabla(bool show) {
    m_bVisaIFtgTabla = show || IsModer();
    if (!m_bVisaIFtgTabla) {
        m_bVisaISamtrakTabla = false;
        SetKolumnVisa(false);
    }
}

void CBolag::SetVisaISamtrakTabla(bool show) {
    m_bVisaISamtrakTabla = show || IsModer();
    SetKolumnVisa(m_bVisaISamtrakTabla);
}

void CBolag::InitAsModer() {
    const ShellServicesState::KlientStart& start = ShellServices().klientStart;
    m_nRoll = kModer;
    m_strNamn = start.ftgNamn;
    m_strKortNamn = start.ftgNamn;
    m_strOrgNr = start.orgNr;
    m_strKundNr = start.kundNr;
    // Any value other than "H" or "h" leaves the form as it was, which is a limited company after
    // Init.
    if (start.ftgForm.CompareNoCase("H") == 0) m_nFtgForm = kHandelsbolag;
    m_bISaldoBokslut = true;
    m_bFgISaldoBokslut = true;
    m_bFranKlient = true;
}

// Looks one level down: with id 3, a company whose parent id is 3 counts, but a subsidiary of that
// company does not.
bool CBolag::IsSameOrDotter(const CBolag* other) const {
    if (!other) return false;
    // Parent id 0 stands for no parent, so a company without an id has no
    // subsidiaries.
    return other == this || (m_nID != 0 && other->m_nModerID == m_nID);
}

// Currency and amount texts ---------------------------------------------------

bool CBolag::HasUtlValuta(bool previousYear) const {
    const CString& code = previousYear ? m_strFgValuta : m_strValuta;
    // An empty code, as SetValuta leaves for an unknown currency, counts as not foreign.
    return !code.IsEmpty() && code.CompareNoCase("SEK") != 0;
}

void CBolag::SetValuta(const char* code) {
    // The text is copied before m_strValuta is changed, so the argument may point into that
    // member.
    const CString wanted(code);
    CSamtrakData* group = GetSamtrakData();
    const int index = group ? group->GetValutaData().FindValuta(wanted) : -1;
    if (index < 0) {
        m_strValuta.Empty();
        return;
    }
    m_strValuta = wanted;
    // An index of 0 or more can come only from an open group, so the pointer needs no new test.
    // The record is a copy: later changes in the currency table reach the company through
    // RefreshValuta.
    m_Valuta = *group->GetValutaData().GetAt(index);
}

CString CBolag::GetValutaKod() const {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return m_strValuta;
    // The group's unit text decides between "SEK" and "kr", so the result can differ from the
    // stored code, which is returned untouched when no group is open.
    return NormalizeValutaText(m_strValuta, AmountUnitText(*group, false));
}

// With a divisor of 1000000 and the code "EUR" this gives "MEUR".
CString CBolag::GetEnhetText() const { return EnhetPrefix() + GetValutaKod(); }

CString CBolag::GetValutaText(bool previousYear) const {
    const bool inUnit = previousYear ? m_bFgIValdEnhet : m_bIValdEnhet;
    // The previous year's code is used as stored, without the "SEK" or "kr" adjustment that
    // GetValutaKod makes for the current year.
    return (inUnit ? EnhetPrefix() : CString()) + (previousYear ? m_strFgValuta : GetValutaKod());
}

// Tax rate ----------------------------------------------------------------------

CNum2 CBolag::GetSkattesats(bool previousYear) const {
    // The override counts by its state and not its value, and it does not reach the previous year,
    // which gets the standard rate.
    if (!previousYear && !m_Skattesats.IsEmptyState()) return m_Skattesats;
    return GetStandardSkattesats(previousYear, m_nRoll);
}

void CBolag::SetSkattesats(const CNum& rate) {
    CNum2 value;
    // Rounded to two decimals before the comparison, so that with a standard rate of 22.00 an
    // entered 21.998 is recognised as the standard and empties the override.
    value.CopyRounded(rate, false, 2);
    if (value == GetStandardSkattesats(false, m_nRoll)) {
        ClearSkattesats();
    } else {
        m_Skattesats = value;
    }
}

// Accounts ----------------------------------------------------------------------

int CBolag::GetKopplingIndex(CKonto& konto) const {
    // Row index -1 marks an account not yet placed. An index already set is returned without a new
    // lookup, so a changed mapping does not show here until the index has been reset.
    if (konto.m_nRadIndex == -1) konto.UpdateKoppling(m_KontoHanterare);
    return konto.m_nRadIndex;
}

// Rounding rows ------------------------------------------------------------------

CString CBolag::GetAvrRadBRT() const { return m_strAvrRadBRT.IsEmpty() ? CString(kDefaultAvrRadBRT) : m_strAvrRadBRT; }

CString CBolag::GetAvrRadBRESK() const {
    return m_strAvrRadBRESK.IsEmpty() ? CString(kDefaultAvrRadBRESK) : m_strAvrRadBRESK;
}

// An empty code is resolved at each call and not stored, so the default row follows the group's
// income-statement form if that changes.
CString CBolag::GetAvrRadRR() const { return m_strAvrRadRR.IsEmpty() ? DefaultAvrRadRR() : m_strAvrRadRR; }

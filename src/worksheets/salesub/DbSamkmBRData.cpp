#include "worksheets/salesub/DbSamkmBRData.h"

#include "foundation/format/TextUtil.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"

namespace {

// The 25 line texts, in line order.
constexpr const char* kSamkmBRTexter =
    "Andelar i samtrakföretag\tImmateriella anläggn tillgångar\tMateriella anläggn tillgångar\t"
    "Uppskjuten skattefordran\tÖvriga finansiella anläggn tillg\tOmsättningstillgångar\tS:a TILLGÅNGAR\t"
    "Aktiekapital\tBundna reserver\tOmräkningsdifferens, bundet\tS:a bundet eget kapital\tFria reserver\t"
    "Omräkningsdifferens, fritt\tÅrets resultat\tS:a fritt eget kapital\tS:a eget kapital\tObeskattade reserver\t"
    "Minoritetsintresse\tAvsättning för uppskjuten skatt (latent)\tÖvriga avsättningar\tS:a avsättningar\t"
    "Långfristiga skulder\tKortfristiga skulder\tS:a avsättningar & skulder\tS:a EGET KAPITAL & SKULDER";

// In the order of Kolumn; the empty title belongs to the line number.
const char* const kSamkmBRTitlar[CDbSamkmBRData::kKolumner] = {
    "BALANSRÄKNING", "", "Db efter förd OR", "Minoritet", "Förvärvselim.", "Samtrakjust.", "Samtrakm värde", "Fotnot"};

// One term of a fetched line: a row total ('T') or a row value ('V'),
// added or, with minus, subtracted.
struct SamkmTerm {
    char kind;
    const char* code;
    bool minus = false;
};
// The first term is taken as it stands and its minus is not looked at, so a subtracted term must
// come later in the list.
struct SamkmFetch {
    int line;
    std::vector<SamkmTerm> terms;
};

const std::vector<SamkmFetch>& SamkmFetchTable() {
    static const std::vector<SamkmFetch> table = {
        {2, {{'T', "ATI"}}},
        {3, {{'T', "ATM"}}},
        {4, {{'V', "ATF8"}}},
        {5, {{'T', "ATF"}, {'V', "ATF8", true}}},
        {6, {{'T', "OTVL"}, {'T', "OTKF"}, {'T', "OTKP"}, {'T', "OTKA"}}},
        {8, {{'V', "EKB4"}}},
        {9, {{'V', "EKBR1"}, {'V', "EKBR2"}, {'V', "EKBR3"}}},
        {10, {{'V', "EKBR4"}, {'V', "EKBR5"}}},
        {12, {{'V', "EKFR1"}, {'V', "EKFR2"}, {'V', "EKFR3"}, {'V', "EKFR6"}, {'V', "EKFR7"}}},
        {13, {{'V', "EKFR4"}, {'V', "EKFR5"}}},
        {14, {{'V', "EKFÅR"}}},
        {17, {{'V', "OR1"}, {'V', "OR2"}, {'V', "OR6"}, {'V', "OR7"}, {'V', "OR10"}}},
        {18, {{'V', "MIN"}}},
        {19, {{'V', "Avs4"}}},
        {20, {{'V', "Avs1"}, {'V', "Avs2"}, {'V', "Avs3"}, {'V', "Avs5"}}},
        {22, {{'T', "LS"}}},
        {23, {{'T', "KS"}}},
    };
    return table;
}

// The plain sums: each starts empty and adds every source cell that is not
// empty. Line 16 and 25 add with empty as 0 and show 0 as empty.
struct SamkmSum {
    int line;
    std::vector<int> sources;
    bool zeroEmpty;
};
const SamkmSum kSamkmSums[] = {
    {7, {2, 3, 4, 5, 6}, false},   {11, {8, 9, 10}, false}, {15, {12, 13, 14}, false},
    {16, {11, 15}, true},          {21, {19, 20}, false},   {24, {21, 22, 23}, false},
    {25, {16, 17, 18, 24}, true},
};

bool SamkmIsSumRow(int row) {
    switch (row) {
    case 8:
    case 12:
    case 16:
    case 17:
    case 22:
    case 25:
    case 26: return true;
    default: return false;
    }
}

// The data rows from 4 on that are not sum rows; rows 2 and 3 get no dotted line.
bool SamkmIsDottedRow(int row) {
    return (row >= 4 && row <= 7) || (row >= 9 && row <= 11) || (row >= 13 && row <= 15) ||
           (row >= 18 && row <= 21) || row == 23 || row == 24;
}

}  // namespace

CString SamkmMinoritetText(const CNum& percent) {
    return percent.Format(CNum::kStyleTrimmed, CNum::kCharProcess, CNum::kCharNone);
}

CDbSamkmBRData::CDbSamkmBRData() = default;

CDbSamkmBRData::~CDbSamkmBRData() = default;

CDbSamkmBRRad* CDbSamkmBRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// The line is held by pointer, so the reference stays valid when the vector grows.
CDbSamkmBRRad& CDbSamkmBRData::AddRad() {
    m_Rader.push_back(std::make_unique<CDbSamkmBRRad>());
    return *m_Rader.back();
}

void CDbSamkmBRData::SetDefaultRows() {
    const CString texts(kSamkmBRTexter);
    for (int i = 0; i < kLineCount; ++i) {
        CDbSamkmBRRad& rad = AddRad();
        rad.m_strText = GetField(texts, i, '\t');
        // GetLine goes by position, so these numbers match it only if the table was empty before.
        rad.m_Nr.CopyFrom(CNum(i + 1));
    }
}

// Sets only the subsidiary's amount of each fetched line; the minority, elimination and adjustment
// stay as typed. Without a group nothing changes.
void CDbSamkmBRData::FetchFromBolag(const CBolag& bolag) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group) return;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const CKolumnNum0& saldo = bolag.m_Kolumner.m_SaldoTillTabla;
    for (const SamkmFetch& fetch : SamkmFetchTable()) {
        CDbSamkmBRRad* rad = GetLine(fetch.line);
        if (!rad) continue;
        CNum0E value;
        bool first = true;
        for (const SamkmTerm& term : fetch.terms) {
            const int index = table.FindRadId(term.code);
            CNum0E amount;
            if (term.kind == 'T') {
                // A row the table lacks has no total.
                if (index >= 0) amount.CopyFrom(GetRadSaldo(index, saldo));
                else amount.SetEmpty();
            } else if (index >= 0 && saldo.IsValidIndex(index)) {
                amount.CopyFrom(saldo.GetAt(index));
            } else {
                // ... but its value is 0.
                amount.CopyFrom(CNum(0));
            }
            // Assigned rather than added to an empty start, so a line with a single term takes
            // over its amount as it is, empty included.
            if (first) {
                value = amount;
                first = false;
                continue;
            }
            CNum0E result;
            if (term.minus) value.Sub(amount, result);
            else value.Add(amount, result);
            value = result;
        }
        rad->m_Dotter = value;
        rad->m_Dotter.OnChange();
    }
}

// Adds the four amounts of the given line into its group value: 1000, -200, -500 and 50 give 350.
// The group values of other ordinary lines are not recomputed, so each changed line needs its own
// call. A title or percentage row returns at once, without updating the sums.
int CDbSamkmBRData::RecalcRow(int gridRow) {
    CDbSamkmBRRad* edited = gridRow >= kRubrikRader ? GetRad(gridRow - kRubrikRader) : nullptr;
    if (!edited) return -1;
    CNum0E sum;
    edited->m_Dotter.Add(edited->m_Minoritet, sum);
    CNum0E sum2;
    sum.Add(edited->m_ForvElim, sum2);
    sum2.Add(edited->m_Just, edited->m_Varde);
    for (const SamkmSum& s : kSamkmSums) {
        CDbSamkmBRRad* target = GetLine(s.line);
        if (!target) continue;
        // The group value column is summed downwards like the others, which replaces the sideways
        // value just set if the given line is itself a sum line.
        for (int b = CDbSamkmBRRad::kDotter; b <= CDbSamkmBRRad::kVarde; ++b) {
            CNum0E total;
            if (s.zeroEmpty) total.CopyFrom(CNum(0));
            for (int source : s.sources) {
                const CDbSamkmBRRad* rad = GetLine(source);
                if (!rad) {
                    // A source line the table lacks marks the total invalid instead of passing off
                    // a partial sum as complete.
                    total.SetInvalidQuiet();
                    continue;
                }
                if (s.zeroEmpty) {
                    CNum0E next;
                    total.Add(rad->GetBelopp(b), next);
                    total = next;
                } else {
                    (void)total.AddNonEmpty(rad->GetBelopp(b));
                }
            }
            if (s.zeroEmpty) EmptyIfZero(total);
            target->GetBelopp(b) = total;
        }
    }
    return -1;
}

// Moves the lines out of the other object, which is left without them, but copies the notes. The
// owner dialog and the worksheet pointer are not taken over, so this object keeps its own ties.
void CDbSamkmBRData::TakeContent(CDbSamkmBRData& other) {
    m_Rader = std::move(other.m_Rader);
    m_Minoritet = other.m_Minoritet;
    m_Notes.Clear();
    other.m_Notes.CopyTo(m_Notes);
}

// The grid ----------------------------------------------------------------------------------------

CString CDbSamkmBRData::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kSamkmBRTitlar[col];
    if (row == kMinoritetRow) return col == kMinoritet ? SamkmMinoritetText(m_Minoritet) : CString();
    const CDbSamkmBRRad* rad = GetRad(row - kRubrikRader);
    if (!rad) return CString();
    switch (col) {
    case kText: return rad->m_strText;
    case kFotnot: return rad->m_strFotnot;
    // The text column has no amount, so amounts are numbered one below their column: kDotter,
    // column 2, is amount 1.
    default: return FormatBelopp(rad->GetBelopp(col - 1));
    }
}

bool CDbSamkmBRData::GetCellAlign(int row, int col, int& alignment) {
    if (col == kText) alignment = kAlignLeft;
    else alignment = row <= kMinoritetRow ? kAlignCentre : kAlignRight;
    return true;
}

bool CDbSamkmBRData::IsCellReadOnly(int row, int col) {
    if (row <= 0) return true;
    if (row == kMinoritetRow) return col != kMinoritet;
    if (row == kRubrikRader) return col != kForvElim && col != kJust && col != kFotnot;
    if (SamkmIsSumRow(row) || row == 18) return col != kFotnot;
    return col == kText || col == kNr || col == kVarde;
}

bool CDbSamkmBRData::SetCellText(int row, int col, const CString& text) {
    if (row <= 0) return false;
    if (row == kMinoritetRow) {
        if (col != kMinoritet) return false;
        ParseBelopp(m_Minoritet, text);
        // The income statement holds a copy of the percentage, which must follow this one so that
        // both views show the same.
        if (m_pTempl) m_pTempl->m_RRData.m_Minoritet = m_Minoritet;
        return true;
    }
    CDbSamkmBRRad* rad = GetRad(row - kRubrikRader);
    if (!rad) return false;
    if (col >= kDotter && col <= kVarde) ParseBelopp(rad->GetBelopp(col - 1), text);
    else if (col == kFotnot) rad->m_strFotnot = text;
    return true;
}

// The fixed columns take 3 + 2 * 13 + 3 * 12 + 6 = 71; the text column answers 0 because it
// stretches over the rest.
int CDbSamkmBRData::GetColumnWidthPercent(int col) {
    switch (col) {
    case kNr: return 3;
    case kDotter:
    case kVarde: return 13;
    case kMinoritet:
    case kForvElim:
    case kJust: return 12;
    case kFotnot: return 6;
    default: return 0;
    }
}

void CDbSamkmBRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    if (col == kText) style.borderLeft = kBorderSolid;
    if (row == 0 || SamkmIsSumRow(row)) style.borderTop = kBorderSolid;
    else if (SamkmIsDottedRow(row)) style.borderTop = kBorderDotted;
    if (row == kRubrikRader || row == GetRowCount() - 1) style.borderBottom = kBorderSolid;
}

// The record -----------------------------------------------------------------------------------

void CDbSamkmBRData::Save(CPCacheFile& file) const {
    // A table of 25 lines writes 24 and an empty one -1, which Load's loop up to and including
    // that number relies on.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    file.WriteNum(m_Minoritet);
    m_Notes.Save(file);
}

bool CDbSamkmBRData::Load(CRecordReader& in) {
    // Everything is read into a separate object first, so a damaged record returns false and
    // leaves the present content untouched.
    CDbSamkmBRData read;
    const int32_t last = in.ReadInt();
    // A count the file cannot hold is damage, as every count of the file.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CDbSamkmBRRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    in.ReadNum(read.m_Minoritet);
    if (!in.IsOK() || !read.m_Notes.Load(in)) return false;
    TakeContent(read);
    return true;
}

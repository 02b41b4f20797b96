/*
 * Shows a fixed table of 6 by 6 cells that works out the result of selling the subsidiary.
 * BeloppOfCell ties cells to amounts by the cell number row * 6 + col; the remaining cells take
 * their text from the constant table. Four amounts are typed through SetCellText, and Recalc
 * derives the other six from them and from the balance sheet, so it has to run after a change in
 * either.
 */
#include "worksheets/salesub/SamkmReaResData.h"

#include "model/data/DataFile.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"

namespace {

// The texts of the table (rows of six columns; amounts stand where the
// text is empty and BeloppOfCell finds one).
const char* const kSamkmReaResTexter[6][6] = {
    {"SAMTRAKMÄSSIGT VÄRDE", "", "REALISATIONSRESULTAT VID FÖRSÄLJNING", "", "", ""},
    {"", "Samtrak. värde", "", "Res. i samtraken", "Res. i moderbol.", "Bokn. i samk."},
    {"Tillgångar i samtraken    Rad 7", "", "Försäljningspris", "", "", ""},
    {"Avsättn/skulder i samtraken", "", "Bokfört värde på aktierna    rad 1-", "", "", ""},
    {" inkl minoritet   Rad 18 + 24 -", "", "Samtrakmässigt värde -", "", "", ""},
    {"Samtrakmässigt värde", "", "Realisationsvinst/-förlust", "", "", ""},
};

// The balance-sheet lines the table reads.
constexpr int kSamkmTillgangarLine = 7;
// The line numbers also stand in the table's texts ("Rad 7", "Rad 18 + 24"), so both must be
// changed together.
constexpr int kSamkmMinoritetLine = 18;
constexpr int kSamkmSkulderLine = 24;

}  // namespace

// Cell 22 is row 3, column 4. The column must be 0 to 5, as a larger one would count into the next
// row.
CNum0E* CSamkmReaResData::BeloppOfCell(int row, int col) {
    switch (row * 6 + col) {
    case 13: return &m_Belopp[kTillgangar];
    case 19: return &m_Belopp[kSkulder];
    case 31: return &m_Belopp[kVarde];
    case 15: return &m_Belopp[kPrisSamtrak];
    case 16: return &m_Belopp[kPrisModer];
    case 22: return &m_Belopp[kBokfortVarde];
    case 27: return &m_Belopp[kVardeAvdrag];
    case 33: return &m_Belopp[kResSamtrak];
    case 34: return &m_Belopp[kResModer];
    case 35: return &m_Belopp[kBokning];
    default: return nullptr;
    }
}

// With assets 500, minority 40 and liabilities 300, kSkulder becomes -340 and kVarde 160. With a
// price of 250 for both, a typed deduction of -160 and a book value of -100, the group result is
// 90, the parent's 150 and the booking 90 - 150 = -60. The deduction is not copied from kVarde; it
// counts as typed.
int CSamkmReaResData::Recalc(CBilDbSamkmTempl& templ) {
    const CDbSamkmBRData& br = templ.m_BRData;
    const CDbSamkmBRRad* tillgangar = br.GetLine(kSamkmTillgangarLine);
    const CDbSamkmBRRad* minoritet = br.GetLine(kSamkmMinoritetLine);
    const CDbSamkmBRRad* skulder = br.GetLine(kSamkmSkulderLine);
    // A short balance sheet gives no group value.
    if (tillgangar) m_Belopp[kTillgangar] = tillgangar->m_Varde;
    else m_Belopp[kTillgangar].SetInvalidQuiet();
    if (minoritet && skulder) {
        CNum0E sum;
        minoritet->m_Varde.Add(skulder->m_Varde, sum);
        CNum::Negate(sum, m_Belopp[kSkulder]);
    } else {
        m_Belopp[kSkulder].SetInvalidQuiet();
    }
    m_Belopp[kTillgangar].Add(m_Belopp[kSkulder], m_Belopp[kVarde]);
    m_Belopp[kPrisSamtrak].Add(m_Belopp[kVardeAvdrag], m_Belopp[kResSamtrak]);
    EmptyIfZero(m_Belopp[kResSamtrak]);
    m_Belopp[kPrisModer].Add(m_Belopp[kBokfortVarde], m_Belopp[kResModer]);
    EmptyIfZero(m_Belopp[kResModer]);
    m_Belopp[kResSamtrak].Sub(m_Belopp[kResModer], m_Belopp[kBokning]);
    EmptyIfZero(m_Belopp[kBokning]);
    return -1;
}

CString CSamkmReaResData::GetCellText(int row, int col) {
    if (row < 0 || row >= 6 || col < 0 || col >= 6) return CString();
    if (const CNum0E* amount = BeloppOfCell(row, col)) return FormatBelopp(*amount);
    return kSamkmReaResTexter[row][col];
}

bool CSamkmReaResData::GetCellAlign(int row, int col, int& alignment) {
    alignment = row <= 1 || col == 0 ? kAlignLeft : kAlignRight;
    return true;
}

// The typed cells: the two sale prices, the book value of the shares and the group value deducted.
bool CSamkmReaResData::IsCellReadOnly(int row, int col) {
    switch (row * 6 + col) {
    case 15:
    case 16:
    case 22:
    case 27: return false;
    default: return true;
    }
}

// Read-only cells are not refused here. A value set in a calculated cell lasts until the next
// Recalc.
bool CSamkmReaResData::SetCellText(int row, int col, const CString& text) {
    CNum0E* amount = BeloppOfCell(row, col);
    if (!amount) return false;
    ParseBelopp(*amount, text);
    return true;
}

// The grid counts from 1, the data from 0, and the range is in grid numbers. Any cell inside a
// merged area gets the whole area: data cells (3,1) and (4,1) both give rows 4 to 5 of column 2,
// since the label beside them takes two rows.
bool CSamkmReaResData::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row == 0 && col <= 1) {
        range = CGridRange(1, 1, 1, 2);
        return true;
    }
    if (row == 0 && col >= 2 && col <= 5) {
        range = CGridRange(1, 3, 1, 6);
        return true;
    }
    if (col == 1 && (row == 3 || row == 4)) {
        range = CGridRange(4, 2, 5, 2);
        return true;
    }
    if (col == 5 && row >= 2 && row <= 4) {
        range = CGridRange(3, 6, 5, 6);
        return true;
    }
    return false;
}

// The dotted lines leave out the places where something runs on into the next row: column 5 from
// row 2 to 4, and the two-row label with its amount in columns 0 and 1.
void CSamkmReaResData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
    switch (row) {
    case 0:
    case 5:
        style.borderTop = kBorderSolid;
        style.borderBottom = kBorderSolid;
        break;
    case 1: style.borderBottom = kBorderDotted; break;
    case 2:
        if (col != 5) style.borderBottom = kBorderDotted;
        break;
    case 3:
        if (col >= 2) style.borderBottom = kBorderDotted;
        break;
    default: break;
    }
}

// The amounts are written in enum order without a count, so reordering or adding to Belopp changes
// the record.
void CSamkmReaResData::Save(CPCacheFile& file) const {
    for (const CNum0E& amount : m_Belopp) file.WriteNum(amount);
}

bool CSamkmReaResData::Load(CRecordReader& in) {
    for (CNum0E& amount : m_Belopp) in.ReadNum(amount);
    return in.IsOK();
}

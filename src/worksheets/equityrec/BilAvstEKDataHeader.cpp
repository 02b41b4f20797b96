#include "worksheets/equityrec/BilAvstEKDataHeader.h"

#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"

namespace {

// The first cell of the merged range that holds the cell (data numbers):
// the first two columns of rows 0 and 1 each form one cell over both rows,
// row 2 has two cells of two columns.
void AvstEKFirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row == 2 && (col == 1 || col == 3)) --col;
}

}  // namespace

CBilAvstEKDataHeader::CBilAvstEKDataHeader() {
    if (const CSamtrakData* group = GetSamtrakData()) m_strNamn = group->m_BolagHanterare.GetNamn();
}

void CBilAvstEKDataHeader::InitDefaults() {
    // A clock outside the dates the class takes leaves the date unset.
    m_Datum.SetToday();
    m_strUpprattadAv = GetSignatur();
    const CSamtrakData* group = GetSamtrakData();
    m_strEnhet = group ? group->m_Enhet.GetText() : CString();
}

CString CBilAvstEKDataHeader::GetCellText(int row, int col) {
    int first = row;
    int firstCol = col;
    AvstEKFirstCell(first, firstCol);
    // A merged range shows its text once, in its first cell.
    if (first != row || firstCol != col) return CString();
    switch (row * 4 + col) {
    case 1: return kTitel;
    case 2: return m_strEnhet;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return m_strNamn;
    case 10: {
        const CSamtrakData* group = GetSamtrakData();
        return group ? DateFileText(group->m_RakStart) + " - " + DateFileText(group->m_RakSlut) : CString();
    }
    default: return CString();
    }
}

bool CBilAvstEKDataHeader::SetCellText(int row, int col, const CString& text) {
    if (row == kDatumRow && col == kDatumCol) {
        (void)m_Datum.SetText(text);  // an unreadable text leaves the date as the parser leaves it
        return true;
    }
    if (row == kAvRow && col == kAvCol) {
        m_strUpprattadAv = text;
        return true;
    }
    return false;
}

bool CBilAvstEKDataHeader::IsCellReadOnly(int row, int col) {
    return !((row == kDatumRow && col == kDatumCol) || (row == kAvRow && col == kAvCol));
}

bool CBilAvstEKDataHeader::IsCellBold(int row, int col) {
    AvstEKFirstCell(row, col);
    return row == 0 && col == 1;
}

bool CBilAvstEKDataHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    switch (row * 4 + col) {
    case 2: note = "Belopp anges i"; break;
    case 6: note = "Datum"; break;
    case 7: note = "Upprättad av"; break;
    case 8: note = "Samtrak"; break;
    case 10: note = "Räkenskapsår"; break;
    default: break;
    }
    return !note.IsEmpty();
}

bool CBilAvstEKDataHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 3 || col < 0 || col >= 4) return false;
    if (row <= 1 && col <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
        return true;
    }
    if (row == 2) {
        const int left = col < 2 ? 1 : 3;
        range = CGridRange(gridRow, left, gridRow, left + 1);
        return true;
    }
    return false;
}

void CBilAvstEKDataHeader::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

void CBilAvstEKDataHeader::Save(CPCacheFile& file) const {
    file.WriteString(m_strEnhet);
    WriteDate(file, m_Datum);
    file.WriteString(m_strUpprattadAv);
    file.WriteString(m_strNamn);
    file.WriteString(CString());
}

bool CBilAvstEKDataHeader::Load(CRecordReader& in) {
    const CString enhet = in.ReadString();
    const CPDateEx datum = in.ReadDate();
    const CString av = in.ReadString();
    const CString namn = in.ReadString();
    (void)in.ReadString();  // kept empty by every writer
    if (!in.IsOK()) return false;
    m_strEnhet = enhet;
    m_Datum = datum;
    m_strUpprattadAv = av;
    m_strNamn = namn;
    return true;
}

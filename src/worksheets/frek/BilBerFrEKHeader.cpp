/*
 * Serves the worksheet's header as a grid of three rows and four columns, where a cell is known by
 * row * 4 + col, so row 1, column 2 is cell 6. Some cells are merged, and FirstCell takes a
 * covered cell back to the one that holds the text, which keeps reading, locking and writing in
 * step with the merging in GetCoveredCells. Only the unit, date and author can be typed; the
 * fiscal year is fetched from the open group at each read.
 */
#include "worksheets/frek/BilBerFrEKHeader.h"

#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"

CBilBerFrEKHeader::CBilBerFrEKHeader(bool loading) {
    // Defaults are skipped while loading because the record brings its own unit, date and author;
    // the title and group name below are set here since the record lacks them.
    if (!loading) InitDefaults();
    m_strTitel = kTitel;
    const CSamtrakData* group = GetSamtrakData();
    m_strSamtrak = group ? group->m_BolagHanterare.GetNamn() : CString();
}

void CBilBerFrEKHeader::InitDefaults() {
    m_Datum.SetToday();
    m_strUpprattadAv = GetSignatur();
    const CSamtrakData* group = GetSamtrakData();
    m_strEnhet = group ? group->m_Enhet.GetText() : CString();
}

void CBilBerFrEKHeader::CopyFrom(const CBilBerFrEKHeader& other) {
    if (&other == this) return;
    m_strTitel = other.m_strTitel;
    m_strEnhet = other.m_strEnhet;
    m_Datum = other.m_Datum;
    m_strUpprattadAv = other.m_strUpprattadAv;
    m_strSamtrak = other.m_strSamtrak;
}

// Mirrors the ranges of GetCoveredCells in data numbers: (1,1) becomes (0,1) and (2,3) becomes
// (2,2). A change to one needs the same change in the other.
void CBilBerFrEKHeader::FirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row == 2 && col == 1) col = 0;
    else if (row == 2 && col == 3) col = 2;
}

CString CBilBerFrEKHeader::GetCellText(int row, int col) {
    int first = row;
    int firstCol = col;
    FirstCell(first, firstCol);
    // A covered cell gives no text, so a merged text appears once.
    if (first != row || firstCol != col) return CString();
    const CSamtrakData* group = GetSamtrakData();
    switch (row * 4 + col) {
    case 1: return m_strTitel;
    case 2: return m_strEnhet;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return m_strSamtrak;
    case 10:
        return group ? DateFileText(group->m_RakStart) + " - " + DateFileText(group->m_RakSlut) : CString();
    default: return CString();
    }
}

bool CBilBerFrEKHeader::IsCellReadOnly(int row, int col) {
    FirstCell(row, col);
    const int cell = row * 4 + col;
    return cell != 2 && cell != 6 && cell != 7;
}

bool CBilBerFrEKHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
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

bool CBilBerFrEKHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    // The grid counts from 1 with its own numbers, the data from 0.
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 3 || col < 0 || col >= 4) return false;
    if (row <= 1 && col <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
        return true;
    }
    if (row == 2) {
        // Row 2 is merged in pairs: data column 3 gives left 3, so grid columns 3 to 4.
        const int left = col < 2 ? 1 : 3;
        range = CGridRange(gridRow, left, gridRow, left + 1);
        return true;
    }
    return false;
}

void CBilBerFrEKHeader::AdjustCellStyle(CPCellStyle& style, int, int) {
    style.borderLeft = kBorderSolid;
    style.borderTop = kBorderSolid;
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
}

bool CBilBerFrEKHeader::SetCellText(int row, int col, const CString& text) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 2: m_strEnhet = text; return true;
    case 6: m_Datum.SetText(text); return true;
    case 7: m_strUpprattadAv = text; return true;
    default: return false;
    }
}

/*
 * Serves the header fields of a worksheet as a grid of four by four cells, addressed by data
 * numbers that start at 0. FirstCell maps a cell to the first cell of its merged range, and the
 * switch statements then work on the single number row * 4 + col. GetCoveredCells describes the
 * same ranges to the grid in numbers that start at 1, so the two must change together. Choosing a
 * subsidiary takes two steps: SetCellText stores the name, then OnSubsidiaryChosen turns it into a
 * company index and takes over that company's share.
 */
#include "worksheets/elimdb/ElimDbDataHeader.h"

#include "foundation/env/Message.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/elimdb/BilDBTempl.h"

CElimDbDataHeader::CElimDbDataHeader(bool loading) {
    if (!loading) InitDefaults();
}

void CElimDbDataHeader::InitDefaults() {
    m_Datum.SetToday();
    m_strTitel = kNyTitel;
    m_strUpprattadAv = GetSignatur();
    const CSamtrakData* group = GetSamtrakData();
    m_strEnhet = group ? group->m_Enhet.GetText() : CString();
    // The constructor calls this while m_nDotterID is still -1; the share is replaced only when a
    // company is found for the index held.
    if (const CBolag* bolag = group ? group->m_BolagHanterare.FindBolag(m_nDotterID) : nullptr)
        m_Andel.CopyFrom(bolag->m_Andel);
}

// A field added to the class must be added here too, or copies lose it.
void CElimDbDataHeader::CopyFrom(const CElimDbDataHeader& other) {
    if (&other == this) return;
    m_strValCache = other.m_strValCache;
    m_strTitel = other.m_strTitel;
    m_strEnhet = other.m_strEnhet;
    m_strNummer = other.m_strNummer;
    m_Datum = other.m_Datum;
    m_strUpprattadAv = other.m_strUpprattadAv;
    m_Andel = other.m_Andel;
    m_strDotter = other.m_strDotter;
    m_nDotterID = other.m_nDotterID;
}

void CElimDbDataHeader::OnSubsidiaryChosen() {
    const CSamtrakData* group = GetSamtrakData();
    // The index is looked up afresh from the text, so a name without a company replaces an earlier
    // index, while the share stays as it was.
    m_nDotterID = group ? group->m_BolagHanterare.FindBolagIndex(m_strDotter) : -1;
    const CBolag* bolag = group ? group->m_BolagHanterare.FindBolag(m_nDotterID) : nullptr;
    if (!bolag) return;
    if (m_pTempl && m_pTempl->ExistsForBolag(m_nDotterID)) {
        (void)PWarningBox(kFinnsRedanText, "OK", 1, 1, 0);
        // Returning before the share is copied leaves the old percentage in place after a refusal;
        // m_strDotter keeps the name that was entered.
        m_nDotterID = -1;
        return;
    }
    m_Andel.CopyFrom(bolag->m_Andel);
}

// Changes the numbers in place: (1, 1) becomes (0, 1), (2, 1) becomes (2, 0) and (3, 3) becomes
// (3, 2). A cell outside the merged ranges, such as (2, 3), keeps its numbers.
void CElimDbDataHeader::FirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row >= 2 && col == 1) col = 0;
    else if (row == 3 && col == 3) col = 2;
}

CString CElimDbDataHeader::GetCellText(int row, int col) {
    int first = row;
    int firstCol = col;
    FirstCell(first, firstCol);
    // A merged range shows its text once, in its first cell.
    if (first != row || firstCol != col) return CString();
    const CSamtrakData* group = GetSamtrakData();
    // Row 3, column 2 gives 3 * 4 + 2 = 14, the fiscal year. Numbers without a case, such as 0 and
    // 11, give an empty text.
    switch (row * 4 + col) {
    case 1: return m_strTitel;
    case 2: return m_strEnhet;
    case 3: return m_strNummer;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return group ? group->m_BolagHanterare.GetModerBolagNamn() : CString();
    case 10: return m_Andel.Format(CNum::kStyleAtLeastTwo, CNum::kCharProcess, CNum::kCharProcess);
    // The name comes from the index and not from m_strDotter, so storing a new text does not by
    // itself change what this cell shows.
    case 12: return group ? group->m_BolagHanterare.GetBolagNamn(m_nDotterID) : CString();
    case 14:
        return group ? DateFileText(group->m_RakStart) + " - " + DateFileText(group->m_RakSlut) : CString();
    default: return CString();
    }
}

// A merged range answers as one cell: (1, 1) becomes number 1, the title, and can be edited. The
// voucher number is open only when there is group data and its automatic numbering is off.
bool CElimDbDataHeader::IsCellReadOnly(int row, int col) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
    case 6:
    case 7:
    case 10:
    case 12: return false;
    case 3: {
        const CSamtrakData* group = GetSamtrakData();
        return !group || group->m_bAutoNumrering;
    }
    default: return true;
    }
}

bool CElimDbDataHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    // FirstCell is not applied here, so a merged range carries its caption once: number 12 has
    // one, while 13 leaves the note empty and returns false.
    switch (row * 4 + col) {
    case 2: note = "Belopp anges i"; break;
    case 3: note = "Samtrakver. nr."; break;
    case 6: note = "Datum"; break;
    case 7: note = "Upprättad av"; break;
    case 8: note = "Moderföretag"; break;
    case 10: note = "Förvärvad andel, %"; break;
    case 12: note = "Dotterföretag"; break;
    case 14: note = "Räkenskapsår"; break;
    default: break;
    }
    return !note.IsEmpty();
}

int CElimDbDataHeader::GetCellControlId(int row, int col) {
    FirstCell(row, col);
    return row == kDotterRow && col == kDotterCol ? kGrid2ComboList : kGrid2EditControl;
}

bool CElimDbDataHeader::ShowsDropDownMark(int row, int col) {
    FirstCell(row, col);
    return row == kDotterRow && col == kDotterCol;
}

CString CElimDbDataHeader::GetChoiceList(int row, int col) {
    FirstCell(row, col);
    const CSamtrakData* group = GetSamtrakData();
    if (row != kDotterRow || col != kDotterCol || !group) return CString();
    CString list = group->m_BolagHanterare.GetDotterBolagText();
    // One name per line, without an empty last choice.
    if (!list.IsEmpty() && list[list.GetLength() - 1] == '\n') list = list.Left(list.GetLength() - 1);
    m_strValCache = list;
    return list;
}

bool CElimDbDataHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    // The range is both tested in data numbers and returned in grid numbers: grid cell (3, 2) is
    // data cell (2, 1) and gives the range (3, 1) to (3, 2).
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 4 || col < 0 || col >= 4) return false;
    if (row <= 1 && col <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
        return true;
    }
    if (row >= 2 && col <= 1) {
        range = CGridRange(gridRow, 1, gridRow, 2);
        return true;
    }
    // Columns 0 and 1 have already returned above, so this joins just the two right-hand cells of
    // the last row.
    if (row == 3) {
        range = CGridRange(gridRow, 3, gridRow, 4);
        return true;
    }
    return false;
}

void CElimDbDataHeader::AdjustCellStyle(CPCellStyle& style, int, int) {
    style.borderLeft = kBorderSolid;
    style.borderTop = kBorderSolid;
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
}

bool CElimDbDataHeader::SetCellText(int row, int col, const CString& text) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
        m_strTitel = text;
        // The title is also shown outside this grid, so the document tree is updated, and the
        // dialog too when the worksheet's window is a CDlgView that has one.
        UpdateDocumentTree();
        if (m_pTempl) {
            if (auto* view = dynamic_cast<CDlgView*>(m_pTempl->GetWindow()); view && view->GetViewDlg())
                view->GetViewDlg()->RefreshTemplDialog(m_pTempl);
        }
        return true;
    case 3: m_strNummer = text; return true;
    case 6: m_Datum.SetText(text); return true;
    case 7: m_strUpprattadAv = text; return true;
    case 10: ParseBelopp(m_Andel, text); return true;
    // The index and the share still belong to the former choice until OnSubsidiaryChosen runs.
    case 12: m_strDotter = text; return true;
    default: return false;
    }
}

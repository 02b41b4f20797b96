/*
 * Maps the sixteen cells of the header grid to fields by the number row * 4 + col, while FirstCell
 * leads a covered cell back to the first cell of its merged range. An edit takes two steps:
 * SetCellText stores the text, and OnCellChanged must follow to turn a subsidiary's name into its
 * id and hand the minority percentage to the worksheet. The name shown for the subsidiary is
 * looked up from the id, not taken from the text. Save and Load share one fixed field order.
 */
#include "worksheets/salesub/DbSakmDataHeader.h"

#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"

namespace {

// A typed date: unset unless the text gives one.
CPDateEx ParseDate(const CString& text) {
    CPDateEx date;
    if (!text.IsEmpty()) (void)date.SetText(text);
    return date;
}

}  // namespace

CDbSakmDataHeader::CDbSakmDataHeader(bool loading) {
    if (loading) return;
    m_Datum.SetToday();
    m_strTitel = kNyTitel;
    m_strUpprattadAv = GetSignatur();
    const CSamtrakData* group = GetSamtrakData();
    m_strEnhet = group ? group->m_Enhet.GetText() : CString();
}

// Reads m_strDotter, so SetCellText must have stored the new name first. Load does not fill that
// text, and a call without a stored name would replace a loaded id.
void CDbSakmDataHeader::OnCellChanged(CBilDbSamkmTempl* templ, int row, int col) {
    if (row != kDotterRow || col != kDotterCol) return;
    const CSamtrakData* group = GetSamtrakData();
    m_nDotterID = group ? group->m_BolagHanterare.FindBolagIndex(m_strDotter) : -1;
    const CBolag* bolag = group ? group->m_BolagHanterare.FindBolag(m_nDotterID) : nullptr;
    // The id is already replaced here, but without a company both tables keep their former
    // percentage.
    if (!bolag || !templ) return;
    CNum6E minoritet;
    // A share of 80 gives a minority of 20.
    CNum(100).Sub(bolag->m_Andel, minoritet);
    templ->SetMinoritet(minoritet);
}

// Changes the numbers in place: (1,1) becomes (0,1) and (3,1) becomes (3,0). The ranges must agree
// with GetCoveredCells, or text and edits would land in a cell the grid does not show.
void CDbSakmDataHeader::FirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row >= 2 && (col == 1 || col == 3)) --col;
}

CString CDbSakmDataHeader::GetCellText(int row, int col) {
    int first = row;
    int firstCol = col;
    FirstCell(first, firstCol);
    // A merged range shows its text once, in its first cell.
    if (first != row || firstCol != col) return CString();
    const CSamtrakData* group = GetSamtrakData();
    // The subsidiary cell, row 3 and column 0, is number 12.
    switch (row * 4 + col) {
    case 1: return m_strTitel;
    case 2: return m_strEnhet;
    case 3: return m_strNummer;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return group ? group->m_BolagHanterare.GetModerBolagNamn() : CString();
    case 10: return group ? DateFileText(group->m_RakStart) + " - " + DateFileText(group->m_RakSlut) : CString();
    case 12: return group ? group->m_BolagHanterare.GetBolagNamn(m_nDotterID) : CString();
    case 14: return DateFileText(m_BokslutDatum);
    default: return CString();
    }
}

// The voucher number can be typed only when there is a group and it does not number its vouchers
// automatically.
bool CDbSakmDataHeader::IsCellReadOnly(int row, int col) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
    case 6:
    case 7:
    case 12:
    case 14: return false;
    case 3: {
        const CSamtrakData* group = GetSamtrakData();
        return !group || group->m_bAutoNumrering;
    }
    default: return true;
    }
}

bool CDbSakmDataHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    // The cell numbers are used as given, without FirstCell, so a covered cell such as (3,1),
    // number 13, has no caption of its own.
    switch (row * 4 + col) {
    case 2: note = "Belopp anges i"; break;
    case 3: note = "Samtrakver. nr."; break;
    case 6: note = "Datum"; break;
    case 7: note = "Upprättad av"; break;
    case 8: note = "Moderföretag"; break;
    case 10: note = "Räkenskapsår"; break;
    case 12: note = "Dotterföretag"; break;
    case 14: note = "Ställning per bokslut den"; break;
    default: break;
    }
    return !note.IsEmpty();
}

int CDbSakmDataHeader::GetCellControlId(int row, int col) {
    FirstCell(row, col);
    return row == kDotterRow && col == kDotterCol ? kGrid2ComboList : kGrid2EditControl;
}

bool CDbSakmDataHeader::ShowsDropDownMark(int row, int col) {
    FirstCell(row, col);
    return row == kDotterRow && col == kDotterCol;
}

CString CDbSakmDataHeader::GetChoiceList(int row, int col) {
    FirstCell(row, col);
    // Emptied before the checks, so a cell without choices leaves no old list behind.
    m_strValCache.Empty();
    const CSamtrakData* group = GetSamtrakData();
    if (row != kDotterRow || col != kDotterCol || !group) return CString();
    CString list = group->m_BolagHanterare.GetDotterBolagText();
    // One name per line, without an empty last choice.
    if (!list.IsEmpty() && list[list.GetLength() - 1] == '\n') list = list.Left(list.GetLength() - 1);
    m_strValCache = list;
    return list;
}

// Grid numbers start at 1, data numbers at 0. The two left cells of the top rows merge downwards,
// the cells of the lower rows in pairs sideways: grid cell (4,4) lies in the range (4,3) to (4,4).
bool CDbSakmDataHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 4 || col < 0 || col >= 4) return false;
    if (row <= 1 && col <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
        return true;
    }
    if (row >= 2) {
        const int first = col <= 1 ? 1 : 3;
        range = CGridRange(gridRow, first, gridRow, first + 1);
        return true;
    }
    return false;
}

// Each cell draws its right and bottom edge, and only the outer cells add top and left, so a
// shared edge is drawn once.
void CDbSakmDataHeader::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

bool CDbSakmDataHeader::SetCellText(int row, int col, const CString& text) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
        m_strTitel = text;
        // The title is also the worksheet's name, so the document tree and an open view dialog
        // must be refreshed with it.
        UpdateDocumentTree();
        if (m_pTempl) {
            if (auto* view = dynamic_cast<CDlgView*>(m_pTempl->GetWindow()); view && view->GetViewDlg())
                view->GetViewDlg()->RefreshTemplDialog(m_pTempl);
        }
        return true;
    case 2: m_strEnhet = text; return true;
    case 3: m_strNummer = text; return true;
    case 6: m_Datum = ParseDate(text); return true;
    case 7: m_strUpprattadAv = text; return true;
    // Only the text is kept here; the id changes in OnCellChanged.
    case 12: m_strDotter = text; return true;
    case 14: m_BokslutDatum = ParseDate(text); return true;
    default: return true;
    }
}

void CDbSakmDataHeader::Save(CPCacheFile& file) const {
    file.WriteString(m_strTitel);
    file.WriteString(m_strEnhet);
    file.WriteString(m_strNummer);
    WriteDate(file, m_Datum);
    file.WriteString(m_strUpprattadAv);
    file.WriteInt(m_nDotterID);
    // Holds a place in the record that Load reads and drops; without it the balance date would be
    // read from the wrong position.
    file.WriteString(CString());
    WriteDate(file, m_BokslutDatum);
}

// Writes straight into the fields and asks the reader only after the last one, so after false the
// fields may be partly overwritten.
bool CDbSakmDataHeader::Load(CRecordReader& in) {
    m_strTitel = in.ReadString();
    m_strEnhet = in.ReadString();
    m_strNummer = in.ReadString();
    m_Datum = in.ReadDate();
    m_strUpprattadAv = in.ReadString();
    m_nDotterID = in.ReadInt();
    (void)in.ReadString();
    m_BokslutDatum = in.ReadDate();
    return in.IsOK();
}

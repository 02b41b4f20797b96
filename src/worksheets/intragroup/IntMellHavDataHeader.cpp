/*
 * Presents the worksheet's header as a 4 x 4 table of cells and stores what the user enters in
 * plain members. Text, read-only state, boldness and editor kind are asked per cell; these queries
 * first move to the first cell of the merged range with FirstCell, then choose by row and column,
 * so a whole range answers alike. The group's name, amount unit and fiscal year are read from the
 * open group on every query and not kept here. SetCellText also passes changes on to the document
 * tree, the open window, the item grid and the worksheet list. Save and Load share one fixed field
 * order.
 */
#include "worksheets/intragroup/IntMellHavDataHeader.h"

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"

namespace {

// Cell (r, c) has its caption in field r * 4 + c: "Datum" is field 6, cell (1, 2). Cells without a
// caption still need their tab, since dropping one moves each later caption to the wrong cell.
constexpr const char* kImhHeaderCaptions =
    "\t\tBelopp anges i\tSamtrakver. nr.\t\t\tDatum\tUpprättad av\tSamtrak\t\tRäkenskapsår\t\tVerifikationstext\t\t"
    "Elimineringstyp\t";

}  // namespace

CIntMellHavDataHeader::CIntMellHavDataHeader(bool loading) {
    if (!loading) InitNew();
}

// The number and the typed mark are left as they are, so on a fresh object the default voucher
// text counts as not typed and FollowType may replace it.
void CIntMellHavDataHeader::InitNew() {
    // A clock outside the dates the class takes leaves the date unset.
    m_Datum.SetToday();
    m_strTitel = kNyTitel;
    m_strUpprattadAv = GetSignatur();
    m_strVerText = kNyVerText;
    m_strElimTyp = kNyElimTyp;
}

void CIntMellHavDataHeader::FollowType() {
    if (!m_bVerTextTyped) m_strVerText = m_strElimTyp;
}

void CIntMellHavDataHeader::CopyFrom(const CIntMellHavDataHeader& other) {
    if (&other == this) return;
    m_strTitel = other.m_strTitel;
    m_strNummer = other.m_strNummer;
    m_Datum = other.m_Datum;
    m_strUpprattadAv = other.m_strUpprattadAv;
    m_strVerText = other.m_strVerText;
    m_strElimTyp = other.m_strElimTyp;
    // The mark goes with the text: without it a typed text would be overwritten in the copy by the
    // next FollowType.
    m_bVerTextTyped = other.m_bVerTextTyped;
}

// Rows 0 and 1 are merged downwards in columns 0 and 1; rows 2 and 3 are merged in pairs of
// columns. So (1, 1) becomes (0, 1) and (3, 3) becomes (3, 2), while (1, 3) stays. GetCoveredCells
// describes the same ranges in grid numbers, and the two must change together.
void CIntMellHavDataHeader::FirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row >= 2 && col == 1) col = 0;
    else if (row >= 2 && col == 3) col = 2;
}

CString CIntMellHavDataHeader::GetCellText(int row, int col) {
    // A merged range shows its text once, in its first cell.
    int first = row;
    int firstCol = col;
    FirstCell(first, firstCol);
    if (first != row || firstCol != col) return CString();
    const CSamtrakData* group = GetSamtrakData();
    // With four columns the key is unique per cell: the fiscal year at (2, 2) gives 10, the
    // voucher text at (3, 0) gives 12. Group cells are empty while no group is open.
    switch (row * 4 + col) {
    case 1: return m_strTitel;
    case 2: return group ? group->m_Enhet.GetText() : CString();
    case 3: return m_strNummer;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return group ? group->m_BolagHanterare.GetNamn() : CString();
    case 10:
        return group ? DateFileText(group->m_RakStart) + " - " + DateFileText(group->m_RakSlut) : CString();
    case 12: return m_strVerText;
    case 14: return m_strElimTyp;
    default: return CString();
    }
}

bool CIntMellHavDataHeader::IsCellReadOnly(int row, int col) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
    case 6:
    case 7:
    case 12:
    case 14: return false;
    case 3: {
        const CSamtrakData* group = GetSamtrakData();
        // Without an open group the numbering mode is unknown and the number stays locked.
        return !group || group->m_bAutoNumrering;
    }
    default: return true;
    }
}

bool CIntMellHavDataHeader::IsCellBold(int row, int col) {
    FirstCell(row, col);
    return row == kTitelRow && col == kTitelCol;
}

bool CIntMellHavDataHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    // FirstCell is not used here, as only first cells have a caption. The bounds matter because
    // the key alone is ambiguous: (0, 6) would otherwise show the caption of (1, 2).
    if (row < 0 || row >= 4 || col < 0 || col >= 4) return false;
    note = GetField(kImhHeaderCaptions, row * 4 + col, '\t');
    return !note.IsEmpty();
}

int CIntMellHavDataHeader::GetCellControlId(int row, int col) {
    FirstCell(row, col);
    return row == kElimTypRow && col == kElimTypCol ? kGrid2ComboList : kGrid2EditControl;
}

CString CIntMellHavDataHeader::GetChoiceList(int row, int col) {
    FirstCell(row, col);
    const CSamtrakData* group = GetSamtrakData();
    if (row != kElimTypRow || col != kElimTypCol || !group) return CString();
    return group->GetElimTypes().GetNames();
}

bool CIntMellHavDataHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    // Grid numbers are one above data numbers. Grid cell (4, 4) is data cell (3, 3), so left
    // becomes 3 and the range runs from (4, 3) to (4, 4).
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 4 || col < 0 || col >= 4) return false;
    if (row <= 1 && col <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
        return true;
    }
    if (row >= 2) {
        const int left = col < 2 ? 1 : 3;
        range = CGridRange(gridRow, left, gridRow, left + 1);
        return true;
    }
    return false;
}

void CIntMellHavDataHeader::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    // Each cell draws its right and bottom edge; only the first row and column add the top and
    // left, so neighbours don't draw a shared edge twice.
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

bool CIntMellHavDataHeader::SetCellText(int row, int col, const CString& text) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
        // Stored before the refreshes below, so that they find the new title if they read it.
        m_strTitel = text;
        UpdateDocumentTree();
        if (m_pTempl) {
            if (auto* view = dynamic_cast<CDlgView*>(m_pTempl->GetWindow()); view && view->GetViewDlg())
                view->GetViewDlg()->RefreshTemplDialog(m_pTempl);
        }
        break;
    case 3: m_strNummer = text; break;
    case 6: m_Datum.SetText(text); break;
    case 7: m_strUpprattadAv = text; break;
    case 12: m_strVerText = text; break;
    case 14: {
        // Kept for the comparison below, which ignores letter case: a change of case alone is
        // stored but does not refresh the worksheet list.
        const CString old = m_strElimTyp;
        m_strElimTyp = text;
        // The item grid's row choices follow the new type.
        if (m_pTempl) m_pTempl->m_ElimBP.RefreshActiveCellControl();
        if (old.CompareNoCase(text) != 0) UpdateBilageLista();
        break;
    }
    default: break;
    }
    return true;
}

void CIntMellHavDataHeader::Save(CPCacheFile& file) const {
    file.WriteString(m_strTitel);
    file.WriteString(m_strNummer);
    WriteDate(file, m_Datum);
    file.WriteString(m_strUpprattadAv);
    file.WriteString(m_strVerText);
    file.WriteString(m_strElimTyp);
    file.WriteInt(m_bVerTextTyped ? 1 : 0);
}

bool CIntMellHavDataHeader::Load(CRecordReader& in) {
    const CString titel = in.ReadString();
    const CString nummer = in.ReadString();
    const CPDateEx datum = in.ReadDate();
    const CString av = in.ReadString();
    const CString verText = in.ReadString();
    const CString elimTyp = in.ReadString();
    const bool typed = in.ReadFlag();
    // No member is assigned before the whole record has been read, which is what keeps the header
    // unchanged on failure.
    if (!in.IsOK()) return false;
    m_strTitel = titel;
    m_strNummer = nummer;
    m_Datum = datum;
    m_strUpprattadAv = av;
    m_strVerText = verText;
    m_strElimTyp = elimTyp;
    m_bVerTextTyped = typed;
    return true;
}

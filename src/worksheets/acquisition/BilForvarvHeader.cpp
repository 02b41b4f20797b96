/*
 * Backs the four-by-four header grid of the acquisition analysis: the grid asks for texts,
 * captions, merged ranges and borders by cell and hands typed text back, and the fields keep the
 * values. Text lookups and edits first map a cell with FirstCell to the one that owns its merged
 * range, then switch on row * 4 + column. Choosing a subsidiary takes two calls: SetCellText keeps
 * the typed name, then OnBolagCellChanged turns it into a company id and copies that company's
 * data.
 */
#include "worksheets/acquisition/BilForvarvHeader.h"

#include "foundation/env/Message.h"
#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "model/services/ShellServices.h"
#include "shell/views/DlgView.h"
#include "shell/views/ViewDlg.h"
#include "worksheets/acquisition/BilForvarvTempl.h"
#include "worksheets/common/WorksheetParts.h"

namespace {

// The captions by row * 4 + column.
const char* const kForvarvCaptions[16] = {
    "", "", "Belopp anges i", "", "", "", "Datum", "Upprättad av",
    "Moderföretag", "", "Skattesats", "", "Företag", "", "Förvärvad andel, %", "Förvärvsdatum"};

}  // namespace

CBilForvarvHeader::CBilForvarvHeader(bool loading) {
    if (!loading) InitNew();
}

void CBilForvarvHeader::InitNew() {
    // Only the title, unit, date, signature and tax rate are set; a subsidiary, share and
    // acquisition date already in the header stay.
    m_strTitel = kNyTitel;
    const CSamtrakData* group = GetSamtrakData();
    m_strEnhet = group ? group->m_Enhet.GetText() : CString();
    // A clock outside the dates the class takes leaves the date unset.
    m_Datum.SetToday();
    m_strUpprattadAv = GetSignatur();
    if (group) {
        m_Skattesats.CopyFrom(BolagsskattForPeriod(group->m_RakStart, group->m_RakSlut));
    } else {
        m_Skattesats.SetEmpty();
    }
}

// Rows 0 and 1 are merged downwards in columns 0 and 1, rows 2 and 3 across those two columns. So
// (1,1) becomes (0,1) and (3,1) becomes (3,0), while columns 2 and 3 come back unchanged.
// GetCoveredCells must describe the same ranges, or texts and edits go to a cell the grid hides.
void CBilForvarvHeader::FirstCell(int& row, int& col) {
    if (row <= 1 && col <= 1) row = 0;
    else if (row >= 2 && col == 1) col = 0;
}

void CBilForvarvHeader::SetBolag(const CBolag* company) {
    if (!company) return;
    m_Andel.CopyFrom(company->m_Andel);
    m_Andel.OnChange();
    if (company->m_ForvDatum.IsSet()) m_ForvDatum = company->m_ForvDatum;
}

int CBilForvarvHeader::OnBolagCellChanged(int row, int col) {
    FirstCell(row, col);
    if (row != kBolagRow || col != kBolagCol) return -1;
    const CSamtrakData* group = GetSamtrakData();
    // SetCellText must have stored the name in m_strBolag first. Without a group the id becomes
    // -1, which the worksheet's GetNamn takes as no subsidiary.
    m_nBolagID = group ? group->m_BolagHanterare.FindBolagIndex(m_strBolag) : -1;
    if (group) SetBolag(group->m_BolagHanterare.FindBolag(m_nBolagID));
    return -1;
}

CString CBilForvarvHeader::GetDotterBolagList() {
    CString list;
    const CSamtrakData* group = GetSamtrakData();
    const CBolag* moder = group ? group->m_BolagHanterare.GetModerBolag() : nullptr;
    if (!moder) return list;
    for (int i = 0; i < group->m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = group->m_BolagHanterare.GetAt(i);
        // The comparison is with the parent's own id, so a subsidiary of a subsidiary is left out;
        // the first test keeps the parent out whatever its m_nModerID holds.
        if (company != moder && company->m_nModerID == moder->m_nID) list += company->m_strNamn + "\n";
    }
    return list;
}

// The grid --------------------------------------------------------------------------------

CString CBilForvarvHeader::GetCellText(int row, int col) {
    int first = row;
    int firstCol = col;
    FirstCell(first, firstCol);
    // A merged range shows its text once, in its first cell.
    if (first != row || firstCol != col) return CString();
    const CSamtrakData* group = GetSamtrakData();
    switch (row * 4 + col) {
    case 1: return m_strTitel;
    case 2: return m_strEnhet;
    case 6: return DateFileText(m_Datum);
    case 7: return m_strUpprattadAv;
    case 8: return group ? group->m_BolagHanterare.GetModerBolagNamn() : CString();
    case 10: return m_Skattesats.Format(CNum::kStylePlain, CNum::kCharProcess, CNum::kCharNone);
    // Shown from the id, not from m_strBolag, so a newly typed name does not appear until
    // OnBolagCellChanged has looked it up.
    case 12: return group ? group->m_BolagHanterare.GetBolagNamn(m_nBolagID) : CString();
    case 14: return m_Andel.Format(CNum::kStyleAtLeastTwo, CNum::kCharProcess, CNum::kCharProcess);
    case 15: return DateFileText(m_ForvDatum);
    default: return CString();
    }
}

bool CBilForvarvHeader::SetCellText(int row, int col, const CString& text) {
    FirstCell(row, col);
    switch (row * 4 + col) {
    case 1:
        m_strTitel = text;
        // The title is part of the name GetNamn returns, so the tree is updated only after the new
        // title is stored.
        UpdateDocumentTree();
        if (m_pTempl) {
            if (auto* view = dynamic_cast<CDlgView*>(m_pTempl->GetWindow()); view && view->GetViewDlg())
                view->GetViewDlg()->RefreshTemplDialog(m_pTempl);
        }
        break;
    case 2: m_strEnhet = text; break;
    case 6: (void)m_Datum.SetText(text); break;
    case 7: m_strUpprattadAv = text; break;
    case 10: ParseBelopp(m_Skattesats, text); break;
    case 12: m_strBolag = text; break;
    case 14: {
        ParseBelopp(m_Andel, text);
        static const CNum6 kNoll(0.0);
        static const CNum6 kHundra(100.0);
        // Both limits are allowed: 0 and 100 pass without a warning, 100.5 gets it.
        if (m_Andel < kNoll || m_Andel > kHundra) MessageWarning(kAndelVarning);
        break;
    }
    case 15: (void)m_ForvDatum.SetText(text); break;
    default: break;
    }
    return true;
}

bool CBilForvarvHeader::IsCellReadOnly(int row, int col) {
    FirstCell(row, col);
    // Locked are the blank corner (0), the blank cells beside the unit (3) and the tax rate (11),
    // and the parent's name (8), which is read from the group and has no field here.
    switch (row * 4 + col) {
    case 0:
    case 3:
    case 8:
    case 11: return true;
    default: return row < 0 || row >= 4 || col < 0 || col >= 4;
    }
}

bool CBilForvarvHeader::IsCellBold(int row, int col) {
    FirstCell(row, col);
    return row == kTitelRow && col == kTitelCol;
}

bool CBilForvarvHeader::GetCellNote(int row, int col, CPCellStyle*, CString& note) {
    note.Empty();
    if (row < 0 || row >= 4 || col < 0 || col >= 4) return false;
    // FirstCell is not used: the hidden cells of the merged ranges have empty captions of their
    // own (4, 5, 9 and 13), so no caption is shown twice.
    note = kForvarvCaptions[row * 4 + col];
    return !note.IsEmpty();
}

int CBilForvarvHeader::GetCellControlId(int row, int col) {
    FirstCell(row, col);
    return row == kBolagRow && col == kBolagCol ? kGrid2ComboList : kGrid2EditControl;
}

CString CBilForvarvHeader::GetChoiceList(int row, int col) {
    FirstCell(row, col);
    if (row != kBolagRow || col != kBolagCol) return CString();
    m_strVal = GetDotterBolagList();
    return m_strVal;
}

bool CBilForvarvHeader::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    // Grid numbers start at 1, data numbers at 0. Grid cell (4,2) is data cell (3,1) and gives
    // columns 1 to 2 of row 4; grid cell (2,2) gives rows 1 to 2 of column 2.
    const int row = gridRow - 1;
    const int col = gridCol - 1;
    if (row < 0 || row >= 4 || col < 0 || col > 1) return false;
    if (row <= 1) {
        range = CGridRange(1, gridCol, 2, gridCol);
    } else {
        range = CGridRange(gridRow, 1, gridRow, 2);
    }
    return true;
}

void CBilForvarvHeader::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

// The record ---------------------------------------------------------------------------------

void CBilForvarvHeader::Save(CPCacheFile& file) const {
    file.WriteString(m_strTitel);
    file.WriteString(m_strEnhet);
    WriteDate(file, m_Datum);
    file.WriteString(m_strUpprattadAv);
    file.WriteNum(m_Skattesats);
    file.WriteInt(m_nBolagID);
    file.WriteNum(m_Andel);
    WriteDate(file, m_ForvDatum);
}

bool CBilForvarvHeader::Load(CRecordReader& in) {
    const CString titel = in.ReadString();
    const CString enhet = in.ReadString();
    const CPDateEx datum = in.ReadDate();
    const CString av = in.ReadString();
    CNum2E skattesats;
    in.ReadNum(skattesats);
    const int32_t bolagId = in.ReadInt();
    CNum6E andel;
    in.ReadNum(andel);
    const CPDateEx forvDatum = in.ReadDate();
    // Everything is read into locals and checked once here, so a failure part way through changes
    // no field. The order of the reads must match Save.
    if (!in.IsOK()) return false;
    m_strTitel = titel;
    m_strEnhet = enhet;
    m_Datum = datum;
    m_strUpprattadAv = av;
    m_Skattesats = skattesats;
    m_nBolagID = bolagId;
    m_Andel = andel;
    m_ForvDatum = forvDatum;
    return true;
}

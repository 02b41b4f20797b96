/*
 * Holds the list of balance items behind an editable grid and keeps the amounts, the total and the
 * summary in step with each typed cell. Grid rows map to the item vector by taking off the two
 * heading rows. A typed text enters through SetCellText, which finds or appends the item, stores
 * the value, derives the other currency's amount and ends in AfterChange. That computes the sum
 * before the redraw and then lets the worksheet's m_Sam regroup the same items. The worksheet, the
 * dialog and the grid are plain pointers that may be null and are tested before use.
 */
#include "worksheets/intragroup/IntMellHavDataElimBP.h"

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "platform/ScopedValue.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/intragroup/IntMellHavKurs.h"
#include "worksheets/intragroup/IntMellHavRadList.h"

namespace {

// Set while the kronor sum of an item part is computed.
bool g_imhSumRunning = false;

// Indexed by column number, so the order must follow the Kolumn enum.
const char* const kImhElimBPHeadings[CIntMellHavDataElimBP::kKolumner] = {
    "Företag", "Balanspost", "Mot företag", "Text", "SEK", "Lokal valuta", "Avstämda poster"};

}  // namespace

CIntMellHavDataElimBP::CIntMellHavDataElimBP() { RecalcSum(); }

CIntMellHavDataElimBP::~CIntMellHavDataElimBP() = default;

CIntMellHavDataElimBPRad* CIntMellHavDataElimBP::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// The items are held by pointer, so the reference stays good when the vector grows; it ends when
// the item is removed.
CIntMellHavDataElimBPRad& CIntMellHavDataElimBP::AddRad() {
    m_Rader.push_back(std::make_unique<CIntMellHavDataElimBPRad>());
    return *m_Rader.back();
}

// Only the list changes here. The sum, the summary and the grid keep their old state until the
// caller refreshes them.
bool CIntMellHavDataElimBP::RemoveRadID(const CString& code) {
    const size_t before = m_Rader.size();
    std::erase_if(m_Rader, [&code](const auto& rad) { return rad->m_strRadID.CompareNoCase(code) == 0; });
    return m_Rader.size() != before;
}

void CIntMellHavDataElimBP::DetachDialog() {
    m_pOwner = nullptr;
    m_Notes.DetachDialog();
}

// The self test matters: without it the clear below would empty the part's own list.
void CIntMellHavDataElimBP::TakeContent(CIntMellHavDataElimBP& other) {
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    m_SEKSumma = other.m_SEKSumma;
    other.m_Notes.CopyTo(m_Notes);
}

void CIntMellHavDataElimBP::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CIntMellHavDataElimBP::RedrawGrid() {
    if (m_grid) m_grid->Redraw();
}

// Computations ---------------------------------------------------------------------

void CIntMellHavDataElimBP::RecalcSum() {
    // The flag is shared by every part of this class, so a call arriving while a sum is running
    // returns at once and leaves m_SEKSumma as it stands.
    if (g_imhSumRunning) return;
    const ScopedValue running(g_imhSumRunning, true);
    // Starts over from a valid 0, so nothing of the former sum remains.
    m_SEKSumma = CNum0E();
    (void)m_SEKSumma.SetRaw(0, false, 0);  // 0 always fits
    for (const auto& rad : m_Rader) (void)m_SEKSumma.AddNonEmpty(rad->m_SEK);
}

void CIntMellHavDataElimBP::SekFromLocal(CIntMellHavDataElimBPRad& rad) {
    CIntMellHavKurs::ForBolag(rad.m_nBolagID, rad.m_strRadID).SekFromLocal(rad.m_Lokal, rad.m_SEK);
}

void CIntMellHavDataElimBP::LocalFromSek(CIntMellHavDataElimBPRad& rad) {
    CIntMellHavKurs::ForBolag(rad.m_nBolagID, rad.m_strRadID).LocalFromSek(rad.m_SEK, rad.m_Lokal);
}

// Titles and codes are parallel lists: line n of one belongs to line n of the other, which
// SetBalanspost relies on. Without a worksheet the list is built for an empty elimination type.
void CIntMellHavDataElimBP::BuildRadList(CString& titles, CString& codes) const {
    BuildIntMellHavRadList(m_pTempl ? m_pTempl->m_Header.m_strElimTyp : CString(), titles, codes);
}

// The sum comes before the redraw because the sum row shows m_SEKSumma.
void CIntMellHavDataElimBP::AfterChange() {
    RecalcSum();
    RedrawGrid();
    if (m_pTempl) m_pTempl->m_Sam.Rebuild();
}

// The grid --------------------------------------------------------------------------------

CString CIntMellHavDataElimBP::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return col == kBolag ? CString(kTitel) : CString();
    if (row == 1) return kImhElimBPHeadings[col];
    if (row == GetSumRow()) {
        if (col == kBolag) return "Summa";
        return col == kSEK ? FormatBelopp(m_SEKSumma) : CString();
    }
    // With three items, rows 2 to 4 give items 0 to 2, row 5 is the appending row and row 6 the
    // sum. The appending row is no data row and so shows blank cells.
    const CIntMellHavDataElimBPRad* rad = IsDataRow(row) ? GetRad(row - kRubrikRader) : nullptr;
    if (!rad) return CString();
    switch (col) {
    case kBolag: return IntMellHavBolagNamn(rad->m_nBolagID);
    case kBalanspost: return IntMellHavRadTitle(rad->m_strRadID);
    case kMotBolag: return IntMellHavBolagNamn(rad->m_nMotBolagID);
    case kText: return rad->m_strText;
    case kSEK: return FormatBelopp(rad->m_SEK);
    case kLokal: return FormatBelopp(rad->m_Lokal);
    default:
        // On screen the cell is a check box and takes "1" or "0", the same "1" that SetCellText
        // tests for.
        if (m_bPrintMode) return rad->m_bAvstamd ? "X" : "";
        return rad->m_bAvstamd ? "1" : "0";
    }
}

bool CIntMellHavDataElimBP::GetCellAlign(int row, int col, int& alignment) {
    if (col < 0 || col >= kKolumner) return false;
    if (col == kAvstamd) alignment = kAlignCentre;
    else alignment = col == kSEK || col == kLokal ? kAlignRight : kAlignLeft;
    return true;
}

// The appending row lies between the items and the sum row and stays editable; typing there is
// what creates an item.
bool CIntMellHavDataElimBP::IsCellReadOnly(int row, int col) {
    return row < kRubrikRader || row >= GetSumRow();
}

int CIntMellHavDataElimBP::GetCellType(int row, int col) { return col >= kSEK ? PTYPE_NUM0 : PTYPE_STRING; }

bool CIntMellHavDataElimBP::IsCellBold(int row, int col) { return row < kRubrikRader || row == GetSumRow(); }

// The fixed columns take 13 + 15 + 13 + 9 + 9 + 9 = 68 percent. The text column gets 0 here
// because it is the stretch column.
int CIntMellHavDataElimBP::GetColumnWidthPercent(int col) {
    switch (col) {
    case kBolag:
    case kMotBolag: return 13;
    case kBalanspost: return 15;
    case kSEK:
    case kLokal:
    case kAvstamd: return 9;
    default: return 0;
    }
}

// The comparison relies on the enum order: the three columns up to kMotBolag choose from a list.
int CIntMellHavDataElimBP::GetCellControlId(int row, int col) {
    if (row < kRubrikRader || row >= GetSumRow()) return kGrid2EditControl;
    if (col <= kMotBolag) return kGrid2ComboList;
    return col == kAvstamd ? kGrid2CheckBox : kGrid2EditControl;
}

CString CIntMellHavDataElimBP::GetChoiceList(int row, int col) {
    if (col == kBolag || col == kMotBolag) {
        const CSamtrakData* group = GetSamtrakData();
        return " \n" + (group ? group->m_BolagHanterare.GetSamtrakText() : CString("Samtrak"));
    }
    if (col != kBalanspost) return CString();
    CString titles;
    CString codes;
    BuildRadList(titles, codes);
    // Only the titles reach the list. SetBalanspost builds both lists again to turn the title into
    // a code.
    return titles;
}

// Grid numbers start at 1 and data numbers at 0, so grid row 1 is data row 0, the title.
bool CIntMellHavDataElimBP::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    if (gridRow != 1 || gridCol < 1 || gridCol > kKolumner) return false;
    range = CGridRange(1, 1, 1, kKolumner);
    return true;
}

void CIntMellHavDataElimBP::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderLeft = kBorderSolid;
    if (row <= kRubrikRader) style.borderTop = kBorderSolid;
    if (col == kAvstamd || row == 0) style.borderRight = kBorderSolid;
    if (row == GetSumRow()) style.borderBottom = kBorderSolid;
    else if (row >= kRubrikRader) style.borderBottom = 2;  // dotted
}

bool CIntMellHavDataElimBP::SetBalanspost(CIntMellHavDataElimBPRad& rad, const CString& text, int chosen) const {
    CString titles;
    CString codes;
    BuildRadList(titles, codes);
    // The line of dashes parts the lists; it is no row.
    if (text == IntMellHavDashLine()) return false;
    int line = -1;
    // The picked line counts only if its title is the text being stored, so a pick that belongs to
    // another text is ignored.
    if (chosen >= 0 && GetField(titles, chosen, '\n') == text) {
        line = chosen;
    } else if (!rad.m_strRadID.IsEmpty() && IntMellHavRadTitle(rad.m_strRadID) == text) {
        // Rows of one title (a current and a long-term receivable): the
        // item stays on its own.
        return true;
    } else {
        line = FindField(titles, text, '\n', true);
    }
    if (line < 0) return false;
    const CString code = GetField(codes, line, '\n');
    if (code == IntMellHavDashLine()) return false;
    rad.m_strRadID = code;
    return true;
}

bool CIntMellHavDataElimBP::SetCellText(int row, int col, const CString& text) {
    // The line picked in the list serves this text alone.
    const int chosen = m_nChosenLine;
    // Cleared before the checks, so a refused text uses up the pick as well.
    m_nChosenLine = -1;
    if (row < kRubrikRader || row > GetInputRow() || col < 0 || col >= kKolumner) return false;
    CIntMellHavDataElimBPRad* rad = nullptr;
    if (row == GetInputRow()) {
        // A refused title adds no item.
        CIntMellHavDataElimBPRad probe;
        // The probe has no code, just like the item about to be added, so a title accepted here is
        // accepted again when it is stored below.
        if (col == kBalanspost && !text.IsEmpty() && !SetBalanspost(probe, text, chosen)) return false;
        rad = &AddRad();
        LayoutOwner();
    } else {
        rad = GetRad(row - kRubrikRader);
    }
    if (!rad) return false;
    switch (col) {
    case kBolag: {
        const int id = IntMellHavBolagId(text);
        // Another company can mean another rate. The local amount is then kept and the kronor
        // amount derived from it; choosing the same company again leaves both alone.
        if (id != rad->m_nBolagID) {
            rad->m_nBolagID = id;
            SekFromLocal(*rad);
        }
        break;
    }
    case kBalanspost:
        // An empty text is accepted but leaves the code as it was.
        if (!text.IsEmpty() && !SetBalanspost(*rad, text, chosen)) return false;
        break;
    case kMotBolag: rad->m_nMotBolagID = IntMellHavBolagId(text); break;
    case kText: rad->m_strText = text; break;
    // The amount typed last leads: this case overwrites the local amount, the next one the kronor
    // amount.
    case kSEK:
        ParseBelopp(rad->m_SEK, text);
        LocalFromSek(*rad);
        break;
    case kLokal:
        ParseBelopp(rad->m_Lokal, text);
        SekFromLocal(*rad);
        break;
    default: rad->m_bAvstamd = text == "1"; break;
    }
    AfterChange();
    return true;
}

void CIntMellHavDataElimBP::DeleteRow(int row) {
    if (!IsDataRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    AfterChange();
    RefreshActiveCellControl();
    LayoutOwner();
}

// An empty item has no row code, and the summary skips such items, so no rebuild is needed. The
// flag for copying is ignored.
void CIntMellHavDataElimBP::InsertRow(int row, bool) {
    if (row < kRubrikRader || row > GetInputRow()) return;
    m_Rader.insert(m_Rader.begin() + (row - kRubrikRader), std::make_unique<CIntMellHavDataElimBPRad>());
    RecalcSum();
    LayoutOwner();
    RedrawGrid();
}

// The record ---------------------------------------------------------------------------------

void CIntMellHavDataElimBP::Save(CPCacheFile& file) const {
    // An empty list is written as -1 and three items as 2, which fits the loop up to and including
    // the last index in Load.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    file.WriteNum(m_SEKSumma);
    m_Notes.Save(file);
}

bool CIntMellHavDataElimBP::Load(CRecordReader& in) {
    // Everything is read into a temporary part, so a failure halfway leaves this one untouched.
    CIntMellHavDataElimBP read;
    const int32_t last = in.ReadInt();
    // Widened to 64 bits before adding 1, so the largest 32-bit value cannot overflow. The count
    // is checked before any item is created.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CIntMellHavDataElimBPRad::kMinRecordBytes))
        return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    in.ReadNum(read.m_SEKSumma);
    if (!in.IsOK() || !read.m_Notes.Load(in)) return false;
    TakeContent(read);
    // The sum the file holds is only a copy of the items' sum.
    RecalcSum();
    return true;
}

/*
 * Groups the worksheet's items by row code and adds a typed adjustment to each group's kronor sum.
 * Rebuild does the main work: it reads the items through m_pTempl, drops rows whose code is gone,
 * appends rows for new codes and refills the amounts, so adjustments of codes still in use survive
 * a change of the items. The item part calls it from AfterChange, and SetCellText calls it after a
 * typed adjustment. The column sums are derived from the rows and must be computed after them.
 */
#include "worksheets/intragroup/IntMellHavDataElimBPSam.h"

#include <string>
#include <unordered_map>

#include "gridprint/gridwnd/Grid2.h"
#include "model/data/DataFile.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/intragroup/BilIntMellHavTmpl.h"
#include "worksheets/intragroup/IntMellHavRadList.h"

namespace {

// Indexed by column number, so the order must follow the Kolumn enum.
const char* const kImhSamHeadings[CIntMellHavDataElimBPSam::kKolumner] = {
    "Balanspost", "Enligt specifikation", "Justering", "Elimineras i Samtraktablå"};

// A row code as the summary groups it: letter case does not count.
std::string ImhSamKey(const CString& code) {
    CString key(code);
    key.MakeUpper();
    return key.str();
}

void ImhValidZero(CNum& amount) { (void)amount.SetRaw(0, false, 0); }  // 0 always fits

}  // namespace

// Gives a summary without rows valid sums of 0 before anything is rebuilt or loaded.
CIntMellHavDataElimBPSam::CIntMellHavDataElimBPSam() {
    ImhValidZero(m_SumEnligtSpec);
    ImhValidZero(m_SumJustering);
    ImhValidZero(m_SumElimineras);
}

CIntMellHavDataElimBPSam::~CIntMellHavDataElimBPSam() = default;

// The grid methods pass row - kRubrikRader unchecked; heading rows give a negative index and come
// back as null.
CIntMellHavDataElimBPSamRad* CIntMellHavDataElimBPSam::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

CIntMellHavDataElimBPSamRad& CIntMellHavDataElimBPSam::AddRad() {
    m_Rader.push_back(std::make_unique<CIntMellHavDataElimBPSamRad>());
    return *m_Rader.back();
}

// The worksheet, dialog and grid pointers are left alone, so a loaded summary stays connected.
void CIntMellHavDataElimBPSam::TakeContent(CIntMellHavDataElimBPSam& other) {
    if (&other == this) return;
    m_Rader = std::move(other.m_Rader);
    other.m_Rader.clear();
    m_SumEnligtSpec = other.m_SumEnligtSpec;
    m_SumJustering = other.m_SumJustering;
    m_SumElimineras = other.m_SumElimineras;
}

void CIntMellHavDataElimBPSam::RedrawGrid() {
    if (m_grid) m_grid->Redraw();
}

// Computations ---------------------------------------------------------------------

void CIntMellHavDataElimBPSam::Rebuild() {
    if (!m_pTempl) return;
    // Remembered so that the dialog is laid out again only when the number of rows differs. One
    // code replacing another needs just the redraw.
    const int rowsBefore = GetRadCount();
    // The items' sums by code, in the order the codes first appear.
    std::unordered_map<std::string, size_t> byCode;
    // codes, sums and hasRow share the index that byCode stores. Items A1 with 100, B2 with 50 and
    // a1 with 30 give the codes A1 and B2 with the sums 130 and 50.
    std::vector<CString> codes;
    std::vector<CNum0E> sums;
    for (const auto& item : m_pTempl->m_ElimBP.m_Rader) {
        // An item without a row code belongs to no group; its amount counts in the item part's sum
        // but not here.
        if (item->m_strRadID.IsEmpty()) continue;
        // For a known key the stored index is kept. For a new one codes.size() is the position the
        // code takes in the push_back below.
        const auto [found, added] = byCode.try_emplace(ImhSamKey(item->m_strRadID), codes.size());
        if (added) {
            codes.push_back(item->m_strRadID);
            sums.emplace_back();
        }
        (void)sums[found->second].AddNonEmpty(item->m_SEK);
    }
    // Rows of codes no item carries go with their adjustments.
    std::vector<bool> hasRow(codes.size(), false);
    // Rows that stay keep their order and their adjustment, and are marked so that no second row
    // is made for the code.
    std::erase_if(m_Rader, [&](const auto& rad) {
        const auto found = byCode.find(ImhSamKey(rad->m_strRadID));
        if (found == byCode.end()) return true;
        hasRow[found->second] = true;
        return false;
    });
    // New codes go after the surviving rows, in the order the items first name them.
    for (size_t i = 0; i < codes.size(); ++i)
        if (!hasRow[i]) AddRad().m_strRadID = codes[i];
    for (const auto& rad : m_Rader) {
        // The lookup cannot fail: each row left was either found in byCode above or just added
        // from codes.
        rad->m_EnligtSpec = sums[byCode.at(ImhSamKey(rad->m_strRadID))];
        // The second argument receives the result: a sum of 130 with an adjustment of -30 gives
        // 100 to eliminate.
        rad->m_EnligtSpec.Add(rad->m_Justering, rad->m_Elimineras);
    }
    RecalcSums();
    if (m_pOwner && GetRadCount() != rowsBefore) m_pOwner->RecalcLayout();
    RedrawGrid();
}

void CIntMellHavDataElimBPSam::RecalcSums() {
    ImhValidZero(m_SumEnligtSpec);
    ImhValidZero(m_SumJustering);
    ImhValidZero(m_SumElimineras);
    for (const auto& rad : m_Rader) {
        (void)m_SumEnligtSpec.AddNonEmpty(rad->m_EnligtSpec);
        (void)m_SumJustering.AddNonEmpty(rad->m_Justering);
        (void)m_SumElimineras.AddNonEmpty(rad->m_Elimineras);
    }
}

// The grid --------------------------------------------------------------------------------

CString CIntMellHavDataElimBPSam::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return col == kBalanspost ? CString(kTitel) : CString();
    if (row == 1) return kImhSamHeadings[col];
    if (row == GetSumRow()) {
        switch (col) {
        case kBalanspost: return "Summa";
        case kEnligtSpec: return FormatBelopp(m_SumEnligtSpec);
        case kJustering: return FormatBelopp(m_SumJustering);
        default: return FormatBelopp(m_SumElimineras);
        }
    }
    const CIntMellHavDataElimBPSamRad* rad = GetRad(row - kRubrikRader);
    if (!rad) return CString();
    switch (col) {
    case kBalanspost: return IntMellHavRadTitle(rad->m_strRadID);
    case kEnligtSpec: return FormatBelopp(rad->m_EnligtSpec);
    case kJustering: return FormatBelopp(rad->m_Justering);
    default: return FormatBelopp(rad->m_Elimineras);
    }
}

bool CIntMellHavDataElimBPSam::GetCellAlign(int row, int col, int& alignment) {
    if (col < 0 || col >= kKolumner) return false;
    alignment = col == kBalanspost ? kAlignLeft : kAlignRight;
    return true;
}

bool CIntMellHavDataElimBPSam::IsCellReadOnly(int row, int col) {
    return row < kRubrikRader || row >= GetSumRow() || col != kJustering;
}

int CIntMellHavDataElimBPSam::GetCellType(int row, int col) {
    return col == kJustering || col == kElimineras ? PTYPE_NUM0 : PTYPE_STRING;
}

bool CIntMellHavDataElimBPSam::IsCellBold(int row, int col) { return row < kRubrikRader || row == GetSumRow(); }

// The fixed columns take 49 + 17 + 17 = 83 percent; kEnligtSpec gets 0 because it is the stretch
// column.
int CIntMellHavDataElimBPSam::GetColumnWidthPercent(int col) {
    switch (col) {
    case kBalanspost: return 49;
    case kJustering:
    case kElimineras: return 17;
    default: return 0;
    }
}

bool CIntMellHavDataElimBPSam::GetCoveredCells(int gridRow, int gridCol, CGridRange& range) {
    if (gridRow != 1 || gridCol < 1 || gridCol > kKolumner) return false;
    range = CGridRange(1, 1, 1, kKolumner);
    return true;
}

// Each cell draws its right and bottom edge. Only the first row adds a top edge and the first
// column a left one, which closes the frame.
void CIntMellHavDataElimBPSam::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    style.borderBottom = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == 0) style.borderLeft = kBorderSolid;
}

bool CIntMellHavDataElimBPSam::SetCellText(int row, int col, const CString& text) {
    CIntMellHavDataElimBPSamRad* rad = row < GetSumRow() ? GetRad(row - kRubrikRader) : nullptr;
    if (!rad || col != kJustering) return false;
    ParseBelopp(rad->m_Justering, text);
    // Rebuild returns at once without a worksheet, so the row's amount, the sums and the redraw
    // are also done here and do not depend on it.
    rad->m_EnligtSpec.Add(rad->m_Justering, rad->m_Elimineras);
    Rebuild();
    RecalcSums();
    RedrawGrid();
    return true;
}

// The record ---------------------------------------------------------------------------------

void CIntMellHavDataElimBPSam::Save(CPCacheFile& file) const {
    // No rows are written as -1, which makes the loop in Load run zero times.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
}

bool CIntMellHavDataElimBPSam::Load(CRecordReader& in) {
    CIntMellHavDataElimBPSam read;
    const int32_t last = in.ReadInt();
    // The sum is taken in 64 bits so that it cannot overflow, and the count is checked before any
    // row is created.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CIntMellHavDataElimBPSamRad::kMinRecordBytes))
        return false;
    for (int32_t i = 0; i <= last; ++i)
        if (!read.AddRad().Load(in)) return false;
    // Reached only when every row was read; until then the present rows are untouched.
    TakeContent(read);
    // Save writes no column sums, so they have to come from the rows just read.
    RecalcSums();
    return true;
}

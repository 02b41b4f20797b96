/*
 * Keeps the worksheet's income-statement lines as a vector of owned objects and serves them to the
 * grid cell by cell. The last two entries are the entry line and the year's result, so code that
 * searches, sorts or deletes lines stays below GetRadCount() - 2. SetCellText just stores an edit;
 * RecalcRow has to follow to order the lines, work out the group value and renew the sums.
 * RemoveZeroRows, DeleteRow and a copying InsertRow call RecalcRow themselves. Load fills a
 * separate object and hands it over through TakeContent.
 */
#include "worksheets/salesub/DbSamkmRRData.h"

#include <algorithm>

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2.h"
#include "model/columns/KolumnCell.h"
#include "model/company/Bolag.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/elimdb/ElimDbRadList.h"
#include "worksheets/elimdb/ElimDbRows.h"
#include "worksheets/salesub/BilDbSamkmTempl.h"

namespace {

// Indexed directly by the grid column, so the order must follow the Kolumn enum.
const char* const kSamkmRRTitlar[CDbSamkmRRData::kKolumner] = {
    "RESULTATRÄKNING", "Db efter förd OR", "Minoritet", "Förvärvselim.", "Samtrakjust.", "Samtrakm värde", "Fotnot"};

// The least number of lines the sort works on: two code lines beside the
// entry line and the year's result.
constexpr int kSamkmSortMin = 4;

}  // namespace

CDbSamkmRRData::CDbSamkmRRData() = default;

CDbSamkmRRData::~CDbSamkmRRData() = default;

// Null for an index outside the lines. The grid methods lean on this: they pass row - kRubrikRader
// without checking it, and a row past the end comes back as null.
CDbSamkmRrRad* CDbSamkmRRData::GetRad(int index) const {
    if (index < 0 || index >= GetRadCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

void CDbSamkmRRData::LayoutOwner() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

void CDbSamkmRRData::RedrawGrid() {
    if (m_grid) m_grid->Redraw();
}

// Without a group table the worksheet still gets its entry line and result line, which the other
// methods expect to find at the end. The first/last marks keep their default of true, as no
// sorting is done here.
void CDbSamkmRRData::SetDefaultRows() {
    const CSamtrakData* group = GetSamtrakData();
    if (group) {
        const CKolumnHanterare& table = group->m_KolumnHanterare;
        const int t = table.FindRadId("T");
        for (int i = 0; i < t; ++i) {
            if (!table.m_Info.IsValidIndex(i) || table.m_Info.GetAt(i).m_nTyp != kRadTypRad) continue;
            auto rad = std::make_unique<CDbSamkmRrRad>();
            rad->m_strRadID = CKolumn::GetCellText(&table.m_RadId, i);
            rad->m_bNyRad = false;
            m_Rader.push_back(std::move(rad));
        }
    }
    // A new line has m_bNyRad set, which is what the entry line needs; the code lines and the
    // result clear it.
    m_Rader.push_back(std::make_unique<CDbSamkmRrRad>());
    auto resultat = std::make_unique<CDbSamkmRrRad>();
    resultat->m_strRadID = kResultatRadID;
    resultat->m_bNyRad = false;
    m_Rader.push_back(std::move(resultat));
}

void CDbSamkmRRData::SortRows() {
    const int n = GetRadCount();
    if (n >= kSamkmSortMin) {
        // The range ends before the entry line and the result, so those two keep their places.
        // With 4 lines, the two code lines are compared.
        std::stable_sort(m_Rader.begin(), m_Rader.end() - 2, [](const auto& a, const auto& b) {
            return ElimDbRadPosition(a->m_strRadID) < ElimDbRadPosition(b->m_strRadID);
        });
    }
    // The marks are set anew for all lines, even when there were too few to sort. Codes A, A, B
    // give m_bForsta true, false, true and m_bSista false, true, true.
    CDbSamkmRrRad* previous = nullptr;
    for (const auto& rad : m_Rader) {
        rad->m_bForsta = true;
        rad->m_bSista = true;
        if (previous && rad->m_strRadID == previous->m_strRadID) {
            rad->m_bForsta = false;
            previous->m_bSista = false;
        }
        previous = rad.get();
    }
    LayoutOwner();
}

int CDbSamkmRRData::RecalcRow(int gridRow, int col, bool all) {
    // The pointer is taken before the sort. Sorting moves the owning pointers and not the lines
    // themselves, so rad still means the edited line afterwards, while gridRow may by then point
    // at another one.
    CDbSamkmRrRad* rad = gridRow >= kRubrikRader ? GetRad(gridRow - kRubrikRader) : nullptr;
    if (!rad) return -1;
    if (col == kRad) SortRows();
    // The line may have moved; its group value is the same wherever it is.
    rad->RecalcVarde();
    CDbSamkmRrRad& resultat = *m_Rader.back();
    for (int b = CDbSamkmRrRad::kDotter; b <= CDbSamkmRrRad::kVarde; ++b) {
        // Amount b stands in grid column b + 1, as column 0 holds the title. An edit in column 2
        // therefore sums b = 1, and also kVarde, since the edited line's group value has just been
        // worked out again.
        if (b != CDbSamkmRrRad::kVarde && !all && col != b + 1) continue;
        CNum0E sum;
        sum.CopyFrom(CNum(0));
        for (const auto& other : m_Rader)
            if (other.get() != &resultat) (void)sum.AddNonEmpty(other->GetBelopp(b));
        resultat.GetBelopp(b) = sum;
    }
    RedrawGrid();
    return -1;
}

// The group value is not tested, and a footnote alone does not keep a line. The lines to keep are
// moved to a new vector in their old order, and the entry line and the result pass whatever they
// hold.
void CDbSamkmRRData::RemoveZeroRows() {
    const int n = GetRadCount();
    std::vector<std::unique_ptr<CDbSamkmRrRad>> kept;
    for (int i = 0; i < n; ++i) {
        auto& rad = m_Rader[static_cast<size_t>(i)];
        const bool codeLine = i < n - 2;
        bool empty = true;
        for (int b = CDbSamkmRrRad::kDotter; b < CDbSamkmRrRad::kVarde; ++b)
            if (!ElimDbIsZeroOrEmpty(rad->GetBelopp(b))) empty = false;
        if (!codeLine || !empty) kept.push_back(std::move(rad));
    }
    m_Rader = std::move(kept);
    (void)RecalcRow(kRubrikRader, kRad, true);
}

int CDbSamkmRRData::FindRow(const CString& code) const {
    for (int i = 0; i < GetRadCount() - 2; ++i)
        if (m_Rader[static_cast<size_t>(i)]->m_strRadID == code) return i;
    return -1;
}

// DeleteRow sorts the lines again, so the search starts over after each deletion. The loop ends
// because i < GetRadCount() - 2 is the same limit as in MayDeleteRow: a line found here is also
// deleted.
void CDbSamkmRRData::RemoveRadID(const CString& code) {
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < GetRadCount() - 2; ++i) {
            if (m_Rader[static_cast<size_t>(i)]->m_strRadID.CompareNoCase(code) == 0) {
                DeleteRow(i + kRubrikRader);
                found = true;
                break;
            }
        }
    }
}

// Inserting before the last element keeps the result at the end. The former entry line keeps its
// index, which SetCellText relies on.
void CDbSamkmRRData::OpenEntryLine() {
    if (GetRadCount() < 2) return;
    m_Rader[static_cast<size_t>(GetRadCount() - 2)]->m_bNyRad = false;
    m_Rader.insert(m_Rader.end() - 1, std::make_unique<CDbSamkmRrRad>());
}

// A code that already has a line gets its amount replaced on the first such line; the typed
// amounts beside it stay. Codes without a line are added even when the amount is 0, and
// RemoveZeroRows clears those away afterwards.
void CDbSamkmRRData::FetchFromBolag(const CBolag& bolag) {
    const CSamtrakData* group = GetSamtrakData();
    if (!group || GetRadCount() < 2) return;
    const CKolumnHanterare& table = group->m_KolumnHanterare;
    const CKolumnNum0& saldo = bolag.m_Kolumner.m_SaldoTillTabla;
    CString titles;
    CString codes;
    BuildElimDbRRRadList(titles, codes);
    const int count = CountFields(codes, '\n', true);
    for (int i = 0; i < count; ++i) {
        const CString code = GetField(codes, i, '\n');
        if (code.IsEmpty()) break;
        const int index = table.FindRadId(code);
        CNum0E value;
        value.CopyFrom(index >= 0 && saldo.IsValidIndex(index) ? static_cast<const CNum&>(saldo.GetAt(index)) : CNum(0));
        const int found = FindRow(code);
        if (found >= 0) {
            m_Rader[static_cast<size_t>(found)]->m_Dotter = value;
            continue;
        }
        // The reference is taken while this is still the second-to-last line. It holds after the
        // insertion, because the vector stores pointers and the line itself does not move.
        CDbSamkmRrRad& entry = *m_Rader[static_cast<size_t>(GetRadCount() - 2)];
        OpenEntryLine();
        entry.m_strRadID = code;
        entry.m_Dotter = value;
    }
    RemoveZeroRows();
    // RemoveZeroRows works out the group value of the first line alone, so all lines are gone
    // through here. Rows 0 and 1 have no line and return at once.
    for (int r = 0; r <= GetRadCount() + 1; ++r) (void)RecalcRow(r, kDotter, true);
}

// The other object is left without lines. The owner dialog and the template of this object are not
// touched, so loading does not cut its ties to the window.
void CDbSamkmRRData::TakeContent(CDbSamkmRRData& other) {
    m_Rader = std::move(other.m_Rader);
    m_Minoritet = other.m_Minoritet;
    m_Notes.Clear();
    other.m_Notes.CopyTo(m_Notes);
}

// The grid ----------------------------------------------------------------------------------------

CString CDbSamkmRRData::GetRowName(int row) const {
    const CDbSamkmRrRad* rad = row >= kRubrikRader ? GetRad(row - kRubrikRader) : nullptr;
    return rad ? ElimDbRadTitle(rad->m_strRadID) : CString();
}

CString CDbSamkmRRData::GetCellText(int row, int col) {
    if (col < 0 || col >= kKolumner) return CString();
    if (row == 0) return kSamkmRRTitlar[col];
    if (row == kMinoritetRow) return col == kMinoritet ? SamkmMinoritetText(m_Minoritet) : CString();
    const CDbSamkmRrRad* rad = GetRad(row - kRubrikRader);
    if (!rad) return CString();
    switch (col) {
    case kRad: return rad->m_bForsta ? ElimDbRadTitle(rad->m_strRadID) : CString();
    case kFotnot: return rad->m_strFotnot;
    default: return FormatBelopp(rad->GetBelopp(col - 1));
    }
}

bool CDbSamkmRRData::GetCellAlign(int row, int col, int& alignment) {
    if (col == kRad) alignment = kAlignLeft;
    else alignment = row <= kMinoritetRow ? kAlignCentre : kAlignRight;
    return true;
}

// The order of the tests matters: the result line and the group value are ruled out first, then
// the entry line opens just its code column. On a code line the code is fixed, and the
// subsidiary's amount can be typed only on the first line of its code.
bool CDbSamkmRRData::IsCellReadOnly(int row, int col) {
    if (row <= 0) return true;
    if (row == kMinoritetRow) return col != kMinoritet;
    const CDbSamkmRrRad* rad = GetRad(row - kRubrikRader);
    if (!rad || col == kVarde || row == GetResultatRow()) return true;
    if (row == GetEntryRow()) return col != kRad;
    if (col == kRad) return true;
    return col == kDotter && !rad->m_bForsta;
}

bool CDbSamkmRRData::SetCellText(int row, int col, const CString& text) {
    if (row <= 0) return false;
    if (row == kMinoritetRow) {
        if (col != kMinoritet) return false;
        ParseBelopp(m_Minoritet, text);
        // The balance sheet holds its own copy of the percentage, which has to follow this one.
        if (m_pTempl) m_pTempl->m_BRData.m_Minoritet = m_Minoritet;
        return true;
    }
    // With 5 lines the entry row is 5, index 3. After the insertion index 3 is still the same
    // line, now an ordinary one, and the new entry line has index 4, so the lookup below finds the
    // line being edited.
    if (row == GetEntryRow() && !text.IsEmpty()) {
        OpenEntryLine();
        LayoutOwner();
    }
    CDbSamkmRrRad* rad = GetRad(row - kRubrikRader);
    if (!rad) return false;
    if (col == kRad) {
        CString titles;
        CString codes;
        BuildElimDbRRRadList(titles, codes);
        // A title that is not in the list gives an empty code, and the line then keeps the code it
        // had.
        const CString code = ElimDbCodeOfTitle(titles, codes, text);
        if (!code.IsEmpty()) rad->m_strRadID = code;
    } else if (col >= kDotter && col <= kVarde) {
        ParseBelopp(rad->GetBelopp(col - 1), text);
    } else if (col == kFotnot) {
        rad->m_strFotnot = text;
    }
    return true;
}

// Five columns of 13 and one of 6 make 71 percent; the remaining 29 fall to the title column,
// which is the stretch column.
int CDbSamkmRRData::GetColumnWidthPercent(int col) {
    if (col >= kDotter && col <= kVarde) return 13;
    return col == kFotnot ? 6 : 0;
}

int CDbSamkmRRData::GetCellControlId(int row, int col) {
    return row >= kRubrikRader && col == kRad ? kGrid2ComboList : kGrid2EditControl;
}

CString CDbSamkmRRData::GetChoiceList(int row, int col) {
    if (col != kRad) return CString();
    CString titles;
    CString codes;
    BuildElimDbRRRadList(titles, codes);
    return titles;
}

void CDbSamkmRRData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.borderRight = kBorderSolid;
    if (col == kRad) style.borderLeft = kBorderSolid;
    if (row == 0) style.borderTop = kBorderSolid;
    // The dotted line is drawn under the last line of a code, so that lines sharing a code look
    // like one block.
    if (row == kMinoritetRow || row == GetRowCount() - 1) {
        style.borderBottom = kBorderSolid;
    } else if (row >= kRubrikRader && row <= GetEntryRow()) {
        const CDbSamkmRrRad* rad = GetRad(row - kRubrikRader);
        if (rad && rad->m_bSista) style.borderBottom = kBorderDotted;
    }
}

// After the erase, row means the line that followed, and there is one because the entry line comes
// after the code lines. Passing kRad renews the marks, so the next line of the same code can
// become its first, and every column is summed since the deleted line may have had amounts in
// each.
void CDbSamkmRRData::DeleteRow(int row) {
    if (!MayDeleteRow(row)) return;
    m_Rader.erase(m_Rader.begin() + (row - kRubrikRader));
    (void)RecalcRow(row, kRad, true);
    RefreshActiveCellControl();
    LayoutOwner();
}

void CDbSamkmRRData::InsertRow(int row, bool copy) {
    if (!MayInsertRow(row)) return;
    if (!copy) {
        // The grid counts its cells from 1 and the data from 0, hence the + 1 on both.
        if (m_grid) (void)m_grid->SetCurrentCell(GetEntryRow() + 1, kRad + 1);
        return;
    }
    auto added = std::make_unique<CDbSamkmRrRad>();
    added->m_strRadID = m_Rader[static_cast<size_t>(row - kRubrikRader)]->m_strRadID;
    added->m_bNyRad = false;
    // The line at data row r has index r - 2, so index r - 1 lies right after it. Copying row 4
    // takes the code from index 2 and puts the new line at index 3, which is data row 5, the row +
    // 1 given to RecalcRow.
    m_Rader.insert(m_Rader.begin() + (row - 1), std::move(added));
    (void)RecalcRow(row + 1, kRad, false);
}

// The record -----------------------------------------------------------------------------------

void CDbSamkmRRData::Save(CPCacheFile& file) const {
    // Load adds the one back: 5 lines are written as 4.
    file.WriteInt(GetRadCount() - 1);
    for (const auto& rad : m_Rader) rad->Save(file);
    file.WriteNum(m_Minoritet);
    m_Notes.Save(file);
}

// Reading goes into a local object, so a return of false leaves the present lines, percentage and
// notes as they were. The count is widened to 64 bits before one is added, so that the largest
// value cannot overflow.
bool CDbSamkmRRData::Load(CRecordReader& in) {
    CDbSamkmRRData read;
    const int32_t last = in.ReadInt();
    // A count the file cannot hold is damage, as every count of the file.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, CDbSamkmRrRad::kMinRecordBytes)) return false;
    for (int32_t i = 0; i <= last; ++i) {
        read.m_Rader.push_back(std::make_unique<CDbSamkmRrRad>());
        if (!read.m_Rader.back()->Load(in)) return false;
    }
    in.ReadNum(read.m_Minoritet);
    if (!in.IsOK() || !read.m_Notes.Load(in)) return false;
    TakeContent(read);
    return true;
}

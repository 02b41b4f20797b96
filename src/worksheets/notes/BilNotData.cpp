/*
 * Keeps the notes as an owned list of rows and shows them in a grid with a footnote and a comment
 * column. Typing past the end, inserting and deleting change the number of rows and call
 * RowsChanged, which has the owner lay out again; AddNote, CopyTo and Load do not. Save and Load
 * store the rows in list order.
 */
#include "worksheets/notes/BilNotData.h"

#include "model/data/DataFile.h"
#include "worksheets/common/WorksheetParts.h"

CBilNotData::CBilNotData() {
    for (int i = 0; i < kNyaRader; ++i) AddNote();
}

CBilNotData::~CBilNotData() = default;

CNotRad* CBilNotData::GetNote(int index) const {
    if (index < 0 || index >= GetNoteCount()) return nullptr;
    return m_Rader[static_cast<size_t>(index)].get();
}

// The reference stays valid when the list grows, because each row is a heap object of its own.
CNotRad& CBilNotData::AddNote() {
    m_Rader.push_back(std::make_unique<CNotRad>());
    return *m_Rader.back();
}

void CBilNotData::CopyTo(CBilNotData& target) const {
    // Without this test, Clear would empty the source before it is copied.
    if (&target == this) return;
    target.Clear();
    for (const auto& rad : m_Rader) target.AddNote() = *rad;
}

void CBilNotData::RowsChanged() {
    if (m_pOwner) m_pOwner->RecalcLayout();
}

CString CBilNotData::GetCellText(int row, int col) {
    const CNotRad* rad = GetNote(row);
    if (!rad) return CString();
    if (col == kFotnot) return rad->m_strFotnot;
    if (col == kKommentar) return rad->m_strKommentar;
    return CString();
}

bool CBilNotData::GetCellAlign(int row, int col, int& alignment) {
    alignment = col == kFotnot ? kAlignRight : kAlignLeft;
    return true;
}

bool CBilNotData::SetCellText(int row, int col, const CString& text) {
    CNotRad* rad = GetNote(row);
    if (!rad) {
        // A row that doesn't exist is appended, whatever its number: with 3 notes, text for row 7
        // lands in row 3.
        rad = &AddNote();
        RowsChanged();
    }
    if (col == kFotnot) rad->m_strFotnot = text;
    else if (col == kKommentar) rad->m_strKommentar = text;
    return true;
}

bool CBilNotData::GetCellNote(int row, int col, CPCellStyle* style, CString& note) {
    note.Empty();
    if (row != 0) return false;
    if (col == kFotnot) note = "Fotnot";
    else if (col == kKommentar) note = "Kommentar";
    return !note.IsEmpty();
}

bool CBilNotData::CanStartEditing(int gridRow, int gridCol) {
    // Grid columns are one above data columns. AdjustCellStyle reads this flag later, so it must
    // be set for each edit, also back to false.
    m_bEnterNewLine = gridCol == kKommentar + 1;
    return true;
}

void CBilNotData::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    // Enter makes a new line only as the editing mode of the cell being
    // edited says.
    style.allowEnter = m_bEnterNewLine && col == kKommentar;
    if (row == 0) style.borderTop = kBorderSolid;
    if (col == kFotnot) style.borderLeft = kBorderSolid;
    style.borderBottom = row == GetRowCount() - 1 ? kBorderSolid : 2;
    style.borderRight = kBorderSolid;
}

void CBilNotData::DeleteRow(int row) {
    if (row < 0 || row >= GetNoteCount()) return;
    m_Rader.erase(m_Rader.begin() + row);
    if (m_grid) {
        m_grid->Redraw();
        m_grid->RefreshActiveCellControl();
    }
    RowsChanged();
}

void CBilNotData::InsertRow(int row, bool) {
    if (row < 0) return;
    auto added = std::make_unique<CNotRad>();
    // The new row goes in before the given one; a row past the end means append.
    if (row >= GetNoteCount()) m_Rader.push_back(std::move(added));
    else m_Rader.insert(m_Rader.begin() + row, std::move(added));
    if (!m_grid) {
        RowsChanged();
        return;
    }
    m_grid->Redraw();
    m_grid->RefreshActiveCellControl();
    RowsChanged();
    int gridRow = 0;
    int gridCol = 0;
    // If the current cell stood on the row that was pushed down, moving one row down keeps it on
    // the same note.
    if (m_grid && m_grid->GetCurrentCell(gridRow, gridCol)) (void)m_grid->SetCurrentCell(gridRow + 1, gridCol);
}

void CBilNotData::Save(CPCacheFile& file) const {
    // The last index is written, not the count: 3 notes give 2, none gives -1.
    file.WriteInt(GetNoteCount() - 1);
    for (const auto& rad : m_Rader) {
        file.WriteString(rad->m_strFotnot);
        file.WriteString(rad->m_strKommentar);
    }
}

bool CBilNotData::Load(CRecordReader& in) {
    const int32_t last = in.ReadInt();
    // Widened before adding 1, so that the largest int can't overflow. A last index of -1 means 0
    // rows and the loop is skipped.
    if (!in.IsOK() || !in.CheckCount(static_cast<int64_t>(last) + 1, kMinRowBytes)) return false;
    std::vector<std::unique_ptr<CNotRad>> read;
    for (int32_t i = 0; i <= last; ++i) {
        auto rad = std::make_unique<CNotRad>();
        rad->m_strFotnot = in.ReadString();
        rad->m_strKommentar = in.ReadString();
        if (!in.IsOK()) return false;
        read.push_back(std::move(rad));
    }
    // The old rows are replaced only once all have been read; a failed load keeps them.
    m_Rader = std::move(read);
    return true;
}

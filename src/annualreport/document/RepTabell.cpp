/*
 * Keeps a table as a list of columns and a list of rows and carries each column added, inserted or
 * deleted into the cells of the rows. Elements joining the table pass through Adopt, which gives
 * them its marks, while Bind, Mark and MarkAll spread state to those already present. Edits record
 * a change on the table, and IsChanged also picks up a change that only a column or row has
 * recorded. Access by index mostly rests on GetColumn and GetRow, whose null result becomes 0, -1,
 * false or empty text in the callers.
 */
#include "annualreport/document/RepTabell.h"

#include "annualreport/document/RepVisitor.h"

CRepTabell::CRepTabell(int gridLines) : CRepAltItem(kTabell), m_nGridLines(gridLines) {}

// The base class cannot be copied, so it is built anew from the kind, and only the members listed
// here come from the source. Columns and rows are cloned one by one because the table owns them
// through unique_ptr; the two tables share none.
CRepTabell::CRepTabell(const CRepTabell& source)
    : CRepAltItem(kTabell),
      m_strXbrlTuple(source.m_strXbrlTuple),
      m_strXbrlPeriod(source.m_strXbrlPeriod),
      m_nGridLines(source.m_nGridLines) {
    for (const auto& column : source.m_columns) {
        auto copy = std::make_unique<CRepTabellKol>(*column);
        copy->ClearDataMark();
        m_columns.push_back(std::move(copy));
    }
    for (const auto& row : source.m_rows) {
        auto copy = std::make_unique<CRepTabellRad>(*row);
        copy->ClearDataMark();
        m_rows.push_back(std::move(copy));
    }
    // Has to follow both loops, since Bind reaches only the columns and rows already in the lists.
    // Called from the constructor, it runs this class's own Bind.
    Bind(source.GetOwner());
}

void CRepTabell::Accept(CRepVisitorBase& visitor) { visitor.VisitTabell(*this); }

void CRepTabell::Bind(CReportOwner* owner) {
    CRepAltItem::Bind(owner);
    for (const auto& column : m_columns) column->Bind(owner);
    for (const auto& row : m_rows) row->Bind(owner);
}

// Reaches only the elements present now; those added later get their tracking from Adopt.
void CRepTabell::Mark() {
    SetTracked();
    for (const auto& column : m_columns) column->SetTracked();
    for (const auto& row : m_rows) row->SetTracked();
}

void CRepTabell::MarkAll() {
    SetDataMark();
    for (const auto& column : m_columns) column->SetDataMark();
    for (const auto& row : m_rows) row->SetDataMark();
}

bool CRepTabell::IsChanged() {
    // A table already marked answers at once, without asking its columns or rows.
    if (m_bChanged) return true;
    bool changed = false;
    for (const auto& column : m_columns)
        if (column->IsChanged()) {
            changed = true;
            break;
        }
    if (!changed)
        for (const auto& row : m_rows)
            if (row->IsChanged()) {
                changed = true;
                break;
            }
    // The finding is stored on the table, so this is more than a query: a change found in a column
    // or row marks the table too.
    if (changed) OnModified();
    return changed;
}

// The last three parameters come in another order than the fields of CRepRowFormat (newSum is last
// here but first of the three there), so each value is assigned by name. All of them are ints, and
// a mix-up would compile silently.
int CRepTabell::SetDefaultRowFormat(const CString& font, int size, int bold, int italic, const CString& placement,
                                    int lineSpacing, int notInSum, int subHeading, int newSum) {
    m_defaultRowFormat.font = font;
    m_defaultRowFormat.size = size;
    m_defaultRowFormat.bold = bold;
    m_defaultRowFormat.italic = italic;
    m_defaultRowFormat.placement = placement;
    m_defaultRowFormat.lineSpacing = lineSpacing;
    m_defaultRowFormat.notInSum = notInSum;
    m_defaultRowFormat.subHeading = subHeading;
    m_defaultRowFormat.newSum = newSum;
    SetModified();
    return 1;
}

// The data mark is copied both ways, set or cleared, but tracking is only ever switched on: an
// element that is already tracked stays so in an untracked table.
void CRepTabell::Adopt(CReportElement& element) const {
    Hold(element);
    if (HasDataMark())
        element.SetDataMark();
    else
        element.ClearDataMark();
    if (IsTracked()) element.SetTracked();
}

// The row is sized to the column count at the time of the call, so with 4 columns it starts with 4
// cells. It is not yet in the table; the caller inserts it and records the change.
std::unique_ptr<CRepTabellRad> CRepTabell::NewRow() const {
    auto row = std::make_unique<CRepTabellRad>(GetColumnCount());
    Adopt(*row);
    return row;
}

// Columns ---------------------------------------------------------------------------

CRepTabellKol* CRepTabell::GetColumn(int column) const {
    // The table keeps ownership. The pointer survives insertions and deletions of other columns,
    // because only the unique_ptrs move, but it dangles once this column is deleted.
    return IsValidColumnIndex(column) ? m_columns[static_cast<size_t>(column)].get() : nullptr;
}

int CRepTabell::AddColumn(std::unique_ptr<CRepTabellKol> column) {
    if (!column) return 0;
    Adopt(*column);
    m_columns.push_back(std::move(column));
    // Runs after the push, so the count includes the new column: going from 3 to 4 columns pads
    // shorter rows to 4 cells.
    for (const auto& row : m_rows) row->EnsureCells(GetColumnCount());
    SetModified();
    return 1;
}

int CRepTabell::AppendNewColumn(const CString& heading, int type, int width, const CString& year) {
    return AddColumn(std::make_unique<CRepTabellKol>(type, heading, width, year));
}

int CRepTabell::InsertColumn(int index, const CString& heading, int type, int width, const CString& year) {
    auto column = std::make_unique<CRepTabellKol>(type, heading, width, year);
    Adopt(*column);
    // An index equal to the column count also appends. With 3 columns, index 1 moves the old
    // columns 1 and 2 to 2 and 3, while index 3 or 7 puts the new column at 3.
    if (index >= 0 && index < GetColumnCount())
        m_columns.insert(m_columns.begin() + index, std::move(column));
    else
        m_columns.push_back(std::move(column));
    // The rows get the index as it was passed in, not the position where the column landed; a row
    // with fewer cells appends, which matches an appended column.
    for (const auto& row : m_rows) row->InsertCell(index);
    SetModified();
    return 1;
}

int CRepTabell::DeleteColumn(int index) {
    if (!IsValidColumnIndex(index)) return 0;
    // The index was checked against the columns only. Rows may hold fewer cells, so each row
    // decides for itself whether it has one to drop.
    m_columns.erase(m_columns.begin() + index);
    for (const auto& row : m_rows) (void)row->DeleteCell(index);  // a row without that cell stays as it is
    SetModified();
    return 1;
}

int CRepTabell::GetColumnType(int column) const {
    const CRepTabellKol* kol = GetColumn(column);
    return kol ? kol->GetType() : -1;
}

int CRepTabell::GetColumnWidth(int column) const {
    const CRepTabellKol* kol = GetColumn(column);
    return kol ? kol->GetWidth() : 0;
}

int CRepTabell::TotalColumnWidth() const {
    int total = 0;
    for (const auto& column : m_columns) total += column->GetWidth();
    return total;
}

CString CRepTabell::GetColumnHeading(int column, bool first) const {
    const CRepTabellKol* kol = GetColumn(column);
    return kol ? kol->GetHeading(first) : CString();
}

CString CRepTabell::GetColumnYear(int column) const {
    const CRepTabellKol* kol = GetColumn(column);
    return kol ? kol->GetYear() : CString();
}

int CRepTabell::SetColumnHeading(int column, const CString& text, bool first) {
    CRepTabellKol* kol = GetColumn(column);
    if (!kol) return 0;
    kol->SetHeading(text, first);
    SetModified();
    return 1;
}

int CRepTabell::SetColumnYear(int column, const CString& year) {
    CRepTabellKol* kol = GetColumn(column);
    if (!kol) return 0;
    kol->SetYear(year);
    SetModified();
    return 1;
}

int CRepTabell::SetColumnType(int column, int type) {
    CRepTabellKol* kol = GetColumn(column);
    if (!kol) return 0;
    kol->SetType(type);
    SetModified();
    return 1;
}

int CRepTabell::SetColumnWidth(int column, int width) {
    CRepTabellKol* kol = GetColumn(column);
    if (!kol) return 0;
    kol->SetWidth(width);
    SetModified();
    return 1;
}

// Rows ------------------------------------------------------------------------------

CRepTabellRad* CRepTabell::GetRow(int row) const {
    // Same ownership as for columns: the pointer is valid until that row is deleted or the table
    // goes away.
    return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)].get() : nullptr;
}

int CRepTabell::AddRow(std::unique_ptr<CRepTabellRad> row) {
    if (!row) return 0;
    // Marks are taken over, but the cells are not padded to the column count as in AddColumn, so
    // the row may be shorter than the table is wide.
    Adopt(*row);
    m_rows.push_back(std::move(row));
    SetModified();
    return 1;
}

int CRepTabell::AppendNewRow() {
    m_rows.push_back(NewRow());
    SetModified();
    return 1;
}

int CRepTabell::InsertNewRow(int index) {
    // NewRow has adopted the table's marks before the row enters the list. With 2 rows, index 0
    // puts it first, while 2 or -1 puts it last.
    if (index >= 0 && index < GetRowCount())
        m_rows.insert(m_rows.begin() + index, NewRow());
    else
        m_rows.push_back(NewRow());
    SetModified();
    return 1;
}

int CRepTabell::DeleteRow(int index) {
    if (!GetRow(index)) return 0;
    // Destroys the row with its cells, and the rows after it move down one index.
    m_rows.erase(m_rows.begin() + index);
    SetModified();
    return 1;
}

// Cells -----------------------------------------------------------------------------

CRepTabellCell* CRepTabell::GetCell(int column, int row) const {
    const CRepTabellRad* rad = GetRow(row);
    return rad ? rad->GetCell(column) : nullptr;
}

CString CRepTabell::GetCellText(int column, int row) const {
    const CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->m_strText : CString();
}

CString CRepTabell::GetCellValue(int column, int row) const {
    const CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->m_strValue : CString();
}

int CRepTabell::SetCellText(int column, int row, const CString& text) {
    CRepTabellRad* rad = GetRow(row);
    if (!rad) return 0;
    // Cells are not elements and cannot record a change themselves, so the table does it here. The
    // mark is set before the row handles the column, whatever the row then returns.
    SetModified();
    return rad->SetCellText(column, text);
}

int CRepTabell::GetCellType(int column, int row) const {
    // Checked before the cell, so a cell lying beyond the last column gives -1 even if it has a
    // type of its own.
    if (!IsValidColumnIndex(column)) return -1;
    const CRepTabellCell* cell = GetCell(column, row);
    // A cell type of -1 means that the cell inherits: in a column of type 2 such a cell gives 2,
    // while a cell of type 0 gives 0. A missing row or cell also falls back to the column.
    if (cell && cell->m_nValueType != -1) return cell->m_nValueType;
    return GetColumnType(column);
}

bool CRepTabell::IsSumRow(int row) const {
    const CRepTabellRad* rad = GetRow(row);
    return rad && rad->IsSumRow();
}

bool CRepTabell::IsDelSumRow(int row) const {
    const CRepTabellRad* rad = GetRow(row);
    return rad && rad->IsDelSumRow();
}

bool CRepTabell::IsEqual(const CRepTabell& other) const {
    // Equal counts are needed before the loops, which dereference GetColumn of both tables with
    // the same index. Column years, grid lines, XBRL texts, row formats and computed cell values
    // take no part in the comparison.
    if (GetColumnCount() != other.GetColumnCount() || GetRowCount() != other.GetRowCount()) return false;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const CRepTabellKol& a = *GetColumn(c);
        const CRepTabellKol& b = *other.GetColumn(c);
        if (a.GetType() != b.GetType() || a.GetWidth() != b.GetWidth() || a.GetHeading(true) != b.GetHeading(true) ||
            a.GetHeading(false) != b.GetHeading(false))
            return false;
    }
    // Compares the typed texts exactly, letter case included, and stops at the column count, so
    // surplus cells in a row are ignored.
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (GetCellText(c, r) != other.GetCellText(c, r)) return false;
    return true;
}

/*
 * Keeps a grid's cells as partial styles in a map keyed by row and column, with the headers in row
 * 0 and column 0, and answers the base grid's requests for looks from that map. Init sets the font
 * and counts; SetColumnTitles then applies the column records and ends in StretchColumns, which
 * fits the widths to the window. The free functions at the top hold the arithmetic and touch no
 * widget. Text arriving through StoreStyleRowCol or SetHeldText marks the grid modified, while
 * SetValueRange and SetStyleRange fill cells without that mark.
 */
#include "gridprint/gridwnd/ReportGrid.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

#include "foundation/format/ResString.h"
#include "foundation/format/TextUtil.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/GridModel.h"
#include "uiframework/dialog/PDialog.h"

// ---------------------------------------------------------------------------
// The rules

int ReportTitleWidth(int length, int charWidth) {
    // Held within 1..1000 so that 1000 / a is never 0.
    const int a = std::clamp(charWidth, 1, 1000);
    // Pixels per character are turned into characters per 1000 pixels, with integer rounding. For
    // charWidth 7 this is 142, so a title of 10 characters gets 12 * 1000 / 142 = 84 pixels. The
    // limit is 20000 / 142 = 140, reached from 18 characters on.
    const int perMille = 1000 / a;
    return std::min((length + 2) * 1000 / perMille, 20000 / perMille);
}

// The three vectors run in parallel, with entry 0 for the header column. Hidden columns keep their
// width and take no part in the sum.
std::vector<int> ReportStretchWidths(const std::vector<int>& widths, const std::vector<bool>& visible,
                                     const std::vector<bool>& stretch, int areaWidth) {
    std::vector<int> result = widths;
    long sum = 0;
    int count = 0;
    int lastVisible = -1;
    for (size_t j = 0; j < widths.size(); ++j) {
        if (!visible[j]) continue;
        sum += widths[j];
        if (stretch[j]) ++count;
        lastVisible = static_cast<int>(j);
    }
    if (count == 0) {
        // With no stretching column the last visible one takes the whole difference, also a
        // negative one: widths 50, 100, 100 in an area of 300 make the last 150.
        if (lastVisible >= 0) result[static_cast<size_t>(lastVisible)] += static_cast<int>(areaWidth - sum);
        return result;
    }
    // One pixel is left free at the right. Widths summing to 250 in an area of 300 give 49 to
    // share; two stretching columns get 25 and 24.
    const long spare = areaWidth - sum - 1;
    // The division works on the absolute value and the sign returns below, so shrinking spreads
    // the remainder the same way: -11 over two columns becomes -6 and -5.
    const long q = std::labs(spare) / count;
    const long r = std::labs(spare) % count;
    int n = 0;
    for (size_t j = 0; j < widths.size(); ++j) {
        if (!visible[j] || !stretch[j]) continue;
        const long delta = q + (n < r ? 1 : 0);
        ++n;
        result[j] += static_cast<int>(spare >= 0 ? delta : -delta);
    }
    return result;
}

// The destination is the row before which the block goes, counted with the block still in place.
// Moving rows 2 to 3 before row 6 gives 6 + 2 - 3 - 1 = 4, the position once the block is taken
// out. A destination at or above the block needs no correction.
int ReportMoveDestination(int first, int last, int destination) {
    if (static_cast<unsigned>(first) < static_cast<unsigned>(destination)) return destination + first - last - 1;
    return destination;
}

// ---------------------------------------------------------------------------
// CBaseGrid

CBaseGrid::CBaseGrid(QWidget* owner) : CPGridBase(nullptr) { CPGridBase::Init(owner, -1); }

CBaseGrid::~CBaseGrid() = default;

int CBaseGrid::Init(QWidget* owner, int controlId, int rows, int columns, int horzMode, int vertMode) {
    CPGridBase::Init(owner, controlId);
    RegisterControls();
    SetActivationFlags(kActivateWhenCurrent);
    SetBackgroundColor(0xFFFFFF);
    SetLineColor(0xC0C0C0);
    horizontalHeader()->setDefaultSectionSize(50);
    InitFont(true);
    // The counts come before ShowHeaders because IsColumnHidden reads the flags that
    // SetColumnCount sizes.
    SetColumnCount(columns);
    SetRowCount(rows);
    ShowHeaders(true, !IsColumnHidden(0));
    // Mode 0 hides the bar, 1 and 9 show it permanently, and other values show it when needed.
    auto policy = [](int mode) {
        if (mode == 0) return Qt::ScrollBarAlwaysOff;
        return mode == 9 || mode == 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    };
    SetScrollBarModes(policy(vertMode), policy(horzMode));
    return 1;
}

void CBaseGrid::InitFont(bool normalWeight) {
    const QFont font = GridStandardFont(GetOwner(), !normalWeight);
    SetStandardFont(font);
    // Rows without a height of their own follow the font, so a change of font has to go through
    // here to keep both in step.
    verticalHeader()->setDefaultSectionSize(ReportRowHeight(QFontMetrics(font).height()));
}

int CBaseGrid::GetCharWidth() const {
    const QFontMetrics metrics(GetStandardFont());
    const int average = metrics.averageCharWidth();
    // A proportional font gets half as much again, since its average says little about wide
    // letters: an average of 6 counts as 9.
    return QFontInfo(GetStandardFont()).fixedPitch() ? average : average * 3 / 2;
}

// Record i describes column i, with record 0 for the header column. The string resource holds the
// titles separated by tabs, and titleIndex picks one of them.
void CBaseGrid::SetColumnTitles(unsigned stringId) {
    if (!m_columns || m_columns->count < 0 || !m_columns->records) return;
    const CString titles = LoadResString(stringId);
    {
        const CGridUpdateLock lock(*this);
        const int charWidth = GetCharWidth();
        for (int i = 0; i < m_columns->count; ++i) {
            const CBaseGridColumn& record = m_columns->records[i];
            if (record.shown == 0) HideColumn(i);
            // Such a column keeps its present text and width, though it may already have been
            // hidden above.
            if (record.titleIndex == -1) continue;
            const CString title = GetField(titles, record.titleIndex, '\t');
            SetValueRange(0, i, title);
            int width = record.width;
            // A width of -1 in a shown column means that it is measured from the title.
            if (record.shown != 0 && record.width == -1) width = ReportTitleWidth(title.GetLength(), charWidth);
            SetColumnWidths(i, i, width);
        }
    }
    // Runs last because it starts from the widths just set and reads the hidden flags.
    StretchColumns();
}

void CBaseGrid::StretchColumns() {
    const int columns = m_cols;
    std::vector<int> widths(static_cast<size_t>(columns) + 1, 0);
    std::vector<bool> visible(widths.size(), false);
    std::vector<bool> stretch(widths.size(), false);
    for (int j = 0; j <= columns; ++j) {
        const size_t k = static_cast<size_t>(j);
        visible[k] = !IsColumnHidden(j);
        widths[k] = GetColWidth(j);
        if (m_columns && m_columns->records && m_columns->count > 0) {
            // Columns beyond the records take the stretch flag of record 0.
            const CBaseGridColumn& record = m_columns->records[j < m_columns->count ? j : 0];
            stretch[k] = record.stretch != 0;
        }
    }
    // The header column's width is part of the sum, so the row header is added to the viewport
    // while it is shown.
    const int area = viewport()->width() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    const std::vector<int> result = ReportStretchWidths(widths, visible, stretch, area);
    {
        const CGridUpdateLock lock(*this);
        for (int j = 0; j <= columns; ++j) {
            const size_t k = static_cast<size_t>(j);
            // Unchanged columns are skipped, which also spares the owner a PM_COLUMNSCHANGED for
            // each of them.
            if (result[k] != widths[k]) SetColumnWidths(j, j, result[k]);
        }
    }
    Redraw();
}

void CBaseGrid::SetRowCount(int rows) {
    m_rows = std::max(rows, 0);
    SyncCounts();
}

void CBaseGrid::SetColumnCount(int columns) {
    m_cols = std::max(columns, 0);
    // One flag more than there are columns, for the header column. Remaining columns keep their
    // flags and added ones start out shown.
    m_hidden.resize(static_cast<size_t>(m_cols) + 1, false);
    SyncCounts();
}

// Creates the cell if needed and replaces only its value; the rest of its style stays. Negative
// indexes are stored too but have nothing to redraw.
void CBaseGrid::SetValueRange(int row, int column, const CString& value) {
    m_cells[{row, column}].value = value;
    if (row >= 0 && column >= 0) RedrawRowCol(row, column);
}

// An unknown cell and one that has a style but no value both read as empty text.
CString CBaseGrid::GetValueRowCol(int row, int column) const {
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? CString() : it->second.value.value_or(CString());
}

// Merges into the stored cell: only fields set in the given style overwrite, so a field cannot be
// cleared this way. User attributes are merged key by key.
void CBaseGrid::SetStyleRange(int row, int column, const CPCellStyle& style) {
    CPCellStyle& cell = m_cells[{row, column}];
    auto take = [](auto& to, const auto& from) {
        if (from) to = from;
    };
    take(cell.value, style.value);
    take(cell.horzAlign, style.horzAlign);
    take(cell.vertAlign, style.vertAlign);
    take(cell.fontFace, style.fontFace);
    take(cell.fontSize, style.fontSize);
    take(cell.fontWeight, style.fontWeight);
    take(cell.italic, style.italic);
    take(cell.controlId, style.controlId);
    take(cell.choiceList, style.choiceList);
    take(cell.readOnly, style.readOnly);
    take(cell.enabled, style.enabled);
    take(cell.interior, style.interior);
    take(cell.textColor, style.textColor);
    take(cell.wrapText, style.wrapText);
    take(cell.maxLength, style.maxLength);
    take(cell.allowEnter, style.allowEnter);
    take(cell.multiLine, style.multiLine);
    take(cell.borderLeft, style.borderLeft);
    take(cell.borderTop, style.borderTop);
    take(cell.borderRight, style.borderRight);
    take(cell.borderBottom, style.borderBottom);
    for (const auto& [key, value] : style.userAttributes) cell.userAttributes[key] = value;
    if (row >= 0 && column >= 0) RedrawRowCol(row, column);
}

void CBaseGrid::HideColumn(int column, bool hide) {
    if (column < 0 || column > m_cols) return;
    m_hidden[static_cast<size_t>(column)] = hide;
    if (column == 0) {
        ShowHeaders(true, !hide);
    } else {
        // Qt's sections leave out the header column, so grid column 1 is section 0.
        setColumnHidden(column - 1, hide);
    }
}

bool CBaseGrid::IsColumnHidden(int column) const {
    if (column < 0 || column > m_cols || static_cast<size_t>(column) >= m_hidden.size()) return false;
    return m_hidden[static_cast<size_t>(column)];
}

// A range that does not fit is refused as a whole. The owner gets one message per call, carrying
// the first column.
bool CBaseGrid::SetColumnWidths(int first, int last, int width) {
    if (first < 0 || last > m_cols || first > last) return false;
    for (int c = first; c <= last; ++c) SetColWidth(c, width);
    if (GetOwner()) SendToOwner(PM_COLUMNSCHANGED, first);
    return true;
}

// Moves only the stored cells, by building the new row order and renumbering the map keys.
bool CBaseGrid::MoveRows(int first, int last, int destination) {
    if (first < 1 || last < first || last > m_rows || destination < 1 || destination > m_rows + 1) return false;
    const int target = ReportMoveDestination(first, last, destination);
    std::vector<int> order;  // new row k + 1 takes old row order[k]
    for (int r = 1; r <= m_rows; ++r) {
        if (r < first || r > last) order.push_back(r);
    }
    const int blockSize = last - first + 1;
    // With 6 rows and rows 2 to 3 moved before row 6, the rest is 1, 4, 5, 6 and the target 4,
    // which gives 1, 4, 5, 2, 3, 6. The clamp keeps the iterator inside the rest.
    const auto at = order.begin() + std::clamp(target - 1, 0, static_cast<int>(order.size()));
    std::vector<int> block(static_cast<size_t>(blockSize));
    for (int k = 0; k < blockSize; ++k) block[static_cast<size_t>(k)] = first + k;
    order.insert(at, block.begin(), block.end());
    std::map<std::pair<int, int>, CPCellStyle> moved;
    std::vector<int> newOf(static_cast<size_t>(m_rows) + 1, 0);
    // Turns the order round: newOf tells for each old row where it now stands. It is a
    // permutation, so no two cells end up under one key.
    for (size_t k = 0; k < order.size(); ++k) newOf[static_cast<size_t>(order[k])] = static_cast<int>(k) + 1;
    for (auto& [key, style] : m_cells) {
        // Header cells and cells outside the row count keep their row.
        const int row = key.first >= 1 && key.first <= m_rows ? newOf[static_cast<size_t>(key.first)] : key.first;
        moved[{row, key.second}] = std::move(style);
    }
    m_cells = std::move(moved);
    Redraw();
    return true;
}

bool CBaseGrid::SetCellText(int r, int c, const CString& text) {
    // r and c count data cells from 0, so (0, 0) is grid cell (1, 1).
    SetValueRange(r + 1, c + 1, text);
    return true;
}

bool CBaseGrid::IsCellReadOnly(int r, int c) {
    const auto it = m_cells.find({r + 1, c + 1});
    return it != m_cells.end() && it->second.readOnly.value_or(false);
}

// The stored style replaces the look's style as a whole, then defaults fill just the fields it
// leaves unset. Whatever a caller stored therefore wins over the header and edit defaults.
bool CBaseGrid::GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) {
    if (modifyType == kStyleModifyNone) return true;
    const auto it = m_cells.find({row, column});
    if (it != m_cells.end()) look.style = it->second;
    if (row == 0 || column == 0) {
        if (!look.style.value) look.style.value = CString();
        if (!look.style.controlId) look.style.controlId = kGridHeader;
        if (!look.style.interior) look.style.interior = 0xC0C0C0;
        if (!look.style.wrapText) look.style.wrapText = false;
        return true;
    }
    if (!look.style.value) look.style.value = CString();
    if (!look.style.controlId) look.style.controlId = kGridEdit;
    if (!look.style.interior) look.style.interior = 0xFFFFFF;
    if (!look.style.textColor) look.style.textColor = 0;
    return true;
}

bool CBaseGrid::StoreStyleRowCol(int row, int column, const CString& value) {
    // Header cells take no stored input.
    if (row < 1 || column < 1) return false;
    SetValueRange(row, column, value);
    OnModifyCell(row, column);
    return true;
}

void CBaseGrid::OnModifyCell(int, int) { m_modified = true; }

bool CBaseGrid::OnLButtonDblClkRowCol(int row, int column, const QPoint& point) {
    const bool activated = CGridView::OnLButtonDblClkRowCol(row, column, point);
    // The owner is told after the base handling, whether or not the cell was activated.
    if (GetOwner()) PostCtrlNotify(GetOwner(), PM_GRIDDBLCLK, PCtrlNotify{m_gridControlId, 0, this});
    return activated;
}

int CBaseGrid::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    switch (message) {
    case PM_ISREADONLY: {
        int row = 0;
        int column = 0;
        // Without a current cell the answer is 0, the same as for an editable one.
        if (!GetCurrentCellRowCol(row, column)) return 0;
        return IsCellEditable(row, column) ? 0 : 1;
    }
    case PM_QUERYCHANGE:
        // The question goes to the parent's answer; with no parent the change is allowed with 1.
        return parentWidget() ? DeliverCtrlNotify(parentWidget(), PM_QUERYCHANGE, notify) : 1;
    default: return CPGridBase::OnCtrlNotify(message, notify);
    }
}

CString CBaseGrid::GetHeldText() const {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return CString();
    return GetValueRowCol(row, column);
}

void CBaseGrid::SetHeldText(const CString& text) {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return;
    SetValueRange(row, column, text);
    OnModifyCell(row, column);
    // An open editor still shows the old text, so it is loaded again. The look is fetched after
    // the store for that reason.
    if (IsActiveCurrentCell()) GetActiveControl()->InitEditor(GetActiveEditor(), row, column, GetCellLook(row, column));
}

// Returns the length without the terminator and cuts what does not fit: a size of 5 holds 4
// characters and the zero. A null buffer or a size below 1 is left untouched.
int CBaseGrid::GetText(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) {
        buffer[0] = '\0';
        return 0;
    }
    const CString text = GetValueRowCol(row, column);
    const int length = std::min(text.GetLength(), size - 1);
    std::copy_n(text.c_str(), length, buffer);
    buffer[length] = '\0';
    return length;
}

/*
 * Answers Qt's model calls by asking the grid for one cell's style at a time: Look fetches it in
 * grid numbering and RoleOf picks out the part a role wants. The only state beside the grid
 * pointer is the pair m_rows and m_columns, the counts last announced to the views. They change
 * between the matching begin and end calls, and they may lag behind the grid's own counts until
 * SyncCounts or Reset reads those again. For that reason the read paths check an index against
 * both.
 */
#include "gridprint/gridwnd/GridModel.h"

#include <algorithm>

#include <QBrush>
#include <QFont>

#include "gridprint/gridwnd/GridView.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

namespace {

// A style that names no alignment counts as left and top, and so does a value outside the cases.
Qt::Alignment AlignmentOf(const CPCellStyle& style) {
    Qt::Alignment alignment;
    switch (style.horzAlign.value_or(kAlignLeft)) {
    case kAlignCentre: alignment = Qt::AlignHCenter; break;
    case kAlignRight: alignment = Qt::AlignRight; break;
    default: alignment = Qt::AlignLeft; break;
    }
    switch (style.vertAlign.value_or(kAlignTop)) {
    case kAlignMiddle: alignment |= Qt::AlignVCenter; break;
    case kAlignBottom: alignment |= Qt::AlignBottom; break;
    default: alignment |= Qt::AlignTop; break;
    }
    return alignment;
}

}  // namespace

CGridModel::CGridModel(CGridView* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// A valid parent is a cell of the table, and cells have no children, so its count is 0.
int CGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int CGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

CGridCellLook CGridModel::Look(int row, int column) const {
    CGridCellLook look;
    if (!m_grid->GetStyleRowCol(row, column, 0, look)) {
        // The look is started afresh so that nothing a refused request wrote into it stays; only
        // header cells then get a colour of their own.
        look = CGridCellLook{};
        look.ownStyle = true;
        if (row == 0 || column == 0) look.style.interior = GetSysColor(COLOR_BTNFACE);
    }
    return look;
}

// Parts the style leaves open get a fixed answer: empty text, colour 0, control id -1, not
// read-only. The background is the exception, an empty QVariant, which leaves the choice to the
// view.
QVariant CGridModel::RoleOf(const CGridCellLook& look, int role) const {
    const CPCellStyle& style = look.style;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return ToQString(style.value.value_or(CString()));
    case Qt::TextAlignmentRole: return QVariant::fromValue(AlignmentOf(style));
    case Qt::FontRole: {
        QFont font = m_grid->GetStandardFont();
        if (style.fontFace) font.setFamily(ToQString(*style.fontFace));
        if (style.fontSize) font.setPointSize(*style.fontSize);
        font.setBold(style.IsBold());
        font.setItalic(style.italic.value_or(false));
        return font;
    }
    case Qt::BackgroundRole:
        if (!style.interior) return QVariant();
        return QBrush(ToQColor(*style.interior));
    case Qt::ForegroundRole: return QBrush(ToQColor(style.textColor.value_or(0)));
    case kGridLookRole: return QVariant::fromValue(look);
    case kGridControlRole: return style.controlId.value_or(-1);
    case kGridReadOnlyRole: return style.readOnly.value_or(false);
    default: return QVariant();
    }
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns) return QVariant();
    // A source that shrank without saying so is never asked past its end.
    if (index.row() >= m_grid->GetKitRowCount() || index.column() >= m_grid->GetColCount()) return QVariant();
    return RoleOf(Look(index.row() + 1, index.column() + 1), role);
}

bool CGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows || index.column() >= m_columns) return false;
    const bool stored = m_grid->StoreStyleRowCol(index.row() + 1, index.column() + 1, FromQString(value.toString()));
    // Storing can add or remove rows, so the counts are brought up to date before the cell is
    // reported, and the index is tested again because its row may be gone. The report goes out
    // even when the store refused, so that views read the value that really stands.
    SyncCounts();
    if (index.row() < m_rows && index.column() < m_columns) emit dataChanged(index, index);
    return stored;
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const int count = orientation == Qt::Horizontal ? m_columns : m_rows;
    if (section < 0 || section >= count) return QVariant();
    // Section 0 is grid column 1 or grid row 1, so the corner cell (0, 0) is never asked for here.
    const CGridCellLook look = orientation == Qt::Horizontal ? Look(0, section + 1) : Look(section + 1, 0);
    return RoleOf(look, role);
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // With 10 rows announced and 8 left in the grid, rows 8 and 9 come out neither enabled nor
    // editable, and no style is requested for them.
    if (index.row() >= m_grid->GetKitRowCount() || index.column() >= m_grid->GetColCount()) return result;
    const CGridCellLook look = Look(index.row() + 1, index.column() + 1);
    if (look.style.enabled.value_or(true)) result |= Qt::ItemIsEnabled;
    if (!look.style.readOnly.value_or(false)) result |= Qt::ItemIsEditable;
    return result;
}

void CGridModel::SyncCounts() {
    const int rows = std::max(0, m_grid->GetKitRowCount());
    const int columns = std::max(0, m_grid->GetColCount());
    if (rows > m_rows) {
        // Qt takes the first and last index inclusive: growing from 3 to 5 rows announces 3 to 4,
        // and shrinking from 5 to 3 removes 3 to 4.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

void CGridModel::Reset() {
    beginResetModel();
    m_rows = std::max(0, m_grid->GetKitRowCount());
    m_columns = std::max(0, m_grid->GetColCount());
    endResetModel();
}

void CGridModel::InsertRows(int first, int count) {
    if (count <= 0) return;
    // A position past the end appends: with 10 rows, first 15 becomes 10. The grid is not asked
    // for its count, so the caller must report just what its source inserted.
    first = std::clamp(first, 0, m_rows);
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_rows += count;
    endInsertRows();
}

void CGridModel::RemoveRows(int first, int count) {
    if (first < 0 || first >= m_rows || count <= 0) return;
    // The count is cut at the last row: with 10 rows, first 8 and count 5 remove rows 8 and 9.
    count = std::min(count, m_rows - first);
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows -= count;
    endRemoveRows();
}

void CGridModel::CellsChanged(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, m_rows - 1);
    // An empty model ends here too, since lastRow has become -1.
    if (firstRow > lastRow || m_columns == 0) return;
    emit dataChanged(index(firstRow, 0), index(lastRow, m_columns - 1));
}

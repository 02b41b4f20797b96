// CGridModel: the table model of a grid (CGridView), an adapter that holds
// no cell: each request composes the cell's look through the grid's style
// request and hands out its parts by role; an edit goes back through the
// grid's store. Model cell (r, c) is grid cell (r + 1, c + 1); the header
// sections are grid row 0 and grid column 0.
//
// The counts are the grid's, read again by SyncCounts, which reports rows
// and columns that came or went at the end; a source that inserts or
// removes rows elsewhere reports them through the grid (NotifyRows...).
#pragma once

#include <QAbstractTableModel>

#include "gridprint/gridwnd/GridControl.h"

class CGridView;

// The roles beside Qt's own.
enum GridModelRole : int {
    kGridLookRole = Qt::UserRole + 1,  // the whole CGridCellLook
    kGridControlRole,                  // the cell's control id
    kGridReadOnlyRole,
};

class CGridModel : public QAbstractTableModel {
public:
    explicit CGridModel(CGridView* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The look of grid cell (row, column), headers included.
    CGridCellLook Look(int row, int column) const;
    // Reads the grid's counts and reports what came or went at the end.
    void SyncCounts();
    // Everything may have changed: a reset (the current cell is lost).
    void Reset();
    void InsertRows(int first, int count);
    void RemoveRows(int first, int count);
    void CellsChanged(int firstRow, int lastRow);

private:
    QVariant RoleOf(const CGridCellLook& look, int role) const;

    CGridView* m_grid;
    int m_rows = 0;
    int m_columns = 0;
};

Q_DECLARE_METATYPE(CGridCellLook)

// The private part of CGridView: its members, its item delegate, its header
// views and the views of its frozen rows and columns. Only the grid's own
// files include it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

#include "gridprint/gridwnd/GridModel.h"
#include "gridprint/gridwnd/GridTextWidths.h"
#include "gridprint/gridwnd/GridView.h"

// Hands every cell to the control its style names.
class CGridDelegate : public QStyledItemDelegate {
public:
    explicit CGridDelegate(CGridView* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // The editors handle their keys and focus with the grid; Qt's own
    // closing and committing of editors stays off.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CGridView* m_grid;
};

// The header row or column of a grid (or of a frozen part): each section is
// drawn by the cell control of its style; presses, double clicks and the
// dragging of column borders go to the grid.
class CGridHeaderView : public QHeaderView {
public:
    CGridHeaderView(Qt::Orientation orientation, CGridView* grid, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The section whose right border lies under x (within 3 pixels); -1.
    int BorderAt(int x) const;

    CGridView* m_grid;
    int m_tracking = -1;  // the section whose border is dragged
    int m_trackStartX = 0;
    int m_trackOldWidth = 0;
};

// A view laid over the grid that shows its frozen rows, its frozen columns
// or the corner where both meet; it shares the grid's model, current cell
// and delegate and hands its mouse to the grid.
class CGridFrozenView : public CGridTableView {
public:
    enum Part : int { kRows, kColumns, kCorner };
    CGridFrozenView(CGridView* grid, Part part);
    Part GetPart() const { return m_part; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CGridView* m_grid;
    Part m_part;
};

struct CGridViewPrivate {
    CGridModel* model = nullptr;
    CGridDelegate* delegate = nullptr;
    CGridHeaderView* columnHeader = nullptr;
    CGridHeaderView* rowHeader = nullptr;
    std::map<int, std::unique_ptr<CGridControl>> controls;
    QFont standardFont;
    // One text-width record per font the cells were measured in.
    std::vector<std::unique_ptr<CGridTextWidths>> textWidths;
    COLORREF lineColor = 0xC0C0C0;
    // Draws the cells whose control is not registered.
    std::unique_ptr<CGridControl> plainControl;
    int activation = kActivateWhenCurrent;

    // The open editor of the current cell.
    QPointer<QWidget> editor;
    QPointer<CGridTableView> editorHost;
    CGridControl* editorControl = nullptr;
    int editorRow = 0;
    int editorColumn = 0;

    // Covered cells: those set on the grid, and those its style answers
    // gave for the rows scanned so far.
    std::vector<CGridRange> ownCovered;
    std::vector<CGridRange> scannedCovered;
    std::vector<bool> scannedRows;

    // The cell a painted control's mouse press went to.
    int pressedRow = 0;
    int pressedColumn = 0;

    std::array<QPointer<CGridFrozenView>, 3> frozen;
    int frozenRows = 0;
    int frozenColumns = 0;

    bool settingCurrent = false;
    bool focusHandOver = false;
    bool focusInGrid = false;
};

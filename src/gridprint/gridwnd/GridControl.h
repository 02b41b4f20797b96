// A cell control of the grid windows: the object that draws, sizes and
// edits the cells whose style names its id. The grid keeps one of each
// kind, registered by id; its item delegate hands every cell to the
// control of that cell's style.
//
// A control that edits text makes an editor widget when its cell becomes
// active; a painted control (a check box, a button cell) has none and takes
// the current cell's mouse and keys itself.
#pragma once

#include <memory>

#include <QRect>
#include <QSize>

#include "gridprint/grid/CellStyle.h"
#include "gridprint/gridwnd/GridCells.h"
#include "platform/CString.h"

class CGridView;
class QFont;
class QFontMetrics;
class QString;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWidget;

// The look of one cell as the grid's style request gives it.
struct CGridCellLook {
    CPCellStyle style;
    CGridKitProperties properties;
    // The request left the cell to the grid's own style (a hidden header).
    bool ownStyle = false;
};

// What drawing a cell needs to know besides its look.
struct CGridDrawState {
    bool current = false;    // the grid's current cell
    bool gridFocus = false;  // the focus is in the grid
    bool active = false;     // the cell's editor is open
    bool header = false;     // a header cell
};

class CGridControl {
public:
    CGridControl(CGridView* grid, int id);
    virtual ~CGridControl();
    CGridControl(const CGridControl&) = delete;
    CGridControl& operator=(const CGridControl&) = delete;

    int GetId() const { return m_id; }
    CGridView* Grid() const { return m_grid; }

    // Draws the cell (row and column are grid numbers) in the rectangle.
    virtual void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                      const CGridDrawState& state);
    // The size the cell's contents need, margins included; text that wraps
    // is broken to wrapWidth pixels (0: not broken).
    virtual QSize CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth);

    // Editing. A control without an editor answers false and null.
    virtual bool CreatesEditor() const { return false; }
    virtual QWidget* CreateEditor(QWidget* parent, int row, int column, const CGridCellLook& look);
    // Shows the cell's value in the editor; the editor is then unmodified.
    virtual void InitEditor(QWidget* editor, int row, int column, const CGridCellLook& look) {}
    virtual CString GetEditorValue(QWidget* editor) const { return CString(); }
    virtual bool IsEditorModified(QWidget* editor) const { return false; }
    // Where the editor goes in the cell's rectangle.
    virtual QRect EditorRect(const QRect& cell, const CGridCellLook& look) const { return cell; }

    // The current cell's mouse and keys while no editor is open; true when
    // the control took the event.
    virtual bool OnMouseEvent(QMouseEvent* event, int row, int column, const QRect& cell) { return false; }
    virtual bool OnKeyEvent(QKeyEvent* event, int row, int column) { return false; }

protected:
    // The font of a cell: the grid's standard font with the style's face,
    // size, weight and italic.
    QFont CellFont(const CGridCellLook& look) const;
    // Metrics of the font; kept for the last font asked, since a column's
    // cells are measured one after another in the same font.
    const QFontMetrics& Metrics(const QFont& font) const;
    // Fills the rectangle with the style's background.
    void DrawBackground(QPainter& painter, const QRect& rect, const CGridCellLook& look) const;
    // The style's text in the rectangle, by its alignment and wrapping. A
    // wrapping text in a cell of fewer than two lines' height stays on one
    // line, ended with an ellipsis where it is cut; so does a one-line text
    // wider than its cell, whatever its alignment.
    void DrawText(QPainter& painter, const QRect& rect, const CString& text, const CGridCellLook& look) const;

public:
    // Whether a wrapping text may break into lines inside the text
    // rectangle: it has room for two lines, or breaks of its own, or fits
    // on its one line anyway.
    static bool WrapsIntoLines(const QFontMetrics& metrics, const QString& text, const QRect& inner);

protected:

private:
    CGridView* m_grid;
    int m_id;
    mutable std::unique_ptr<QFont> m_metricsFont;
    mutable std::unique_ptr<QFontMetrics> m_metrics;
};

// The margin between a cell's edge and its text, in pixels.
inline constexpr int kGridTextMargin = 3;

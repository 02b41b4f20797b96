// CPGridCombo (609 editable, 610 list only): the combo cell control of the
// grid windows. It draws the cell's text with a drop-down mark and, when
// the cell becomes active, opens a combo box over it filled from the
// cell's choice list (the data source's lines) or from the entries the
// application gave it (tab-separated, or keyed "text|key").
//
// Every change asks the grid first (PM_QUERYCHANGE): typing, opening or
// scrolling the list, a pick. A picked entry is stored at once (PM_CHANGED,
// PM_COMMITTED); typed text is stored when the cell is left.
#pragma once

#include <QComboBox>
#include <optional>

#include "gridprint/gridwnd/GridComboItems.h"
#include "gridprint/gridwnd/GridControl.h"

class CPGridBase;

class CPGridCombo : public CGridControl {
public:
    CPGridCombo(CPGridBase* grid, int id, bool listOnly);

    // Whether the combo cells draw their drop-down mark (on by default).
    static void SetDropDownMarks(bool on);
    static bool HasDropDownMarks();

    bool IsListOnly() const { return m_listOnly; }
    CPGridBase* GridBase() const { return m_gridBase; }

    // The entries and their keys (GridComboItems.h).
    CGridComboItems& Items() { return m_items; }
    int InsertStringKey(int index, const CString& text, int key) { return m_items.InsertStringKey(index, text, key); }
    int InsertStringData(int index, const CString& text, const CString& key) {
        return m_items.InsertStringData(index, text, key);
    }
    int AddStringKey(const CString& text, int key) { return m_items.AddStringKey(text, key); }
    int AddStringData(const CString& text, const CString& key) { return m_items.AddStringData(text, key); }
    void DeleteItemData(int index) { m_items.DeleteItemData(index); }
    std::optional<CString> GetItemKey(int index) const { return m_items.GetItemKey(index); }
    int GetSelKey(int& key) const { return m_items.GetSelKey(key); }
    int GetSelKeyText(CString& key) const { return m_items.GetSelKeyText(key); }
    int SelectKey(int key);
    int SelectKeyText(const CString& key);
    void SetChoiceList(const CString& list) {
        m_itemsFromStyle = false;
        m_items.SetChoiceList(list);
    }
    void SetChoiceListFromId(unsigned stringId);
    void SetKeyedChoiceList(const CString& list) {
        m_itemsFromStyle = false;
        m_items.SetKeyedChoiceList(list);
    }
    void SetKeyedChoiceListFromId(unsigned stringId);
    // The edit part shows the text; the list selects the entry equal to it.
    void SelectText(const CString& text);
    void ResetContent() {
        m_itemsFromStyle = false;
        m_items.ResetContent();
    }
    void SetDropDownRows(int rows);
    // Whether Up and Down in an open cell pick the neighbouring entry (on,
    // as a rule) or go to the grid, which moves to the next row; F4 and
    // Alt+Down open the list either way.
    void SetArrowKeysPickEntries(bool on) { m_arrowKeysPick = on; }
    bool ArrowKeysPickEntries() const { return m_arrowKeysPick; }
    void SetHeightPercent(int percent) { m_heightPercent = percent; }

    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    QSize CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) override;
    bool CreatesEditor() const override { return true; }
    QWidget* CreateEditor(QWidget* parent, int row, int column, const CGridCellLook& look) override;
    void InitEditor(QWidget* editor, int row, int column, const CGridCellLook& look) override;
    CString GetEditorValue(QWidget* editor) const override;
    bool IsEditorModified(QWidget* editor) const override;

    // The drop-down mark at the right end of a cell's top.
    static void DrawDropDownMark(QPainter& painter, const QRect& rect);

private:
    CPGridBase* m_gridBase;
    bool m_listOnly;
    CGridComboItems m_items;
    int m_dropDownRows = 8;
    bool m_itemsFromStyle = false;  // the entries came from a cell's choice list
    int m_heightPercent = 100;
    bool m_arrowKeysPick = true;
};

// The combo box over an active combo cell.
class CGridComboEditor : public QComboBox {
public:
    CGridComboEditor(QWidget* parent, CPGridCombo* control, int row, int column);

    bool IsModified() const { return m_modified; }
    // Shows the entries and the value; unmodified.
    void Fill(const CGridComboItems& items, const CString& value, bool listOnly);
    // A picked entry is stored at once; the cell's value from before the
    // editor's first pick, so that Escape can give it back. Empty while
    // nothing was picked.
    const std::optional<CString>& ValueBeforePicks() const { return m_valueBeforePicks; }
    // The grid's data rows before the editor's first pick (-1 while nothing
    // was picked): more rows now, and the pick's store added the row where
    // a new row is typed.
    int RowsBeforePicks() const { return m_rowsBeforePicks; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool MayChange();
    bool CaretCanMove(int key) const;
    void OnPicked(int index);

    CPGridCombo* m_control;
    CPGridBase* m_grid;
    int m_row;
    int m_column;
    bool m_modified = false;
    bool m_filling = false;
    CString m_shownValue;
    std::optional<CString> m_valueBeforePicks;
    int m_rowsBeforePicks = -1;
};

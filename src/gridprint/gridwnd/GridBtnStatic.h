// CPGridBtnStatic (745, 749, 878, 879): a text cell with a small button at
// its right end. A press anywhere in the cell, or a typed character, goes to
// the grid's CellHookA, where the application acts on it (opens a dialog,
// picks a value). Id 749 hides the button (a plain text cell); 879 shows
// its own flat picture.
#pragma once

#include <QImage>

#include "gridprint/gridwnd/GridControl.h"

class CPGridBase;

class CPGridBtnStatic : public CGridControl {
public:
    CPGridBtnStatic(CPGridBase* grid, int id, bool hideButton);

    // Chooses the picture by the id: a shown button "IDB_GRIDBTNSTATIC" for
    // 745, "IDB_GRIDBTNSTATIC2" for any other id; a hidden one only
    // "IDB_GRIDBTNSTATIC2HIDE" for 879.
    void Register(int id);
    bool IsButtonHidden() const { return m_hideButton; }
    int GetImageWidth() const { return m_imageWidth; }
    const char* GetBitmapName() const { return m_bitmapName; }
    // Set while the grid's CellHookA runs for a press.
    static bool IsButtonPressed();

    void Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
              const CGridDrawState& state) override;
    bool OnMouseEvent(QMouseEvent* event, int row, int column, const QRect& cell) override;
    bool OnKeyEvent(QKeyEvent* event, int row, int column) override;

private:
    void Press(int row, int column, int value);

    CPGridBase* m_gridBase;
    bool m_hideButton;
    int m_imageWidth = 0;
    const char* m_bitmapName = nullptr;
    QImage m_image;
};

// Tree rows on a printed page: the tree list's row drawing served by a print
// device. Paper gets no selection and no text background: a printed tree is
// black text and lines on white, whatever the screen showed.
#pragma once

#include "printroad/device/PrintDevice.h"
#include "uiframework/tree/TreeRowPainter.h"

class CPrintDeviceTreePainter : public CTreeRowPainter {
public:
    explicit CPrintDeviceTreePainter(PrintDevice& dc) : m_dc(dc) {}

    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override;
    void FillRect(const CRect& rect, COLORREF colour) override;
    void FrameRect(const CRect& rect, COLORREF colour) override;
    // A selection is a screen matter: nothing reaches the paper.
    void InvertRect(const CRect& rect) override;
    // Printed trees carry no pictures.
    void DrawIcon(HNodeIcon icon, int x, int y, int size) override;
    // In the device's black; the colours are the screen's and are not used.
    void DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF textColour,
                  COLORREF background) override;
    int GetTextWidth(const CString& text) const override;

private:
    PrintDevice& m_dc;
};

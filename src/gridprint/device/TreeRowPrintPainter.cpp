/*
 * Passes the tree's row drawing on to a print device, which is held by reference and must outlive
 * the painter. Frames are built from filled strips, while inversion and icons draw nothing.
 */
#include "gridprint/device/TreeRowPrintPainter.h"

void CPrintDeviceTreePainter::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    m_dc.DrawLine(x1, y1, x2, y2, colour);
}

void CPrintDeviceTreePainter::FillRect(const CRect& rect, COLORREF colour) { m_dc.FillRect(rect, colour); }

void CPrintDeviceTreePainter::FrameRect(const CRect& rect, COLORREF colour) {
    // An empty rectangle would otherwise still produce strips one unit thick.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    m_dc.FillRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), colour);
    m_dc.FillRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), colour);
    m_dc.FillRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), colour);
    m_dc.FillRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), colour);
}

void CPrintDeviceTreePainter::InvertRect(const CRect&) {}

void CPrintDeviceTreePainter::DrawIcon(HNodeIcon, int, int, int) {}

void CPrintDeviceTreePainter::DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF,
                                       COLORREF) {
    // A copy, because rect is const. DT_CALCRECT is masked out since with it the call would
    // measure instead of draw.
    CRect place = rect;
    (void)::DrawText(m_dc, text.str(), place, format & ~static_cast<unsigned>(DT_CALCRECT));
}

int CPrintDeviceTreePainter::GetTextWidth(const CString& text) const { return m_dc.GetTextExtent(text.str()).cx; }

// The surface a tree row is drawn on: the screen (a QPainter over the list
// box) or a printed page (the print engine's device serves the same calls,
// in its own units). Coordinates are the caller's; lines and rectangles
// leave out their end point and their right and bottom edge, as the
// platform's drawing did.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/tree/TreeNodeList.h"

class QPainter;

class CTreeRowPainter {
public:
    virtual ~CTreeRowPainter() = default;
    // A line of the thinnest width.
    virtual void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) = 0;
    virtual void FillRect(const CRect& rect, COLORREF colour) = 0;
    // A one-unit frame inside the rectangle.
    virtual void FrameRect(const CRect& rect, COLORREF colour) = 0;
    // Inverts the colours of the rectangle (a selected line or page break).
    virtual void InvertRect(const CRect& rect) = 0;
    // The picture with its top left corner at (x, y); size 0 draws it at its
    // own size, else size by size.
    virtual void DrawIcon(HNodeIcon icon, int x, int y, int size) = 0;
    // One line of text in the rectangle by the format (drawtext flags:
    // alignment; the prefix is never processed), in the text colour on the
    // background colour.
    virtual void DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF textColour,
                          COLORREF background) = 0;
    virtual int GetTextWidth(const CString& text) const = 0;
    // Bold or regular letters for the texts that follow; a surface that
    // keeps one face ignores it.
    virtual void SetBold(bool bold) {}
};

// The screen form over a QPainter, in the painter's pixels.
class CQtTreeRowPainter : public CTreeRowPainter {
public:
    explicit CQtTreeRowPainter(QPainter& painter) : m_painter(painter) {}
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) override;
    void FillRect(const CRect& rect, COLORREF colour) override;
    void FrameRect(const CRect& rect, COLORREF colour) override;
    void InvertRect(const CRect& rect) override;
    void DrawIcon(HNodeIcon icon, int x, int y, int size) override;
    void DrawText(const CString& text, const CRect& rect, unsigned format, COLORREF textColour,
                  COLORREF background) override;
    int GetTextWidth(const CString& text) const override;
    void SetBold(bool bold) override;

private:
    QPainter& m_painter;
};

// A copy of the text in which each carriage return is one blank and each
// line feed is dropped.
CString FlattenLineBreaks(const CString& text);

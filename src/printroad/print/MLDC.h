// Lays out and draws multi-line print text with word wrap and a small
// in-line mark-up. Commands begin with '@'; their numbers are decimal digits
// of fixed count, and a percentage of the width means
// left + (right - left) x n / 100 of the rectangle:
//
//   @@            one '@'
//   @Fnnn         font size n % of the base height, styles kept
//   @f @k @U      bold, italic, underline on (size back to 100 %)
//   @S            the "Symbol" face until the next font command
//   @u @d         superscript, subscript: 60 %, drawn at the line's top
//   @n            normal: styles off, base face at 100 %, lines start at
//                 the left edge again
//   @R            line break
//   @rnn          line break moving down n % of the line height
//   @vnn          indent: x and the start of the following lines at n %
//   @jnn          tab: as @v, and the text that follows is not wrapped; when
//                 it ends at "@nn" it is cut with an ellipsis to end at n %
//   @h            the text up to "@nn" is placed to end at n %
//   @lnnn?nnn     horizontal rule between the two percentages
//   @p            page end: layout stops
//
// Any other character after '@' is ignored with it. A blank is where a line
// may wrap; a word longer than a whole line is split only at a line's start.
// The style switches stay changed for later texts on the same context.
#pragma once

#include <string_view>

#include "printroad/device/PrintDevice.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CMLDC {
public:
    // Works on the device; it is borrowed, never released.
    explicit CMLDC(PrintDevice& dc) : m_dc(dc) {}
    CMLDC(const CMLDC&) = delete;
    CMLDC& operator=(const CMLDC&) = delete;

    // Lays the text out into the rectangle from its top left corner and
    // draws it when asked. Returns the height used (the y after the last
    // line minus the rectangle's top); GetCharsUsed then tells where the
    // layout stopped. The first line is laid out even when the rectangle is
    // lower than one line; later lines only when they fit.
    int DrawMarkedText(std::string_view text, const CRect& rect, bool draw);

    // Makes and selects the font of the context's face and height at the
    // percentage, or the "Symbol" face; returns the font it replaced. A face
    // the device does not have is replaced by "MS Sans Serif".
    PFont MakeFont(bool symbol, int percent, int bold, int italic, int underline);

    // The text cut at the end with the ellipsis character to fit the room.
    CString CutToWidth(std::string_view text, int length, int room);

    // Index of the first character not laid out by the last DrawMarkedText.
    int GetCharsUsed() const { return m_charsUsed; }

    void SetFace(const CString& face);
    const CString& GetFace() const { return m_face; }

    int m_height = 10;  // base font height, negative for a character height
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;

private:
    struct Run;
    struct Line;

    Run FindRun(std::string_view text, int start, int room, bool mayBreakWord) const;
    int Width(std::string_view text) const { return m_dc.GetTextExtent(text).cx; }

    PrintDevice& m_dc;
    CString m_face = "Arial";
    int m_charsUsed = 0;
};

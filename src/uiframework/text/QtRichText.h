// The program's measurer and painter for marked-up texts, over QFontMetrics
// and QPainter, and the conversions between the mark-up's fonts and Qt's.
//
// The faces the mark-up names are drawn with fonts every Linux system has:
// Times, Arial and Courier (and their "New" forms) with the metric-compatible
// Liberation fonts, as the print device does, and Verdana with DejaVu Sans.
// The symbol font's letters that the program uses are drawn from a table of
// Unicode glyphs: 6 a down arrow, 4 a right arrow, 3 a left arrow, 5 an up
// arrow, a a check mark and h a dot.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QFont>
#include <QString>

#include "uiframework/text/PDrawText.h"

class QFontMetrics;
class QPainter;
class QRect;
class QWidget;

// The screen's logical dots per inch, vertically (96 without a screen).
int ScreenLogPixelsY();

QFont ToQFont(const PLogFont& font);
// The logical font of a Qt font, its size turned into pixels at logPixelsY.
PLogFont FromQFont(const QFont& font, int logPixelsY);
// The text as Qt is to draw it in the font: cp1252 to Unicode, the symbol
// font's letters as their glyphs.
QString ToQtGlyphs(const PLogFont& font, std::string_view text);

class CQtTextMeasurer : public CTextMeasurer {
public:
    explicit CQtTextMeasurer(int logPixelsY = ScreenLogPixelsY()) : m_logPixelsY(logPixelsY) {}
    int TextWidth(const PLogFont& font, std::string_view text) const override;
    int LogPixelsY() const override { return m_logPixelsY; }

private:
    int m_logPixelsY;
};

class CQtTextPainter : public CTextPainter {
public:
    explicit CQtTextPainter(QPainter& painter) : m_painter(painter) {}
    void DrawSegment(const PLogFont& font, COLORREF colour, const CRect& rect, std::string_view text,
                     unsigned format) override;

private:
    QPainter& m_painter;
};

// Draws (painter given) or measures (painter null) a marked-up text the way
// a window shows it: in the window's font and text colour (or the colour
// given), in the disabled look while the window is disabled.
int DrawMarkedText(QPainter* painter, const QWidget* window, const char* text, CRect& rect, unsigned format,
                   std::vector<CTextAction>& actions, bool redSymbols = false,
                   std::optional<COLORREF> startColour = std::nullopt);

// The text shortened from its end with "..." until it is narrower than the
// rectangle in the font; unchanged when it fits.
CString FitTextEllipsis(const QFont& font, const CString& text, const QRect& rect);

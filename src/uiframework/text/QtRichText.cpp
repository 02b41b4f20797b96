/*
 * Connects the rich-text engine to Qt: it measures and draws the segments the engine asks for and
 * converts between the mark-up's fonts and Qt's. DrawMarkedText fills a target from a widget or
 * painter and passes it to the engine, which works through the measurer and painter set there.
 * Measuring and drawing share the same font and glyph conversions; if only one side changed, the
 * runs would no longer match the widths they were laid out with.
 */
#include "uiframework/text/QtRichText.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "foundation/env/FontFaces.h"
#include "foundation/format/TextUtil.h"
#include "platform/CharCase.h"
#include "uiframework/text/QtText.h"

using namespace drawtext;

namespace {

// The glyph is a single UTF-16 unit, so only characters up to U+FFFF fit.
struct SymbolGlyph {
    char letter;
    char16_t glyph;
};
// The symbol font's letters the program draws.
constexpr SymbolGlyph kMarlett[] = {
    {'6', 0x25BC}, {'4', 0x25B6}, {'3', 0x25C0}, {'5', 0x25B2}, {'a', 0x2713}, {'h', 0x2022},
};

bool IsSymbolFont(const PLogFont& font) { return cp1252::CompareNoCase(font.faceName.view(), "Marlett") == 0; }

// Left and top are zero in the DT_ flags and can't be tested, so they are what remains. Centre
// wins over right, and vertical centre over bottom, if both are set.
Qt::Alignment AlignmentOf(unsigned format) {
    Qt::Alignment a = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

}  // namespace

int ScreenLogPixelsY() {
    // The cast also covers a missing or console-only application, for which primaryScreen must not
    // be relied on.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
}

QFont ToQFont(const PLogFont& font) {
    // The print device draws the same fonts for the faces.
    const FontFace* known = FindFontFace(font.faceName.view());
    QFont f(known ? QString::fromLatin1(known->family) : ToQString(font.faceName));
    // The sign is dropped, so -13 and 13 both give 13 pixels. Height 0 keeps Qt's default size.
    if (font.height != 0) f.setPixelSize(std::max(1, std::min(std::abs(font.height), 2000)));
    // Weight 0 means no preference and becomes 400, the normal weight; the clamp keeps to the 1 to
    // 1000 that QFont accepts.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

// A font set in points has pixel size -1 and takes the second branch: 10 points at 96 dpi give
// 13.33, rounded to 13 and stored as -13. Negative heights are character heights in the LOGFONT
// convention.
PLogFont FromQFont(const QFont& font, int logPixelsY) {
    PLogFont f;
    if (font.pixelSize() > 0) {
        f.height = -font.pixelSize();
    } else {
        f.height = -static_cast<int>(font.pointSizeF() * logPixelsY / 72.0 + 0.5);
    }
    f.weight = font.weight();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    f.faceName = FromQString(font.family());
    return f;
}

QString ToQtGlyphs(const PLogFont& font, std::string_view text) {
    if (!IsSymbolFont(font)) return ToQString(CString(text.data(), static_cast<int>(text.size())));
    QString out;
    for (const char c : text) {
        const auto it = std::find_if(std::begin(kMarlett), std::end(kMarlett), [c](const SymbolGlyph& g) { return g.letter == c; });
        // A letter without a table entry is kept as ordinary text: "6x" becomes U+25BC followed by
        // x.
        out += it != std::end(kMarlett) ? QChar(it->glyph) : ToQString(CString(c));
    }
    return out;
}

int CQtTextMeasurer::TextWidth(const PLogFont& font, std::string_view text) const {
    if (text.empty()) return 0;
    // The advance, unlike a bounding box, tells where the next segment has to begin.
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQtGlyphs(font, text));
}

void CQtTextPainter::DrawSegment(const PLogFont& font, COLORREF colour, const CRect& rect, std::string_view text,
                                 unsigned format) {
    const QFont qfont = ToQFont(font);
    QString shown = ToQtGlyphs(font, text);
    int flags = static_cast<int>(AlignmentOf(format)) | Qt::TextSingleLine;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
    // A rectangle with its edges reversed becomes an empty box instead of one with negative size.
    const QRect box(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        // The middle is cut out if a path ellipsis is asked for, even together with another kind.
        // The flags go along so that a mnemonic's "&" isn't counted as width.
        const Qt::TextElideMode mode = (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
        shown = QFontMetrics(qfont).elidedText(shown, mode, box.width(), flags);
    }
    // The painter belongs to the caller and serves all segments, so font and pen must not leak
    // out.
    m_painter.save();
    m_painter.setFont(qfont);
    m_painter.setPen(ToQColor(colour));
    m_painter.drawText(box, flags, shown);
    m_painter.restore();
}

int DrawMarkedText(QPainter* painter, const QWidget* window, const char* text, CRect& rect, unsigned format,
                   std::vector<CTextAction>& actions, bool redSymbols, std::optional<COLORREF> startColour) {
    const CQtTextMeasurer measurer;
    std::optional<CQtTextPainter> qtPainter;
    // Without a painter the optional stays empty and the target's painter null, which makes the
    // engine measure only.
    if (painter) qtPainter.emplace(*painter);
    PTextTarget target;
    target.measurer = &measurer;
    target.painter = qtPainter ? &*qtPainter : nullptr;
    const QFont font = window ? window->font() : (painter ? painter->font() : QFont());
    target.font = FromQFont(font, measurer.LogPixelsY());
    target.windowText = GetPColor().GetColor(COLOR_WINDOWTEXT);
    target.shadow = GetPColor().GetColor(COLOR_BTNSHADOW);
    // A given colour comes first, then the window's text colour, then the system's.
    target.colour = startColour ? *startColour
                    : window   ? FromQColor(window->palette().color(QPalette::WindowText))
                               : target.windowText;
    target.enabled = !window || window->isEnabled();
    CPDrawText engine;
    return engine.Draw(target, text, rect, format, actions, redSymbols);
}

CString FitTextEllipsis(const QFont& font, const CString& text, const QRect& rect) {
    const QFontMetrics metrics(font);
    // This calls the overload that takes a measuring function, so it is no recursion; widths are
    // taken from the converted Unicode text.
    return FitTextEllipsis([&metrics](const CString& t) { return metrics.horizontalAdvance(ToQString(t)); }, text,
                           rect.width());
}

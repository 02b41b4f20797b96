/*
 * Converts between COLORREF numbers and QColor and answers colour indexes from the application's
 * palette or from two stored values. The palette is read at each request, so a changed palette
 * shows the next time a colour is asked for. An unknown index yields 0, which is also plain black,
 * so a caller cannot tell the two apart.
 */
#include "uiframework/dialog/PColor.h"

#include <QApplication>
#include <QPalette>

QColor ToQColor(COLORREF colour) {
    // Only the low three bytes count: 0x000000FF is pure red. kNoColor would come out as white, so
    // it has to be tested for before the conversion.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

COLORREF FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

COLORREF GetSysColor(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
        case COLOR_WINDOW: return FromQColor(palette.color(QPalette::Base));
        case COLOR_WINDOWTEXT: return FromQColor(palette.color(QPalette::Text));
        case COLOR_HIGHLIGHT: return FromQColor(palette.color(QPalette::Highlight));
        case COLOR_HIGHLIGHTTEXT: return FromQColor(palette.color(QPalette::HighlightedText));
        case COLOR_BTNFACE: return FromQColor(palette.color(QPalette::Window));
        case COLOR_BTNSHADOW: return FromQColor(palette.color(QPalette::Mid));
        case COLOR_GRAYTEXT: return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
        case COLOR_BTNTEXT: return FromQColor(palette.color(QPalette::ButtonText));
        case COLOR_BTNHIGHLIGHT: return FromQColor(palette.color(QPalette::Light));
        case COLOR_3DDKSHADOW: return FromQColor(palette.color(QPalette::Shadow));
        case COLOR_3DLIGHT: return FromQColor(palette.color(QPalette::Midlight));
        case COLOR_INFOTEXT: return FromQColor(palette.color(QPalette::ToolTipText));
        case COLOR_INFOBK: return FromQColor(palette.color(QPalette::ToolTipBase));
        default: return 0;
    }
}

COLORREF CPColor::GetColor(int index) const {
    if (index >= 0 && index < 1000) return GetSysColor(index);
    switch (index) {
        case PCOLOR_INPUTBACK: {
            const COLORREF window = GetSysColor(COLOR_WINDOW);
            // Only an exactly white window colour gives the light yellow, 0x00E0FFFF as a number.
            // A dark palette keeps its own window colour for input fields.
            return window == RGB(255, 255, 255) ? RGB(255, 255, 224) : window;
        }
        case PCOLOR_CUSTOM1: return m_custom[0];
        case PCOLOR_CUSTOM2: return m_custom[1];
        case 1004: return GetSysColor(COLOR_WINDOW);
        case 1005: return GetSysColor(COLOR_WINDOWTEXT);
        default: return 0;
    }
}

void CPColor::SetCustomColors(COLORREF first, COLORREF second) {
    m_custom[0] = first;
    m_custom[1] = second;
}

CPColor& GetPColor() {
    static CPColor instance;
    return instance;
}

// Colours of the library. Values are COLORREF numbers, red in the low byte
// (0x00BBGGRR), as the program's colour rules and mark-up give them; they
// become QColor only where a widget's palette is set.
#pragma once

#include <cstdint>

#include <QColor>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);

// System colours by the index the program uses, taken from the
// application's palette.
enum PSysColor : int {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
};
COLORREF GetSysColor(int index);

// The program's colour service: below 1000 a system colour; 1001 the light
// input background (light yellow when the window colour is white, else the
// window colour); 1002 and 1003 the application's two custom colours; 1004
// the window colour; 1005 the window-text colour; anything else 0.
class CPColor {
public:
    virtual ~CPColor() = default;
    virtual COLORREF GetColor(int index) const;
    void SetCustomColors(COLORREF first, COLORREF second);

private:
    COLORREF m_custom[2] = {0, 0};
};
CPColor& GetPColor();

enum PColorIndex : int { PCOLOR_INPUTBACK = 1001, PCOLOR_CUSTOM1 = 1002, PCOLOR_CUSTOM2 = 1003 };

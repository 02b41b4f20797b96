/*
 * Turns three character maps into 13 x 13 images and hands them out by name. GridButtonPicture has
 * Make build all three on its first call, in the system colours of that moment, and returns
 * references to those same images from then on. DrawGridPicture is the other half: it takes an
 * image, its own or a caller's, and leaves out the magenta that Make wrote around the symbols.
 */
#include "gridprint/gridwnd/GridPictures.h"

#include <algorithm>
#include <cstring>

#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/PColor.h"

namespace {

constexpr int kSide = 13;

// One character a pixel: M magenta (transparent), W the lit edge, S the
// shadow, D the dark edge, F the button face, B the symbol.
using Picture = const char* const[kSide];

constexpr Picture kDots = {
    "WWWWWWWWWWWWD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WFBBFBBFBBFSD",
    "WFBBFBBFBBFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WSSSSSSSSSSSD",
    "DDDDDDDDDDDDD",
};

constexpr Picture kArrow = {
    "WWWWWWWWWWWWD",
    "WFFFFFFFFFFSD",
    "WFFFFFBFFFFSD",
    "WFFFFFBBFFFSD",
    "WFFBBBBBBFFSD",
    "WFFBBBBBBBFSD",
    "WFFBBBBBBFFSD",
    "WFFFFFBBFFFSD",
    "WFFFFFBFFFFSD",
    "WFFFFFFFFFFSD",
    "WFFFFFFFFFFSD",
    "WSSSSSSSSSSSD",
    "DDDDDDDDDDDDD",
};

// The magenta rim is left out when drawn, so what shows of this picture is a plain 11 x 11 face.
constexpr Picture kHidden = {
    "MMMMMMMMMMMMM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MFFFFFFFFFFFM",
    "MMMMMMMMMMMMM",
};

QImage Make(const Picture& rows) {
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Stays magenta for M and for a letter without a case below, so a mistyped letter in a
            // map shows as a hole.
            COLORREF colour = kMagenta;
            switch (rows[y][x]) {
            case 'W': colour = GetSysColor(COLOR_BTNHIGHLIGHT); break;
            case 'S': colour = GetSysColor(COLOR_BTNSHADOW); break;
            case 'D': colour = GetSysColor(COLOR_3DDKSHADOW); break;
            case 'F': colour = GetSysColor(COLOR_BTNFACE); break;
            case 'B': colour = GetSysColor(COLOR_BTNTEXT); break;
            default: break;
            }
            picture.setPixelColor(x, y, ToQColor(colour));
        }
    }
    return picture;
}

}  // namespace

// The references stay valid until the program ends; a null name gets the same null image as an
// unknown one.
const QImage& GridButtonPicture(const char* name) {
    static const QImage dots = Make(kDots);
    static const QImage arrow = Make(kArrow);
    static const QImage hidden = Make(kHidden);
    static const QImage none;
    if (!name) return none;
    if (std::strcmp(name, kGridBtnStaticPicture) == 0) return dots;
    if (std::strcmp(name, kGridBtnStatic2Picture) == 0) return arrow;
    if (std::strcmp(name, kGridBtnStatic2HidePicture) == 0) return hidden;
    return none;
}

void DrawGridPicture(QPainter& painter, int x, int y, int width, int height, const QImage& picture) {
    // Lets a caller pass on the result for an unknown name without testing it.
    if (picture.isNull()) return;
    DrawTransparent(painter, x, y, std::min(width, picture.width()), std::min(height, picture.height()), picture, kMagenta);
}

/*
 * Turns two character grids into pictures, taking the edge colours from the system colours when
 * the first mark is asked for.
 */
#include "uiframework/list/SortMarks.h"

#include "uiframework/desktop/DrawHelpers.h"

namespace {

// One character a pixel: M magenta (transparent), D the shadow side, L the
// lit side.
constexpr const char* kAscending[7] = {
    "MMMDLMMM",
    "MMMDLMMM",
    "MMDMMLMM",
    "MMDMMLMM",
    "MDMMMMLM",
    "MDMMMMLM",
    "DLLLLLLM",
};
constexpr const char* kDescending[7] = {
    "DDDDDDLM",
    "MDMMMMLM",
    "MDMMMMLM",
    "MMDMMLMM",
    "MMDMMLMM",
    "MMMDLMMM",
    "MMMDLMMM",
};

// The format has no alpha channel, so the magenta pixels stay in the picture as a key colour for
// the drawing code to leave out.
QImage MakeMark(const char* const (&rows)[7]) {
    QImage picture(8, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            const char c = rows[y][x];
            picture.setPixelColor(x, y, ToQColor(c == 'D' ? GetSysColor(COLOR_BTNSHADOW)
                                                 : c == 'L' ? GetSysColor(COLOR_BTNHIGHLIGHT)
                                                            : kMagenta));
        }
    }
    return picture;
}

}  // namespace

// Both pictures are built on the first call and kept, so later changes of the system colours do
// not reach them.
const QImage& SortMarkImage(bool descending) {
    static const QImage ascending = MakeMark(kAscending);
    static const QImage descendingMark = MakeMark(kDescending);
    return descending ? descendingMark : ascending;
}

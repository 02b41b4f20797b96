// The drawing surface of the print engine, in place of the platform's device
// context: a printer, a page being recorded, the preview or a PDF page.
//
// All drawing and measuring is in logical units of one twip (1/1440 inch)
// from the corner of the printable area, moved by the viewport origin; y
// grows downwards. The capabilities are in device pixels and millimetres as
// a printer driver reports them. Layout measures on one device and pages are
// played onto others, so every implementation measures text the same way
// whatever its resolution.
#pragma once

#include <algorithm>
#include <cstdlib>

#include <cstdint>
#include <string_view>

#include "platform/CString.h"
#include "platform/Geometry.h"

using COLORREF = std::uint32_t;

// A colour as the platform writes it: 0x00BBGGRR.
constexpr COLORREF PRGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The colour value that means "no background".
inline constexpr COLORREF kNoBackground = 0xFF000000u;

// The text flags of the platform's DrawText, as the print engine uses them.
enum PDrawTextFlags : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// What a device reports about itself. Zero means "not known".
struct PDeviceCaps {
    int physicalWidth = 0;    // whole sheet, device pixels
    int physicalHeight = 0;
    int logPixelsX = 0;       // device pixels per inch
    int logPixelsY = 0;
    int physicalOffsetX = 0;  // unprintable left and top strip, device pixels
    int physicalOffsetY = 0;
    int horzSizeMm = 0;       // printable area, millimetres
    int vertSizeMm = 0;

    friend bool operator==(const PDeviceCaps&, const PDeviceCaps&) = default;
};

// A font as it is asked for. A negative height is the character height in
// twips, a positive one the cell height, 0 the device's default size.
struct PFont {
    CString face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    unsigned char pitchAndFamily = 0;

    friend bool operator==(const PFont& a, const PFont& b) {
        return a.face == b.face && a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
               a.underline == b.underline && a.strikeout == b.strikeout && a.pitchAndFamily == b.pitchAndFamily;
    }
};

// The metrics of the selected font, in twips.
struct PTextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // height - character height
    int externalLeading = 0;
    int aveCharWidth = 0;
};

class PrintDevice {
public:
    PrintDevice() = default;
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;
    virtual ~PrintDevice() = default;

    virtual PDeviceCaps GetCaps() const = 0;

    // Selects a font; false when it cannot be made, the selection then
    // stays as it was.
    virtual bool SelectFont(const PFont& font) = 0;
    // The font last selected, as it was asked for.
    virtual PFont GetFont() const = 0;
    // The face the device really draws the selected font with.
    virtual CString GetTextFace() const = 0;
    virtual PTextMetrics GetTextMetrics() const = 0;
    // Width of the text and height of its line (the font's height).
    virtual CSize GetTextExtent(std::string_view text) const = 0;
    // What the device measures text with now: while two measurements, on
    // this device or another, see the same non-null key, every text has the
    // same width in both, so a width measured once may be used again. Null
    // when that is not known (measure again).
    virtual const void* GetMeasureKey() const { return nullptr; }

    // Draws the text in black with its top left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // A line of text that layout placed at x by its centre (DT_CENTER) or
    // its right edge (DT_RIGHT), width being its width as this device
    // measures it. Drawn as TextOut draws it; a page recording keeps the
    // edge and the width, so that a device measuring otherwise places the
    // text anew when the page is played (PlayRecording).
    virtual void TextOutAligned(int x, int y, std::string_view text, unsigned align, int width) {
        TextOut(x, y, text);
    }
    // A line of the thinnest width the device has, the end point left out.
    virtual void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour) = 0;
    // A dotted edge from (x1, y1) towards (x2, y2), the end point left out:
    // black dashes `step` long, the first `step` from the start and one every
    // DashPeriod(step) after it, each starting before the end (the last may
    // run past it). By default the dashes are drawn as lines one by one; a
    // device that can stroke a dash pattern draws the edge as one line.
    virtual void DrawDashes(int x1, int y1, int x2, int y2, int step);
    // Fills the rectangle, its right and bottom edge left out.
    virtual void FillRect(const CRect& rect, COLORREF colour) = 0;
    // One device pixel at the place.
    virtual void SetPixel(int x, int y, COLORREF colour) = 0;
    // Moves the logical origin to the device pixel (x, y) of the printable
    // area; returns the previous origin.
    virtual CPoint SetViewportOrg(int x, int y) = 0;
    // Draws the picture file into the rectangle (see PlacePicture); a file
    // that cannot be read draws nothing.
    virtual void DrawPicture(const CString& path, int placement, const CRect& rect) = 0;
    // Draws page (from 1) of the PDF file into the rectangle, placed as
    // PlacePicture places a picture at placement 0 (its own size at the top
    // left, scaled down to fit when larger); a file or page that cannot be
    // read draws nothing.
    virtual void DrawPdfPage(const CString& path, int page, const CRect& rect) = 0;
};

// The distance from one dash of a dotted edge to the next.
inline int DashPeriod(int step) { return step * 3 / 2 + 1; }

// Calls line(ax, ay, bx, by) for each dash of the dotted edge DrawDashes
// describes.
template <typename Line>
void ForEachDash(int x1, int y1, int x2, int y2, int step, Line&& line) {
    const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    const int count = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    if (step <= 0) return;
    for (int i = step; i < count; i += DashPeriod(step))
        line(x1 + dx * i, y1 + dy * i, x1 + dx * (i + step), y1 + dy * (i + step));
}

// a * b / c with a 64-bit intermediate, rounded to the nearest integer with
// halves away from zero. A divisor of 0 gives 0; a result beyond 32 bits is
// clamped.
int MulDiv(int a, int b, int c);

// Millimetres to twips (mm x 14400 / 254).
inline int MmToTwips(int mm) { return MulDiv(mm, 14400, 254); }

// The font height of a size in points: -(points x 1440 / 72), a character
// height in twips. Sizes beyond 1638 points (the largest height the
// platform's fonts hold) are taken as 1638.
int FontHeightOfPoints(int points);

// The platform's DrawText on a print device. Lines end at line breaks and,
// with DT_WORDBREAK, between words where the next word would pass the right
// edge (a word longer than the line stands alone on its line). Without
// DT_NOPREFIX a single '&' is dropped and "&&" gives '&'. With DT_CALCRECT
// nothing is drawn and the rectangle's right and bottom are set to the
// text's extent. Returns the height of the text, or, for a single line with
// DT_VCENTER or DT_BOTTOM, the distance from the rectangle's top to the
// text's bottom. Text is never clipped.
int DrawText(PrintDevice& dc, std::string_view text, CRect& rect, unsigned flags);

// Where a picture of the natural size lands in the rectangle: scaled down,
// keeping its proportions, when it is larger; placement bits 1 centre and 2
// right horizontally, 4 centre and 8 bottom vertically.
CRect PlacePicture(CSize natural, const CRect& rect, int placement);

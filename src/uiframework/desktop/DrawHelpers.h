// The library's small drawing pieces on Qt: the shared hand cursor, bitmaps
// drawn with one colour transparent (magenta, as a rule), a bitmap of the
// program's resources placed in a rectangle, a pie segment, bitmap
// resources with their palettes, and lengths given for a 96-dpi screen
// scaled to the real one.
//
// A "source" is an image; its top-left part is what the copies take. The
// transparent colour 0 (black) means no transparency: a plain copy.
#pragma once

#include <vector>

#include <QCursor>
#include <QImage>
#include <QRect>

#include "foundation/env/DrawGeometry.h"
#include "uiframework/dialog/PColor.h"

class QPainter;

// A rectangle of the library as Qt's (right and bottom outside).
inline QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The colour most bitmaps of the program mark their transparent pixels with.
inline constexpr COLORREF kMagenta = 0x00FF00FF;

// Loads the shared hand cursor once per run (later calls do nothing);
// true when the run has one.
bool LoadHandCursor();
// The hand cursor (loaded when it was not yet).
QCursor GetHandCursor();

// Copies the source's top-left width × height to (x, y); pixels of the
// transparent colour leave the target as it was.
void DrawTransparent(QPainter& target, int x, int y, int width, int height, const QImage& source,
                     COLORREF transparent);
// The source area stretched onto the target area, the transparent colour
// masked out first.
void DrawTransparentStretched(QPainter& target, int x, int y, int width, int height, const QImage& source,
                              int sourceX, int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent);
// The source's top-left sourceWidth × sourceHeight (at most width × height)
// stretched onto the width × height target area, the transparent colour
// masked out.
void DrawTransparentScaled(QPainter& target, int x, int y, int width, int height, const QImage& source,
                           int sourceWidth, int sourceHeight, COLORREF transparent);

// Fills the rectangle with the button face colour and draws the bitmap of
// the program's resources with that number in it, placed by the BitmapAlign
// flags, transparent where it has the colour (0: none). The bitmap's width;
// 0 when there is no such bitmap (the rectangle is filled all the same).
int DrawBitmapInRect(QPainter& painter, const QRect& rect, unsigned bitmapId, unsigned flags, COLORREF transparent);

// Draws a circle in the rectangle with the painter's pen and brush, and
// fills the segment from twelve o'clock clockwise to fraction (0 to 1) ×
// 360 degrees with the colour.
void DrawPieSegment(QPainter& painter, const QRect& rect, double fraction, COLORREF colour);

// A bitmap of the program's resources (":/bitmaps/<name>", with or without
// ".bmp" or ".png"); a null image when there is none. palette, when given,
// receives the colour table of a bitmap of up to 8 bits per pixel (empty
// otherwise).
QImage LoadResourceDIB(const char* name, std::vector<PaletteEntry>* palette = nullptr);
QImage LoadResourceDIB(unsigned id, std::vector<PaletteEntry>* palette = nullptr);

// A length given for a 96-dpi screen, in pixels of the primary screen
// (its logical resolution; 96 without a screen).
int ScaleToScreenX(int length);
int ScaleToScreenY(int length);

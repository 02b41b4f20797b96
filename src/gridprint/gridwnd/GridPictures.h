// The pictures of the grid's button cells, drawn by the program itself:
// a small raised button with three dots ("IDB_GRIDBTNSTATIC"), one with an
// arrow ("IDB_GRIDBTNSTATIC2") and a flat one without a symbol for a
// hidden button ("IDB_GRIDBTNSTATIC2HIDE"). Magenta (RGB 255, 0, 255) is
// transparent.
#pragma once

#include <QImage>

class QPainter;

inline constexpr const char kGridBtnStaticPicture[] = "IDB_GRIDBTNSTATIC";
inline constexpr const char kGridBtnStatic2Picture[] = "IDB_GRIDBTNSTATIC2";
inline constexpr const char kGridBtnStatic2HidePicture[] = "IDB_GRIDBTNSTATIC2HIDE";

// The picture of that name; a null image for a name the program has none of.
const QImage& GridButtonPicture(const char* name);

// Draws a picture of the program (a button picture, a sort mark) with its
// magenta pixels left out; at most width x height of its top-left part.
void DrawGridPicture(QPainter& painter, int x, int y, int width, int height, const QImage& picture);

// The main window's pictures and the arrangement of its MDI children.
//
// The toolbar pictures are drawn here (19 by 19 pixels, our own): a
// coloured tile with a short sign per command; a command without a picture
// of its own gets a neutral tile.
#pragma once

#include <vector>

#include <QIcon>
#include <QRect>

class QMdiArea;

QIcon MakeCommandIcon(int commandId);
QIcon MakeProgramIcon();

// The two tilings of the window menu: "Över/under" stacks the children in
// full-width strips, "Sida vid sida" puts them side by side in full-height
// strips; the last strip takes what the division leaves.
enum class MdiTiling : int { kAbove, kBeside };
std::vector<QRect> TileRects(int count, const QRect& area, MdiTiling tiling);
void TileMdiChildren(QMdiArea& area, MdiTiling tiling);

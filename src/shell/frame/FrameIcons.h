// The main window's pictures and the arrangement of its MDI children.
//
// A toolbar command shows the desktop icon theme's standard picture where
// there is one for it (new, delete, go first/previous/next/last, print,
// spreadsheet, help, ...; Adwaita stands behind the desktop's theme), and
// our own pictogram otherwise (drawn here, 19 by 19 pixels): a coloured tile
// with a short sign, or a small drawing for the tables, the document tree,
// the annual report and the checks. A command without a picture of its own
// gets a neutral tile.
#pragma once

#include <vector>

#include <QFont>
#include <QIcon>
#include <QRect>

class QMdiArea;

QIcon MakeCommandIcon(int commandId);

// The shared fonts of the frame's controls: the dialog font "Arial" 8 point
// (the owner-drawn toolbar buttons), "Courier New" 10 point and
// "MS Sans Serif" 8 point (the help-search box), all of normal weight.
struct SharedFonts {
    QFont dialog;
    QFont fixed;
    QFont sansSerif;
};
const SharedFonts& GetSharedFonts();
QIcon MakeProgramIcon();
// The shared pictures of the tree rows (TreeNodeIconId: closed and open
// folders, documents, sum rows, each with its alternate), our own
// drawings of 16 by 16 pixels, loaded once when the main window is made;
// ReleaseAppIcons lets them go at exit.
void LoadAppIcons();
void ReleaseAppIcons();
// The picture a menu item's marker names ("WWW": the web); a null icon for
// a marker without one.
QIcon MakeMarkerIcon(const QString& marker);

// The two tilings of the window menu: "Över/under" stacks the children in
// full-width strips, "Sida vid sida" puts them side by side in full-height
// strips; the last strip takes what the division leaves.
enum class MdiTiling : int { kAbove, kBeside };
std::vector<QRect> TileRects(int count, const QRect& area, MdiTiling tiling);
void TileMdiChildren(QMdiArea& area, MdiTiling tiling);

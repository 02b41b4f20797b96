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
#include <QString>

class QMdiArea;

// The command's picture; drawn (and looked up in the icon theme) when it is
// first shown or asked for, not when the icon is made.
QIcon MakeCommandIcon(int commandId);
// Hears every name a picture is looked up under in the icon theme (the
// start-up benchmark repeats the look-ups in its plain Qt window); null:
// none.
using IconThemeLookupObserver = void (*)(const QString& name);
void SetIconThemeLookupObserver(IconThemeLookupObserver observer);

// The shared fonts of the frame's controls: the dialog font "Arial" 8 point
// (the owner-drawn toolbar buttons), "Courier New" 10 point and
// "MS Sans Serif" 8 point (the help-search box), all of normal weight.
struct SharedFonts {
    QFont dialog;
    QFont fixed;
    QFont sansSerif;
};
const SharedFonts& GetSharedFonts();
// The program's own picture (drawn when first asked for, as the commands'
// pictures are).
QIcon MakeProgramIcon();
// The shared pictures of the tree rows (TreeNodeIconId: closed and open
// folders, documents, sum rows, each with its alternate), our own
// drawings of 16 by 16 pixels, loaded once when the main window is made;
// ReleaseAppIcons lets them go at exit.
void LoadAppIcons();
void ReleaseAppIcons();
// The picture a menu item's marker names ("WWW": the web; drawn when first
// shown); a null icon for a marker without one.
QIcon MakeMarkerIcon(const QString& marker);

// The two tilings of the window menu: "Över/under" stacks the children in
// full-width strips, "Sida vid sida" puts them side by side in full-height
// strips; the last strip takes what the division leaves.
enum class MdiTiling : int { kAbove, kBeside };
std::vector<QRect> TileRects(int count, const QRect& area, MdiTiling tiling);
void TileMdiChildren(QMdiArea& area, MdiTiling tiling);

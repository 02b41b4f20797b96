/*
 * Makes the pictures the frame shows: command icons, the menu marker icon, the program icon and
 * the tree rows' pictures, and also lays out MDI windows and holds the shared fonts. A command
 * icon is handed out as an engine that holds only a maker; on first use the maker finds the
 * command's row in a table, asks the icon theme for its names and otherwise paints the row's own
 * pictogram. The theme settings are put in order before each such lookup, so no separate set-up
 * call is needed. Tree pictures are instead painted at once by LoadAppIcons and put in the tree's
 * icon store. Painting pixmaps needs a running Qt GUI application.
 */
#include "shell/frame/FrameIcons.h"

#include <array>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "shell/frame/FrameCommands.h"
#include "uiframework/tree/TreeNodeList.h"

namespace {

// Our own pictograms, for commands the icon theme has no picture for and as
// the fallback when it lacks a standard one.
enum class Pictogram : int {
    kTile,        // a coloured tile with a short sign
    kTree,        // the document tree: a panel with branches
    kTable,       // a table with a heading row
    kGroupTable,  // a table with a summing row
    kDocument,    // a page with lines
    kCheckList,   // a list with check marks
    kCheckMark,   // a single check mark
};

// One row per command id; DrawCommandIcon takes the first row that matches, so a second row with
// the same id would never be reached.
struct CommandPicture {
    int id;
    // The desktop icon theme's standard names, the first one found wins;
    // none: our own pictogram only.
    std::array<const char16_t*, 2> themeNames;
    // Drawn only when the theme has none of the names, or the row gives none.
    Pictogram pictogram;
    // Written as 0xAARRGGBB; the leading ff makes it opaque, and without it the colour would be
    // fully transparent.
    QRgb colour;
    // Read for kTile only; the other pictograms leave it empty.
    const char16_t* sign;
};

// The tool dialogs' buttons (new, change, delete, the row moves, print).
enum : int {
    // These ids have no name in FrameCommands.h but share the table with the frame's commands, so
    // a dialog button such as kToolNew gets the same picture as ID_NEW_RECORD.
    kToolNew = 64126, kToolChange = 64127, kToolDelete = 64128, kToolFirst = 64129, kToolPrevious = 64130,
    kToolNext = 64131, kToolLast = 64132, kToolPrint = 64134, kHelp = 57670,
};

// clang-format off
const CommandPicture kCommandPictures[] = {
    {ID_TOGGLE_DOCUMENT_TREE, {u"view-list-tree"}, Pictogram::kTree, 0xff3b6ea5, u""},
    {ID_COMPANY_TABLE, {}, Pictogram::kTable, 0xff2e8b57, u""},
    {ID_GROUP_TABLE, {}, Pictogram::kGroupTable, 0xff1f6f8b, u""},
    {ID_ANNUAL_REPORT, {u"x-office-document"}, Pictogram::kDocument, 0xff8b5a2b, u""},
    {ID_CLOSING_CHECK, {}, Pictogram::kCheckList, 0xffb22222, u""},
    {ID_MARK_DONE, {u"emblem-default", u"emblem-ok"}, Pictogram::kCheckMark, 0xff228b22, u""},
    {ID_AR_BOLD, {u"format-text-bold"}, Pictogram::kTile, 0xff404040, u"F"},
    {ID_AR_ITALIC, {u"format-text-italic"}, Pictogram::kTile, 0xff404040, u"K"},
    {ID_AR_UNDERLINE, {u"format-text-underline"}, Pictogram::kTile, 0xff404040, u"U"},
    {ID_NEW_RECORD, {u"document-new"}, Pictogram::kTile, 0xff1e90ff, u"+"},
    {ID_CHANGE_RECORD, {u"document-edit", u"document-properties"}, Pictogram::kTile, 0xff1e90ff, u"\u270e"},
    {ID_DELETE_RECORD, {u"edit-delete"}, Pictogram::kTile, 0xffc0392b, u"\u00d7"},
    {ID_FIRST_DOCUMENT, {u"go-first"}, Pictogram::kTile, 0xff5f6f7f, u"\u00ab"},
    {ID_PREVIOUS_DOCUMENT, {u"go-previous"}, Pictogram::kTile, 0xff5f6f7f, u"\u25c0"},
    {ID_NEXT_DOCUMENT, {u"go-next"}, Pictogram::kTile, 0xff5f6f7f, u"\u25b6"},
    {ID_LAST_DOCUMENT, {u"go-last"}, Pictogram::kTile, 0xff5f6f7f, u"\u00bb"},
    {ID_PRINT_CENTRE, {u"document-print"}, Pictogram::kDocument, 0xff34495e, u""},
    {ID_TABLE_TO_EXCEL, {u"x-office-spreadsheet"}, Pictogram::kTable, 0xff1d6f42, u""},
    {ID_CLIENT_PROGRAM, {u"system-users"}, Pictogram::kTile, 0xff6c3483, u"B"},
    {ID_HELP_SEARCH_BOX, {u"edit-find", u"system-search"}, Pictogram::kTile, 0xff5d6d7e, u"\u2315"},
    {kHelp, {u"help-browser", u"help-contents"}, Pictogram::kTile, 0xff2874a6, u"?"},
    {ID_MY_PAGE, {u"go-home", u"user-home"}, Pictogram::kTile, 0xffd35400, u"M"},
    {kToolNew, {u"document-new"}, Pictogram::kTile, 0xff1e90ff, u"+"},
    {kToolChange, {u"document-edit", u"document-properties"}, Pictogram::kTile, 0xff1e90ff, u"\u270e"},
    {kToolDelete, {u"edit-delete"}, Pictogram::kTile, 0xffc0392b, u"\u00d7"},
    {kToolFirst, {u"go-first"}, Pictogram::kTile, 0xff5f6f7f, u"\u00ab"},
    {kToolPrevious, {u"go-previous"}, Pictogram::kTile, 0xff5f6f7f, u"\u25c0"},
    {kToolNext, {u"go-next"}, Pictogram::kTile, 0xff5f6f7f, u"\u25b6"},
    {kToolLast, {u"go-last"}, Pictogram::kTile, 0xff5f6f7f, u"\u00bb"},
    {kToolPrint, {u"document-print"}, Pictogram::kDocument, 0xff34495e, u""},
};
// clang-format on

QPixmap DrawTile(QRgb colour, const QString& sign, int size) {
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it is cleared before the painter opens on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    // The margin of one pixel keeps the smoothed edge inside the pixmap: at size 19 the tile spans
    // 1 to 18.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    // In pixels, not points, so the sign keeps its proportion to the tile whatever the screen
    // resolution: size 19 gives 12, size 32 gives 21.
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, sign);
    return pixmap;
}

// A pictogram on a transparent square of size pixels (drawn on a 19-pixel
// grid and scaled).
QPixmap DrawPictogram(Pictogram pictogram, QRgb colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates and pen widths are in grid units; at size 32 each unit is about
    // 1.68 pixels.
    painter.scale(size / 19.0, size / 19.0);
    const QColor ink = QColor::fromRgba(colour);
    const QColor paper(Qt::white);
    const QPen outline(ink.darker(130), 1);
    switch (pictogram) {
        // DrawOwnPicture sends tiles to DrawTile, so nothing is painted here; the square would
        // stay transparent.
        case Pictogram::kTile: break;
        case Pictogram::kTree: {
            painter.setPen(outline);
            painter.setBrush(paper);
            // Half coordinates put a pen of width 1 on whole pixels at size 19: a line at 1.5
            // covers 1 to 2. The other outlines follow the same rule.
            painter.drawRect(QRectF(1.5, 1.5, 16, 16));
            painter.setBrush(ink);
            painter.drawRect(QRectF(1.5, 1.5, 16, 3));
            // The trunk and the two branches come before the nodes, which then cover the line
            // ends.
            painter.drawLine(QPointF(5.5, 7), QPointF(5.5, 15));
            painter.drawLine(QPointF(5.5, 10.5), QPointF(9, 10.5));
            painter.drawLine(QPointF(5.5, 14.5), QPointF(9, 14.5));
            // The nodes are plain blocks of the ink brush still set from the heading bar; with the
            // outline pen each would grow by half a unit on every side.
            painter.setPen(Qt::NoPen);
            for (const QRectF& node : {QRectF(3.5, 6, 4, 3), QRectF(9.5, 9, 6, 3), QRectF(9.5, 13, 6, 3)})
                painter.drawRect(node);
            break;
        }
        case Pictogram::kTable:
        // Both tables share one drawing and differ only in the summing row at the bottom.
        case Pictogram::kGroupTable: {
            painter.setPen(outline);
            painter.setBrush(paper);
            painter.drawRect(QRectF(1.5, 2.5, 16, 14));
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            // The bar starts at 2, the inner edge of the frame line at 1.5, so the darker outline
            // stays visible.
            painter.drawRect(QRectF(2, 3, 15, 3));
            // Must come while the pen is off and the brush is ink, before the grid pen is set
            // below.
            if (pictogram == Pictogram::kGroupTable) painter.drawRect(QRectF(2, 13, 15, 3));
            painter.setPen(QPen(ink, 1));
            for (const double y : {8.5, 10.5}) painter.drawLine(QPointF(2, y), QPointF(17, y));
            // The column lines start at 6, where the heading row ends, so that row stays
            // undivided.
            for (const double x : {7.5, 12.5}) painter.drawLine(QPointF(x, 6), QPointF(x, 16));
            break;
        }
        case Pictogram::kDocument: {
            painter.setPen(outline);
            painter.setBrush(paper);
            painter.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(12, 1.5), QPointF(15.5, 5), QPointF(15.5, 17.5),
                                           QPointF(3.5, 17.5)}));
            painter.setPen(QPen(ink, 1.2));
            for (const double y : {6.0, 9.0, 12.0, 15.0}) painter.drawLine(QPointF(6, y), QPointF(13, y));
            break;
        }
        case Pictogram::kCheckList: {
            painter.setPen(outline);
            painter.setBrush(paper);
            painter.drawRect(QRectF(2.5, 1.5, 14, 16));
            // The marks are green whatever the row's colour; that colour shows in the outline and
            // the text lines.
            painter.setPen(QPen(QColor(0x22, 0x8b, 0x22), 1.6));
            for (const double y : {5.0, 9.5, 14.0}) {
                // For y = 5 the stroke runs from (4.5, 5) down to (6, 6.5) and up to (8.5, 3.5).
                painter.drawPolyline(QPolygonF({QPointF(4.5, y), QPointF(6, y + 1.5), QPointF(8.5, y - 1.5)}));
            }
            painter.setPen(QPen(ink, 1.2));
            for (const double y : {5.0, 9.5, 14.0}) painter.drawLine(QPointF(10, y), QPointF(15, y));
            break;
        }
        case Pictogram::kCheckMark: {
            painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF({QPointF(3.5, 10), QPointF(7.5, 14.5), QPointF(15.5, 4.5)}));
            break;
        }
    }
    return pixmap;
}

// The one place that chooses between the two painters: only a tile needs the sign, the others need
// their kind.
QPixmap DrawOwnPicture(const CommandPicture& picture, int size) {
    return picture.pictogram == Pictogram::kTile ? DrawTile(picture.colour, QString::fromUtf16(picture.sign), size)
                                                 : DrawPictogram(picture.pictogram, picture.colour, size);
}

// The folders that hold icon themes by the desktop's rules: the user's own
// ($XDG_DATA_HOME/icons, ~/.icons) and each of $XDG_DATA_DIRS/icons.
QStringList DesktopIconFolders() {
    // The order is the search order: the user's own folders come before the system's. Folders are
    // listed whether or not they exist; PrepareIconTheme drops the missing ones.
    QStringList folders;
    const QString home = QDir::homePath();
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The parentheses let "/icons" follow either choice; an empty variable counts as unset.
    folders << (dataHome.isEmpty() ? home + QStringLiteral("/.local/share") : dataHome) + QStringLiteral("/icons");
    folders << home + QStringLiteral("/.icons");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    // Empty parts are skipped, since one would yield "/icons" at the root: "/a::/b" gives
    // "/a/icons" and "/b/icons".
    for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts)) folders << dir + QStringLiteral("/icons");
    return folders;
}

// The desktop's icon theme has the last word; Adwaita stands behind it. Where
// the platform names no theme (a desktop without its own platform theme, or
// no desktop at all) Adwaita is the theme, looked for in the desktop's icon
// folders: without a theme name Qt finds no standard picture at all.
void PrepareIconTheme() {
    // hicolor is the bare base theme with few standard pictures, so it counts as no fallback;
    // another fallback the desktop has set is kept.
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == u"hicolor") QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // A theme named by the platform keeps its own search paths. After the first run without one,
    // the name set below ends later calls here, so the folders are searched once.
    if (!QIcon::themeName().isEmpty()) return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : DesktopIconFolders()) {
        // Paths Qt already has keep their place in front; only existing folders not yet listed are
        // added behind them.
        if (!paths.contains(folder) && QFileInfo(folder).isDir()) paths << folder;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

// Told of each theme name just before it is looked up; null when nobody listens.
IconThemeLookupObserver g_lookupObserver = nullptr;

// The theme's picture of the first name it has (each name looked up once);
// a null icon when it has none.
QIcon ThemedIcon(const std::array<const char16_t*, 2>& names) {
    // Has to run before fromTheme, which depends on the theme name and the search paths.
    PrepareIconTheme();
    for (const char16_t* name : names) {
        // Rows with fewer than two names leave the rest of the array null.
        if (!name) continue;
        const QString themeName = QString::fromUtf16(name);
        if (g_lookupObserver) g_lookupObserver(themeName);
        QIcon themed = QIcon::fromTheme(themeName);
        if (!themed.isNull()) return themed;
    }
    return QIcon();
}

// Runs from the deferred engine, not when the action is made. The order is theme picture, own
// pictogram, then the neutral tile for an id without a row.
QIcon DrawCommandIcon(int commandId) {
    for (const CommandPicture& picture : kCommandPictures) {
        if (picture.id != commandId) continue;
        const QIcon themed = ThemedIcon(picture.themeNames);
        if (!themed.isNull()) return themed;
        QIcon own;
        // Painted afresh at each size rather than scaled from one, so lines and signs stay sharp
        // at the usual toolbar and menu sizes; QIcon picks the nearest.
        for (const int size : {16, 19, 24, 32}) own.addPixmap(DrawOwnPicture(picture, size));
        return own;
    }
    // The neutral tile is the same for every such command; never freed, as
    // a picture must not be freed once the application is gone.
    static const QIcon* const neutral = new QIcon(DrawTile(0xff808b96, QString(), 19));
    return *neutral;
}

// A picture made when it is first shown or asked for: every command gets
// one, but the menus show none, and the window should not wait at its start
// for pictures only a toolbar or an opened menu shows.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Alignment is not passed to an engine, so the picture is centred in the rectangle.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Answered without calling Icon(), because a mere test for null would otherwise make the
    // picture and undo the delay.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("SamtrakDeferred"); }
    // A copy taken before first use carries the maker and makes its own picture later; one taken
    // afterwards carries the finished icon.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // Every drawing or size query passes through here. A maker still present means the picture is
    // not made yet; it is dropped after its single run, which also frees what it captured.
    const QIcon& Icon() {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    // Set until the first use, empty afterwards.
    std::function<QIcon()> m_make;
    QIcon m_icon;
};

// The QIcon takes ownership of the engine and deletes it with its last copy.
QIcon Deferred(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }

}  // namespace

// Replaces the earlier observer; null switches the reports off. Since icons are deferred, lookups
// are reported when a picture is first used, not when MakeCommandIcon is called.
void SetIconThemeLookupObserver(IconThemeLookupObserver observer) { g_lookupObserver = observer; }

QIcon MakeCommandIcon(int commandId) {
    // The id is captured by value, as the maker runs long after this call has returned.
    return Deferred([commandId] { return DrawCommandIcon(commandId); });
}

// Takes the marker cut out by MenuItemMarker. Any marker but "WWW", the empty one included, gives
// a null icon at once, so callers can test for it.
QIcon MakeMarkerIcon(const QString& marker) {
    if (marker != u"WWW") return QIcon();
    return Deferred([] {
        const QIcon themed = ThemedIcon({{u"web-browser", u"applications-internet"}});
        return themed.isNull() ? QIcon(DrawTile(0xff2874a6, QStringLiteral("\u2641"), 16)) : themed;
    });
}

// The theme is not asked here: the program's sign is the same on every desktop, in three sizes.
QIcon MakeProgramIcon() {
    return Deferred([] {
        QIcon icon;
        for (int size : {16, 32, 48}) icon.addPixmap(DrawTile(0xff1f4e79, QStringLiteral("S"), size));
        return icon;
    });
}

// Splits the area into count strips without gaps: one above the other for kAbove, side by side
// otherwise. The result is empty for no windows or an empty area, else it has exactly count
// entries.
std::vector<QRect> TileRects(int count, const QRect& area, MdiTiling tiling) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    const bool above = tiling == MdiTiling::kAbove;
    const int total = above ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // The last strip takes the remainder of the division: a height of 100 for 3 windows gives
        // a step of 33, starts at 0, 33 and 66, and lengths 33, 33 and 34.
        const int length = i == count - 1 ? total - start : step;
        rects.push_back(above ? QRect(area.left(), area.top() + start, area.width(), length)
                              : QRect(area.left() + start, area.top(), length, area.height()));
    }
    return rects;
}

void TileMdiChildren(QMdiArea& area, MdiTiling tiling) {
    QList<QMdiSubWindow*> windows;
    // Stacking order lists the topmost window last, so it gets the lowest or rightmost strip.
    // Hidden and minimized windows take no share of the area.
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
    const std::vector<QRect> rects =
        TileRects(static_cast<int>(windows.size()), area.viewport()->rect(), tiling);
    // Bounded by the rectangles, not the windows: with an empty viewport there are none and the
    // windows stay where they are.
    for (size_t i = 0; i < rects.size(); ++i) {
        // A maximized window must return to normal first, or it would keep its maximized state
        // instead of settling into its strip.
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

// Built at the first call and kept to the end of the program, so callers may hold the reference.
const SharedFonts& GetSharedFonts() {
    static const SharedFonts fonts = [] {
        SharedFonts f;
        f.dialog = QFont(QStringLiteral("Arial"), 8);
        f.fixed = QFont(QStringLiteral("Courier New"), 10);
        // The style hints guide Qt to a similar font where the named one is not installed, here
        // one with fixed width so that columns still line up.
        f.fixed.setStyleHint(QFont::Monospace);
        f.sansSerif = QFont(QStringLiteral("MS Sans Serif"), 8);
        f.sansSerif.setStyleHint(QFont::SansSerif);
        return f;
    }();
    return fonts;
}

// The tree rows' pictures -----------------------------------------------------------

namespace {

enum class TreePicture : int { kFolderClosed, kFolderOpen, kDocument, kSum };

// A tree row's picture: a folder (closed or open), a page, or the sum
// sign; the alternate form is the printed tree's, in grey.
QPixmap DrawTreePicture(TreePicture kind, bool alternate) {
    // Tree pictures have one size, so the coordinates below are pixels and nothing is scaled.
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor folder = alternate ? QColor(0xa0, 0xa0, 0xa0) : QColor(0xe8, 0xb8, 0x4a);
    const QColor edge = folder.darker(150);
    switch (kind) {
        case TreePicture::kFolderClosed:
            painter.setPen(QPen(edge, 1));
            painter.setBrush(folder);
            painter.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                                           QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
            break;
        case TreePicture::kFolderOpen:
            painter.setPen(QPen(edge, 1));
            // The back leaf is lighter than the front one, which sets the two apart.
            painter.setBrush(folder.lighter(115));
            painter.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                                           QPointF(13.5, 7.5), QPointF(1.5, 7.5)}));
            painter.setBrush(folder);
            // The front leaf begins at 7.5, where the back one ends, and its top edge is shifted
            // two pixels right, so the folder seems to lean open.
            painter.drawPolygon(QPolygonF({QPointF(1.5, 13.5), QPointF(3.5, 7.5), QPointF(15.5, 7.5),
                                           QPointF(13.5, 13.5)}));
            break;
        case TreePicture::kDocument: {
            const QColor ink = alternate ? QColor(0x80, 0x80, 0x80) : QColor(0x3b, 0x6e, 0xa5);
            painter.setPen(QPen(ink.darker(130), 1));
            painter.setBrush(Qt::white);
            painter.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(13.5, 5), QPointF(13.5, 14.5),
                                           QPointF(3.5, 14.5)}));
            painter.setPen(QPen(ink, 1));
            for (const double y : {6.5, 9.0, 11.5}) painter.drawLine(QPointF(5.5, y), QPointF(11.5, y));
            break;
        }
        case TreePicture::kSum: {
            const QColor ink = alternate ? QColor(0x80, 0x80, 0x80) : QColor(0x1f, 0x6f, 0x8b);
            // Square caps and mitred joins keep the corners of the sign pointed at this small
            // size.
            painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(QPolygonF({QPointF(12.5, 3), QPointF(3.5, 3), QPointF(8.5, 8), QPointF(3.5, 13),
                                            QPointF(12.5, 13)}));
            break;
        }
    }
    return pixmap;
}

}  // namespace

void LoadAppIcons() {
    // The closed folder stands for the whole set, as the loop below stores all eight pictures in
    // one go.
    if (GetAppIcon(kIconFolderClosed)) return;  // once
    struct TreeIcon {
        int id;
        TreePicture kind;
        bool alternate;
    };
    // Each kind appears twice, in colour and in the grey of the printed tree; a new kind needs
    // both rows and a case in DrawTreePicture.
    const TreeIcon icons[] = {
        {kIconFolderClosed, TreePicture::kFolderClosed, false}, {kIconFolderClosedAlt, TreePicture::kFolderClosed, true},
        {kIconFolderOpen, TreePicture::kFolderOpen, false},     {kIconFolderOpenAlt, TreePicture::kFolderOpen, true},
        {kIconDocument, TreePicture::kDocument, false},         {kIconDocumentAlt, TreePicture::kDocument, true},
        {kIconSum, TreePicture::kSum, false},                   {kIconSumAlt, TreePicture::kSum, true},
    };
    for (const TreeIcon& icon : icons) SetAppIcon(icon.id, DrawTreePicture(icon.kind, icon.alternate));
}

// The counterpart of LoadAppIcons; no copy of the tree pictures is kept here, so the call is just
// passed on to their store.
void ReleaseAppIcons() { ClearAppIcons(); }

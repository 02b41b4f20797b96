#include "shell/frame/FrameIcons.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>

#include "shell/frame/FrameCommands.h"

namespace {

struct CommandPicture {
    int id;
    QRgb colour;
    const char16_t* sign;
};

// clang-format off
const CommandPicture kCommandPictures[] = {
    {ID_TOGGLE_DOCUMENT_TREE, 0xff3b6ea5, u"\u2261"},
    {ID_COMPANY_TABLE, 0xff2e8b57, u"F"},
    {ID_GROUP_TABLE, 0xff2e8b57, u"K"},
    {ID_ANNUAL_REPORT, 0xff8b5a2b, u"\u00c5"},
    {ID_CLOSING_CHECK, 0xffb22222, u"\u2713"},
    {ID_MARK_DONE, 0xff228b22, u"\u2714"},
    {ID_AR_BOLD, 0xff404040, u"F"},
    {ID_AR_ITALIC, 0xff404040, u"K"},
    {ID_AR_UNDERLINE, 0xff404040, u"U"},
    {ID_NEW_RECORD, 0xff1e90ff, u"+"},
    {ID_CHANGE_RECORD, 0xff1e90ff, u"\u270e"},
    {ID_DELETE_RECORD, 0xffc0392b, u"\u00d7"},
    {ID_FIRST_DOCUMENT, 0xff5f6f7f, u"\u00ab"},
    {ID_PREVIOUS_DOCUMENT, 0xff5f6f7f, u"\u25c0"},
    {ID_NEXT_DOCUMENT, 0xff5f6f7f, u"\u25b6"},
    {ID_LAST_DOCUMENT, 0xff5f6f7f, u"\u00bb"},
    {ID_PRINT_CENTRE, 0xff34495e, u"P"},
    {ID_TABLE_TO_EXCEL, 0xff1d6f42, u"X"},
    {ID_CLIENT_PROGRAM, 0xff6c3483, u"B"},
    {ID_HELP_SEARCH_BOX, 0xff5d6d7e, u"\u2315"},
    {57670, 0xff2874a6, u"?"},
    {ID_MY_PAGE, 0xffd35400, u"M"},
};
// clang-format on

QPixmap DrawTile(QRgb colour, const QString& sign, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, sign);
    return pixmap;
}

}  // namespace

QIcon MakeCommandIcon(int commandId) {
    for (const CommandPicture& picture : kCommandPictures)
        if (picture.id == commandId) return QIcon(DrawTile(picture.colour, QString::fromUtf16(picture.sign), 19));
    return QIcon(DrawTile(0xff808b96, QString(), 19));
}

QIcon MakeMarkerIcon(const QString& marker) {
    if (marker == u"WWW") return QIcon(DrawTile(0xff2874a6, QStringLiteral("\u2641"), 16));
    return QIcon();
}

QIcon MakeProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(DrawTile(0xff1f4e79, QStringLiteral("S"), size));
    return icon;
}

std::vector<QRect> TileRects(int count, const QRect& area, MdiTiling tiling) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    const bool above = tiling == MdiTiling::kAbove;
    const int total = above ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int length = i == count - 1 ? total - start : step;
        rects.push_back(above ? QRect(area.left(), area.top() + start, area.width(), length)
                              : QRect(area.left() + start, area.top(), length, area.height()));
    }
    return rects;
}

void TileMdiChildren(QMdiArea& area, MdiTiling tiling) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
    const std::vector<QRect> rects =
        TileRects(static_cast<int>(windows.size()), area.viewport()->rect(), tiling);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

const SharedFonts& GetSharedFonts() {
    static const SharedFonts fonts = [] {
        SharedFonts f;
        f.dialog = QFont(QStringLiteral("Arial"), 8);
        f.fixed = QFont(QStringLiteral("Courier New"), 10);
        f.fixed.setStyleHint(QFont::Monospace);
        f.sansSerif = QFont(QStringLiteral("MS Sans Serif"), 8);
        f.sansSerif.setStyleHint(QFont::SansSerif);
        return f;
    }();
    return fonts;
}

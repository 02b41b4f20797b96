/*
 * Builds popup menus from packed item texts, paints them with a picture column and answers typed
 * mnemonic letters. Adding an item splits its text, puts caption, shortcut and command id on a
 * QAction, and leaves the bitmap name and radio mark there as properties. While painting, the
 * proxy style finds that action again by its position and reads the properties back, so the
 * property names link menu and style. Sizing and painting count on the same column and check mark
 * widths and have to change together.
 */
#include "uiframework/menus/BmpMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "platform/CharCase.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

const char* const kBmpMenuBitmapProperty = "samtrakBitmap";
constexpr int kAcceleratorGap = 10;
// Menus read this once, in their constructors, so a change leaves existing menus as they are.
BmpMenuLook g_bmpMenuLook = BmpMenuLook::kColumn;

QColor MenuRgb(COLORREF value) { return ToQColor(value); }

// The width of the column: the item height (twice a separator's), odd.
int MenuColumnWidth(const QStyleOptionMenuItem& item) {
    // A separator is half as high as an item, so its height is doubled to give both the same
    // column. Items 22 high give 23; their separators, 11 high, give 22 and then also 23.
    const int h = item.rect.height();
    const int w = item.menuItemType == QStyleOptionMenuItem::Separator ? 2 * h : h;
    return (w / 2) * 2 + 1;
}

// The strip kept free at the right of the text; sizeFromContents reserves it and drawControl
// leaves it out of the text rectangle.
int CheckMarkWidth(const QStyle* style, const QWidget* widget) {
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
}

// Loads the picture by name at each call, so once for every painting of an item. Without an action
// or a name the result is a null image, which drawControl tests for.
QImage MenuBitmap(const QAction* action) {
    if (!action) return QImage();
    const QString name = action->property(kBmpMenuBitmapProperty).toString();
    return name.isEmpty() ? QImage() : LoadResourceDIB(FromQString(name).c_str());
}

// The action the style option is drawn for.
const QAction* ActionAt(const QWidget* widget, const QRect& rect) {
    // The style option does not carry its QAction, so the action is looked up by the middle of the
    // item's rectangle. A widget that is no QMenu yields null, and the item is then drawn without
    // a picture.
    const auto* menu = qobject_cast<const QMenu*>(widget);
    return menu ? menu->actionAt(rect.center()) : nullptr;
}

}  // namespace

// The '|' is split off before the tab is looked for, so a tab behind it stays in the bitmap name.
// "&Open\tCtrl+O|OPEN" gives "&Open", "Ctrl+O" and "OPEN"; parts that are missing stay empty.
BmpMenuText ParseBmpMenuText(const CString& text) {
    BmpMenuText parts;
    CString head = text;
    const int bar = text.Find('|');
    if (bar >= 0) {
        head = text.Left(bar);
        parts.bitmap = text.Mid(bar + 1);
    }
    const int tab = head.Find('\t');
    if (tab >= 0) {
        parts.caption = head.Left(tab);
        parts.accelerator = head.Mid(tab + 1);
    } else {
        parts.caption = head;
    }
    return parts;
}

char MenuMnemonic(const CString& caption) {
    // Stops one short of the end, so caption[i + 1] exists and a final '&' marks nothing. In "Cut
    // && &Paste" the doubled pair is stepped over as a whole and 'P' is returned.
    for (int i = 0; i + 1 < caption.GetLength(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

// One pass gathers all the answer needs: the count, the first match and the first match behind the
// highlight. With mnemonics S, O, S and item 0 highlighted, 's' gives 2; with item 2 highlighted
// nothing follows and it wraps to 0.
MenuCharAnswer ResolveMenuChar(std::span<const MenuCharItem> items, int highlighted, char ch) {
    const char wanted = cp1252::ToUpper(ch);
    int matches = 0;
    int only = -1;
    int firstAfter = -1;
    int first = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const char m = items[static_cast<size_t>(i)].mnemonic;
        // Mnemonic 0 is skipped before the comparison, so an entry without one never matches, not
        // even when ch is 0.
        if (!m || cp1252::ToUpper(m) != wanted) continue;
        ++matches;
        only = i;
        if (first < 0) first = i;
        if (firstAfter < 0 && highlighted >= 0 && i > highlighted) firstAfter = i;
    }
    if (matches == 0) return {MenuCharKind::kNone, -1};
    if (matches == 1) {
        return {items[static_cast<size_t>(only)].hasSubmenu ? MenuCharKind::kExecute : MenuCharKind::kClose, only};
    }
    return {MenuCharKind::kExecute, firstAfter >= 0 ? firstAfter : first};
}

// The style ---------------------------------------------------------------------

CBmpMenuStyle::CBmpMenuStyle() = default;

CBmpMenuStyle* CBmpMenuStyle::Instance() {
    // The QPointer turns null when the application deletes the style, so a later call makes a new
    // one instead of returning a dangling pointer.
    static QPointer<CBmpMenuStyle> style;
    if (!style) {
        style = new CBmpMenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QSize CBmpMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const {
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item) return base;
    const QFontMetrics metrics(item->font);
    // At least six pixels more than the font height. Separators take half of this same height,
    // which MenuColumnWidth relies on when it doubles it back.
    const int height = std::max(base.height(), metrics.height() + 6);
    if (item->menuItemType == QStyleOptionMenuItem::Separator) return QSize(base.width(), height / 2);
    const QString text = item->text;
    const qsizetype tab = text.indexOf(u'\t');
    const QString caption = tab >= 0 ? text.left(tab) : text;
    // The width is built up from its parts, not from the base width; the '&' markers are left out
    // because they are not drawn as characters.
    int width = metrics.horizontalAdvance(QString(caption).remove(u'&'));
    if (tab >= 0) width += metrics.horizontalAdvance(text.mid(tab + 1)) + kAcceleratorGap;
    width += CheckMarkWidth(this, widget) + 2;
    // The column in front of the text.
    width += ((height / 2) * 2 + 1) + 2;
    return QSize(width, height);
}

void CBmpMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Scroller ||
        item->menuItemType == QStyleOptionMenuItem::TearOff || item->menuItemType == QStyleOptionMenuItem::EmptyArea) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Pen, brush and font change below, so both ways out after this point have to restore the
    // painter.
    painter->save();
    const QRect r = item->rect;
    const int column = MenuColumnWidth(*item);
    const bool selected = (item->state & State_Selected) != 0;
    const bool enabled = (item->state & State_Enabled) != 0;
    const QRect columnRect(r.left(), r.top(), column, r.height());
    painter->fillRect(columnRect, MenuRgb(kBmpMenuColumnGrey));
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    // The selection is painted over the whole row, the grey column included, so it has to come
    // after the column and before picture and text.
    if (selected && !separator) {
        painter->setPen(Qt::black);
        painter->setBrush(MenuRgb(kBmpMenuSelectedFill));
        // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's width and
        // height; the -1 keeps it inside the row.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        painter->fillRect(QRect(r.left() + column, r.top(), r.width() - column, r.height()), Qt::white);
    }
    if (separator) {
        const int y = r.top() + r.height() / 2;
        painter->setPen(MenuRgb(kBmpMenuGreyText));
        painter->drawLine(r.left() + column + 1, y, r.right() - 1, y);
        painter->setPen(Qt::white);
        painter->drawLine(r.left() + column + 1, y + 1, r.right() - 1, y + 1);
        painter->restore();
        return;
    }
    const QAction* action = ActionAt(widget, r);
    const QImage bitmap = MenuBitmap(action);
    // A disabled item shows no picture. One taller than the row starts at the row's top, since the
    // offset is held at 0 or more.
    if (!bitmap.isNull() && enabled) {
        DrawTransparent(*painter, r.left(), r.top() + std::max(0, (r.height() - bitmap.height()) / 2), bitmap.width(),
                        bitmap.height(), bitmap, kMagenta);
    }
    if (item->checked) {
        // The dot is used for items added as radio items and also for actions that Qt reports as
        // exclusive.
        const bool radio = (action && action->property(kBmpMenuRadioProperty).toBool()) ||
                           item->checkType == QStyleOptionMenuItem::Exclusive;
        QFont markFont = item->font;
        // The mark is a third larger than the text: a font height of 15 gives 15 * 4 / 3 = 20
        // pixels.
        markFont.setPixelSize(std::max(1, QFontMetrics(item->font).height() * 4 / 3));
        painter->setFont(markFont);
        painter->setPen(enabled ? Qt::black : MenuRgb(kBmpMenuGreyText));
        painter->drawText(columnRect, Qt::AlignCenter, radio ? QString(QChar(0x2022)) : QString(QChar(0x2713)));
    }
    const QRect textRect(r.left() + column + 2, r.top(), r.width() - column - 2 - CheckMarkWidth(this, widget),
                         r.height());
    const QString text = item->text;
    const qsizetype tab = text.indexOf(u'\t');
    const QString caption = tab >= 0 ? text.left(tab) : text;
    const QString accelerator = tab >= 0 ? text.mid(tab + 1) : QString();
    painter->setFont(item->font);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
    // A greyed item that is also selected gets plain grey text without the white copy.
    if (!enabled && !selected) {
        // Greyed text stands embossed: white one pixel right and down first.
        painter->setPen(Qt::white);
        painter->drawText(textRect.translated(1, 1), flags | Qt::AlignLeft, caption);
        if (!accelerator.isEmpty()) painter->drawText(textRect.translated(1, 1), flags | Qt::AlignRight, accelerator);
    }
    painter->setPen(enabled ? QColor(Qt::black) : MenuRgb(kBmpMenuGreyText));
    painter->drawText(textRect, flags | Qt::AlignLeft, caption);
    if (!accelerator.isEmpty()) painter->drawText(textRect, flags | Qt::AlignRight, accelerator);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Copying into a plain QStyleOption keeps just the common part, such as state and palette;
        // the rectangle and arrow colour are then replaced without touching the caller's option.
        QStyleOption arrow = *option;
        const int size = r.height() / 2;
        arrow.rect = QRect(r.right() - size - 2, r.top() + (r.height() - size) / 2, size, size);
        arrow.palette.setColor(QPalette::ButtonText, Qt::black);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}

// The menu -------------------------------------------------------------------------

CPBmpMenu::CPBmpMenu(QWidget* parent) : QMenu(parent) { ApplyLook(); }

CPBmpMenu::CPBmpMenu(const QString& title, QWidget* parent) : QMenu(title, parent) { ApplyLook(); }

void CPBmpMenu::SetLook(BmpMenuLook look) { g_bmpMenuLook = look; }

BmpMenuLook CPBmpMenu::GetLook() { return g_bmpMenuLook; }

void CPBmpMenu::ApplyLook() {
    // setStyle does not take ownership, so all menus can share the one style. In the system look
    // no style is set.
    if (g_bmpMenuLook == BmpMenuLook::kColumn) setStyle(CBmpMenuStyle::Instance());
}

QAction* CPBmpMenu::AddItem(int id, const CString& text, unsigned flags, bool radio) {
    if (id == -1 || (flags & MF_SEPARATOR)) return addSeparator();
    const BmpMenuText parts = ParseBmpMenuText(text);
    auto* action = new QAction(ToQString(parts.caption), this);
    SetMenuCommandId(action, id);
    // The accelerator becomes a real shortcut and is not kept in the text. QMenu joins it to the
    // caption behind a tab, which is where the style splits it again.
    if (!parts.accelerator.IsEmpty()) action->setShortcut(QKeySequence(ToQString(parts.accelerator)));
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    // A radio item is checkable even while unchecked; other items become checkable only when they
    // start checked.
    if ((flags & MF_CHECKED) || radio) {
        action->setCheckable(true);
        action->setChecked((flags & MF_CHECKED) != 0);
    }
    action->setProperty(kBmpMenuRadioProperty, radio);
    if (!parts.bitmap.IsEmpty()) {
        action->setProperty(kBmpMenuBitmapProperty, ToQString(parts.bitmap));
        // The system look shows the picture as the action's icon.
        const QImage bitmap = LoadResourceDIB(parts.bitmap.c_str());
        if (!bitmap.isNull()) {
            // The conversion provides an alpha channel; magenta pixels are then set to 0, which is
            // fully transparent.
            QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < masked.height(); ++y)
                for (int x = 0; x < masked.width(); ++x)
                    if ((masked.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) masked.setPixel(x, y, 0);
            action->setIcon(QIcon(QPixmap::fromImage(masked)));
        }
    }
    addAction(action);
    return action;
}

CPBmpMenu* CPBmpMenu::AddSubMenu(const CString& text) {
    // Only the caption is used here; an accelerator or bitmap name in the text is dropped.
    auto* sub = new CPBmpMenu(ToQString(ParseBmpMenuText(text).caption), this);
    addMenu(sub);
    return sub;
}

void CPBmpMenu::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Control and Meta combinations, and keys without one printable character such as arrows,
    // Return and space, keep QMenu's own handling.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!plain || typed.size() != 1 || !typed.at(0).isPrint() || typed.at(0).isSpace()) {
        QMenu::keyPressEvent(event);
        return;
    }
    const CString character = FromQString(typed);
    const QList<QAction*> list = actions();
    std::vector<MenuCharItem> items;
    items.reserve(static_cast<size_t>(list.size()));
    for (const QAction* action : list) {
        const bool usable = action->isVisible() && action->isEnabled() && !action->isSeparator();
        // Every action gets an entry, unusable ones with mnemonic 0, so the index in the answer is
        // also the index in the action list.
        items.push_back(MenuCharItem{usable ? MenuMnemonic(FromQString(action->text())) : '\0', action->menu() != nullptr});
    }
    const int highlighted = activeAction() ? static_cast<int>(list.indexOf(activeAction())) : -1;
    const MenuCharAnswer answer = ResolveMenuChar(items, highlighted, character.IsEmpty() ? '\0' : character[0]);
    // Only kNone is told apart; kExecute and kClose both go on to the Return key below, which
    // opens a submenu or triggers the item.
    if (answer.kind == MenuCharKind::kNone) {
        QApplication::beep();
        return;
    }
    // Executed as Return on the item executes it: the menu's own signals
    // and exec's answer stay as they are for a click.
    setActiveAction(list[answer.index]);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

/*
 * Runs a row of page tabs on QTabBar with its own painting, input handling and host protocol.
 * Clicks, arrow keys and mnemonics all end in SetCurSel, which asks the host, changes the tab,
 * tells the host and scrolls the tab into view. The bitmap data in m_items runs parallel to
 * QTabBar's tabs, index for index, so AddTab and RemoveTab must change both. Measuring in
 * tabSizeHint and painting in DrawTab use the same bitmap and margins and have to be changed
 * together.
 */
#include "uiframework/controls/PageTabControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>

#include "uiframework/controls/PictureCtrl.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/text/QtText.h"

namespace {

constexpr int kTabTextMarginX = 10;
constexpr int kTabTextMarginY = 3;
constexpr int kTabGap = 2;
constexpr int kBitmapGap = 5;

// Gives GetTabBitmap something lasting to return by reference when the index is no tab.
const CString& EmptyText() {
    static const CString empty;
    return empty;
}

}  // namespace

CPageTabControl::CPageTabControl(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(true);
    // Tabs keep the width from tabSizeHint and their full text; a row that is too long scrolls
    // instead of being squeezed.
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(true);
    // A click gives no focus by itself; mousePressEvent sets it where it is wanted.
    setFocusPolicy(Qt::TabFocus);
    setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
}

CPageTabControl::~CPageTabControl() = default;

// A host set with SetHost wins. Otherwise the ancestors are searched on each call, so a strip
// moved to another parent finds its new host. The result may be null, and SetCurSel then changes
// tabs without asking.
CPageTabHost* CPageTabControl::GetHost() const {
    if (m_host) return m_host;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<CPageTabHost*>(w)) return host;
    }
    return nullptr;
}

void CPageTabControl::AddTab(const char* text, const char* bitmapName, bool bitmapAtLeft) {
    // The item goes in first because addTab may ask tabSizeHint for the new tab at once, and the
    // bitmap must be found by then. A null text or name counts as empty.
    m_items.push_back(Item{CString(bitmapName ? bitmapName : ""), bitmapAtLeft});
    addTab(ToQString(text ? text : ""));
    update();
}

void CPageTabControl::RemoveTab(int index) {
    if (index < 0 || index >= count()) return;
    // Worked out before the removal, which changes both the count and the current index. With
    // three tabs and the last one current, Qt alone would settle on tab 1; here tab 0 is chosen.
    // The host is not asked or told from here.
    const bool wasLast = index == currentIndex() && index == count() - 1;
    m_items.erase(m_items.begin() + index);
    removeTab(index);
    // A current tab that no longer exists gives way to the first.
    if (wasLast && count() > 0) setCurrentIndex(0);
    update();
}

bool CPageTabControl::SetCurSel(int index, bool byUser) {
    if (index < 0 || index >= count()) return false;
    // Choosing the current tab again does not trouble the host and counts as success.
    if (index == currentIndex()) {
        if (!IsTabFullyVisible(index)) EnsureVisible(index);
        return true;
    }
    // The host is asked while the old tab is still current, and told once currentIndex() gives the
    // new one. A refusal leaves everything as it was.
    CPageTabHost* host = GetHost();
    if (host && host->OnTabChanging(index) != 0) return false;
    setCurrentIndex(index);
    if (host) host->OnTabChanged(index, byUser);
    EnsureVisible(index);
    update();
    return true;
}

bool CPageTabControl::SelectNext(bool forward) {
    const int n = count();
    if (n == 0) return false;
    const int current = currentIndex();
    // Adding n keeps the remainder from going negative: with 3 tabs, going back from tab 0 gives
    // (0 - 1 + 3) % 3 = 2.
    return SetCurSel(forward ? (current + 1) % n : (current - 1 + n) % n, true);
}

QRect CPageTabControl::VisibleArea() const {
    QRect area = rect();
    // Each visible button takes away the side of the area it stands on. In a strip 300 wide with
    // buttons at x 268 to 283 and 284 to 299, the right edge ends at 267, in whichever order the
    // buttons are found.
    for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (!button->isVisible()) continue;
        const QRect g = button->geometry();
        if (g.center().x() < area.center().x())
            area.setLeft(std::max(area.left(), g.right() + 1));
        else
            area.setRight(std::min(area.right(), g.left() - 1));
    }
    return area;
}

bool CPageTabControl::IsTabFullyVisible(int index) const {
    if (index < 0 || index >= count()) return false;
    const QRect tab = tabRect(index);
    const QRect area = VisibleArea();
    return !tab.isEmpty() && tab.left() >= area.left() && tab.right() <= area.right();
}

void CPageTabControl::EnsureVisible(int index) {
    if (index < 0 || index >= count()) return;
    // The scroll buttons move the row a tab at a time; press the one
    // towards the tab until it shows whole.
    QToolButton* left = nullptr;
    QToolButton* right = nullptr;
    // The scroll buttons are found among the child widgets by their arrows, as QTabBar offers no
    // access to them.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->arrowType() == Qt::LeftArrow) left = button;
        if (button->arrowType() == Qt::RightArrow) right = button;
    }
    // The count bounds the loop, since a tab wider than the visible area never shows whole. The
    // direction is worked out anew each round because a click moves the tabs. A missing, hidden or
    // disabled button ends the scrolling early.
    for (int step = 0; step < count() && !IsTabFullyVisible(index); ++step) {
        const bool towardsRight = tabRect(index).right() > VisibleArea().right();
        QToolButton* button = towardsRight ? right : left;
        if (!button || !button->isVisible() || !button->isEnabled()) break;
        button->click();
    }
    update();
}

bool CPageTabControl::EnableTabs(bool show) {
    const bool previous = m_shown;
    m_shown = show;
    update();
    return previous;
}

// The reference points into m_items for a valid index, so it must not be kept across AddTab or
// RemoveTab.
const CString& CPageTabControl::GetTabBitmap(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return EmptyText();
    return m_items[static_cast<size_t>(index)].bitmap;
}

QFont CPageTabControl::GetCurrentTabFont() const {
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
}

QFont CPageTabControl::GetOtherTabFont() const {
    QFont f = font();
    f.setWeight(QFont::Light);
    return f;
}

QSize CPageTabControl::tabSizeHint(int index) const {
    // Measured in the bold font, so a tab keeps its width when it becomes
    // current.
    const QFontMetrics bold(GetCurrentTabFont());
    const QString text = tabText(index);
    // The mnemonic marks are left out of the measure. A text 50 wide gives 50 + 20 = 70, and a
    // bitmap 16 wide adds 21 to make 91. A bitmap that cannot be loaded adds nothing, and DrawTab
    // leaves no room for it either.
    int width = bold.horizontalAdvance(QString(text).remove(u'&')) + 2 * kTabTextMarginX;
    const CString& bitmap = GetTabBitmap(index);
    if (!bitmap.IsEmpty()) {
        const QImage image = LoadResourceDIB(bitmap.c_str());
        if (!image.isNull()) width += image.width() + kBitmapGap;
    }
    const int height = bold.height() + 2 * (kTabTextMarginY + kTabGap);
    return QSize(width, height);
}

bool CPageTabControl::event(QEvent* event) {
    // Tab is caught here because QWidget::event would use it to move the focus before
    // keyPressEvent saw it. The key is consumed even when there is no host; with Ctrl or Alt it
    // goes on to QTabBar.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (CPageTabHost* host = GetHost()) host->OnTabKey(backwards);
            return true;
        }
    }
    if (event->type() == QEvent::Shortcut) {
        // A tab's mnemonic asks the host like every other change.
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        // The first tab with the letter wins. The shortcut is consumed even if that tab is
        // disabled or the tabs are hidden, so QTabBar never switches by itself.
        for (int i = 0; i < count(); ++i) {
            if (QKeySequence::mnemonic(tabText(i)) == shortcut->key()) {
                if (m_shown && isTabEnabled(i)) SetCurSel(i, true);
                return true;
            }
        }
        return true;
    }
    return QTabBar::event(event);
}

void CPageTabControl::DrawTab(QPainter& painter, int index, bool current) const {
    QStyleOptionTab option;
    initStyleOption(&option, index);
    // The style draws only the empty tab shape; bitmap and text follow below in this class's own
    // fonts and places.
    option.text.clear();
    option.icon = QIcon();
    if (!current) option.state &= ~QStyle::State_Selected;
    style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);
    QRect area = option.rect;
    if (current) area.translate(0, -1);
    const CString& bitmap = GetTabBitmap(index);
    // A tab without an entry in m_items gets the default item, so the index never reads past the
    // vector.
    const Item item = index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)] : Item{};
    if (!bitmap.IsEmpty()) {
        const QImage image = LoadResourceDIB(bitmap.c_str());
        if (!image.isNull()) {
            DrawBitmapInRect(bitmap.c_str(), painter, area, item.bitmapAtLeft);
            // The text is centred in what the bitmap leaves over: one 16 wide takes 21 pixels from
            // its side of the area.
            const int room = image.width() + kBitmapGap;
            if (item.bitmapAtLeft)
                area.setLeft(area.left() + room);
            else
                area.setRight(area.right() - room);
        }
    }
    painter.setFont(current ? GetCurrentTabFont() : GetOtherTabFont());
    painter.setPen(palette().color(isTabEnabled(index) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, tabText(index));
}

void CPageTabControl::paintEvent(QPaintEvent*) {
    if (!m_shown) return;
    QStylePainter painter(this);
    const int current = currentIndex();
    // The base line, two pixels high at the bottom, is painted first so that the tabs lie over it.
    if (drawBase()) {
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = shape();
        base.documentMode = documentMode();
        base.rect = QRect(0, height() - 2, width(), 2);
        if (current >= 0) base.selectedTabRect = tabRect(current);
        base.tabBarRect = rect();
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
    // Keeps a tab that is partly scrolled out from painting under the scroll buttons. The current
    // tab is drawn last, so it lies over its neighbours.
    painter.setClipRect(VisibleArea());
    for (int i = 0; i < count(); ++i) {
        if (i != current && tabRect(i).intersects(VisibleArea())) DrawTab(painter, i, false);
    }
    if (current >= 0) {
        DrawTab(painter, current, true);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = tabRect(current).adjusted(4, 4, -4, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void CPageTabControl::mousePressEvent(QMouseEvent* event) {
    if (!m_shown || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index < 0) return;
    // A click on the current tab takes the focus into the strip; a click on another tab leaves the
    // focus to the host's handling of the change.
    if (index == currentIndex()) {
        if (!IsTabFullyVisible(index)) EnsureVisible(index);
        setFocus(Qt::MouseFocusReason);
        return;
    }
    SetCurSel(index, true);
}

// The change was already made on the press, so QTabBar's own release handling is kept out.
void CPageTabControl::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CPageTabControl::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CPageTabControl::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // The focus is set after a successful change because the host may have moved it in
        // OnTabChanged. Left and Right are consumed even if the host refuses; other keys go on to
        // the parent.
        if (m_shown && SelectNext(event->key() == Qt::Key_Right)) setFocus(Qt::OtherFocusReason);
        return;
    }
    event->ignore();
}

// The wheel does not leaf through the pages.
void CPageTabControl::wheelEvent(QWheelEvent* event) { event->ignore(); }

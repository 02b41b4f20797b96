// CPageTabControl: the tab strip of dialogs with pages, on QTabBar.
//
// Before the current tab changes, whatever the cause (a click, the arrow
// keys, a mnemonic, the program), the strip asks its host, which may refuse
// (OnTabChanging answers non-zero); afterwards it tells it (OnTabChanged).
// Tab and Shift+Tab in the strip go to the host (OnTabKey), which moves the
// focus into the page. The current tab is drawn raised in a bold font, the
// others in a light one; a tab may carry a bitmap of the program's
// resources at either end. The tabs stand in one row; when they do not fit,
// scroll buttons move the row without changing the current tab. The arrow
// keys wrap from the last tab to the first and back.
#pragma once

#include <vector>

#include <QTabBar>

#include "platform/CString.h"

// What the strip asks and tells the window that holds it (the first
// ancestor that is one, or the one set with SetHost).
class CPageTabHost {
public:
    virtual ~CPageTabHost() = default;
    // The tab is about to become current; non-zero refuses.
    virtual int OnTabChanging(int newIndex) { return 0; }
    virtual void OnTabChanged(int newIndex, bool byUser) {}
    // Tab (backwards: Shift+Tab) pressed in the strip.
    virtual void OnTabKey(bool backwards) {}
};

class CPageTabControl : public QTabBar {
    Q_OBJECT
public:
    // The control id of the strip in its window.
    static constexpr int kControlId = 0x3020;

    explicit CPageTabControl(QWidget* parent = nullptr);
    ~CPageTabControl() override;

    void SetHost(CPageTabHost* host) { m_host = host; }
    CPageTabHost* GetHost() const;

    void AddTab(const char* text, const char* bitmapName = nullptr, bool bitmapAtLeft = true);
    void RemoveTab(int index);
    int GetTabCount() const { return count(); }
    int GetCurSel() const { return currentIndex(); }
    // Makes the tab current after asking the host; false when the host
    // refused or the index is no tab. The current tab is only scrolled
    // into view.
    bool SetCurSel(int index, bool byUser);
    // The next (or previous) tab, wrapping at the ends.
    bool SelectNext(bool forward);
    // Scrolls the row until the tab is wholly in view.
    void EnsureVisible(int index);
    bool IsTabFullyVisible(int index) const;
    // Shows or hides the tabs (hidden: nothing drawn, clicks ignored); the
    // former setting.
    virtual bool EnableTabs(bool show);

    const CString& GetTabBitmap(int index) const;
    // The fonts of the current tab and of the others.
    QFont GetCurrentTabFont() const;
    QFont GetOtherTabFont() const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Item {
        CString bitmap;
        bool bitmapAtLeft = true;
    };
    // The part of the strip the tabs show in (left of the scroll buttons).
    QRect VisibleArea() const;
    void DrawTab(QPainter& painter, int index, bool current) const;

    std::vector<Item> m_items;
    CPageTabHost* m_host = nullptr;
    bool m_shown = true;
};

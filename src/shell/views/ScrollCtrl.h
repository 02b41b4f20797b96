// CScrollCtrl: the scrolled area of a worksheet window. It holds one child,
// the worksheet's dialog, and scrolls by moving it; its scroll bars show
// while the child is larger than the area.
#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/views/ScrollRules.h"

class QScrollBar;

class CScrollCtrl : public QWidget {
    Q_OBJECT
public:
    // The control id of the area in the view dialog.
    static constexpr int kControlId = 1371;

    explicit CScrollCtrl(QWidget* parent = nullptr);
    ~CScrollCtrl() override;

    // The child that scrolls (null: none).
    void SetChild(QWidget* child);
    QWidget* GetChild() const { return m_child; }
    // The ranges from the child's size and the client area.
    void UpdateScrollRanges();
    int GetScrollPos(bool vertical) const { return vertical ? m_vPos : m_hPos; }
    int GetScrollMax(bool vertical) const { return vertical ? m_vMax : m_hMax; }
    // A scroll request as a bar gives it.
    void OnScroll(bool vertical, scrollrules::ScrollRequest request, int tracked = 0);
    // Scrolls straight to the position (kept within the range).
    void ScrollTo(bool vertical, int position);
    // The client area without the bars.
    QSize ClientSize() const;
    QScrollBar* ScrollBar(bool vertical) const;

signals:
    // The child moved by scrolling.
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void PlaceBars();
    void OnBarAction(bool vertical, int action);

    QPointer<QWidget> m_child;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    int m_hPos = 0;
    int m_vPos = 0;
    int m_hMax = 0;
    int m_vMax = 0;
    bool m_applying = false;
};

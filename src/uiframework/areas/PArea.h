// CPArea: a layout area of a dialog, the widget over CAreaCore (AreaCore.h).
//
// The dialog with areas (CPDialog2::CreateAreas) makes one of every static
// whose text begins with "#AREA" or "{qh:". The static's text is the
// area's header, a marked-up text whose first button run holds the arrow
// that turns between collapsed (right) and expanded (down); clicking it,
// or Alt+Up and Alt+Down on it, closes and opens the area. An area with a
// header draws an etched frame around its controls while expanded.
#pragma once

#include "uiframework/areas/AreaCore.h"
#include "uiframework/text/PText.h"

class CPDialog2;

class CPArea : public CPText {
    Q_OBJECT
public:
    explicit CPArea(QWidget* parent = nullptr);
    ~CPArea() override;

    bool IsExpanded() const override { return m_core.IsExpanded(); }
    bool IsArea() const override { return true; }
    // An area held collapsed draws its arrows red; none is held here.
    virtual bool IsHeldCollapsed() const { return false; }
    // Whether the control is inside the area.
    virtual bool Contains(const QWidget* ctrl) const;

    // Takes the place of the dialog's static with the id and sorts the
    // dialog's controls into the area's lists.
    bool Attach(CPDialog2* dialog, int areaId, bool selfDeleting);

    // 1 expands, 0 collapses, -1 toggles.
    void SetExpanded(int state);
    // The same through any control of a dialog: nothing unless it is an area.
    static void SetExpandedOf(QWidget* window, int state);
    // The state the dialog wants the area in (CPDialog2::IsAreaExpanded).
    void ApplyWantedState();
    bool SetSwapPair(int first, int second);
    void SetCtrlVisible(int id, bool show);
    void SetCtrlEnabled(int id, bool enable);
    bool AdoptLinkButton(int buttonId, int textId);
    void FocusFirstControl();
    // The header text after the arrow of the first link button.
    void SetHeaderText(const CString& text);
    void RepositionHeaderButtons();
    // The height of a header text laid out in the rectangle.
    int MeasureHeader(const CString& text, const QRect& rect) const;

    CAreaCore& Core() { return m_core; }
    const CAreaCore& Core() const { return m_core; }
    CPDialog2* GetDialog2() const;

protected:
    void Paint(QPainter& painter) override;
    void PlaceLinkButtons(const std::vector<CTextAction>& actions) override;
    QRect LayoutRect() const override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    CAreaCore m_core;
};

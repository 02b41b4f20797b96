// CPDateControl: the program's month calendar, a child window that shows one
// month as a grid of whole weeks under a header with the month's name and
// the year between two month-step buttons, a row of weekday names and a
// column of ISO week numbers. The user marks one date, several dates or a
// range with the mouse or the keyboard; the dates, the month shown, the
// sizes and the colours all belong to the date model (DateControlData.h),
// which makes the calendar when it is to be shown and owns it.
//
// It lives in the calendar drop-down of a date combo (template 904, item
// 9014 of the window class "VEMRA_PDATECONTROL"). It tells its owner of
// changes through the control protocol (PM_CHANGED, then PM_COMMITTED, for
// control 9014), moves the focus on for Tab, sends IDCANCEL for Escape and
// closes the drop-down when a date has been taken.
//
// Clicking the month's name or the year opens the shared menu of the
// months or of the years around the shown one. Holding a step button steps
// the month at once, after 700 ms, 350 ms later and then every 50 ms.
#pragma once

#include <memory>
#include <optional>

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "uiframework/controls/SpinStrip.h"
#include "uiframework/date/DateControlCore.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/menus/RButtonMenu.h"

class CPDateControlData;

// The window class of the calendar in dialog templates.
inline constexpr char kDateControlClass[] = "VEMRA_PDATECONTROL";
// The calendar drop-down's template: one calendar item, 9014.
extern const DlgTemplate g_calendarDropDownTemplate;

// Registers the calendar's window class for dialog templates (a blank
// window the calendar then takes the place of). Safe to call again.
void RegisterDateControlClass();

// What the calendar asks of the drop-down that holds it.
class CPCalendarDropDown {
public:
    virtual ~CPCalendarDropDown() = default;
    // Closes the drop-down taking the marked date (even while it is busy).
    virtual void CloseWithAcceptance() = 0;
    // The calendar lost the keyboard focus.
    virtual void OnCalendarKillFocus() = 0;
};

class CPDateControl : public QWidget, public CPDateControlCore, public CPCommandTarget {
    Q_OBJECT
public:
    explicit CPDateControl(QWidget* parent = nullptr);
    ~CPDateControl() override;

    // Takes the place of item 9014 of the owner (when it has one) with the
    // model, in the calendar's font, sized for the model's metrics at its
    // place.
    void Attach(QWidget* owner, CPDateControlData* model);
    QWidget* GetOwner() const { return m_owner; }
    // The repeat timer of the step buttons (a QTimer unless tests put one
    // of their own).
    void SetRepeatTimer(std::unique_ptr<CSpinTimer> timer);

    QRect GetClientRect() const override { return rect(); }
    void InvalidateAll() override { update(); }
    bool OnMenuCommand(int commandId) override;
    QSize sizeHint() const override { return GetControlSize(false); }

    // The font of the calendar's texts at a size in points (bold or not).
    static QFont CalendarFont(bool bold, int points);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void InvalidateRect(const QRect& rect) override { update(rect); }
    bool HasKeyboardFocus() const override { return hasFocus(); }
    void TakeFocus() override { setFocus(Qt::MouseFocusReason); }
    void StartRepeatTimer(int milliseconds) override { m_timer->Start(milliseconds); }
    void StopRepeatTimer() override { m_timer->Stop(); }
    bool HasOwner() const override { return m_owner != nullptr; }
    void SendToOwner(PCtrlMessage message) override;
    void PostNextCtrlToOwner(bool previous) override;
    void SendCancelToOwner() override;
    bool IsInDropDown() const override;
    void CloseDropDown() override;
    void NotifyDropDownFocusLost() override;
    void ShowMenu(const std::vector<CString>& texts, const QPoint& point, bool vCenter) override;
    std::optional<QSize> MeasureTitle(const CString& text) const override;
    bool IsShiftDown() const override;
    bool IsCtrlDown() const override;

private:
    void Press(QMouseEvent* event);
    void PaintStepButton(QPainter& painter, const QRect& rect, bool pressed, const char* glyph) const;
    Qt::KeyboardModifiers KeyModifiers() const;

    QPointer<QWidget> m_owner;
    std::unique_ptr<CSpinTimer> m_timer;
    std::optional<Qt::KeyboardModifiers> m_keyModifiers;  // while a key is handled
};

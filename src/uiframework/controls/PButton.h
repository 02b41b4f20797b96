// CPButton: the push button of the program's dialogs. It draws itself:
// framed (raised, sunken while pressed or latched down) or without a frame,
// with one or two bitmaps of the program's resources beside or above its
// caption, as its window text says (ButtonText.h). It is the dialog's
// default button while it has the focus, gives the text after the first
// line feed as its tooltip and, with no tab stop, never takes the focus:
// a click leaves it where it was (an edit field commits all the same, as
// the dialog does for every click).
//
// BM_CLICK (Click) presses and releases the button through the event
// queue, or at once when the setting "PostBMClick" is 0.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "uiframework/controls/ButtonText.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"

class CPDialog;

enum class PButtonLook : int {
    kFlat = 0,     // raised, with the hot edge while the mouse is over it
    kClassic = 1,  // the plain push-button frame
    kOutline = 2,  // no frame; a grey outline under the mouse; caption on the right
};

class CPButton : public QPushButton, public CPCtrl {
    Q_OBJECT
public:
    explicit CPButton(QWidget* parent = nullptr);
    // Takes the place of the existing button in its dialog, under its id,
    // and goes with the dialog's window.
    explicit CPButton(QPushButton* existing);
    ~CPButton() override;

    // Takes the place of the dialog's button with the id.
    bool Attach(CPDialog* dialog, int id);
    // Look from the program's default, every flag cleared.
    void Reset();

    // The latched-down state; returns the former one.
    virtual bool SetDown(bool down);
    virtual bool IsDown() const { return m_down; }

    void SetLook(PButtonLook look);
    PButtonLook GetLook() const { return m_look; }
    static void SetDefaultLook(PButtonLook look);
    static PButtonLook GetDefaultLook();
    // No tab stop: the button never takes the focus.
    void SetNoTabStop(bool on);
    bool HasNoTabStop() const { return m_noTabStop; }
    void SetNoFocusRect(bool on);
    void SetAutoDelete(bool on) { m_autoDelete = on; }
    bool IsAutoDelete() const { return m_autoDelete; }
    // The id of the default button this one took the default from while it
    // has the focus; -1 for none.
    int GetPreviousDefaultId() const { return m_previousDefault; }

    // BM_CLICK.
    void Click();

    PButtonText GetButtonText() const;
    // Whether the button shows the default outline now.
    bool IsDrawnAsDefault() const;
    bool IsHot() const { return m_hot; }

    int OnReflectCommand(int code) override { return 1; }
    int QueryValid() override { return PISVALID_VALID; }
    bool GetToolTipText(CString& text) override;
    void OnCtrlWindowDestroyed() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The whole button takes clicks.
    bool hitButton(const QPoint& pos) const override;

private:
    void Init();
    void DrawFrame(QPainter& painter, bool pressed, bool isDefault);

    PButtonLook m_look;
    bool m_noTabStop = false;
    bool m_noFocusRect = false;
    bool m_autoDelete = false;
    bool m_down = false;
    QPointer<QWidget> m_focusBeforeClick;
    int m_previousDefault = -1;
    bool m_hot = false;
};

// The value of the setting "PostBMClick" (1 unless the settings say
// otherwise), read the first time a button needs it.
int GetPostBMClickSetting();
// Forgets what the buttons read once (the setting above); the next button
// reads it again.
void ForgetSharedButtonResources();

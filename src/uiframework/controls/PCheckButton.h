// CPCheckButton and CPRadio: the program's check box and radio-button
// group, bound to a value through its integer (CPCtrlConnector::GetInt and
// SetInt).
//
// Neither changes its state by itself: a click (or Space) is first offered
// to the dialog (PM_QUERYCHANGE); only when the dialog agrees does the
// state change, the value learn it and the dialog hear PM_CHANGED and
// PM_COMMITTED. A refused click ends in PM_CHANGEREFUSED.
//
// A check button holds 0 (unchecked), 1 (checked) or 2 (indeterminate, a
// three-state button only). A radio group is one CPRadio per button, the
// first the head that holds the checked button's id; the group is the
// program's own, not an exclusive QButtonGroup, so it may have no button
// checked. Its value is the number given to the checked button (-1 for
// none). Tabbing into the group lands on the checked button (a checked
// radio button is the group's tab stop); the arrow keys move within the
// group and check the button they reach, through the click path, with the
// dialog's consent.
//
// When the dialog asks for it (CPDialog::UseOwnDisabledLook), a disabled
// button keeps its caption in the dialog's text colour.
#pragma once

#include <span>

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/CtrlNotify.h"

class CPDialog;

// The notification code of a double click on a button.
inline constexpr int kBnDoubleClicked = 5;
// The editability flags of both buttons.
inline constexpr int kButtonEditable = 0x400;
inline constexpr int kButtonEditMask = 0xC00;

class CPCheckButton : public QCheckBox, public CPCtrl {
    Q_OBJECT
public:
    explicit CPCheckButton(QWidget* parent = nullptr);

    // The check state as decimal text.
    virtual CString GetText();
    // Takes the place of the dialog's check box with the id (a three-state
    // box stays one) and shows the held state.
    bool Attach(CPDialog* dialog, int id);
    // The state as the window shows it (0, 1 or 2), also stored.
    int GetCheck();
    bool IsChecked() { return GetCheck() != 0; }
    // Stores the state and shows it (no protocol).
    void SetCheck(int state);
    bool IsThreeState() const { return m_threeState; }
    // Clicks are ignored unless the editability bits are kButtonEditable.
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    // The dialog deletes the button with its window (a button made for a value).
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    bool IsAutoDelete() const { return m_autoDelete; }

    void UpdateFromValue() override;
    void UpdateValue() override;
    int OnReflectCommand(int code) override;
    int QueryValid() override { return PISVALID_VALID; }
    void OnCtrlWindowDestroyed() override;

protected:
    // The state waits for the dialog's consent (OnReflectCommand).
    void nextCheckState() override {}
    // The whole button takes clicks, not only its box and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowState();

    int m_state = 0;
    int m_flags = kButtonEditable;
    bool m_autoDelete = false;
    bool m_threeState = false;
};

// One button of a radio group given as a pair; a list of pairs ends with a
// pair whose id or value is -1.
struct PRadioPair {
    int id;
    int value;
};

class CPRadio : public QRadioButton, public CPCtrl {
    Q_OBJECT
public:
    static constexpr int kMaxPairs = 19;

    explicit CPRadio(QWidget* parent = nullptr);
    ~CPRadio() override;

    // The group's value as decimal text: the checked button's value, -1.
    virtual CString GetText();
    // Checks the button with the id (-1: none) and unchecks the one checked
    // before; 0 when it was checked already, else 1.
    virtual int SetValue(int id);
    // A new member for a further button of the group.
    virtual CPRadio* CreateGroupMember();

    // Attaches the group through its first button: ids of the buttons (a -1
    // ends the list), values of the same length or empty (the buttons then
    // stand for -1). With values the first button is checked.
    bool Attach(CPDialog* dialog, std::span<const int> ids, std::span<const int> values = {});
    // The same from (id, value) pairs; more than kMaxPairs fails without
    // attaching anything.
    bool AttachPairs(CPDialog* dialog, std::span<const PRadioPair> pairs);
    bool IsCheckedId(int id) const;
    // The id of the checked button of the group; -1 for none.
    int GetCheckedId() const;
    // A required group is invalid while no button is checked.
    void SetRequired(bool required) { m_required = required; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    bool IsHead() const { return m_isHead; }
    int GetButtonId() const { return m_buttonId; }
    int GetButtonValue() const { return m_buttonValue; }
    CPRadio* GetNextMember() const { return m_next; }
    CPRadio* GetHead() const { return m_head; }

    void UpdateFromValue() override;
    void UpdateValue() override;
    int OnReflectCommand(int code) override;
    int QueryValid() override;
    void OnCtrlWindowDestroyed() override;

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AttachChain(CPDialog* dialog, CPRadio* head, std::span<const int> ids, std::span<const int> values);
    CPRadio* FindMember(int id) const;
    // Checks or unchecks the button; a checked radio button is its group's
    // tab stop.
    void SendCheck(bool checked);
    bool HasWindow() const { return m_hasWindow; }
    void Unlink();
    int Notify(PCtrlMessage message, int code);

    bool m_required = false;
    int m_checkedId = -1;
    bool m_isHead = false;
    bool m_autoDelete = false;
    int m_flags = kButtonEditable;
    int m_buttonId = -1;
    int m_buttonValue = -1;
    QPointer<CPRadio> m_next;
    QPointer<CPRadio> m_head;
    QPointer<QWidget> m_dialog;
    bool m_entering = false;
    bool m_hasWindow = false;
};

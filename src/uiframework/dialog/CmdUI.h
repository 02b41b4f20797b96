// The command-UI record: what a command's handler may do to whatever shows
// the command (a dialog's button, a menu item, a toolbar button) while the
// program is idle: enable it, check it, give it a text.
//
// A visible dialog offers one record per button to its OnUpdateCmdUI each
// time the event loop is about to wait (CPDialog::UpdateControlsOnIdle); a
// handler that does not answer leaves the button as it is. The main
// window's menus and toolbars use the QAction form.
#pragma once

#include <QPointer>

#include <optional>

#include "platform/CString.h"

class QAbstractButton;
class QAction;

class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    int GetId() const { return m_nID; }
    virtual void Enable(bool on = true) = 0;
    // 0 unchecked, 1 checked, 2 undetermined.
    virtual void SetCheck(int check = 1) = 0;
    virtual void SetText(const CString& text) = 0;

private:
    int m_nID;
};

// The answers of a pass kept and handed on at once: a handler (or a chain of
// them) that enables a command and then greys it again leaves whatever shows
// the command as it was, and so unpainted.
class CSettledCmdUI : public CCmdUI {
public:
    explicit CSettledCmdUI(int id) : CCmdUI(id) {}
    void Enable(bool on = true) override { m_enabled = on; }
    void SetCheck(int check = 1) override { m_check = check; }
    void SetText(const CString& text) override { m_text = text; }
    // Gives the target the last answer of each kind; nothing it was not told.
    void ApplyTo(CCmdUI& target) const;

private:
    std::optional<bool> m_enabled;
    std::optional<int> m_check;
    std::optional<CString> m_text;
};

// The record of a dialog's button (push button, check box, radio button).
class CButtonCmdUI : public CCmdUI {
public:
    CButtonCmdUI(int id, QAbstractButton* button);
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const CString& text) override;

private:
    QPointer<QAbstractButton> m_button;
};

// The record of a menu item or toolbar button.
class CActionCmdUI : public CCmdUI {
public:
    CActionCmdUI(int id, QAction* action);
    void Enable(bool on = true) override;
    void SetCheck(int check = 1) override;
    void SetText(const CString& text) override;

private:
    QPointer<QAction> m_action;
};

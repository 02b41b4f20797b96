// CPToolTipCtrl: a dialog's tooltip control. Its tools are windows of the
// dialog, each with a text of its own; resting the mouse on a tool shows
// the text (plain, never mark-up) while the control is active, in lines no
// wider than its maximum width.
//
// A dialog has at most one: ForDialog finds it among the dialog's children
// or makes it there, so it goes with the dialog.
#pragma once

#include <map>

#include <QObject>
#include <QPointer>

#include "platform/CString.h"

class QWidget;

class CPToolTipCtrl : public QObject {
    Q_OBJECT
public:
    explicit CPToolTipCtrl(QObject* parent = nullptr);
    ~CPToolTipCtrl() override;

    // The dialog's tooltip control, made as a child of the dialog when it
    // has none; null for no dialog.
    static CPToolTipCtrl* ForDialog(QWidget* dialog);

    // Makes the window a tool with the text (a tool that exists takes the
    // new text).
    void AddTool(QWidget* tool, const CString& text);
    // Makes the window a tool whose text is asked when the tip is shown:
    // the control answers for itself (AnswerToolTipText, through the
    // dialog the tooltip control belongs to), in lines of at most
    // kToolTipWrapWidth pixels. A tool that exists keeps its text.
    void AddCallbackTool(QWidget* tool);
    bool IsCallbackTool(const QWidget* tool) const;
    void DelTool(QWidget* tool);
    bool HasTool(const QWidget* tool) const;
    // The tool's text; empty for a window that is no tool.
    CString GetToolText(const QWidget* tool) const;
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    // Returns the former width; -1 means no limit.
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const { return m_maxWidth; }
    void Activate(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QObject*, std::pair<QPointer<QWidget>, CString>> m_tools;
    std::map<const QObject*, bool> m_callback;  // tools whose text is asked when shown
    int m_maxWidth = -1;
    bool m_active = false;
};

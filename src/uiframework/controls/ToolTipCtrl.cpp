/*
 * Shows tooltips for registered widgets by filtering their events. AddTool records a widget and
 * installs this object as its event filter; eventFilter then looks the widget up when Qt asks for
 * a tip and shows either the stored text or one asked for at that moment. Both maps are keyed by
 * object address, so an entry has to go when its widget is deleted or destroyed. Tips appear only
 * after Activate(true), as the control starts inactive.
 */
#include "uiframework/controls/ToolTipCtrl.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "uiframework/text/Clipboard.h"

CPToolTipCtrl::CPToolTipCtrl(QObject* parent) : QObject(parent) {}

CPToolTipCtrl::~CPToolTipCtrl() {
    for (auto& [key, tool] : m_tools) {
        if (tool.first) tool.first->removeEventFilter(this);
    }
}

CPToolTipCtrl* CPToolTipCtrl::ForDialog(QWidget* dialog) {
    if (!dialog) return nullptr;
    if (auto* found = dialog->findChild<CPToolTipCtrl*>(QString(), Qt::FindDirectChildrenOnly)) return found;
    return new CPToolTipCtrl(dialog);
}

void CPToolTipCtrl::AddTool(QWidget* tool, const CString& text) {
    if (!tool) return;
    auto [it, added] = m_tools.try_emplace(tool, QPointer<QWidget>(tool), text);
    // A known tool already has the filter and the destroyed connection, so only its text changes.
    if (!added) {
        it->second.second = text;
        return;
    }
    tool->installEventFilter(this);
    // When destroyed is emitted the QWidget part is already gone, so the raw address serves as
    // key. A stale entry would make a new widget at the same address look known, and it would get
    // no filter.
    connect(tool, &QObject::destroyed, this, [this](QObject* gone) {
        m_tools.erase(gone);
        m_callback.erase(gone);
    });
}

void CPToolTipCtrl::AddCallbackTool(QWidget* tool) {
    // Returning for a known tool keeps one with fixed text from becoming a callback tool.
    if (!tool || HasTool(tool)) return;
    AddTool(tool, CString());
    m_callback[tool] = true;
}

bool CPToolTipCtrl::IsCallbackTool(const QWidget* tool) const { return m_callback.count(tool) != 0; }

void CPToolTipCtrl::DelTool(QWidget* tool) {
    const auto it = m_tools.find(tool);
    if (it == m_tools.end()) return;
    tool->removeEventFilter(this);
    // Dropped with the entry, so that adding the tool again does not leave two connections.
    disconnect(tool, &QObject::destroyed, this, nullptr);
    m_tools.erase(it);
    m_callback.erase(tool);
    if (QToolTip::isVisible()) QToolTip::hideText();
}

bool CPToolTipCtrl::HasTool(const QWidget* tool) const { return m_tools.count(tool) != 0; }

CString CPToolTipCtrl::GetToolText(const QWidget* tool) const {
    const auto it = m_tools.find(tool);
    return it == m_tools.end() ? CString() : it->second.second;
}

int CPToolTipCtrl::SetMaxTipWidth(int width) {
    const int former = m_maxWidth;
    m_maxWidth = width;
    return former;
}

bool CPToolTipCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_active) {
        const auto it = m_tools.find(watched);
        if (it != m_tools.end() && it->second.first) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (IsCallbackTool(it->second.first)) {
                // The text stays empty if the answer does not fill it in; the result of the call
                // is not used.
                CString text;
                (void)AnswerToolTipText(qobject_cast<QWidget*>(parent()), it->second.first, text);
                ShowToolTipText(it->second.first, help->globalPos(), text, kToolTipWrapWidth);
            } else {
                ShowToolTipText(it->second.first, help->globalPos(), it->second.second, m_maxWidth);
            }
            // The event ends here, so the widget's own tooltip handling does not run as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

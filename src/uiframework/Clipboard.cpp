/*
 * Puts plain text on the system clipboard and reads it back through Qt, behind an open and close
 * pair. The transfer methods fetch the clipboard themselves and do not ask whether it was opened;
 * the open flag serves Open and Close alone. Writing goes through SetBytes and reading through
 * GetText, so both convert between CString and QString in one place. Two helpers for dialogs
 * follow: a search for an unused control id and a test for push buttons.
 */
#include "uiframework/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include <cstring>

#include "uiframework/CtrlNotify.h"
#include "uiframework/PApp.h"
#include "uiframework/QtText.h"

namespace {

// Null without a GUI application object, so the callers can fail quietly instead of reaching into
// Qt too early.
QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool CPClipboard::Open() {
    CloseIfOpen();
    if (!m_owner) {
        if (CPApp* app = CPApp::GetApp()) m_owner = app->GetMainWnd();
    }
    m_open = SystemClipboard() != nullptr;
    return m_open;
}

void CPClipboard::Close() {
    if (m_emptyOnClose) {
        if (QClipboard* clipboard = SystemClipboard()) clipboard->clear();
    }
    m_open = false;
}

bool CPClipboard::CloseIfOpen() {
    if (m_open) Close();
    return true;
}

bool CPClipboard::Empty() {
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return false;
    clipboard->clear();
    return true;
}

bool CPClipboard::SetBytes(const char* data, int length) {
    if (!data || length <= 0) return false;
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return false;
    // The length may count the closing NUL, as SetText passes it: "abc" with length 4 gives 3
    // characters.
    const int textLength = static_cast<int>(strnlen(data, static_cast<size_t>(length)));
    clipboard->setText(ToQString(CString(data, textLength)));
    return true;
}

bool CPClipboard::SetText(const CString& text) {
    return SetBytes(static_cast<const char*>(text), text.GetLength() + 1);
}

bool CPClipboard::PutText(const CString& text, const CString& separator, bool replace) {
    if (replace) return SetText(text);
    CString whole = GetText();
    // The separator goes between two texts only; an empty side adds none.
    if (!whole.IsEmpty() && !text.IsEmpty()) whole += separator;
    whole += text;
    return SetText(whole);
}

CString CPClipboard::GetText() {
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return CString();
    return FromQString(clipboard->text());
}

bool CPClipboard::GetData(unsigned format, void* buffer, int size) {
    if (format != CF_TEXT || !buffer || size <= 0) return false;
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard || clipboard->text().isEmpty()) return false;
    const CString text = GetText();
    std::memset(buffer, 0, static_cast<size_t>(size));
    std::memcpy(buffer, static_cast<const char*>(text), static_cast<size_t>(std::min(size, text.GetLength())));
    return true;
}

int FirstFreeCtrlId(const QWidget* dialog) {
    if (!dialog) return -1;
    const QList<QWidget*> children = dialog->findChildren<QWidget*>();
    // The lowest id that no descendant bears at any depth, since findChildren searches
    // recursively.
    for (int id = 20001; id <= 0xFFFE; ++id) {
        bool taken = false;
        for (const QWidget* child : children) {
            if (GetCtrlIdOf(child) == id) {
                taken = true;
                break;
            }
        }
        if (!taken) return id;
    }
    return -1;
}

bool IsPushButton(const QWidget* window) {
    // A checkable push button is a toggle and does not count.
    const auto* button = qobject_cast<const QPushButton*>(window);
    return button && !button->isCheckable();
}

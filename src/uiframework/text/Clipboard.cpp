/*
 * Moves plain text between CString and Qt's clipboard, and finds, wraps and shows the tooltips of
 * a dialog's controls. On the clipboard side writing ends in SetBytes and reading in GetText, and
 * both ask SystemClipboard anew for each call. A tooltip starts at ShowCtrlToolTip: the widget is
 * traced up to the control that holds it, that control gives its text, and ShowToolTipText cuts,
 * wraps and escapes it for Qt. A widget without an answer ends as an empty text, which hides the
 * tip.
 */
#include "uiframework/text/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QToolTip>

#include <cstring>

#include "uiframework/controls/PCtrl.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

// QGuiApplication::clipboard needs a GUI application object, so a program with only a
// QCoreApplication, or with none yet, gets null here and the callers fail quietly.
QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

// Closing first means that opening an object a second time with empty-on-close set clears the
// clipboard. The owner is a QPointer: once its window is destroyed it reads as null and the main
// window is looked up again.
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
    // The search for the NUL stops at length, so the data needs no terminator: "ab", NUL, "cd"
    // with length 5 gives the text "ab".
    const int textLength = static_cast<int>(strnlen(data, static_cast<size_t>(length)));
    clipboard->setText(ToQString(CString(data, textLength)));
    return true;
}

bool CPClipboard::SetText(const CString& text) {
    // Counting the NUL keeps the length at 1 or more, so an empty text passes the length check in
    // SetBytes and is set as an empty text.
    return SetBytes(static_cast<const char*>(text), text.GetLength() + 1);
}

bool CPClipboard::PutText(const CString& text, const CString& separator, bool replace) {
    if (replace) return SetText(text);
    CString whole = GetText();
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
    // Every refusal comes before the first write, so a false answer leaves the buffer untouched.
    // On success "abc" in a buffer of 8 becomes three characters and five zero bytes.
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
    // findChildren also descends into nested widgets, so an id used inside a group or page counts
    // as taken.
    const QList<QWidget*> children = dialog->findChildren<QWidget*>();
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
    const auto* button = qobject_cast<const QPushButton*>(window);
    return button && !button->isCheckable();
}

namespace {

// The dialog's control with the id: a registered control of a CPDialog,
// else a child of the window carrying the id.
QWidget* FindCtrl(QWidget* dialog, int ctrlId) {
    if (!dialog) return nullptr;
    if (auto* d = dynamic_cast<CPDialog*>(dialog)) return d->GetDlgItem(ctrlId);
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (GetCtrlIdOf(child) == ctrlId) return child;
    }
    return nullptr;
}

}  // namespace

bool AnswerToolTipText(QWidget* dialog, int ctrlId, CString& text) {
    text.Empty();
    QWidget* ctrl = FindCtrl(dialog, ctrlId);
    if (!ctrl) return false;
    // A control without a tooltip still answers true with an empty text; false is kept for an id
    // that finds no control.
    if (CPCtrl* c = GetPCtrl(ctrl)) {
        CString answer;
        if (c->GetToolTipText(answer)) text = answer.Left(kMaxToolTipText);
    }
    return true;
}

bool AnswerToolTipText(QWidget* dialog, const QWidget* tool, CString& text) {
    for (const QWidget* w = tool; w && w != dialog; w = w->parentWidget()) {
        const int id = GetCtrlIdOf(w);
        // The lookup must lead back to this very widget. An inner widget whose id belongs to
        // another control is passed over, and the walk goes on to its parent.
        if (id != -1 && FindCtrl(dialog, id) == w) return AnswerToolTipText(dialog, id, text);
    }
    text.Empty();
    return false;
}

// Fills lines greedily. With width 5 and a measure that counts characters, "ab cdefghij" first
// closes the line "ab", then cuts the long word into "cdefg" and "hij".
QString WrapToolTipText(const QString& text, int width, const std::function<int(const QString&)>& measure) {
    QString out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) out += QLatin1Char('\n');
        QString line;
        for (const QString& word : paragraphs[p].split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (measure(candidate) <= width || line.isEmpty()) {
                line = candidate;
            } else {
                out += line + QLatin1Char('\n');
                line = word;
            }
            // A word wider than a line is cut where it must be.
            while (line.size() > 1 && measure(line) > width) {
                // Starting at 1 puts at least one character on each line, so the loop ends even
                // when a single character is wider than the width.
                qsizetype fit = 1;
                while (fit < line.size() && measure(line.left(fit + 1)) <= width) ++fit;
                out += line.left(fit) + QLatin1Char('\n');
                line = line.mid(fit);
            }
        }
        out += line;
    }
    return out;
}

bool ShowToolTipText(QWidget* tool, const QPoint& globalPos, const CString& text, int wrapWidth) {
    if (text.IsEmpty()) {
        QToolTip::hideText();
        return false;
    }
    const QFontMetrics metrics(QToolTip::font());
    // The cut comes before wrapping, so line feeds added by the wrapping don't count towards the
    // limit.
    const QString shownText = ToQString(text.Left(kMaxToolTipText));
    const QString wrapped = wrapWidth > 0 ? WrapToolTipText(shownText, wrapWidth,
                                                            [&metrics](const QString& s) { return metrics.horizontalAdvance(s); })
                                          : shownText;
    // Shown as it is (never read as markup), in the lines made here; Qt puts
    // a tooltip above every other window and takes no focus.
    const QString shown = QStringLiteral("<p style='white-space:pre'>") + wrapped.toHtmlEscaped() + QStringLiteral("</p>");
    QToolTip::showText(globalPos, shown, tool);
    return true;
}

bool ShowCtrlToolTip(QWidget* dialog, QWidget* tool, const QPoint& globalPos) {
    CString text;
    if (!AnswerToolTipText(dialog, tool, text)) text.Empty();
    return ShowToolTipText(tool, globalPos, text, kToolTipWrapWidth);
}

/*
 * Builds two dialog templates and the classes that let a test follow an edit from key to log. A
 * printable key sent by TypeText makes BoundEdit ask the dialog first; if allowed, the line edit
 * changes, the new text goes to the bound value and the dialog is told. RecordingDialog logs each
 * of these calls in the order they arrive, and its answers decide whether the key is let through.
 * A value shown by the program takes the opposite way, and m_showing keeps that from being taken
 * for typing.
 */
#include "DialogFixtures.h"

#include <QApplication>
#include <QKeyEvent>

#include "foundation/values/CtrlConnector.h"

namespace {

// DIS_GROUP on the first radio button opens the group and on the note field ends it, so the two
// buttons exclude each other.
const DlgItem kSampleItems[] = {
    {IDC_NAME_LABEL, DlgItemKind::Static, "&Företagsnamn:", 7, 9, 60, 8, 0},
    {IDC_NAME, DlgItemKind::Edit, "", 70, 7, 150, 12, DIS_TABSTOP},
    {IDC_AMOUNT_LABEL, DlgItemKind::Static, "&Belopp:", 7, 25, 60, 8, 0},
    {IDC_AMOUNT, DlgItemKind::Edit, "", 70, 23, 80, 12, DIS_TABSTOP | DIS_RIGHT},
    {IDC_GROUP, DlgItemKind::GroupBox, "Val", 7, 40, 213, 40, 0},
    {IDC_CHECK, DlgItemKind::CheckBox, "&Koncernbidrag", 14, 51, 100, 10, DIS_TABSTOP},
    {IDC_RADIO_A, DlgItemKind::RadioButton, "Moderföretag", 14, 64, 80, 10, DIS_TABSTOP | DIS_GROUP},
    {IDC_RADIO_B, DlgItemKind::RadioButton, "Dotterföretag", 100, 64, 80, 10, 0},
    {IDC_NOTE, DlgItemKind::Edit, "", 7, 86, 213, 40, DIS_TABSTOP | DIS_MULTILINE | DIS_VSCROLL | DIS_GROUP},
    {IDC_LIST, DlgItemKind::ListBox, "", 7, 132, 140, 50, DIS_TABSTOP},
    {IDC_COMBO, DlgItemKind::ComboBox, "", 152, 132, 68, 60, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 60, 190, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 115, 190, 50, 14, DIS_TABSTOP},
    {IDC_APPLY, DlgItemKind::PushButton, "&Verkställ", 170, 190, 50, 14, DIS_TABSTOP},
};

// The ids are those of the sample above, but there is no IDOK and no default button.
const DlgItem kNoOkItems[] = {
    {IDC_NAME, DlgItemKind::Edit, "", 7, 7, 150, 12, DIS_TABSTOP},
    {IDC_AMOUNT, DlgItemKind::Edit, "", 7, 23, 80, 12, DIS_TABSTOP},
    {IDC_CHECK, DlgItemKind::CheckBox, "Kryss", 7, 40, 100, 10, DIS_TABSTOP},
    {IDC_APPLY, DlgItemKind::PushButton, "Verkställ", 7, 55, 50, 14, DIS_TABSTOP},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 60, 55, 50, 14, DIS_TABSTOP},
};

}  // namespace

const DlgTemplate g_sampleTemplate{4711, "Företagsuppgifter", 227, 211, DS_RESIZABLE, kSampleItems,
                                   static_cast<int>(std::size(kSampleItems))};
const DlgTemplate g_noOkTemplate{4712, "Utan OK", 170, 75, 0, kNoOkItems, static_cast<int>(std::size(kNoOkItems))};

void ShowActive(CPDialog& dialog) {
    // Created only if needed, so a dialog may be shown again with the same call.
    if (!dialog.IsWindowCreated()) dialog.Create();
    dialog.show();
    dialog.activateWindow();
    (void)QTest::qWaitForWindowActive(&dialog);
}

// The key code is 0, so only the event's text says what was typed. sendEvent delivers at once and
// straight to the widget, whether or not it has the focus, so the keys have been handled on
// return.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void BoundEdit::UpdateFromValue() {
    ++shown;
    // setText reports a change while it runs; the flag must be set around it so that
    // OnReflectCommand ignores that report.
    m_showing = true;
    setText(ToQString(GetValueText()));
    m_showing = false;
}

void BoundEdit::UpdateValue() {
    if (CPCtrlConnector* value = GetConnector()) value->SetText(FromQString(text()));
}

int BoundEdit::OnReflectCommand(int code) {
    switch (code) {
        case EN_CHANGE:
            // Without this, showing a value would write its text back into it and tell the dialog
            // of a change nobody made.
            if (m_showing) return 0;
            // The value is updated before the dialog is told, so a handler of PM_CHANGED already
            // reads the new one.
            UpdateValue();
            SendCtrlNotifyEx(PM_CHANGED, this, EN_CHANGE);
            return 0;
        case EN_SETFOCUS:
            SendCtrlNotifyEx(PM_SETFOCUS, this, code);
            return 0;
        case EN_KILLFOCUS:
            // A valid value is shown again in its own form when the focus leaves; with an invalid
            // one the typed text stays. The dialog hears of the lost focus before the commit.
            if (GetConnector() && GetConnector()->IsValid()) UpdateFromValue();
            SendCtrlNotifyEx(PM_KILLFOCUS, this, code);
            SendCtrlNotifyEx(PM_COMMITTED, this, code);
            return 0;
        default: return 0;
    }
}

// Empty text is valid, as the loop finds nothing to reject; "12,5" fails at the comma.
int BoundEdit::QueryValid() {
    // Accepts digits only, like an amount field.
    for (QChar c : text()) {
        if (!c.isDigit()) return PISVALID_INVALID;
    }
    return PISVALID_VALID;
}

void BoundEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Backspace, arrows and the like have no printable text, so they go to the line edit without a
    // question.
    if (!typed.isEmpty() && typed[0].isPrint()) {
        if (SendCtrlNotify(this, PM_QUERYCHANGE) == 0) {
            const CString ch = FromQString(typed);
            // The refused character is offered as a command key, "A" as 65; the cast keeps bytes
            // from 0x80 up positive. An answer of 0 means nobody used it, and the refusal is
            // reported. Either way the character is not inserted.
            if (SendCtrlNotifyEx(PM_ACTIVATE, this, static_cast<unsigned char>(ch[0])) == 0) SendCtrlNotify(this, PM_CHANGEREFUSED);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

std::string Line(const char* what, const PCtrlNotify& n) { return std::string(what) + " " + std::to_string(n.id); }

}  // namespace

int RecordingDialog::OnCtrlQueryChange(const PCtrlNotify& n) {
    log.push_back(Line("query", n));
    // An answer of 0 makes BoundEdit hold the key back.
    return allowChange;
}

int RecordingDialog::OnCtrlChangeRefused(const PCtrlNotify& n) {
    log.push_back(Line("refused", n));
    return CPDialog::OnCtrlChangeRefused(n);
}

int RecordingDialog::OnCtrlActivate(const PCtrlNotify& n) {
    log.push_back(Line("activate", n) + " " + std::to_string(n.code));
    // Anything but 0 says the key was used, and no "refused" line follows.
    return activateAnswer;
}

int RecordingDialog::OnCtrlChanged(const PCtrlNotify& n) {
    // describeChange runs during the notification, so its text shows the state at that moment.
    log.push_back(Line("changed", n) + (describeChange ? " " + describeChange(*this) : std::string()));
    return CPDialog::OnCtrlChanged(n);
}

int RecordingDialog::OnCtrlSetFocus(const PCtrlNotify& n) {
    log.push_back(Line("setfocus", n));
    return CPDialog::OnCtrlSetFocus(n);
}

int RecordingDialog::OnCtrlKillFocus(const PCtrlNotify& n) {
    log.push_back(Line("killfocus", n));
    return CPDialog::OnCtrlKillFocus(n);
}

int RecordingDialog::OnCtrlCommitted(const PCtrlNotify& n) {
    log.push_back(Line("committed", n));
    return CPDialog::OnCtrlCommitted(n);
}

bool RecordingDialog::OnCmdMsg(int id, int code) {
    // Logged before the command is handled, so lines caused by the handling come after it.
    log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
    return CPDialog::OnCmdMsg(id, code);
}

/*
 * Shows messages and questions in modal Qt message boxes and turns the clicked button into the
 * number the caller expects. Questions come in two forms: one takes a Windows-style type whose
 * bits select buttons, icon and default button and answers with an ID code, the other takes
 * captions of its own and answers with a 1-based position. In both, a const prepare method fills a
 * box that the show method owns on its stack, runs and then reads. The caption is the only state
 * kept between calls.
 */
#include "uiframework/QtMessageOutput.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "uiframework/QtText.h"

namespace {

struct ButtonInfo {
    QMessageBox::StandardButton button;
    int id;
    const char* caption;
};

// Read in both directions: PrepareBox takes captions from it and ButtonId takes result codes. A
// button offered by ButtonsOf but absent here would keep Qt's own caption and be reported as
// IDCANCEL.
const ButtonInfo kButtons[] = {
    {QMessageBox::Ok, IDOK, "OK"},
    {QMessageBox::Cancel, IDCANCEL, "Avbryt"},
    {QMessageBox::Abort, IDABORT, "&Avbryt"},
    {QMessageBox::Retry, IDRETRY, "&Försök igen"},
    {QMessageBox::Ignore, IDIGNORE, "&Ignorera"},
    {QMessageBox::Yes, IDYES, "&Ja"},
    {QMessageBox::No, IDNO, "&Nej"},
};

// The buttons of each button set, in the order they stand.
std::vector<QMessageBox::StandardButton> ButtonsOf(unsigned set) {
    switch (set) {
        case MB_OK: return {QMessageBox::Ok};
        case MB_OKCANCEL: return {QMessageBox::Ok, QMessageBox::Cancel};
        case MB_ABORTRETRYIGNORE: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case MB_YESNOCANCEL: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MB_YESNO: return {QMessageBox::Yes, QMessageBox::No};
        case MB_RETRYCANCEL: return {QMessageBox::Retry, QMessageBox::Cancel};
        // The empty list is how PrepareBox recognises an unknown set.
        default: return {};
    }
}

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & MB_ICONMASK) {
        case 0x10: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

CQtMessageOutput::CQtMessageOutput(const CString& caption) : m_caption(caption) {}

void CQtMessageOutput::Beep() { QApplication::beep(); }

bool CQtMessageOutput::IsLeftButtonDown() const {
    // Qt's record of the buttons follows the events it has processed, so a press still waiting in
    // the queue does not count yet.
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

int CQtMessageOutput::ButtonId(int standardButton) {
    for (const ButtonInfo& info : kButtons)
        if (info.button == standardButton) return info.id;
    return IDCANCEL;
}

bool CQtMessageOutput::PrepareBox(QMessageBox& box, const CString& text, unsigned type) const {
    box.setWindowTitle(m_caption.IsEmpty() ? QGuiApplication::applicationDisplayName() : ToQString(m_caption));
    box.setText(ToQString(text));
    box.setIcon(IconOf(type));
    std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(type & MB_TYPEMASK);
    const bool known = !buttons.empty();
    if (!known) buttons = {QMessageBox::Ok};
    // The flags carry no order, so the vector is kept for finding the default button by position
    // below.
    QMessageBox::StandardButtons set;
    for (QMessageBox::StandardButton b : buttons) set |= b;
    box.setStandardButtons(set);
    // button() gives null for a standard button that is not in this box, which skips its row.
    for (const ButtonInfo& info : kButtons)
        if (QAbstractButton* button = box.button(info.button)) button->setText(ToQString(info.caption));
    // The default button's zero-based index sits in the bits from 8 up: 0x100 with MB_YESNO gives
    // index 1, No. An index past the end falls back to the first button.
    const size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    return known;
}

int CQtMessageOutput::ShowMessageBox(const CString& text, unsigned type, unsigned) {
    QMessageBox box(QApplication::activeWindow());
    PrepareBox(box, text, type);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) {
        // Closed without a button: the escape button's answer.
        clicked = box.escapeButton();
    }
    return clicked ? ButtonId(box.standardButton(clicked)) : IDCANCEL;
}

std::vector<QAbstractButton*> CQtMessageOutput::PrepareButtonBox(QMessageBox& box, const CString& text,
                                                                 const CString& captions, unsigned icon,
                                                                 int defaultButton, int escapeResult) const {
    box.setWindowTitle(m_caption.IsEmpty() ? QGuiApplication::applicationDisplayName() : ToQString(m_caption));
    box.setText(ToQString(text));
    box.setIcon(IconOf(icon));
    std::vector<QAbstractButton*> buttons;
    int pos = 0;
    for (;;) {
        const CString caption = captions.Tokenize(";", pos);
        // pos turns negative once no caption is left, so it must be tested before the result
        // becomes a button.
        if (pos < 0) break;
        buttons.push_back(box.addButton(ToQString(caption), QMessageBox::ActionRole));
    }
    if (defaultButton >= 1 && defaultButton <= static_cast<int>(buttons.size()))
        box.setDefaultButton(static_cast<QPushButton*>(buttons[static_cast<size_t>(defaultButton - 1)]));
    // Since each button has ActionRole, Qt cannot pick an escape button among several by role. An
    // escapeResult outside 1 to the button count sets none.
    if (escapeResult >= 1 && escapeResult <= static_cast<int>(buttons.size()))
        box.setEscapeButton(buttons[static_cast<size_t>(escapeResult - 1)]);
    return buttons;
}

int CQtMessageOutput::ShowButtonBox(const CString& text, const CString& captions, unsigned icon, int defaultButton,
                                    int escapeResult) {
    QMessageBox box(QApplication::activeWindow());
    const std::vector<QAbstractButton*> buttons =
        PrepareButtonBox(box, text, captions, icon, defaultButton, escapeResult);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked) return static_cast<int>(i) + 1;
    // Reached when the click matches none of the caller's buttons, so escapeResult may also be a
    // value that is no button number, such as 0.
    return escapeResult;
}

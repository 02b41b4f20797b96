/*
 * Runs real message boxes, which block their caller, and answers them from a timer queued
 * beforehand. AnswerNextBox therefore has to be called before the box is shown; it fires inside
 * the box's own event loop, copies what the box displays into a Seen and then closes it. The tests
 * compare that copy and the returned answer with tables of button sets. Where only the setup of a
 * box matters, a QMessageBox is prepared and inspected without being shown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "QtTestApp.h"
#include "uiframework/QtMessageOutput.h"
#include "uiframework/QtText.h"

namespace {

// A copy taken while the box is up, since the checks run after it has closed. defaultCaption stays
// empty when the box has no default button.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList captions;
    QString defaultCaption;
};

// Waits for the modal box, records it and presses the button with caption
// press (the escape key when press is empty).
void AnswerNextBox(Seen& seen, const QString& press) {
    // The capture is by reference, so seen has to outlive the box. While no message box is modal
    // the function queues itself again, which polls without blocking the event loop.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(seen, press);  // not up yet
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.captions << b->text();
        // The order of the buttons depends on the platform's layout, so captions are compared
        // sorted.
        seen.captions.sort();
        if (box->defaultButton()) seen.defaultCaption = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons()) {
            // The caption has to match in full, its ampersand included: "&Avbryt" and "Avbryt" are
            // different buttons.
            if (!press.isEmpty() && b->text() == press) {
                b->click();
                return;
            }
        }
        // Also reached when no button has the caption, so a wrong caption still closes the box
        // instead of leaving the test blocked.
        box->reject();
    });
}

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

}  // namespace

TEST(QtMessageOutput, ShowsTheBoxAndAnswersTheButtonPressed) {
    QtTestApp();
    CQtMessageOutput output("Xeld Samtrak");
    struct Case {
        // Button set, icon and default button combined in one value. Without default bits the
        // first button is the default; MB_DEFBUTTON2 makes it "&Nej" in the Yes/No/Cancel row.
        unsigned type;
        const char* press;
        int answer;
        QMessageBox::Icon icon;
        std::vector<const char*> captions;
        const char* defaultCaption;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONWARNING, "OK", IDOK, QMessageBox::Warning, {"OK"}, "OK"},
        {MB_OKCANCEL | MB_ICONINFORMATION, "Avbryt", IDCANCEL, QMessageBox::Information, {"OK", "Avbryt"}, "OK"},
        {MB_YESNO | MB_ICONQUESTION, "&Nej", IDNO, QMessageBox::Question, {"&Ja", "&Nej"}, "&Ja"},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "&Ja", IDYES, QMessageBox::Question,
         {"&Ja", "&Nej", "Avbryt"}, "&Nej"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "&Ignorera", IDIGNORE, QMessageBox::NoIcon,
         {"&Avbryt", "&F\xF6rs\xF6k igen", "&Ignorera"}, "&Ignorera"},
        {MB_RETRYCANCEL | 0x10, "&F\xF6rs\xF6k igen", IDRETRY, QMessageBox::Critical,
         {"&F\xF6rs\xF6k igen", "Avbryt"}, "&F\xF6rs\xF6k igen"},
        {MB_OKCANCEL, "", IDCANCEL, QMessageBox::NoIcon, {"OK", "Avbryt"}, "OK"},  // escape
    };
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, ToQString(c.press));
        QStringList captions;
        for (const char* caption : c.captions) captions << ToQString(caption);
        EXPECT_EQ(output.ShowMessageBox("R\xE4kenskaps\xE5r saknas.", c.type, 2), c.answer) << c.type;
        EXPECT_EQ(seen.title, "Xeld Samtrak");
        EXPECT_EQ(seen.text, QString::fromUtf16(u"R\u00E4kenskaps\u00E5r saknas."));
        EXPECT_EQ(seen.icon, c.icon) << c.type;
        EXPECT_EQ(seen.captions, Sorted(captions)) << c.type;
        EXPECT_EQ(seen.defaultCaption, ToQString(c.defaultCaption)) << c.type;
    }
}

// The output is a local object, so the previous one is put back before it goes out of scope.
TEST(QtMessageOutput, LibraryMessagesGoThroughTheInstalledOutput) {
    QtTestApp();
    CQtMessageOutput output("Titel");
    CMessageOutput* previous = SetMessageOutput(&output);
    Seen seen;
    AnswerNextBox(seen, "&Ja");
    // No icon is passed here, yet the box shows a question mark: MessageAsk supplies it, as a
    // plain button set given to ShowMessageBox yields NoIcon.
    EXPECT_EQ(MessageAsk(MB_YESNO, "Spara \xE4ndringarna?"), IDYES);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.text, QString::fromUtf16(u"Spara \u00E4ndringarna?"));
    SetMessageOutput(previous);
}

// A button set of 9 is not known: PrepareBox reports false but still adds OK, so the box can be
// closed.
TEST(QtMessageOutput, UnknownButtonSetShowsOk) {
    QtTestApp();
    CQtMessageOutput output;
    QMessageBox box;
    EXPECT_FALSE(output.PrepareBox(box, "x", 9));
    ASSERT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.standardButton(box.buttons()[0]), QMessageBox::Ok);
    EXPECT_TRUE(output.PrepareBox(box, "x", MB_YESNO));
}

// Captions are separated by semicolons and the answer is the button's position counted from 1, so
// "&Hj\xE4lp" gives 3. The last two arguments choose the default and the escape button the same
// way: here Return would give 1 and Escape gives 2.
TEST(QtMessageOutput, ABoxWithButtonsOfItsOwn) {
    QtTestApp();
    CQtMessageOutput output("Xeld Samtrak");
    struct Case {
        const char* press;
        int answer;
    };
    const Case cases[] = {{"&Konvertera", 1}, {"&Hj\xE4lp", 3}, {"", 2}};  // "" presses Escape
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, ToQString(c.press));
        EXPECT_EQ(output.ShowButtonBox("Konvertera?", "&Konvertera;Avbryt;&Hj\xE4lp", MB_ICONQUESTION, 1, 2), c.answer)
            << c.press;
        EXPECT_EQ(seen.text, "Konvertera?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.captions, Sorted({"&Konvertera", "Avbryt", QString::fromUtf16(u"&Hj\u00E4lp")}));
        EXPECT_EQ(seen.defaultCaption, "&Konvertera");
    }
    QMessageBox box;
    // The returned buttons follow the caption order but are indexed from 0, so position 2 is
    // buttons[1].
    const auto buttons = output.PrepareButtonBox(box, "x", "&\xD6ppna;Avbryt", MB_ICONQUESTION, 2, 2);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(box.defaultButton(), buttons[1]);
    EXPECT_EQ(box.escapeButton(), buttons[1]);
}

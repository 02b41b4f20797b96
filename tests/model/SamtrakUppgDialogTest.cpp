// The group details dialog "Grunduppgifter" offscreen: its controls, the
// year a typed start fills in, the period keywords, the checks on OK, the
// question on Cancel, the closing's lock, the two buttons that open other
// dialogs and a screenshot (tests/dialog_118.png in the build folder).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "ModelDialogTestSupport.h"
#include "model/dialogs/GroupDetailsRules.h"
#include "model/dialogs/SamtrakUppg.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"

namespace modeltest {
namespace {

// Base set for these tests: a calendar-year closing for group and parent, with the year before it.
// fgPeriodNot, moderPeriodNot, manader and fgManader are left unset, and the opening test relies
// on that when it expects 1633, 1366 and 1367 to be empty. Changing a date here changes the
// expected texts of the tests that type over it.
SamtrakUppgFields AnnualClosing() {
    SamtrakUppgFields fields;
    fields.namn = "Koncernen 2024";
    fields.rakStart = "2024-01-01";
    fields.rakSlut = "2024-12-31";
    fields.fgStart = "2023-01-01";
    fields.fgSlut = "2023-12-31";
    fields.periodNot = "Not";
    fields.moderRakStart = "2024-01-01";
    fields.moderRakSlut = "2024-12-31";
    fields.moderFgStart = "2023-01-01";
    fields.moderFgSlut = "2023-12-31";
    // Type 1 comes up as the checked radio button 1217, type 2 as 1218.
    fields.periodTyp = 1;
    fields.autoNumrering = true;
    return fields;
}

// Built on the annual set, so the name stays "Koncernen 2024" while the dates move to a July-June
// year. The set must pass the checks on OK as it stands, because the refusal test breaks one field
// of it at a time.
SamtrakUppgFields InterimReport() {
    SamtrakUppgFields fields = AnnualClosing();
    fields.rakStart = "2024-07-01";
    fields.rakSlut = "2025-06-30";
    fields.fgStart = "2023-07-01";
    fields.fgSlut = "2024-06-30";
    fields.periodNot = "jan-jun";
    fields.fgPeriodNot = "jan-jun";
    fields.moderRakStart = "2024-07-01";
    fields.moderRakSlut = "2025-06-30";
    fields.moderFgStart = "2023-07-01";
    fields.moderFgSlut = "2024-06-30";
    fields.moderPeriodNot = "halvår";
    fields.periodTyp = 2;
    // The year fields span twelve months but the report covers only the first half, so the count
    // comes from its own pair of dates: 1 July to 31 December gives "6", the text expected in
    // 1366.
    fields.manader = MonthsText("2024-07-01", "2024-12-31");
    fields.fgManader = MonthsText("2023-07-01", "2023-12-31");
    fields.autoNumrering = false;
    return fields;
}

// Keeps one dialog at a time on top of the fixture's group. A test may call OpenWith again to
// start over with a fresh dialog, and `dialog` then means the new one.
class SamtrakUppgDialogTest : public OneDialogTest<CSamtrakUppg> {
protected:
    // The group goes in by pointer, so an unlocking done in the dialog can be read back from the
    // test's own group.
    void OpenWith(const SamtrakUppgFields& fields) { Open(fields, &group); }
    CString Text(int id) { return TextOf(*dialog, id); }
    // Judged by visibility, not by the object being gone: result(), GetFields() and the keyword
    // list are still read after the dialog has closed.
    bool Ended() const { return !dialog->isVisible(); }
    CPEditBase* Edit(int id) { return GetPEdit(dialog->GetDlgItem(id)); }
};

TEST_F(SamtrakUppgDialogTest, OpensWithItsControlsAndFields) {
    OpenWith(AnnualClosing());
    EXPECT_EQ(GetWindowText(dialog.get()), "Grunduppgifter");
    struct FieldCase {
        int id;
        const char* text;
    };
    for (const FieldCase& c : {FieldCase{1149, "Koncernen 2024"}, FieldCase{1213, "2024-01-01"},
                               FieldCase{1214, "2024-12-31"}, FieldCase{1215, "2023-01-01"},
                               FieldCase{1216, "2023-12-31"}, FieldCase{1634, "Not"}, FieldCase{1633, ""},
                               FieldCase{1219, "2024-01-01"}, FieldCase{1222, "2023-12-31"}, FieldCase{1366, ""},
                               FieldCase{1367, ""}}) {
        SCOPED_TRACE(c.id);
        // ASSERT, since a missing control leaves nothing to read a text from; SCOPED_TRACE names
        // the id that failed.
        ASSERT_NE(Edit(c.id), nullptr);
        EXPECT_EQ(Text(c.id), c.text);
    }
    for (int id : {1217, 1218, 1766, 1368, 1542, 1000, 2, 57670, 1638}) EXPECT_NE(dialog->GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(Text(1368), "&Samtrakstruktur ...");
    EXPECT_EQ(Text(1542), "&Valutor ...");
    EXPECT_EQ(Text(1638), "Samtraken");

    // The notes take ten characters, the dates are date fields.
    EXPECT_EQ(static_cast<QLineEdit*>(dialog->GetDlgItem(1634))->maxLength(), 10);
    EXPECT_EQ(static_cast<QLineEdit*>(dialog->GetDlgItem(1636))->maxLength(), 10);
    EXPECT_EQ(EditKind(Edit(1213)->GetFlags()), PEF_DATE);
    EXPECT_EQ(EditKind(Edit(1366)->GetFlags()), PEF_INT);

    // The type is shown, never editable, in the dialog's own disabled look.
    auto* annual = static_cast<QRadioButton*>(dialog->GetDlgItem(1217));
    auto* interim = static_cast<QRadioButton*>(dialog->GetDlgItem(1218));
    EXPECT_TRUE(annual->isChecked());
    EXPECT_FALSE(interim->isChecked());
    EXPECT_FALSE(annual->isEnabled());
    EXPECT_FALSE(interim->isEnabled());
    EXPECT_TRUE(dialog->UseOwnDisabledLook(1217));
    EXPECT_TRUE(dialog->UseOwnDisabledLook(1218));
    EXPECT_FALSE(dialog->UseOwnDisabledLook(1366));
    // Drawn so: the captions keep the dialog's dark text, not the grey of a
    // disabled button.
    for (int id : {1217, 1218}) {
        SCOPED_TRACE(id);
        const QImage image = dialog->GetDlgItem(id)->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            // The scan starts to the right of the round indicator, taken to be about as wide as
            // the control is high: an image 20 pixels high is read from x = 24. Otherwise the
            // indicator's own dark pixels could satisfy the check. An image too narrow to scan
            // leaves darkest at 255, which fails.
            for (int x = image.height() + 4; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        EXPECT_LT(darkest, 80);
    }

    // An annual closing: the month counts are read-only, their strips off.
    for (int id : {1366, 1367}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Edit(id)->IsReadOnly());
        ASSERT_NE(Edit(id)->GetSpinStrip(), nullptr);
        EXPECT_FALSE(Edit(id)->GetSpinStrip()->isEnabled());
    }
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog->GetDlgItem(1766))->isChecked());
    // Filling the controls on opening must not count as an edit, or an untouched dialog would ask
    // about saving on Cancel.
    EXPECT_FALSE(dialog->HasChanges());
    EXPECT_FALSE(dialog->IsFieldChanged());
}

TEST_F(SamtrakUppgDialogTest, TheMonthCountsAreEditableForAnInterimReport) {
    OpenWith(InterimReport());
    EXPECT_TRUE(static_cast<QRadioButton*>(dialog->GetDlgItem(1218))->isChecked());
    EXPECT_EQ(Text(1366), "6");
    EXPECT_EQ(Text(1367), "6");
    for (int id : {1366, 1367}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Edit(id)->IsReadOnly());
        EXPECT_TRUE(Edit(id)->GetSpinStrip()->isEnabled());
    }
    // A step of the strip goes through the protocol like typing.
    Focus(*dialog, 1366);
    // One step up from the "6" the dialog opened with gives "7", and the dialog counts as changed
    // just as after a keystroke.
    EXPECT_EQ(SendCtrlNotifyEx(PM_SPIN, dialog->GetDlgItem(1366), 1), 0);
    EXPECT_EQ(Text(1366), "7");
    EXPECT_TRUE(dialog->HasChanges());
    EXPECT_FALSE(static_cast<QCheckBox*>(dialog->GetDlgItem(1766))->isChecked());
}

TEST_F(SamtrakUppgDialogTest, ATypedStartFillsTheYearAndMarksTheKeywords) {
    OpenWith(AnnualClosing());
    // The last argument is the control that takes the focus afterwards; leaving 1213 is what
    // triggers the fill. From 2024-07-01 the end becomes the day before the same date next year,
    // 2025-06-30, the previous start moves one year back to 2023-07-01, and the previous end is
    // the day before the new start, 2024-06-30.
    TypeInto(*dialog, 1213, "2024-07-01", 1149);
    EXPECT_EQ(Text(1213), "2024-07-01");
    EXPECT_EQ(Text(1214), "2025-06-30");
    EXPECT_EQ(Text(1215), "2023-07-01");
    EXPECT_EQ(Text(1216), "2024-06-30");
    ASSERT_EQ(dialog->GetChangedKeywords().size(), 22u);
    EXPECT_EQ(dialog->GetChangedKeywords().front(), "Räkenskapsår");
    EXPECT_FALSE(dialog->IsFieldChanged());

    // Leaving the start again unchanged fills nothing.
    TypeInto(*dialog, 1214, "2025-05-31", 1149);
    Focus(*dialog, 1213);
    Focus(*dialog, 1149);
    EXPECT_EQ(Text(1214), "2025-05-31");
    // Still 22 after a second group date was edited: the keywords are not added twice.
    EXPECT_EQ(dialog->GetChangedKeywords().size(), 22u);
}

TEST_F(SamtrakUppgDialogTest, AGroupDateAddsTheKeywordsWithoutFillingAndTheParentStartTheOtherWay) {
    OpenWith(AnnualClosing());
    TypeInto(*dialog, 1215, "2022-07-01", 1149);
    EXPECT_EQ(dialog->GetChangedKeywords().size(), 22u);
    EXPECT_EQ(Text(1214), "2024-12-31");
    EXPECT_EQ(Text(1216), "2023-12-31");

    // Opened anew so that the keywords gathered by the first half do not hide what the parent's
    // start does.
    OpenWith(AnnualClosing());
    // The same year arithmetic on the parent's four dates: 2024-05-01 gives 2025-04-30, 2023-05-01
    // and 2024-04-30. No keyword is marked, unlike for the group's dates.
    TypeInto(*dialog, 1219, "2024-05-01", 1149);
    EXPECT_EQ(Text(1220), "2025-04-30");
    EXPECT_EQ(Text(1221), "2023-05-01");
    EXPECT_EQ(Text(1222), "2024-04-30");
    EXPECT_TRUE(dialog->GetChangedKeywords().empty());
    // The group's dates stay.
    EXPECT_EQ(Text(1214), "2024-12-31");
}

TEST_F(SamtrakUppgDialogTest, OkTakesTheFieldsAndHandsTheKeywordsToTheAnnualReport) {
    std::vector<CString> applied;
    // The callback writes to a local vector by reference, so it must not run after this test has
    // returned.
    GroupDialogServices().applyChangedKeywords = [&applied](const std::vector<CString>& keywords) {
        applied = keywords;
    };
    OpenWith(AnnualClosing());
    TypeInto(*dialog, 1149, "Nytt namn", 1213);
    // Typed after the name and left towards 1634, so the year is already filled in when OK reads
    // the fields; the three other group dates expected below were never typed.
    TypeInto(*dialog, 1213, "2024-07-01", 1634);
    TypeInto(*dialog, 1634, "helår 2024/25", 1149);  // cut at ten characters
    // The box was opened checked, so one click turns the numbering off.
    Click(*dialog, 1766);
    Click(*dialog, 1000);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(dialog->result(), IDOK);
    const SamtrakUppgFields& fields = dialog->GetFields();
    EXPECT_EQ(fields.namn, "Nytt namn");
    EXPECT_EQ(fields.rakStart, "2024-07-01");
    EXPECT_EQ(fields.rakSlut, "2025-06-30");
    EXPECT_EQ(fields.fgStart, "2023-07-01");
    EXPECT_EQ(fields.fgSlut, "2024-06-30");
    // "helår 2024" is exactly ten characters, with å counted as one.
    EXPECT_EQ(fields.periodNot, "helår 2024");
    EXPECT_EQ(fields.moderRakStart, "2024-01-01");
    EXPECT_EQ(fields.periodTyp, 1);
    EXPECT_FALSE(fields.autoNumrering);
    EXPECT_EQ(applied.size(), 22u);
    // Once handed over the list is emptied, so the same keywords cannot be applied a second time
    // from this dialog.
    EXPECT_TRUE(dialog->GetChangedKeywords().empty());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SamtrakUppgDialogTest, OkRefusesWithTheWarningOnTheFieldToMend) {
    struct OkCase {
        const char* name;
        std::function<void(SamtrakUppgFields&)> change;
        const char* message;
        int focusId;
    };
    // Each case spoils one field of a valid interim report, so the single box and the focused
    // control can only come from that field. The start case sets both dates to 2025-06-30: equal
    // dates are refused, the start must lie strictly before the end. One previous date without the
    // other is refused as well, and so is a previous month count of "0", though an empty one can
    // pass.
    const OkCase cases[] = {
        {"group end unreadable", [](SamtrakUppgFields& f) { f.rakSlut = "2024-12-32"; }, "Ogiltigt datum", 1214},
        {"group start at the end", [](SamtrakUppgFields& f) { f.rakStart = f.rakSlut; },
         "Startdatum måste ligga före slutdatum", 1213},
        {"group previous end missing", [](SamtrakUppgFields& f) { f.fgSlut = ""; }, "Ogiltigt datum", 1216},
        {"parent previous start missing", [](SamtrakUppgFields& f) { f.moderFgStart = ""; }, "Ogiltigt datum", 1221},
        {"interim without months", [](SamtrakUppgFields& f) { f.manader = ""; },
         "Du måste ange hur många månader delårsrapporten ska omfatta.", 1366},
        {"interim with no previous months", [](SamtrakUppgFields& f) { f.fgManader = "0"; },
         "Du måste ange hur många månader uppgifterna från föregående år omfattar.", 1367},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        SamtrakUppgFields fields = InterimReport();
        c.change(fields);
        OpenWith(fields);
        // The recorded boxes outlive a dialog, so they are cleared for the count of one to hold in
        // the next case.
        messages.boxes.clear();
        Click(*dialog, 1000);
        EXPECT_FALSE(Ended());
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.message);
        EXPECT_EQ(dialog->GetFocusedCtrlId(), c.focusId);
        EXPECT_EQ(dialog->GetFields().namn, fields.namn);
        // A refused OK leaves the dialog open, so it is closed by hand before the next one opens.
        dialog->DestroyWindow();
    }
    // Both previous dates empty and an empty previous month count pass.
    SamtrakUppgFields fields = InterimReport();
    // Leaving out the whole previous year is allowed, whereas the case above with only its end
    // missing is not.
    fields.fgStart = "";
    fields.fgSlut = "";
    fields.fgManader = "";
    OpenWith(fields);
    messages.boxes.clear();
    Click(*dialog, 1000);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(dialog->GetFields().periodTyp, 2);
    EXPECT_EQ(dialog->GetFields().manader, "6");
}

TEST_F(SamtrakUppgDialogTest, CancelAfterAChangeAsksWhetherToSave) {
    SamtrakUppgFields fields = AnnualClosing();
    // The empty end date serves both halves: Cancel without a change closes without checking it,
    // and Yes later stumbles on it.
    fields.rakSlut = "";  // left for the user to fill in
    OpenWith(fields);
    // Without a change Cancel closes at once.
    Click(*dialog, IDCANCEL);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(messages.boxes.empty());

    OpenWith(fields);
    TypeInto(*dialog, 1149, "Ändrat", 1634);
    // Cancel in the question: the dialog stays.
    messages.QueueAnswer(IDCANCEL);
    Click(*dialog, IDCANCEL);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Ska gjorda ändringar sparas?");
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_FALSE(Ended());
    // Yes with an invalid date: the warning, and the dialog stays open.
    messages.QueueAnswer(IDYES);
    Click(*dialog, IDCANCEL);
    // Boxes add up over the test: the first question, the second question and then the date
    // warning, which is therefore at index 2.
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[2].text, "Ogiltigt datum");
    EXPECT_FALSE(Ended());
    EXPECT_EQ(dialog->GetFocusedCtrlId(), 1214);
    // No: closed, nothing taken.
    messages.QueueAnswer(IDNO);
    // Escape is sent to 1214, where the warning left the focus, and has to work as Cancel from
    // inside a field.
    QTest::keyClick(dialog->GetDlgItem(1214), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(dialog->result(), IDCANCEL);
    // The typed "Ändrat" is dropped; GetFields still returns what the dialog was opened with.
    EXPECT_EQ(dialog->GetFields().namn, "Koncernen 2024");
}

TEST_F(SamtrakUppgDialogTest, YesOnCancelWithValidFieldsEndsWithOk) {
    OpenWith(AnnualClosing());
    TypeInto(*dialog, 1633, "Fg", 1149);
    messages.QueueAnswer(IDYES);
    Click(*dialog, IDCANCEL);
    EXPECT_TRUE(Ended());
    // Yes takes the same way out as the OK button, so the caller sees IDOK and the new fields
    // although Cancel was clicked.
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(dialog->GetFields().fgPeriodNot, "Fg");
}

TEST_F(SamtrakUppgDialogTest, ALockedClosingAsksToUnlockBeforeAFieldChanges) {
    // Set before opening; the value 1 means locked, and a Yes in the question turns it to 0.
    group.m_bLastBokslut = 1;
    OpenWith(AnnualClosing());
    Focus(*dialog, 1149);
    // Puts the caret after the text, so that a letter let through is appended and does not replace
    // a selection.
    QTest::keyClick(dialog->GetDlgItem(1149), Qt::Key_End);
    messages.QueueAnswer(IDNO);
    QTest::keyClicks(dialog->GetDlgItem(1149), "X");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    // After No the keystroke is lost, the group stays locked and the dialog has no change to save.
    EXPECT_EQ(Text(1149), "Koncernen 2024");
    EXPECT_EQ(group.m_bLastBokslut, 1);
    EXPECT_FALSE(dialog->HasChanges());

    messages.QueueAnswer(IDYES);
    QTest::keyClicks(dialog->GetDlgItem(1149), "X");
    // The key that raised the question goes on into the field after Yes; the user need not type it
    // again.
    EXPECT_EQ(Text(1149), "Koncernen 2024X");
    EXPECT_EQ(group.m_bLastBokslut, 0);
    EXPECT_TRUE(dialog->HasChanges());
    // Unlocked: the next key asks nothing.
    QTest::keyClicks(dialog->GetDlgItem(1149), "Y");
    // Two boxes, one for each "X"; the "Y" added none.
    EXPECT_EQ(messages.boxes.size(), 2u);
}

TEST_F(SamtrakUppgDialogTest, TheStructureAndCurrencyButtonsRunTheShellsCommands) {
    int structure = 0;
    int currencies = 0;
    GroupDialogServices().runGroupStructure = [&structure] { ++structure; };
    GroupDialogServices().editCurrencyTable = [&currencies] { ++currencies; };
    OpenWith(AnnualClosing());
    Click(*dialog, 1368);
    Click(*dialog, 1542);
    // Clicked twice so that the two counters end on different values and a mix-up of the buttons
    // would show.
    Click(*dialog, 1542);
    EXPECT_EQ(structure, 1);
    EXPECT_EQ(currencies, 2);
    EXPECT_FALSE(Ended());
    // Without the shell's commands the buttons do nothing.
    ResetGroupDialogServices();
    // The dialog was opened while the commands were set, so this click meets services that were
    // emptied under an open dialog.
    Click(*dialog, 1368);
    EXPECT_FALSE(Ended());
}

TEST_F(SamtrakUppgDialogTest, NamePlaceholdersAreReplacedThroughTheShell) {
    std::vector<std::string> asked;
    // Records each text it is asked about and answers with a fixed word, so both the questions and
    // the replaced texts can be checked.
    GroupDialogServices().substituteNames = [&asked](const CString& text) {
        asked.push_back(text.str());
        return CString("Ersatt");
    };
    OpenWith(AnnualClosing());
    // No text of this dialog holds a placeholder: nothing is asked.
    EXPECT_TRUE(asked.empty());
    const DlgItem items[] = {{IDC_STATIC, DlgItemKind::Static, "Om #Produkt#", 7, 7, 100, 8, 0},
                             {1000, DlgItemKind::DefPushButton, "&OK", 7, 20, 50, 14, DIS_TABSTOP}};
    // The last number is the length of items and must follow it if an item is added.
    const DlgTemplate tmpl{990, "#Produkt#", 120, 40, 0, items, 2};
    CModelDialog named(tmpl);
    ASSERT_TRUE(named.Create());
    EXPECT_EQ(GetWindowText(&named), "Ersatt");
    EXPECT_EQ(GetWindowText(named.GetCtrls().front()), "Ersatt");
    // The title is asked about first, then the controls; "&OK" has no placeholder and is never
    // sent.
    EXPECT_EQ(asked, (std::vector<std::string>{"#Produkt#", "Om #Produkt#"}));
    // A local dialog outside the fixture, so the test closes it itself.
    named.DestroyWindow();
}

TEST_F(SamtrakUppgDialogTest, ScreenshotOfAnInterimReport) {
    OpenWith(InterimReport());
    // Fixes which control has the focus in the picture.
    Focus(*dialog, 1149);
    SaveScreenshot(*dialog, "dialog_118.png");
}

}  // namespace
}  // namespace modeltest

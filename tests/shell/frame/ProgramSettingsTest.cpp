// The program settings command (33096) over the program settings dialog and
// the report settings dialog opened from it: what the dialogs show of the
// settings, what OK stores and Cancel keeps, the e-mail address of "Min
// sida" with its company, and the report font.
// Writes build-test/tests/AppSetup154.png and ReportSetup155.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "uiframework/ModalHelpers.h"
#include "shell/GroupFrameSupport.h"
#include "shell/app/ReportSettings.h"
#include "shell/dialogs/AppSetupDlg.h"
#include "uiframework/text/QtText.h"

namespace {

using shelltest::GroupFrameTest;

// Checks the program settings and report settings dialogs by working them as a user would and then
// reading back what the program holds. The fixture puts known values into the app, the shell
// services, the report settings and the frame, which the dialogs read when they open. Each dialog
// test first registers a callback for the next modal dialog and only then opens it, because the
// checks and clicks have to run while the dialog is up. The callback closes the dialog with OK or
// Cancel, and the stored values are checked once the opening call has returned. Two plain tests
// cover the rules behind the auto-save and font lists without a dialog.
QString SetupPicture(const char* name) { return QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + name; }

// Gives null both when the dialog has no such control and when the control is not a button.
QAbstractButton* Button(CPDialog& dialog, int id) { return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)); }
QComboBox* Combo(CPDialog& dialog, int id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
// Sends a mouse press and release to the middle of the button, so a disabled one does not react.
// The id must name a button, as the cast result is used directly.
void Click(CPDialog& dialog, int id) { QTest::mouseClick(Button(dialog, id), Qt::LeftButton); }
// A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
void SetEdit(CPDialog& dialog, int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    // setText replaces the whole text and emits textChanged but not textEdited, so a dialog that
    // follows the typing in a test has to listen to the former.
    edit->setText(ToQString(CString(text)));
}

TEST(AutoSaveEntries, FixedEntriesAndTheCurrentMinutes) {
    struct Case {
        int minutes;
        int count;
        int selected;
    };
    // The fixed entries 0, 5, 10 and 15 minutes stand at index 0 to 3. Any other positive value
    // gets an entry of its own after them: 7 and 16 give five entries with index 4 selected. Zero
    // and negative values add nothing and select index 0.
    const Case cases[] = {{7, 5, 4}, {0, 4, 0}, {-3, 4, 0}, {5, 4, 1}, {10, 4, 2}, {15, 4, 3}, {16, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const auto entries = AutoSaveEntries(c.minutes);
        ASSERT_EQ(static_cast<int>(entries.size()), c.count);
        EXPECT_EQ(AutoSaveSelection(entries, c.minutes), c.selected);
    }
    // Index 4 can be read here because the loop has already asserted five entries for 7 minutes; a
    // failed ASSERT there would have ended the test.
    const auto entries = AutoSaveEntries(7);
    EXPECT_EQ(entries[0].first, "Stäng av");
    EXPECT_EQ(entries[0].second, 0);
    EXPECT_EQ(entries[1].first, "var 5:e minut");
    EXPECT_EQ(entries[3].first, "var 15:e minut");
    EXPECT_EQ(entries[4].first, "var 7:e minut");
    EXPECT_EQ(entries[4].second, 7);
}

// The starting values are chosen so that a change made in a dialog can be told from the value
// before it. A new setting that a test compares after Cancel needs a known value here too.
class ProgramSettingsTest : public GroupFrameTest {
protected:
    void SetUp() override {
        // Runs first, as everything below uses the app and the frame, which this class does not
        // create itself.
        GroupFrameTest::SetUp();
        // Makes the e-mail address editable; the client manager test turns it off again before it
        // opens the dialog.
        ShellServices().standalone = true;
        // The order is left, top, right, bottom. Top and bottom are both 25, so a mix-up of those
        // two shows only in the test that stores 12 and 0.
        ReportSettings().margins = ReadMargins("30,25,20,25");
        app->m_strZeroBalanceText = "0";
        app->m_bStatusBar = true;
        app->m_bMinoritetFTab = true;
        app->m_bDontShowImportWarning = false;
        app->SetKvistelEmail("anna@byra.se");
        app->SetMyPageCompanyGuid("guid-1");
        // 7 is not among the fixed entries, so the dialog has to add a fifth one. The setting is
        // written before the timer is armed, and 7 is the interval the Cancel test expects to find
        // unchanged.
        app->WriteIntSetting("AutoSave", 7);
        frame->ArmAutoSaveTimer(true);
        frame->statusBar()->setVisible(true);
    }
};

TEST_F(ProgramSettingsTest, TheDialogShowsTheSettingsAndOkStoresThem) {
    // The checks sit inside the callback and would be skipped without a sound if the dialog never
    // opened; the flag is asserted after the command to rule that out.
    bool shown = false;
    WhenModalShown<CAppSetup>([&](CAppSetup& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Programinställningar"));
        EXPECT_TRUE(Button(dialog, IDC_SETUP_STATUSBAR)->isChecked());
        EXPECT_FALSE(Button(dialog, IDC_SETUP_CHECK_PRINT)->isVisible());
        EXPECT_FALSE(Button(dialog, IDC_SETUP_CHECK_LOCK)->isVisible());
        EXPECT_FALSE(Button(dialog, IDC_SETUP_IMPORT_WARNING)->isChecked());
        EXPECT_TRUE(Button(dialog, IDC_SETUP_MINORITY)->isChecked());
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_MARGIN_TOP), "25");
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_MARGIN_LEFT), "30");
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_MARGIN_RIGHT), "20");
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_MARGIN_BOTTOM), "25");
        EXPECT_TRUE(Button(dialog, IDC_SETUP_ZERO_NOUGHT)->isChecked());
        EXPECT_FALSE(Button(dialog, IDC_SETUP_ZERO_DASH)->isChecked());
        QComboBox* autoSave = Combo(dialog, IDC_SETUP_AUTOSAVE);
        ASSERT_NE(autoSave, nullptr);
        EXPECT_EQ(autoSave->count(), 5);
        EXPECT_EQ(autoSave->currentText(), QStringLiteral("var 7:e minut"));
        auto* email = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_SETUP_EMAIL));
        ASSERT_NE(email, nullptr);
        EXPECT_TRUE(email->isEnabled());
        EXPECT_EQ(email->maxLength(), 100);
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_EMAIL), "anna@byra.se");
        // No annual report installed: its formatting button is greyed.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SETUP_ANNUAL_REPORT)->isEnabled());
        // Lets pending layout and paint events finish, so that the picture shows the dialog in its
        // final state.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(SetupPicture("AppSetup154.png"), "PNG"));

        // The clicks toggle, so their result depends on the fixture: the status bar and minority
        // boxes go from on to off, the import warning box from off to on.
        Click(dialog, IDC_SETUP_STATUSBAR);
        Click(dialog, IDC_SETUP_IMPORT_WARNING);
        Click(dialog, IDC_SETUP_MINORITY);
        SetEdit(dialog, IDC_SETUP_MARGIN_TOP, "12");
        // Margins are taken as typed, with no clamping: a negative value, 200 and 0 all reach the
        // stored rectangle.
        SetEdit(dialog, IDC_SETUP_MARGIN_LEFT, "-5");
        SetEdit(dialog, IDC_SETUP_MARGIN_RIGHT, "200");
        SetEdit(dialog, IDC_SETUP_MARGIN_BOTTOM, "0");
        Click(dialog, IDC_SETUP_ZERO_DASH);
        // Index 0 is "Stäng av", 0 minutes: afterwards the interval is 0 and the timer is not
        // armed.
        autoSave->setCurrentIndex(0);
        SetEdit(dialog, IDC_SETUP_EMAIL, "ANNA@Byra.SE");  // the letter case alone
        Click(dialog, IDC_SETUP_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(app->m_bStatusBar);
    EXPECT_FALSE(frame->statusBar()->isVisible());
    // The box has the same sense as the flag: ticked means that the warning is not shown.
    EXPECT_TRUE(app->m_bDontShowImportWarning);
    EXPECT_FALSE(app->m_bMinoritetFTab);
    // The minority choice is held in two places, the app and the shell services, and OK has to
    // bring both in step.
    EXPECT_FALSE(ShellServices().minoritetFTab);
    // CRect takes left, top, right, bottom, so the typed top 12 comes second, after the left -5.
    EXPECT_EQ(ReportSettings().margins, CRect(-5, 12, 200, 0));
    EXPECT_EQ(FormatMargins(ReportSettings().margins), "-5,12,200,0");
    EXPECT_EQ(app->GetZeroBalanceText(), "-");
    EXPECT_EQ(frame->AutoSaveInterval(), 0);
    EXPECT_FALSE(frame->IsAutoSaveArmed());
    EXPECT_EQ(app->GetKvistelEmail(), "ANNA@Byra.SE");
    EXPECT_EQ(app->GetMyPageCompanyGuid(), "guid-1");  // the same address: the company stays

    // A new address forgets the company; nothing selected saves every 10
    // minutes; "0 (nolla)" stores "0".
    WhenModalShown<CAppSetup>([&](CAppSetup& dialog) {
        EXPECT_FALSE(Button(dialog, IDC_SETUP_STATUSBAR)->isChecked());
        EXPECT_EQ(Combo(dialog, IDC_SETUP_AUTOSAVE)->currentText(), QStringLiteral("Stäng av"));
        // The stored interval is now 0, which is a fixed entry, so the extra one for 7 minutes is
        // gone.
        EXPECT_EQ(Combo(dialog, IDC_SETUP_AUTOSAVE)->count(), 4);
        Combo(dialog, IDC_SETUP_AUTOSAVE)->setCurrentIndex(-1);
        Click(dialog, IDC_SETUP_ZERO_NOUGHT);
        Click(dialog, IDC_SETUP_STATUSBAR);
        SetEdit(dialog, IDC_SETUP_EMAIL, "ny@byra.se");
        Click(dialog, IDC_SETUP_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    EXPECT_EQ(frame->AutoSaveInterval(), 10);
    EXPECT_TRUE(frame->IsAutoSaveArmed());
    EXPECT_EQ(app->GetZeroBalanceText(), "0");
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_EQ(app->GetKvistelEmail(), "ny@byra.se");
    EXPECT_EQ(app->GetMyPageCompanyGuid(), "");
}

TEST_F(ProgramSettingsTest, CancelAppliesOnlyTheStatusBar) {
    // The bar was hidden without the flag knowing; cancel shows it by the
    // flag and keeps everything else.
    frame->statusBar()->setVisible(false);
    WhenModalShown<CAppSetup>([&](CAppSetup& dialog) {
        // Unticks the box, yet the bar must be visible after Cancel: the flag decides, and the
        // click has not reached it.
        Click(dialog, IDC_SETUP_STATUSBAR);
        Click(dialog, IDC_SETUP_MINORITY);
        SetEdit(dialog, IDC_SETUP_MARGIN_TOP, "1");
        Click(dialog, IDC_SETUP_ZERO_DASH);
        // Index 1 is 5 minutes, different from the 7 in force, so the unchanged interval below
        // proves that the choice was dropped.
        Combo(dialog, IDC_SETUP_AUTOSAVE)->setCurrentIndex(1);
        SetEdit(dialog, IDC_SETUP_EMAIL, "annan@byra.se");
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_TRUE(app->m_bStatusBar);
    EXPECT_TRUE(app->m_bMinoritetFTab);
    EXPECT_EQ(ReportSettings().margins, CRect(30, 25, 20, 25));
    EXPECT_EQ(app->GetZeroBalanceText(), "0");
    EXPECT_EQ(frame->AutoSaveInterval(), 7);
    EXPECT_EQ(app->GetKvistelEmail(), "anna@byra.se");
    EXPECT_EQ(app->GetMyPageCompanyGuid(), "guid-1");
}

TEST_F(ProgramSettingsTest, UnderTheClientManagerTheAddressIsNotEditable) {
    ShellServices().standalone = false;
    // This address takes the place of the one the fixture set: the dialog shows it greyed, and it
    // is still the one in force after OK.
    app->m_khData.m_userEmail = CString("klient@byra.se");
    WhenModalShown<CAppSetup>([&](CAppSetup& dialog) {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SETUP_EMAIL)->isEnabled());
        EXPECT_EQ(dialog.GetItemText(IDC_SETUP_EMAIL), "klient@byra.se");
        Click(dialog, IDC_SETUP_OK);
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    EXPECT_EQ(app->GetKvistelEmail(), "klient@byra.se");
}

// A family two makers ship is one entry, named without the maker Qt puts
// in brackets; a bracket inside a name stays.
TEST(ReportFontFamilies, TheMakersBracketGoesAndTheFamilyIsListedOnce) {
    // Six names become four in the order of their first appearance. Only a bracket at the end is
    // cut, so "Nimbus Sans [UKWN]" falls together with the plain "Nimbus Sans", while "Font [1]
    // Sans" keeps its bracket.
    EXPECT_EQ(PlainFontFamilies({"C059 [UKWN]", "C059 [URW]", "DejaVu Sans", "Nimbus Sans [UKWN]", "Nimbus Sans",
                                 "Font [1] Sans"}),
              (QStringList{"C059", "DejaVu Sans", "Nimbus Sans", "Font [1] Sans"}));
    EXPECT_TRUE(PlainFontFamilies({}).isEmpty());
}

TEST_F(ProgramSettingsTest, ReportSettingsTakeTheFaceAndTheSizeTyped) {
    const QStringList families = ScreenFontFamilies();
    // The test needs a real face to choose, and first() must not be called on an empty list.
    ASSERT_FALSE(families.isEmpty());
    const CString face = FromQString(families.first());

    // A face the screen does not have is not chosen: OK leaves no face. A
    // size below 4 draws the sample at 4 points and is stored as typed.
    ReportSettings().tableFont = "Finns Inte Alls";
    ReportSettings().bodySize = 2;
    bool shown = false;
    WhenModalShown<CAppSetup>([&](CAppSetup& setup) {
        // Registered inside the outer callback, before the click on the report button, as that
        // click is what opens the inner dialog.
        WhenModalShown<CReportSetup>([&](CReportSetup& report) {
            shown = true;
            EXPECT_EQ(report.windowTitle(), QStringLiteral("Rapportinställningar"));
            EXPECT_EQ(Combo(report, IDC_REPORT_FONT)->currentIndex(), -1);
            EXPECT_EQ(Combo(report, IDC_REPORT_FONT)->count(), families.size());
            EXPECT_EQ(report.GetItemText(IDC_REPORT_SIZE), "2");
            const int dpi = report.GetDlgItem(IDC_REPORT_SAMPLE)->logicalDpiY();
            // Points become pixels as size * dpi / 72, and the added 36, half of 72, rounds to the
            // nearest. At 96 dpi, 4 points give (384 + 36) / 72 = 5 pixels and 24 points give 32.
            EXPECT_EQ(report.GetSamplePixelSize(), (4 * dpi + 36) / 72);
            EXPECT_EQ(report.GetDlgItem(IDC_REPORT_SAMPLE)->font().pixelSize(), (4 * dpi + 36) / 72);
            SetEdit(report, IDC_REPORT_SIZE, "24");
            // The sample follows the typed size at once, before OK is pressed.
            EXPECT_EQ(report.GetDlgItem(IDC_REPORT_SAMPLE)->font().pixelSize(), (24 * dpi + 36) / 72);
            SetEdit(report, IDC_REPORT_SIZE, "2");
            Click(report, IDC_SETUP_OK);
        });
        Click(setup, IDC_SETUP_REPORT);
        Click(setup, IDCANCEL);  // the report settings are taken all the same
    });
    EXPECT_TRUE(frame->SendCommand(ID_PROGRAM_SETTINGS));
    ASSERT_TRUE(shown);
    // The unknown face is not kept: with nothing selected in the list, OK stores an empty name
    // over it.
    EXPECT_EQ(ReportSettings().tableFont, "");
    EXPECT_EQ(ReportSettings().bodySize, 2);

    // A face of the screen: the sample shows it, OK stores it; Cancel
    // changes nothing.
    ReportSettings().tableFont = face;
    ReportSettings().bodySize = 11;
    WhenModalShown<CReportSetup>([&](CReportSetup& report) {
        EXPECT_EQ(report.GetSampleFace(), face);
        EXPECT_EQ(report.GetDlgItem(IDC_REPORT_SAMPLE)->font().family(), families.first());
        QApplication::processEvents();
        EXPECT_TRUE(report.grab().save(SetupPicture("ReportSetup155.png"), "PNG"));
        SetEdit(report, IDC_REPORT_SIZE, "14");
        Click(report, IDC_SETUP_OK);
    });
    // Opens the report settings directly, without the program settings dialog around them.
    RunReportSetup(frame.get());
    EXPECT_EQ(ReportSettings().tableFont, face);
    EXPECT_EQ(ReportSettings().bodySize, 14);
    WhenModalShown<CReportSetup>([&](CReportSetup& report) {
        // With OK these two changes would have stored an empty face and size 30, so the old values
        // below show that Cancel took neither.
        Combo(report, IDC_REPORT_FONT)->setCurrentIndex(-1);
        SetEdit(report, IDC_REPORT_SIZE, "30");
        Click(report, IDCANCEL);
    });
    RunReportSetup(frame.get());
    EXPECT_EQ(ReportSettings().tableFont, face);
    EXPECT_EQ(ReportSettings().bodySize, 14);
}

}  // namespace

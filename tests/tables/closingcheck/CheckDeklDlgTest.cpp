// The closing check's dialog (template 138) offscreen with real clicks: the
// rows under their headings with the kinds and the done mark, the views and
// the kind boxes, marking (an error refused, a warning kept by "&OK" and
// dropped by "&Avbryt"), "Gå &till" on a tax finding, "S&para
// inställningar", the minimum size, the run with nothing to report, and the
// picture closing_check_138.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include "GuiTestApp.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "tables/closingcheck/CheckDeklDlg.h"
#include "tables/closingcheck/ClosingCheckFixture.h"
#include "tables/closingcheck/KlarCheckList.h"
#include "uiframework/SettingsAppSupport.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace closingchecktest;

// Drives the closing check's modal dialog with simulated clicks against a group prepared to give
// exactly three findings, and compares the rows, the stored marks and the stored settings with
// what each click should cause. SetUp plants two tax warnings and one column error and stores one
// earlier done mark. Run hands over an action for the dialog and then starts the check, so the
// expectations inside a lambda see the open dialog and those after Run see what outlived it. View
// mode, warnings switch, marks and navigation hooks are shared beyond the dialog, so tests set or
// restore them explicitly.
class CheckDeklDlgTest : public ClosingCheckTest {
protected:
    // Qt widgets need an application object, so it is ensured here, before SetUp or a test body
    // can create the dialog.
    CheckDeklDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        ClosingCheckTest::SetUp();
        report.open = false;
        InstallKlarCheckList();
        // The signature that a mark set during the test gets. It differs from the "AB" of the
        // earlier mark, so Marks() shows who set which.
        ShellServices().signature = "EK";
        // The view mode and the warnings switch outlive a dialog, and tests below change both.
        // Without this reset the row numbers would depend on which test ran before.
        SetClosingCheckViewMode(0);
        StoreClosingCheckWarnings(true);
        // Two tax warnings (chained) and a column error.
        CNum2 rate;
        rate.ParseStored("26.3");
        Company(kDotter60).SetSkattesats(rate);
        rate.ParseStored("30");
        Company(kEuro).SetSkattesats(rate);
        // Totals of 10 and 0 leave the column out of balance by 10, which is the "Diff:10" in the
        // expected error row.
        SetTotals(Company(kDotter).m_Kolumner.m_SaldoTillTabla, "10", "0");
        // The Euro finding was marked done before.
        CCheckOwner earlier;
        // Only the tax check runs here, on a list of its own. Its two findings hang together
        // through m_pNext from the first item, so the loop follows the chain and marks just the
        // one whose detail names "Euro".
        earlier.List().CheckBolagsskatt();
        for (CCheck* f = earlier.List().Items().at(0); f; f = f->m_pNext.get()) {
            if (f->GetDetail().Find("Euro") < 0) continue;
            f->m_bDone = true;
            f->m_DoneDate.SetText("2024-03-05");
            f->m_strDoneBy = "AB";
        }
        // Storing the list turns the done finding into a saved mark, which the dialog's own later
        // run picks up and shows as "¤" on the Euro row.
        StoreKlarCheckList(earlier.List());
    }
    void TearDown() override {
        UninstallKlarCheckList();
        ClosingCheckTest::TearDown();
    }

    // The action must be registered before the check starts, because RunClosingCheck does not
    // return until the modal dialog has ended. The result is the id the dialog ended with, such as
    // IDC_DEKL_GOTO.
    int Run(std::function<void(CCheckDeklDlg&)> action) {
        RunOnModal<CCheckDeklDlg>(std::move(action), CCheckDeklDlg::IDC_DEKL_CANCEL);
        return RunClosingCheck(138, CString(), CString());
    }
    static std::vector<std::string> Rows(CCheckDeklDlg& dialog) {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.GetList().GetCount(); ++i) rows.push_back(dialog.GetList().GetEntryText(i).str());
        return rows;
    }
    // Clicks the middle of the row and then requires it to be the current one. A failed ASSERT
    // leaves only this helper, not the calling test.
    static void ClickRow(CCheckDeklDlg& dialog, int row) {
        CCheckDeklList& list = dialog.GetList();
        QRect rect;
        ASSERT_NE(list.GetItemRect(row, rect), -1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
        ASSERT_EQ(list.GetCurSel(), row);
    }
    static void Click(CCheckDeklDlg& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    }
    static void ChooseView(CCheckDeklDlg& dialog, int mode) {
        auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_VIEW));
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        combo->setCurrentIndex(mode);
        // setCurrentIndex does not send activated, which Qt reserves for a user's choice, so the
        // signal is emitted by hand to make the dialog react.
        emit combo->activated(mode);
        QApplication::processEvents();
    }
    // Reads either a text box or a button's caption. A missing control or one of another type
    // gives an empty string, so a comparison with a real text fails instead of crashing.
    static QString Text(CCheckDeklDlg& dialog, int id) {
        QWidget* w = dialog.GetDlgItem(id);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        return {};
    }
    // One "code|signature|detail" string per stored mark, in stored order, for example "15|AB|"
    // followed by the Euro text.
    std::vector<std::string> Marks() {
        std::vector<std::string> out;
        for (const auto& m : GetKlarChecks()->Marks())
            out.push_back(std::to_string(m->m_nCode) + "|" + m->m_strSignatur.c_str() + "|" + m->m_strDetail.c_str());
        return out;
    }

    // Takes the message boxes so that none waits for an answer. Each test has its own fixture
    // object, so the count starts at zero.
    CScriptedMessageOutput messages;
    // The stored rate "26.3" is shown with a decimal comma. These texts also identify the findings
    // in Marks(), so they must match to the letter.
    const std::string dotterTax = "Inmatad bolagsskatt för 'Dotter 60 AB' är 26,3% istället för normala 22%";
    const std::string euroTax = "Inmatad bolagsskatt för 'Euro GmbH' är 30% istället för normala 22%";
    const std::string column = "Saldo till tablå Diff:10     Företag: Dotter AB";
};

TEST_F(CheckDeklDlgTest, ListsTheFindingsWithTheirMarksAndViews) {
    const int result = Run([&](CCheckDeklDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Bokslutskontroll");
        // The tabs separate heading, kind, message and detail. The heading stands only on the
        // first row, and the error comes last although its kind has the lower number.
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{
                                    "Tablå\t2.Varning:\tKontrollera bolagsskatten\t" + dotterTax,
                                    "\t2.Varning:¤\tKontrollera bolagsskatten\t" + euroTax,
                                    "\t1.Fel:\tKolumn balanserar ej\t" + column}));
        // In view mode 0 a finding marked done is drawn in grey, the others
        // in the window's text colour: the darkest pixel of the message
        // and detail text tells.
        {
            CCheckDeklList& list = dialog.GetList();
            QApplication::processEvents();
            const QImage image = list.viewport()->grab().toImage();
            // Starts at white (255) and keeps the lowest grey value found. The scan begins at 30 %
            // of the row's width and is clipped to the image, since a row's rectangle may reach
            // outside it.
            auto darkest = [&](int row) {
                QRect rect;
                EXPECT_NE(list.GetItemRect(row, rect), -1);
                // The message and detail columns, right of the pictures.
                int value = 255;
                for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
                    for (int x = rect.width() * 3 / 10; x < rect.right() && x < image.width(); ++x)
                        value = std::min(value, qGray(image.pixel(x, y)));
                return value;
            };
            EXPECT_LT(darkest(0), 60);
            EXPECT_GT(darkest(1), 90);
        }
        // Nothing selected: no suggestion, nothing to mark or go to.
        EXPECT_FALSE(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_MARK)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_GOTO)->isEnabled());
        // Row 1 is the warning already marked done, so the mark button offers to make it active
        // again.
        ClickRow(dialog, 1);
        EXPECT_EQ(Text(dialog, CCheckDeklDlg::IDC_DEKL_MARK), u"Aktivera");
        EXPECT_EQ(FromQString(Text(dialog, CCheckDeklDlg::IDC_DEKL_SUGGESTION)), LoadResString(59835));
        EXPECT_TRUE(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_GOTO)->isEnabled());
        // The test screen is narrower than the template: the picture is
        // taken at the template's own size.
        const DlgUnits units(dialog.GetDialogFont());
        dialog.resize(units.ToPixelsX(480) + 24, units.ToPixelsY(249) + 24);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/closing_check_138.png"), "PNG"));

        // The done Euro warning drops out, leaving the other tax warning and the error, which
        // moves up to index 1.
        ChooseView(dialog, 1);  // "Endast aktiva"
        EXPECT_EQ(dialog.GetList().GetCount(), 2);
        EXPECT_EQ(dialog.GetList().GetEntryText(1).str(), "\t1.Fel:\tKolumn balanserar ej\t" + column);
        // The Euro row is now the first one shown and therefore carries the "Tablå" heading it
        // lacked in the full list.
        ChooseView(dialog, 2);  // "Endast klarmarkerade"
        EXPECT_EQ(Rows(dialog),
                  (std::vector<std::string>{"Tablå\t2.Varning:¤\tKontrollera bolagsskatten\t" + euroTax}));
        ChooseView(dialog, 0);

        // Errors off: the heading stands on the first warning; warnings
        // off as well: nothing.
        auto* fel = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_FEL));
        auto* warnings = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_WARNINGS));
        // A check box reacts only on its indicator and label, so the click goes near the left
        // edge; the centre of a wide box could miss.
        QTest::mouseClick(fel, Qt::LeftButton, {}, QPoint(4, fel->height() / 2));
        EXPECT_EQ(dialog.GetList().GetCount(), 2);
        EXPECT_EQ(dialog.GetList().GetEntryText(0).Left(5), "Tablå");
        QTest::mouseClick(warnings, Qt::LeftButton, {}, QPoint(4, warnings->height() / 2));
        EXPECT_EQ(dialog.GetList().GetCount(), 0);
        // Errors come back while warnings stay off, which shows that the two boxes work
        // independently.
        QTest::mouseClick(fel, Qt::LeftButton, {}, QPoint(4, fel->height() / 2));
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Tablå\t1.Fel:\tKolumn balanserar ej\t" + column}));
        Click(dialog, CCheckDeklDlg::IDC_DEKL_CANCEL);
    });
    EXPECT_EQ(result, CCheckDeklDlg::IDC_DEKL_CANCEL);
    // Only "&OK" takes the view back.
    EXPECT_EQ(GetClosingCheckViewMode(), 0);
}

TEST_F(CheckDeklDlgTest, ErrorsCannotBeMarkedWarningsAreKeptByOkOnly) {
    int result = Run([&](CCheckDeklDlg& dialog) {
        // Row 2 is the column error. Marking it must give one message box and leave the row
        // without "¤".
        ClickRow(dialog, 2);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_MARK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CCheckDeklDlg::kErrorNotMarkable);
        EXPECT_EQ(messages.boxes[0].captions, "OK");
        EXPECT_EQ(dialog.GetList().GetEntryText(2).str(), "\t1.Fel:\tKolumn balanserar ej\t" + column);
        ClickRow(dialog, 0);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_MARK);
        EXPECT_EQ(dialog.GetList().GetEntryText(0).str(),
                  "Tablå\t2.Varning:¤\tKontrollera bolagsskatten\t" + dotterTax);
        EXPECT_EQ(Text(dialog, CCheckDeklDlg::IDC_DEKL_MARK), u"Aktivera");
        // With both warnings marked, this view hides them before "&OK". Both marks are still
        // expected afterwards, so storing must not depend on the rows shown.
        ChooseView(dialog, 1);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"15|EK|" + dotterTax, "15|AB|" + euroTax}));
    EXPECT_EQ(GetClosingCheckViewMode(), 1);

    // "&Avbryt" drops a change made since the dialog opened.
    SetClosingCheckViewMode(0);
    // The view is back at 0 so that row 1 is the Euro warning again; in view 1 the list would hold
    // only the error.
    result = Run([&](CCheckDeklDlg& dialog) {
        ClickRow(dialog, 1);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_MARK);  // "Aktivera"
        EXPECT_EQ(dialog.GetList().GetEntryText(1).str(), "\t2.Varning:\tKontrollera bolagsskatten\t" + euroTax);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_CANCEL);
    });
    EXPECT_EQ(result, CCheckDeklDlg::IDC_DEKL_CANCEL);
    // Still two marks: the Euro mark taken off in the dialog was not removed from the store.
    EXPECT_EQ(Marks().size(), 2u);
}

TEST_F(CheckDeklDlgTest, GoToOnATaxFindingOpensTheCompanyTableAndItsSettings) {
    std::vector<std::string> calls;
    CheckNavigation& to = ClosingCheckNavigation();
    // The hook set below captures the local calls by reference, so the saved navigation must be
    // put back before the test ends.
    const CheckNavigation saved = to;
    to.openCompanyTable = [&](int id, int row, bool settings) {
        calls.push_back(std::to_string(id) + " " + std::to_string(row) + " " + (settings ? "settings" : ""));
    };
    const int result = Run([&](CCheckDeklDlg& dialog) {
        ClickRow(dialog, 0);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_MARK);  // dropped by "Gå till"
        Click(dialog, CCheckDeklDlg::IDC_DEKL_GOTO);
    });
    to = saved;
    EXPECT_EQ(result, CCheckDeklDlg::IDC_DEKL_GOTO);
    // The company id is 3, so the recorded call reads "3 -1 settings": no particular row, and the
    // settings asked for.
    EXPECT_EQ(calls, (std::vector<std::string>{std::to_string(kDotter60) + " -1 settings"}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"15|AB|" + euroTax}));
}

TEST_F(CheckDeklDlgTest, TheWarningsSettingIsStoredAndTheDialogKeepsItsOpeningSize) {
    TempFolder settingsFolder;
    SettingsAppSupport settings(settingsFolder);
    // Stored as on beforehand, so the 0 read at the end can only come from the save button.
    ASSERT_TRUE(settings.Set("DeklKollWarning", "1"));
    const int result = Run([&](CCheckDeklDlg& dialog) {
        const QSize opened = dialog.size();
        // Shrinking below the opening size must have no effect, while the growth by 60 and 40
        // further down must be accepted.
        dialog.resize(opened.width() - 100, opened.height() - 80);
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), opened.width());
        EXPECT_GE(dialog.height(), opened.height());
        dialog.resize(opened.width() + 60, opened.height() + 40);
        QApplication::processEvents();
        EXPECT_EQ(dialog.width(), opened.width() + 60);

        auto* warnings = qobject_cast<QCheckBox*>(dialog.GetDlgItem(CCheckDeklDlg::IDC_DEKL_WARNINGS));
        ASSERT_TRUE(warnings->isChecked());
        QTest::mouseClick(warnings, Qt::LeftButton, {}, QPoint(4, warnings->height() / 2));
        // Saved before the dialog is cancelled, so the setting has to survive "&Avbryt", unlike a
        // changed mark.
        Click(dialog, CCheckDeklDlg::IDC_DEKL_SAVE_SETTINGS);
        Click(dialog, CCheckDeklDlg::IDC_DEKL_CANCEL);
    });
    EXPECT_EQ(result, CCheckDeklDlg::IDC_DEKL_CANCEL);
    // The default passed is 1, so a missing entry would fail here as well.
    EXPECT_EQ(settings.GetProfileInt(settings.GetSettingsSectionName(), "DeklKollWarning", 1), 0);
    EXPECT_FALSE(GetClosingCheckWarnings());
}

TEST_F(CheckDeklDlgTest, ACheckWithNothingToReportShowsItsMessageInsteadOfTheDialog) {
    ClearKlarCheckList();
    Company(kDotter60).ClearSkattesats();
    Company(kEuro).ClearSkattesats();
    // Equal totals remove the column error, and with both tax rates cleared no finding is left.
    SetTotals(Company(kDotter).m_Kolumner.m_SaldoTillTabla, "10", "10");
    StoreKlarCheckList(CCheckList());
    // A mark that belongs to no finding, added by hand to the emptied store, to see that a run
    // without findings leaves it there.
    GetKlarChecks()->Append(std::make_unique<CKlarCheckDekl>());
    // Called directly and not through Run, since no dialog is expected to open.
    EXPECT_EQ(RunClosingCheck(138, CString(), CString()), 1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LoadResString(59767));
    EXPECT_EQ(messages.boxes[0].text, "Bokslutskontrollen har utförts utan att någon varning, påpekande etc har påträffats.");
    // The stored marks stay as they were.
    EXPECT_EQ(GetKlarChecks()->Marks().size(), 1u);
}

}  // namespace

// The start guide's pages (103, 104, 107, 108, 160), the parent-company
// dialog (187) and the update from the client program (179) offscreen;
// screenshots page_103.png, page_104.png, page_107.png, page_108.png,
// page_160.png, dialog_187.png and dialog_179.png in the tests' build
// folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QtTest/QTest>

#include "GuiTestApp.h"
#include "model/services/KHAppData.h"
#include "setup/SetupTestSupport.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "setup/startguide/StartGuidePages.h"
#include "setup/startguide/UpdateBolagDlg.h"
#include "uiframework/controls/PCheckList.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/controls/PList.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

// Gives each test its own empty client folder and a way to run a guide page without the real flow.
// The folder, the recorded message boxes and WriteFile come from the base class. Run puts a runner
// into the page, which then shows it offscreen, lets the test act on it and hands back the result.
class StartGuidePagesTest : public setuptest::SetupTest {
protected:
    // Qt needs its application object before the first widget is built, and the tests create their
    // pages as locals, so it is made here.
    StartGuidePagesTest() { EnsureGuiApp(); }
    void SetUp() override {
        SetupTest::SetUp();
        // The .keep file is only there to make the folder exist. The data folder ends with a slash
        // because the tests, like the dialogs' results, append names directly to it.
        folder.Write("klient/.keep", "");
        dataFolder = folder.Cp1252() + "klient/";
    }
    void TearDown() override {
        // The hooks outlive a test, and a hook may refer to the test's locals and to its folder.
        // They are put back to empty ones so that no later test calls into something that is gone.
        SetupDialogs() = SetupDialogHooks();
        SetupTest::TearDown();
    }
    // Sends a real mouse click to the middle of the control. A failed ASSERT leaves only this
    // helper, not the test that called it, which is why the id is printed.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // Meant for option buttons: click() does not depend on a position, whereas a mouse click in
    // the middle of a wide radio button can miss the part that reacts. Like a user's click, it
    // does nothing on a disabled button.
    static void Choose(CPDialog& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QApplication::processEvents();
    }
    static void SaveScreenshot(QWidget& window, const char* fileName) {
        // Lets pending layout and paint events finish first, so that the picture shows the state
        // the test has just set.
        QApplication::processEvents();
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromUtf8(fileName);
        ASSERT_TRUE(image.save(path, "PNG")) << fileName;
    }
    // Shows the page as the flow would, lets act work on it and gives its
    // result.
    static int Run(CStartGuideDlg& page, const std::function<void(CStartGuideDlg&)>& act) {
        // The runner refers to act, which lives only as long as this call. Run a page again only
        // through this helper, which puts in a fresh runner each time.
        page.runner = [&act](CStartGuideDlg& shown) {
            EXPECT_TRUE(shown.Create());
            ShowActiveWindow(shown);
            act(shown);
            // A page that is still visible was not closed by anything the test did, which gives
            // -1, so a refused Next cannot be mistaken for a result. This is read before
            // DestroyWindow, which would hide the page.
            const int result = shown.isVisible() ? -1 : shown.result();
            if (shown.isVisible()) shown.DestroyWindow();
            return result;
        };
        return page.RunPage();
    }
    CString dataFolder;
};

TEST_F(StartGuidePagesTest, SourcePageNeedsAChoiceFromTheListAndSetsTheKind) {
    // Only a folder with BIN/SamkData.bin is offered as a source. "tom" has none, so the list
    // holds one entry.
    folder.Write("klient/Koncern 2023/BIN/SamkData.bin", "x");
    folder.Write("klient/tom/.keep", "");
    CStartGuideFlow flow;
    CStartGuideSource page;
    flow.AddPage(kStartGuideNew, &page);
    page.m_strDataFolder = dataFolder;
    const int result = Run(page, [&](CStartGuideDlg& shown) {
        CPList* list = dynamic_cast<CPList*>(shown.GetDlgItem(IDC_SG_SOURCES));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 1);
        // The list can be used only after a choice that needs a source; before that it is greyed.
        EXPECT_FALSE(list->isEnabled());
        Choose(shown, IDC_SG_COPY);
        EXPECT_TRUE(list->isEnabled());
        SaveScreenshot(shown, "page_103.png");
        // With copy chosen but nothing marked, Next has to refuse and leave the page open.
        list->SetCurSel(-1);
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text, "Du måste välja en samtrak ur listan eller skapa ett helt nytt.");
        EXPECT_TRUE(shown.isVisible());
        list->SetCurSel(0);
        Click(shown, IDC_SG_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    // The page was added for a new closing, yet it writes the copy kind into the flow itself. That
    // is how the later pages get chosen; the name of the marked folder goes along as the proposal
    // for the copy.
    EXPECT_EQ(flow.m_nKind, kStartGuideCopy);
    EXPECT_EQ(flow.m_strName, "Koncern 2023");
}

TEST_F(StartGuidePagesTest, GrundPageListsTheYearsAndChecksTheName) {
    folder.Write("klient/2013-06-30/.keep", "");
    CStartGuideFlow flow;
    CStartGuideGrund page;
    flow.AddPage(kStartGuideNew, &page);
    page.m_strDataFolder = dataFolder;
    // The proposed year ends in 2014, so the entry from 2013-07-01 to 2014-06-30 is the one shown
    // at first. The previous year is therefore 2012-07-01 to 2013-06-30, while the list itself
    // starts at 2012-07-01.
    page.m_defaults = StartGuideDefaults{2014, "07-01", "06-30", "2014-06-30"};
    const int result = Run(page, [&](CStartGuideDlg& shown) {
        auto* start = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_START));
        auto* end = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_END));
        ASSERT_TRUE(start && end);
        ASSERT_EQ(start->count(), 4);
        EXPECT_EQ(FromQString(start->itemText(0)), "2012-07-01");
        EXPECT_EQ(FromQString(end->itemText(3)), "2016-06-30");
        EXPECT_EQ(shown.GetItemText(IDC_SG_NAME), "2014-06-30");
        EXPECT_EQ(shown.GetItemText(IDC_SG_PREV_START), "2012-07-01");
        EXPECT_EQ(shown.GetItemText(IDC_SG_PREV_END), "2013-06-30");
        EXPECT_FALSE(shown.GetDlgItem(IDC_SG_SEK)->isVisible());
        auto* unit = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_UNIT));
        unit->setCurrentIndex(1);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it by hand.
        Q_EMIT unit->activated(1);
        SaveScreenshot(shown, "page_104.png");

        for (const char* bad : {"a.b", "a/b"}) {
            shown.SetItemText(IDC_SG_NAME, bad);
            Click(shown, IDC_SG_NEXT);
            EXPECT_EQ(messages.boxes.back().text, "Namnet får inte innehålla följande tecken /\\:*?\"<>|.") << bad;
            EXPECT_TRUE(shown.isVisible());
        }
        // The blanks must be removed before the name is compared with the folder written at the
        // start of the test; untrimmed it would look free.
        shown.SetItemText(IDC_SG_NAME, " 2013-06-30 ");
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text, "Namnet som du angav är redan upptaget.");

        // A fiscal year from 1 February asks; "&Avbryt" keeps the page.
        shown.SetItemText(IDC_SG_NAME, "Koncern");
        start->setEditText(QStringLiteral("2014-02-01"));
        // setEditText changes only the text. CommitStart does what follows when the user is done
        // with the field: it works out the end and the previous year.
        dynamic_cast<CStartGuideGrund&>(shown).CommitStart();
        EXPECT_EQ(FromQString(end->currentText()), "2015-01-31");
        EXPECT_EQ(shown.GetItemText(IDC_SG_PREV_END), "2014-01-31");
        // Answer 1 is the first of the captions checked below, "&Avbryt".
        messages.QueueAnswer(1);
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().captions, "&Avbryt;&Fortsätt ändå");
        EXPECT_TRUE(shown.isVisible());

        // The months spin only for an interim report.
        auto* months = dynamic_cast<CPEdit*>(shown.GetDlgItem(IDC_SG_MONTHS));
        ASSERT_NE(months, nullptr);
        CPMScroll* strip = months->GetSpinStrip();
        ASSERT_NE(strip, nullptr);
        EXPECT_FALSE(strip->isEnabled());
        EXPECT_TRUE(months->IsReadOnly());
        // The notification goes straight to the page, past the disabled strip, so it is the page
        // itself that must ignore the step for an annual report.
        SendCtrlNotifyEx(PM_SPIN, months, 1);
        EXPECT_EQ(shown.GetItemText(IDC_SG_MONTHS), "0");

        // An interim report of six months.
        start->setEditText(QStringLiteral("2014-01-01"));
        dynamic_cast<CStartGuideGrund&>(shown).CommitStart();
        // Choosing an interim report fills in six months and opens both the field and its strip.
        Choose(shown, IDC_SG_INTERIM);
        EXPECT_EQ(shown.GetItemText(IDC_SG_MONTHS), "6");
        EXPECT_TRUE(strip->isEnabled());
        EXPECT_FALSE(months->IsReadOnly());
        // A click on the strip's upper half steps up once; the steps stop
        // at 18 and at 1.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(strip->width() / 2, 2));
        QApplication::processEvents();
        EXPECT_EQ(shown.GetItemText(IDC_SG_MONTHS), "7");
        // The last row matters beyond the loop: 3 and a step of 3 leaves "6" in the field, and the
        // period ends checked after the run depend on it. That row also shows that a step may be
        // larger than one.
        const struct {
            const char* text;
            int step;
            const char* result;
        } kSteps[] = {{"18", 1, "18"}, {"17", 1, "18"}, {"1", -1, "1"}, {"2", -1, "1"}, {"", 1, "1"}, {"3", 3, "6"}};
        for (const auto& step : kSteps) {
            shown.SetItemText(IDC_SG_MONTHS, step.text);
            SendCtrlNotifyEx(PM_SPIN, months, step.step);
            EXPECT_EQ(shown.GetItemText(IDC_SG_MONTHS), step.result) << step.text << " " << step.step;
        }
        // No question comes this time, since a start on 1 January is a usual fiscal year, and the
        // page closes.
        Click(shown, IDC_SG_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    // The window is gone by now, so the page must have kept its answers when Next was accepted.
    EXPECT_EQ(page.GetName(), "Koncern");
    EXPECT_EQ(page.GetRakarSlut(), "2014-12-31");
    EXPECT_FALSE(page.IsAnnual());
    // Six months from 2014-01-01 end on 2014-06-30, and the same period a year earlier on
    // 2013-06-30.
    EXPECT_EQ(page.GetPeriodSlut(), "2014-06-30");
    EXPECT_EQ(page.GetFgPeriodSlut(), "2013-06-30");
    EXPECT_EQ(page.GetUnit(), "KSEK");
}

// A start typed outside the list counts once the user leaves the field: the
// end and the previous year follow it, as for a start picked from the list.
TEST_F(StartGuidePagesTest, GrundPageTakesAStartTypedOutsideTheList) {
    CStartGuideFlow flow;
    CStartGuideGrund page;
    flow.AddPage(kStartGuideNew, &page);
    page.m_strDataFolder = dataFolder;
    page.m_defaults = StartGuideDefaults{2025, "01-01", "12-31", "2025-12-31"};
    const int result = Run(page, [&](CStartGuideDlg& shown) {
        auto* start = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_START));
        auto* end = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_END));
        ASSERT_TRUE(start && end && start->lineEdit());
        // Makes sure that the typed date really is outside the list; otherwise the test would only
        // repeat the case of a listed start.
        ASSERT_EQ(start->findText(QStringLiteral("2030-01-01")), -1);
        start->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Typing must replace the proposed date, not add to it.
        start->lineEdit()->selectAll();
        QTest::keyClicks(start->lineEdit(), QStringLiteral("2030-01-01"));
        // Leaving the field by the keyboard, as a user does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), start->lineEdit());
        // Only the year starting 2030-01-01 gives these three dates, so they show that the typed
        // text was taken and not the nearest entry or the old one.
        EXPECT_EQ(FromQString(end->currentText()), "2030-12-31");
        EXPECT_EQ(shown.GetItemText(IDC_SG_PREV_START), "2029-01-01");
        EXPECT_EQ(shown.GetItemText(IDC_SG_PREV_END), "2029-12-31");
        // Closes the page without Next, so that Run returns IDCANCEL and not the -1 of a page left
        // open.
        shown.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(StartGuidePagesTest, MallPageRefusesATemplateOfOtherRulesAndGreysTheFetch) {
    // #K3 stands before #RRTYP, so this is a K3 template, while the page here is left at its
    // default rule set without K3.
    const CString own = WriteFile("egen.usr", "#K3\r\n#RRTYP RRFUNK\r\n");
    CStartGuideMall page;
    page.m_strDataFolder = dataFolder;
    const int result = Run(page, [&](CStartGuideDlg& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_SG_FETCHED)->isEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDC_SG_MALLPATH)->isEnabled());
        // The choice of an own file opens the path field and greys the standard templates'
        // options.
        Choose(shown, IDC_SG_OWN);
        EXPECT_TRUE(shown.GetDlgItem(IDC_SG_MALLPATH)->isEnabled());
        EXPECT_FALSE(shown.GetDlgItem(IDC_SG_COST)->isEnabled());
        shown.SetItemText(IDC_SG_MALLPATH, own);
        SaveScreenshot(shown, "page_107.png");
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text,
                  "Mallfilen som är vald har ett annat regelverk än det som valt för bokslutet. Mallfilen kan därför "
                  "inte läsas in.");
        // A missing file gives the other message: it has no rule set that could differ, it is
        // simply no template.
        shown.SetItemText(IDC_SG_MALLPATH, folder.Cp1252() + "saknas.usr");
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text, "Mallfilen som är vald är ingen godkänd mallfil.");
        // Back at the standard template, the path typed before must no longer count: the source is
        // 0 and the file is empty, although a path was entered.
        Choose(shown, IDC_SG_STANDARD);
        Choose(shown, IDC_SG_FUNCTION);
        Click(shown, IDC_SG_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.GetMallSource(), 0);
    EXPECT_TRUE(page.GetMallFile().IsEmpty());
}

TEST_F(StartGuidePagesTest, FinishAndCopyPages) {
    // The last page has no fields to check and is run here without any flow.
    CStartGuideVidare finish;
    EXPECT_EQ(Run(finish,
                  [&](CStartGuideDlg& shown) {
                      EXPECT_EQ(GetWindowText(shown.GetDlgItem(IDC_SG_NEXT)), "&Slutför");
                      SaveScreenshot(shown, "page_108.png");
                      // The Back button's id is also the result it gives, so the same constant
                      // serves for the click and for the expected answer.
                      Click(shown, kStartGuideBack);
                  }),
              kStartGuideBack);

    CStartGuideFlow flow;
    CStartGuideKopia copy;
    flow.AddPage(kStartGuideCopy, &copy);
    // Stands for the name that page 103 would have left in the flow. The copy page proposes it,
    // and since the folder exists the unchanged proposal has to be refused.
    flow.m_strName = "Koncern 2023";
    copy.m_strDataFolder = dataFolder;
    folder.Write("klient/Koncern 2023/.keep", "");
    const int result = Run(copy, [&](CStartGuideDlg& shown) {
        EXPECT_EQ(shown.GetItemText(IDC_SG_NAME), "Koncern 2023");
        SaveScreenshot(shown, "page_160.png");
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text, "Namnet som du angav är redan upptaget.");
        shown.SetItemText(IDC_SG_NAME, "a/b");
        Click(shown, IDC_SG_NEXT);
        EXPECT_EQ(messages.boxes.back().text, "Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
        // The blanks are trimmed off before the name is kept, as GetName shows below.
        shown.SetItemText(IDC_SG_NAME, " Kopia 2023 ");
        Click(shown, IDC_SG_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(copy.GetName(), "Kopia 2023");
}

TEST_F(StartGuidePagesTest, ParentCompanyDialogWithoutCompaniesCreatesOne) {
    // The client folder holds no companies, so the dialog can offer only to create one.
    CStartGuideBolag dialog(dataFolder, CString());
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    auto* existing = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_SGB_EXISTING));
    EXPECT_FALSE(existing->isEnabled());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_SGB_CREATE))->isChecked());
    dialog.SetItemText(IDC_SGB_ORGNR, "12345");
    dialog.SetItemText(IDC_SGB_NAME, "Moder AB");
    SaveScreenshot(dialog, "dialog_187.png");
    messages.QueueAnswer(2);  // "&Avbryt" keeps the dialog
    Click(dialog, IDC_SG_NEXT);
    EXPECT_EQ(messages.boxes.back().text, "Varning: Ej svenskt organisationsnummer.");
    EXPECT_TRUE(dialog.isVisible());
    // With a number in the valid form no warning comes, and the same click now closes the dialog.
    dialog.SetItemText(IDC_SGB_ORGNR, "556036-0793");
    Click(dialog, IDC_SG_NEXT);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.GetChoice().createNew);
    // The company's folder is the data folder, the number as typed and a closing slash.
    EXPECT_EQ(dialog.GetChoice().companyFolder, dataFolder + "556036-0793/");
}

TEST_F(StartGuidePagesTest, ParentCompanyDialogPicksAListedCompany) {
    // A folder with a BOLAG.BIN counts as a company, and the folder's name is its number. The two
    // files show the name with quotes and without.
    folder.Write("klient/556036-0793/BOLAG.BIN", "#BOLAG \"Moder AB\"\r\n");
    folder.Write("klient/556677-8899/BOLAG.BIN", "#BOLAG Annat\r\n");
    CStartGuideBolag dialog(dataFolder, CString());
    // Has to be set before Create, which fills the list and marks this company. It is the second
    // one written, so a dialog that just marked the first would fail below.
    dialog.m_strLastOrgNr = "556677-8899";
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_SGB_EXISTING))->isChecked());
    // The fields for a new company are greyed while a listed one is chosen.
    EXPECT_FALSE(dialog.GetDlgItem(IDC_SGB_ORGNR)->isEnabled());
    Click(dialog, IDC_SG_NEXT);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.GetChoice().createNew);
    EXPECT_EQ(dialog.GetChoice().orgNr, "556677-8899");
    EXPECT_EQ(dialog.GetChoice().companyFolder, dataFolder + "556677-8899/");
}

TEST_F(StartGuidePagesTest, UpdateFromTheClientProgramPreticksAndTransfers) {
    CBolagHanterare list;
    list.m_bQuiet = true;
    auto parent = std::make_unique<CBolag>();
    // The list already holds the parent with number 1. The transfer below must recognise it by its
    // organisation number and give the new company the next number.
    parent->m_nID = 1;
    parent->m_nRoll = CBolag::kModer;
    parent->m_strNamn = "Moder AB";
    parent->m_strOrgNr = "556036-0793";
    list.Add(std::move(parent));
    StartKHAppData().m_productName = "Pelgo Byrex";

    // Without a client program the answer is empty.
    {
        // The fetch hook is still empty here. The dialog nevertheless opens, with a message and an
        // empty list, and it is destroyed before the hook is set for the second one.
        CUpdateBolagDlg dialog(list);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(messages.boxes.back().text, "Gick ej att uppdatera från Pelgo Byrex");
        EXPECT_EQ(dialog.GetList().GetCount(), 0);
        dialog.DestroyWindow();
    }

    // The answer names a folder with blanks; only its companies are read.
    folder.Write("svar med blanksteg/@Param.ini",
                 "[Klient]\r\nKundNr=99\r\nAntalDotterbolag=2\r\n[DOTTER1]\r\nNamn=Moderbolaget AB\r\n"
                 "OrgNr=556036-0793\r\n[DOTTER2]\r\nNamn=Ny dotter AB\r\n");
    // Differs on purpose from KundNr=99 in the answer file: reading the companies must not
    // overwrite the customer number of the running program.
    StartKHAppData().m_customerNo = CString("4711");
    CString asked;
    // The hook refers to the local asked and to the test's folder; TearDown takes it away again.
    // It returns a path with blanks and without a closing slash.
    SetupDialogs().fetchClientCompanies = [&](const CString&, const CString& start, const CString& end) {
        asked = start + " " + end;
        return folder.Cp1252() + "svar med blanksteg";
    };
    CUpdateBolagDlg dialog(list);
    // The dates must be set before Create, because that is when the hook is called with them.
    dialog.m_strStart = "2024-01-01";
    dialog.m_strEnd = "2024-12-31";
    ASSERT_TRUE(dialog.Create());
    ShowActiveWindow(dialog);
    EXPECT_EQ(asked, "2024-01-01 2024-12-31");
    EXPECT_EQ(CString(StartKHAppData().m_customerNo), "4711");  // nothing else of the launch data changed
    ASSERT_EQ(dialog.GetList().GetCount(), 2);
    // The first company's number is already in the list, so it is ticked from the start. The
    // second has no number to match and is left to the user.
    EXPECT_EQ(dialog.GetList().GetCheck(0), 1);
    EXPECT_EQ(dialog.GetList().GetCheck(1), 0);
    EXPECT_EQ(GetWindowText(&dialog), "Uppdatera samtrakstruktur från Pelgo Byrex");
    SaveScreenshot(dialog, "dialog_179.png");
    // Ticks the new company too, so one transfer covers both an update and an addition.
    dialog.GetList().SetCheck(1, 1);
    Click(dialog, IDC_UPDATE_BOLAG_TRANSFER);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(list.GetSize(), 2);
    // The parent was renamed in place from "Moder AB" and not added again, which is why the list
    // has two companies and not three.
    EXPECT_EQ(list.GetAt(0)->m_strNamn, "Moderbolaget AB");
    EXPECT_EQ(list.GetAt(1)->m_strNamn, "Ny dotter AB");
    EXPECT_EQ(list.GetAt(1)->m_nID, 2);
}

}  // namespace

namespace {

// Return on each page of the guide, the page filled so that it may go on,
// presses the page's default button ("&Nästa >>" or "&Slutför"), as a
// click on it does; the structure page as the structure command's dialog
// presses its "&OK".
TEST_F(StartGuidePagesTest, ReturnPressesTheDefaultButtonOfEveryPage) {
    // Return goes to the control that has the focus, not to the button, so the way from the field
    // to the default button is tested too. The focus has to be inside the page, or the key would
    // land in another window and prove nothing.
    const auto pressReturn = [](CPDialog& shown) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), &shown) << "the focus is on the page";
        QTest::keyClick(focus, Qt::Key_Return);
        QApplication::processEvents();
    };
    // Each case builds its page and flow inside run, so none sees what another has filled in.
    struct Case {
        const char* name;
        // Makes the page, shows it as the guide does, presses Return; the
        // page's result (-1 while it stays open).
        std::function<int()> run;
    } cases[] = {
        {"103 Välj källa",
         [&] {
             // The flow is declared before the page, so it is destroyed after it and the page's
             // pointer to it stays good for as long as the page lives.
             CStartGuideFlow flow;
             CStartGuideSource page;
             flow.AddPage(kStartGuideNew, &page);
             page.m_strDataFolder = dataFolder;
             // Nothing is chosen here: the page's own first choice needs no entry from the list,
             // so Return may go on at once.
             return Run(page, pressReturn);
         }},
        {"104 Grunduppgifter",
         [&] {
             CStartGuideFlow flow;
             CStartGuideGrund page;
             flow.AddPage(kStartGuideNew, &page);
             page.m_strDataFolder = dataFolder;
             page.m_defaults = StartGuideDefaults{2014, "01-01", "12-31", "2014-12-31"};
             return Run(page, [&](CStartGuideDlg& shown) {
                 // The one field without a default: the amounts' unit.
                 auto* unit = qobject_cast<QComboBox*>(shown.GetDlgItem(IDC_SG_UNIT));
                 ASSERT_NE(unit, nullptr);
                 unit->setCurrentIndex(0);
                 Q_EMIT unit->activated(0);
                 // Moves the focus from the unit's combo box to the name, so that Return is
                 // pressed in an ordinary text field.
                 shown.GotoCtrlById(IDC_SG_NAME);
                 pressReturn(shown);
             });
         }},
        {"105 Samtrakstruktur",
         [&] {
             CStartGuideFlow flow;
             CStartGuideStruktur page;
             flow.AddPage(kStartGuideNew, &page);
             auto parent = std::make_unique<CBolag>();
             parent->m_nID = 1;
             parent->m_nRoll = CBolag::kModer;
             parent->m_strNamn = "Moder AB";
             // Gives the structure a parent company; the page is then filled so that it may go on.
             page.GetList().Add(std::move(parent));
             return Run(page, pressReturn);
         }},
        {"105 as the structure command's dialog",
         [&] {
             CStartGuideStruktur page;
             // Set before the page is shown. It is then the structure command's dialog, with "&OK"
             // as its default button, and needs no flow.
             page.m_bWizard = false;
             auto parent = std::make_unique<CBolag>();
             parent->m_nID = 1;
             parent->m_nRoll = CBolag::kModer;
             parent->m_strNamn = "Moder AB";
             page.GetList().Add(std::move(parent));
             return Run(page, pressReturn);
         }},
        {"107 Val av mall",
         [&] {
             CStartGuideMall page;
             page.m_strDataFolder = dataFolder;
             return Run(page, pressReturn);
         }},
        {"108 Slutför", [&] {
             CStartGuideVidare page;
             return Run(page, pressReturn);
         }},
        {"160 Skapa kopia",
         [&] {
             CStartGuideFlow flow;
             CStartGuideKopia page;
             flow.AddPage(kStartGuideCopy, &page);
             // The proposal can stand unchanged here because this test's client folder has no
             // "Koncern 2023", so the name is free.
             flow.m_strName = "Koncern 2023";
             page.m_strDataFolder = dataFolder;
             return Run(page, pressReturn);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box left over from one case would otherwise make the check of the next one fail.
        messages.boxes.clear();
        // A Return that pressed no button leaves the page open, which gives -1 here.
        EXPECT_EQ(c.run(), IDOK);
        // The text of the last box is fetched only when the check fails, so back() is not called
        // on an empty list.
        EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.back().text;
    }
}

}  // namespace

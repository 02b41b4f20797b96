// The progress dialog offscreen: cancelling work that polls it, the confirm
// question, the hidden Cancel, input blocked elsewhere, nested dialogs,
// the application title, silent mode, the growing text and a folder copy
// cancelled in it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>

#include "GuiTestApp.h"
#include "TempFolder.h"
#include "foundation/env/AppSupport.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "foundation/format/ResString.h"
#include "gridprint/progress/AbortDlg.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

// The control that SetItemTextFit and the folder copy write their file names to.
enum : int { IDC_PROGRESS_TEXT = 1000 };

// The text ends at 7 + 9 = 16 and the button starts at 22, straight below it, so a text that grows
// must push the button down.
const DlgItem kItems[] = {
    {IDC_PROGRESS_TEXT, DlgItemKind::Static, "Kopierar filer ...", 7, 7, 170, 9, 0},
    {IDCANCEL, DlgItemKind::PushButton, "Avbryt", 67, 22, 50, 14, DIS_TABSTOP},
};
// The three templates differ in their number and caption only. The last value is the number of
// entries in kItems and must follow it if one is added.
const DlgTemplate kTemplate{160, "#AppName", 184, 43, 0, kItems, 2};
const DlgTemplate kLowerCaseTemplate{161, "#appname", 184, 43, 0, kItems, 2};
const DlgTemplate kOwnCaptionTemplate{162, "Säkerhetskopiering", 184, 43, 0, kItems, 2};

constexpr int kConfirmTextId = 57344;

// No test hands this object to the dialog: being a member of the fixture is enough for its silent
// flag to take effect.
class TestSupport : public CAppSupport {
public:
    unsigned GetSettingsSectionId() const override { return 59401; }
    bool IsAutomationMode() const override { return silent; }
    bool silent = false;
};

// A main window with a button that counts its clicks stands behind the dialog, so that a test can
// see whether input gets past it.
class AbortDlgTest : public GuiTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        main.resize(640, 480);
        button = new QPushButton(QStringLiteral("Spara"), &main);
        button->setGeometry(20, 20, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++mainClicks; });
        if (CPApp* app = CPApp::GetApp()) app->SetMainWnd(&main);
        ShowActiveWindow(main);
    }
    void TearDown() override {
        // The main window dies with the fixture, so the application must not go on pointing to it.
        if (CPApp* app = CPApp::GetApp()) app->SetMainWnd(nullptr);
    }

    QPushButton* Cancel(CAbortDlg& dialog) { return qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL)); }

    // Work of up to 2 seconds that polls every 10 ms; the number of polls
    // that answered "go on".
    int RunWork(std::function<void(int)> step = {}) {
        // Counts only the polls that answered true. The step runs before the poll and gets the
        // number counted so far, so a cancel made in step 15 makes that round's poll answer false,
        // and 15 is returned.
        int polls = 0;
        QElapsedTimer clock;
        clock.start();
        // The limit ends the loop even if a cancel never gets through, so such a fault shows as a
        // failed check and not as a run that hangs.
        while (clock.elapsed() < 2000) {
            QThread::msleep(10);
            if (step) step(polls);
            if (!PumpAbortDlgMessages()) break;
            ++polls;
        }
        return polls;
    }

    TestSupport support;
    CScriptedMessageOutput output;
    QWidget main;
    QPushButton* button = nullptr;
    int mainClicks = 0;
};

TEST_F(AbortDlgTest, CancelStopsTheWorkAtTheNextPoll) {
    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    EXPECT_TRUE(dialog.isVisible());
    // PumpAbortDlgMessages takes no dialog, so the work reaches this one only through its being
    // the current one.
    EXPECT_EQ(GetCurrentAbortDlg(), &dialog);
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    // Stays at -1 if the click never arrives, which no number of polls can equal.
    int clickedDuring = -1;
    int current = 0;
    // The click is queued during the fifth poll, so that it arrives through
    // the event loop however slowly the machine runs.
    QElapsedTimer clock;
    clock.start();
    const int polls = RunWork([&](int poll) {
        current = poll;
        if (poll != 4) return;
        QTimer::singleShot(0, [&] {
            clickedDuring = current;
            QTest::mouseClick(Cancel(dialog), Qt::LeftButton);
        });
    });
    // The click is not queued before step 4, so at least four polls have answered true by then.
    EXPECT_GT(polls, 3);
    // Below the 2 seconds at which RunWork gives up by itself, so it was the cancel that ended the
    // work.
    EXPECT_LT(clock.elapsed(), 1900);
    EXPECT_TRUE(dialog.m_aborted);
    EXPECT_TRUE(dialog.IsAborted());
    // The poll that processed the click answered "stop".
    EXPECT_EQ(polls, clickedDuring);
    EXPECT_TRUE(dialog.Stop());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    // Start clears the flag.
    ASSERT_TRUE(dialog.Start(kTemplate));
    EXPECT_FALSE(dialog.m_aborted);
}

TEST_F(AbortDlgTest, TheConfirmQuestionDecides) {
    CAbortDlg dialog;
    // With a text id set, Cancel asks this question first and sets the flag only on a yes.
    dialog.m_confirmTextId = kConfirmTextId;
    ASSERT_TRUE(dialog.Start(kTemplate));
    // The answers are used in the order they are queued, one for each click.
    output.QueueAnswer(IDNO);
    output.QueueAnswer(IDYES);
    int noAt = -1;
    int yesAt = -1;
    const int polls = RunWork([&](int poll) {
        if (poll == 5) {
            // Here the click is made directly, so the question is asked and answered inside the
            // step, before the poll of the same round.
            noAt = poll;
            Cancel(dialog)->click();
        }
        if (poll == 15) {
            yesAt = poll;
            Cancel(dialog)->click();
        }
    });
    ASSERT_EQ(output.boxes.size(), 2u);
    EXPECT_EQ(output.boxes[0].text, LoadResString(kConfirmTextId));
    EXPECT_EQ(output.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    // "Nej" went on, "Ja" stopped at the poll after it.
    EXPECT_EQ(noAt, 5);
    EXPECT_EQ(yesAt, 15);
    EXPECT_EQ(polls, 15);
    EXPECT_TRUE(dialog.m_aborted);
}

TEST_F(AbortDlgTest, AfterHideCancelEscapeAndCloseDoNothing) {
    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    QPushButton* cancel = Cancel(dialog);
    // Measured before the button is hidden, as the dialog is to shrink by exactly the button's
    // height.
    const int height = dialog.height();
    const int buttonHeight = cancel->height();
    dialog.HideCancel();
    EXPECT_TRUE(cancel->isHidden());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(dialog.height(), height - buttonHeight);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Neither Escape nor closing the window may get round the missing button: the flag stays clear
    // and the dialog stays up.
    dialog.close();
    EXPECT_TRUE(PumpAbortDlgMessages());
    EXPECT_FALSE(dialog.m_aborted);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AbortDlgTest, EscapeCancelsWhileCancelIsThere) {
    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Escape sets the flag at once, before any poll. No confirm text is set in this test, so
    // nothing is asked.
    EXPECT_TRUE(dialog.m_aborted);
    EXPECT_FALSE(PumpAbortDlgMessages());
}

TEST_F(AbortDlgTest, ClicksOnTheMainWindowAreNotDeliveredMeanwhile) {
    const QPoint onButton = button->geometry().center();
    // Sent to the window and not to the button widget, so that it passes through Qt's own handling
    // of input, where a modal dialog blocks it.
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
    QApplication::processEvents();
    // Shows first that the position does hit the button; otherwise an unchanged count later would
    // prove nothing.
    ASSERT_EQ(mainClicks, 1);
    {
        CAbortDlg dialog;
        ASSERT_TRUE(dialog.Start(kTemplate));
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
        // Space would press the button if it had the focus, so the keyboard is tested along with
        // the mouse.
        QTest::keyClick(main.windowHandle(), Qt::Key_Space);
        EXPECT_TRUE(PumpAbortDlgMessages());
        EXPECT_EQ(mainClicks, 1);
        dialog.Stop();
    }
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
    QApplication::processEvents();
    EXPECT_EQ(mainClicks, 2);
}

TEST_F(AbortDlgTest, NestedDialogsChainBack) {
    CAbortDlg outer;
    CAbortDlg inner;
    ASSERT_TRUE(outer.Start(kTemplate));
    ASSERT_TRUE(inner.Start(kTemplate));
    // The dialog started last is the current one, and stopping it gives the place back to the one
    // before.
    EXPECT_EQ(GetCurrentAbortDlg(), &inner);
    inner.Stop();
    EXPECT_EQ(GetCurrentAbortDlg(), &outer);
    outer.Stop();
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);

    // The older one going first leaves the newer one current, and the
    // chain ends when that goes too.
    ASSERT_TRUE(outer.Start(kTemplate));
    {
        CAbortDlg third;
        ASSERT_TRUE(inner.Start(kTemplate));
        ASSERT_TRUE(third.Start(kTemplate));
        outer.Stop();
        EXPECT_EQ(GetCurrentAbortDlg(), &third);
    }
    // third was never stopped: its destruction at the end of the block takes it out of the chain.
    // The place goes to inner, as outer has already left.
    EXPECT_EQ(GetCurrentAbortDlg(), &inner);
    inner.Stop();
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
}

TEST_F(AbortDlgTest, TheAppNameCaptionBecomesTheApplicationTitle) {
    struct Case {
        const char* name;
        const DlgTemplate* dlgTemplate;
        CString caption;
    };
    const Case cases[] = {
        {"#AppName", &kTemplate, GetAppTitle()},
        {"#appname in lower case", &kLowerCaseTemplate, GetAppTitle()},
        {"a caption of its own", &kOwnCaptionTemplate, "Säkerhetskopiering"},
    };
    // Checked first, so that the cases are known to compare with a real title and not with an
    // empty one.
    ASSERT_EQ(GetAppTitle(), CString("Pelgo Samtrak"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAbortDlg dialog;
        ASSERT_TRUE(dialog.Start(*c.dlgTemplate));
        EXPECT_EQ(FromQString(dialog.windowTitle()), c.caption);
    }
}

TEST_F(AbortDlgTest, SilentModeShowsNothing) {
    support.silent = true;
    CAbortDlg dialog;
    // Start still answers true, so work that begins only if it succeeds runs in silent mode too,
    // just without a window.
    EXPECT_TRUE(dialog.Start(kTemplate));
    EXPECT_FALSE(dialog.IsWindowCreated());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    // From here on the dialog is used as the work would use it. With no window there is nothing to
    // change, and both polls answer that the work may go on.
    dialog.SetItemTextFit(IDC_PROGRESS_TEXT, "Kopierar");
    dialog.HideCancel();
    EXPECT_TRUE(PumpAbortDlgMessages());
    EXPECT_TRUE(dialog.PumpMessages());
    EXPECT_TRUE(dialog.Stop());
}

TEST_F(AbortDlgTest, ALongTextGrowsTheControlAndTheDialog) {
    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    QWidget* text = dialog.GetDlgItem(IDC_PROGRESS_TEXT);
    // Copies taken before any text is set, since the control's own geometry changes below.
    const QRect textBefore = text->geometry();
    const QRect cancelBefore = Cancel(dialog)->geometry();
    const int heightBefore = dialog.height();

    dialog.SetItemTextFit(IDC_PROGRESS_TEXT, "a.txt");
    // A text that fits leaves the control as it was; it does not shrink to the shorter text.
    EXPECT_EQ(text->geometry(), textBefore);
    EXPECT_EQ(GetWindowText(text), CString("a.txt"));

    const CString longText = "Kopierar Årsredovisning för koncernen Åkesson & Öberg Bygg AB 2014 med bilagor.pdf "
                             "till säkerhetskopian på den externa disken";
    dialog.SetItemTextFit(IDC_PROGRESS_TEXT, longText);
    // All of the growth is in height and moves everything by the same amount: if the control goes
    // from 20 to 60 pixels, the dialog gets 40 higher and the button goes from y 50 to y 90.
    const int grown = text->height() - textBefore.height();
    EXPECT_GT(grown, 0);
    EXPECT_EQ(text->width(), textBefore.width());
    EXPECT_EQ(dialog.height(), heightBefore + grown);
    EXPECT_EQ(Cancel(dialog)->y(), cancelBefore.y() + grown);
    const QFontMetrics metrics(text->font());
    // The height needed is worked out anew from the font and the control's width with word wrap,
    // so the test does not depend on which font is used.
    EXPECT_GE(text->height(), metrics.boundingRect(text->rect(), Qt::TextWordWrap, ToQString(longText)).height());
    EXPECT_EQ(GetWindowText(text), longText);
}

using Files = std::map<std::string, std::string>;

// Maps each file's path, relative to the root, to its bytes, so two readings are equal only if
// names and contents all are. Folders are left out, so an empty one makes no difference.
Files ReadTree(const std::string& root) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST_F(AbortDlgTest, AFolderCopyCancelledInTheDialogLeavesTheDestination) {
    TempFolder tmp;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) tmp.Write(std::string("src/") + name, std::string("ny ") + name);
    // One file that the copy would replace and one that the source doesn't have: both must be as
    // before after the cancel.
    tmp.Write("dst/a.txt", "gammal a");
    tmp.Write("dst/x.txt", "gammal x");
    const Files before = ReadTree(tmp.Native("dst"));

    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    // The user cancels when the second file shows: the first one is copied
    // under its temporary name by then.
    CString last;
    int names = 0;
    QTimer* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, [&] {
        const CString text = GetWindowText(dialog.GetDlgItem(IDC_PROGRESS_TEXT));
        // The timer fires many times for each name, and the template's own text has no .txt in it,
        // so only a new file name is counted.
        if (text == last || text.Find(".txt") < 0) return;
        last = text;
        // Equal to 2 and not at least 2, so the button is clicked only once.
        if (++names == 2) Cancel(dialog)->click();
    });
    // An interval of 0 makes it fire each time the copy lets the event loop run, so no name is
    // passed by between two polls.
    watch->start(0);
    const int result = CopyFolderTreeSafe(tmp.Cp1252() + "src", tmp.Cp1252() + "dst", true, false, &dialog, IDC_PROGRESS_TEXT);
    // Stopped as soon as the copy returns, since its function refers to this test's local
    // variables.
    watch->stop();
    EXPECT_EQ(names, 2);
    EXPECT_EQ(result, kSafeCancelled);
    EXPECT_TRUE(dialog.m_aborted);
    // Equal trees also mean that no file is left under a temporary name.
    EXPECT_EQ(ReadTree(tmp.Native("dst")), before);
    EXPECT_EQ(ReadTree(tmp.Native("src")).size(), 4u);
}

TEST_F(AbortDlgTest, ScreenshotWhileTheWorkRuns) {
    CAbortDlg dialog;
    ASSERT_TRUE(dialog.Start(kTemplate));
    const char* files[] = {"SamkData.bin", "BrSamk.bin",
                           "Årsredovisning för koncernen Åkesson & Öberg Bygg AB 2014 med alla bilagor och noter.pdf"};
    QImage shot;
    for (const char* file : files) {
        dialog.SetItemTextFit(IDC_PROGRESS_TEXT, CString("Kopierar ") + file);
        // The poll lets the dialog lay itself out and paint before the picture is taken, and shows
        // that nothing has cancelled it.
        ASSERT_TRUE(PumpAbortDlgMessages());
        shot = dialog.grab().toImage();
    }
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/progress_dialog.png");
    ASSERT_TRUE(shot.save(path, "PNG"));
    // Read back from the disk, which shows that the file holds a whole picture; only the sizes are
    // compared.
    EXPECT_EQ(QImage(path).size(), shot.size());
}

}  // namespace

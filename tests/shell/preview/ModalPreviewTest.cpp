// The modal print preview (dialog 703) offscreen over a scripted printer and
// print dialogs: its size by the screen, the room a larger window gives the
// page view, printing, PDF and mail closing it only when they succeed, the
// print selection 701, the zoom it never keeps, minimising, the print entry
// point and the worksheet host; the picture build-test/tests/modal_preview.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/Mail.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "printroad/job/PrintHandler.h"
#include "shell/OpenTestSupport.h"
#include "shell/ShellTestPrinters.h"
#include "shell/group/PrintEntry.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "shell/preview/PrintDocument.h"
#include "shell/preview/PrintSelectionDlg.h"
#include "shell/views/DlgView.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/DrawHelpers.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// A mail route that answers as told and keeps the files it was given.
class PreviewMailSender : public CMailSender {
public:
    // SetMailSender returns the route it replaces, and the destructor puts that one back. Senders
    // that overlap must therefore go in the reverse order of their making, or a destroyed one
    // would be set as the route again.
    PreviewMailSender() : m_previous(SetMailSender(this)) {}
    ~PreviewMailSender() override { SetMailSender(m_previous); }
    // A copy's destructor would put the earlier route back while the original still expects to be
    // the one in use.
    PreviewMailSender(const PreviewMailSender&) = delete;
    PreviewMailSender& operator=(const PreviewMailSender&) = delete;
    // The files are noted before the answer is given, so a message answered with a failure leaves
    // its files here too. The list grows from call to call, and a test that counts must do so
    // before the next send.
    int Send(const CMapiMessage& message, unsigned) override {
        for (const CString& file : message.files) files.push_back(file.str());
        return answer;
    }
    // Read anew at each call, so a test can change the outcome between two runs with the same
    // sender.
    int answer = kMailHandedOver;
    std::vector<std::string> files;

private:
    CMailSender* m_previous;
};

// Runs the action on the preview once it is up; when the action leaves it
// open, the preview is closed with "&Stäng" afterwards.
class ModalPreviewTest : public ::testing::Test {
protected:
    // A laid-out job of the printout's pages.
    std::unique_ptr<CPrintHandler> Job(int pages) {
        // The job gets only a raw pointer to the printout, so the fixture owns it until the test
        // ends. Holding it by unique_ptr keeps its address when the vector grows with a later job.
        printouts.push_back(std::make_unique<NumberedPages>(pages));
        std::unique_ptr<CPrintDocument> job = CreatePrintDocument(kJobToPreview, 1);
        job->AddPrintDataRef(printouts.back().get(), 0);
        // The pages are laid out here, before the dialog gets the job. An EXPECT lets the function
        // still return the job after a failure, which an ASSERT could not do in a function with a
        // result.
        EXPECT_TRUE(job->CreatePages(1, kMaxPrintPages));
        return job;
    }
    // Returns what DoModal gives. IDCANCEL also comes from the closing click made here, so
    // stayedOpen tells whether the action itself ended the dialog. The action runs inside the
    // dialog's own event loop, while DoModal has yet to return.
    int Run(std::unique_ptr<CPrintHandler> job, const std::function<void(CModalPreviewDlg&)>& action) {
        // release() ends this function's ownership: from here on nothing in the fixture deletes
        // the job, only the dialog holds it.
        CModalPreviewDlg preview(job.release());
        // Several tests call Run more than once, and a flag left from the earlier run would answer
        // for the later one.
        shown = false;
        stayedOpen = false;
        // The watch has to be set up before DoModal, which blocks until the dialog ends, and it
        // has to stay in a variable for as long as the dialog runs.
        const auto watch = shelltest::WatchModal<CModalPreviewDlg>([this, action](CModalPreviewDlg& window) {
            shown = true;
            QApplication::processEvents();
            action(window);
            // Still visible means the action did not end the dialog. Without the click DoModal
            // would never return and the test would hang.
            if (window.isVisible()) {
                stayedOpen = true;
                ClickPreviewButton(window, IDCANCEL);
            }
        });
        return preview.DoModal();
    }
    // A failed ASSERT leaves only this function, so the caller goes on. Inside Run's watch that
    // means a missing close button is reported, but the dialog then stays up.
    static void ClickPreviewButton(CModalPreviewDlg& window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(window.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // The texts in the order the boxes came, so that one comparison checks their number, order and
    // wording together.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

    ShellTestPrinters printers;
    CScriptedMessageOutput messages;
    std::vector<std::unique_ptr<NumberedPages>> printouts;
    bool shown = false;
    bool stayedOpen = false;
    // The watch of a dialog the preview opens in its turn.
    std::unique_ptr<QTimer> selectionWatch;
};

}  // namespace

// Each limit is tried on both sides and belongs to the narrower width: 1024 still gives 800 and
// 1025 gives 900, 1152 still gives 900 and 1153 gives 1200.
TEST(ModalPreviewSizeTest, TheWidthFollowsTheScreen) {
    struct Case {
        const char* name;
        int screen;
        int width;
    };
    const Case cases[] = {
        {"small", 800, 800},   {"1024 itself", 1024, 800},   {"first above 1024", 1025, 900},
        {"1152 itself", 1152, 900}, {"first above 1152", 1153, 1200}, {"wide", 2560, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModalPreviewWidth(c.screen), c.width);
    }
}

TEST(PrintDocumentTest, ADestinationKeepsPagesOnlyForThePreview) {
    struct Case {
        const char* name;
        int destination;
        int printDialog;
        int previewMode;
        int showPrintDialog;
    };
    const Case cases[] = {
        {"not chosen", kJobNotChosen, 1, 0, 1},  {"printer", kJobToPrinter, 1, 0, 1},
        {"preview", kJobToPreview, 0, 1, 0},     {"pdf file", kJobToPdfFile, 1, 0, 1},
        {"mail", kJobToEmail, 1, 0, 1},          {"minus one counts as none", kJobToPrinter, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Of these destinations only the preview comes back with m_previewMode 1. A print dialog
        // value of 0 or 1 comes through unchanged, while -1 is stored as 0.
        const std::unique_ptr<CPrintDocument> job = CreatePrintDocument(c.destination, c.printDialog);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->m_destination, c.destination);
        EXPECT_TRUE(job->m_modal);
        EXPECT_EQ(job->m_previewMode, c.previewMode);
        EXPECT_EQ(job->m_showPrintDialog, c.showPrintDialog);
    }
}

TEST_F(ModalPreviewTest, OpensByTheScreenAndGivesTheRoomToThePageView) {
    const int result = Run(Job(3), [](CModalPreviewDlg& preview) {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Förhandsgranskning"));
        EXPECT_EQ(GetWindowText(preview.GetDlgItem(IDC_PREVIEW_PAGE_COUNT)), CString(" av 3"));
        EXPECT_EQ(preview.GetZoomBox()->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(preview.GetPageBox()->text(), QStringLiteral("1"));

        const QRect work = preview.screen()->availableGeometry();
        // The width is chosen from the work area, not the whole screen, and then capped by it: a
        // work area 1152 wide gives a frame of 900. The height is a constant with the same kind of
        // cap.
        EXPECT_EQ(preview.frameGeometry().width(), std::min(ModalPreviewWidth(work.width()), work.width()));
        EXPECT_EQ(preview.frameGeometry().height(), std::min(kModalPreviewHeight, work.height()));

        // The three output buttons carry their pictures, magenta around them.
        for (const char* name : {"PRINTBTN", "PDFBTN", "EPOSTBTN"}) {
            SCOPED_TRACE(name);
            const QImage picture = LoadResourceDIB(name);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 255));
        }
        for (int id : {IDC_PREVIEW_PRINT, IDC_PREVIEW_PDF, IDC_PREVIEW_EMAIL}) {
            SCOPED_TRACE(id);
            // The cast gives null both for a missing control and for one of another class, so this
            // one check covers the two.
            EXPECT_NE(dynamic_cast<CPButton*>(preview.GetDlgItem(id)), nullptr);
        }
        // Saved before the resize below, so the picture shows the size the dialog opens with.
        EXPECT_TRUE(preview.grab().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/modal_preview.png"), "PNG"));

        // 120 by 80 pixels more: the page view takes them all, the buttons
        // follow the corner, the page controls the bottom edge only.
        const QRect view = preview.GetDlgItem(IDC_PREVIEW_VIEW)->geometry();
        const QRect close = preview.GetDlgItem(IDCANCEL)->geometry();
        const QRect print = preview.GetDlgItem(IDC_PREVIEW_PRINT)->geometry();
        const QRect zoom = preview.GetDlgItem(IDC_PREVIEW_ZOOM_BOX)->geometry();
        const QRect page = preview.GetDlgItem(IDC_PREVIEW_PAGE_BOX)->geometry();
        EXPECT_LT(view.bottom(), close.top());
        EXPECT_LT(view.bottom(), zoom.top());
        preview.resize(preview.size() + QSize(120, 80));
        QApplication::processEvents();
        // adjusted moves only the right and bottom edges, so the view must grow by 120 by 80 with
        // its corner in place. translated moves a rectangle whole, so the other controls must keep
        // their size.
        EXPECT_EQ(preview.GetDlgItem(IDC_PREVIEW_VIEW)->geometry(), view.adjusted(0, 0, 120, 80));
        EXPECT_EQ(preview.GetDlgItem(IDCANCEL)->geometry(), close.translated(120, 80));
        EXPECT_EQ(preview.GetDlgItem(IDC_PREVIEW_PRINT)->geometry(), print.translated(120, 80));
        EXPECT_EQ(preview.GetDlgItem(IDC_PREVIEW_ZOOM_BOX)->geometry(), zoom.translated(0, 80));
        EXPECT_EQ(preview.GetDlgItem(IDC_PREVIEW_PAGE_BOX)->geometry(), page.translated(0, 80));
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(printers.submittedPages.empty());
}

TEST_F(ModalPreviewTest, PrintingClosesThePreviewOnlyWhenItIsDone) {
    struct Case {
        const char* name;
        bool accepted;
        int answer;  // to "Förhandsgranska;Stäng"
        bool closes;
        const char* message;  // a warning, or none
    };
    // The refused case also carries the answer 2, which closes the preview after a successful
    // print. That it stays open there is thus due to the refusal and not to the answer.
    const Case cases[] = {
        {"printed, then Stäng", true, 2, true, nullptr},
        {"printed, back to the preview", true, 1, false, nullptr},
        {"the printer refuses", false, 2, false, "Utskriften misslyckades"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers.acceptSubmissions = c.accepted;
        printers.questionAnswer = c.answer;
        // The scripted printer and the message output live as long as the fixture. Emptied here,
        // they hold only what this case's run brings, which the count of one question below relies
        // on.
        printers.questions.clear();
        messages.boxes.clear();
        const int result = Run(Job(2), [](CModalPreviewDlg& preview) { ClickPreviewButton(preview, IDC_PREVIEW_PRINT); });
        // For a preview that stays open, IDCANCEL is the result of Run's own click on the close
        // button.
        EXPECT_EQ(result, c.closes ? IDOK : IDCANCEL);
        EXPECT_EQ(stayedOpen, !c.closes);
        if (c.message) {
            EXPECT_EQ(Texts(), std::vector<std::string>{CString(c.message).str()});
        } else {
            EXPECT_TRUE(messages.boxes.empty());
            ASSERT_EQ(printers.questions.size(), 1u);
            EXPECT_EQ(printers.questions[0],
                      CString("Utskriften är klar.\n2 sidor har skickats till skrivaren [Förhandsgranska;Stäng]").str());
        }
    }
    // The preview never shows the print dialog: the pages go as laid out.
    EXPECT_EQ(printers.printDialogs, 0);
}

TEST_F(ModalPreviewTest, APdfFileClosesThePreviewACancelledOneKeepsIt) {
    TempFolder folder;
    printers.questionAnswer = 2;  // "Stäng" after the file is written
    printers.savePath = CString(folder.File("utskrift.pdf"));
    int result = Run(Job(2), [](CModalPreviewDlg& preview) { ClickPreviewButton(preview, IDC_PREVIEW_PDF); });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(stayedOpen);
    // rfind with position 0 can match only at the very start, so the result 0 means the text
    // begins with "%PDF", not merely that it holds it.
    EXPECT_EQ(TempFolder::ReadText(folder.File("utskrift.pdf")).rfind("%PDF", 0), 0u);
    ASSERT_EQ(printers.saveTitles.size(), 1u);
    EXPECT_EQ(printers.saveTitles[0], CString("Utskrift till PDF-fil").str());
    // No folder of its own: the save dialog starts in the documents folder.
    EXPECT_FALSE(printers.saveFolders[0].empty());

    // questionAnswer is still 2, so an open preview here comes from the empty path alone.
    printers.savePath = CString();  // the save dialog is cancelled
    result = Run(Job(2), [](CModalPreviewDlg& preview) { ClickPreviewButton(preview, IDC_PREVIEW_PDF); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ModalPreviewTest, AMailClosesThePreviewWhenHandedOver) {
    // Lives through both runs and gives the route back when the test ends.
    PreviewMailSender mail;
    printers.questionAnswer = 2;
    int result = Run(Job(1), [](CModalPreviewDlg& preview) { ClickPreviewButton(preview, IDC_PREVIEW_EMAIL); });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(mail.files.size(), 1u);
    // Only the file's name is compared, since the test does not choose the folder it is written
    // to.
    EXPECT_EQ(std::filesystem::path(mail.files[0]).filename().string(), "Utskrift.pdf");

    mail.answer = kMailNoProgram;
    result = Run(Job(1), [](CModalPreviewDlg& preview) { ClickPreviewButton(preview, IDC_PREVIEW_EMAIL); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts(), std::vector<std::string>{CString("Det gick inte att starta något e-postprogram.").str()});
}

TEST_F(ModalPreviewTest, TheSelectionIsTheApplicationsDialog701) {
    printers.questionAnswer = 2;
    bool selectionShown = false;
    const int result = Run(Job(3), [this, &selectionShown](CModalPreviewDlg& preview) {
        // GotoPage counts from 0 and the selection's GetCurrentPage from 1: page index 1 is the
        // second page, which the selection below gives as 2.
        preview.GetPreview()->GotoPage(1);
        QApplication::processEvents();
        // Set up before the click, because the click opens a second modal dialog and returns only
        // when that one has closed. The watch is a member, so it outlasts the action that makes
        // it.
        selectionWatch = shelltest::WatchModal<CPrintSelectionDlg>([&selectionShown](CPrintSelectionDlg& window) {
            CPrintSelectionDlg* selection = &window;
            selectionShown = true;
            EXPECT_EQ(selection->GetTemplateId(), 701);
            EXPECT_EQ(selection->windowTitle(), QStringLiteral("Skriv ut - urval"));
            EXPECT_EQ(selection->GetCopiesEdit()->text(), QStringLiteral("1"));
            EXPECT_EQ(selection->GetCurrentPage(), 2);
            selection->GetRadioGroup()->SetValue(IDC_PREVIEW_SELECT_CURRENT);
            auto* print = qobject_cast<QAbstractButton*>(selection->GetDlgItem(IDC_PREVIEW_SELECT_PRINT));
            ASSERT_NE(print, nullptr);
            print->click();
        });
        ClickPreviewButton(preview, IDC_PREVIEW_SELECTION);
    });
    EXPECT_TRUE(selectionShown);
    EXPECT_EQ(result, IDOK);
    // Only the page shown went to the printer.
    EXPECT_EQ(printers.submittedPages, std::vector<int>{1});

    // A cancelled selection leaves the preview open and prints nothing.
    const int cancelled = Run(Job(3), [this](CModalPreviewDlg& preview) {
        selectionWatch = shelltest::WatchModal<CPrintSelectionDlg>(
            [](CPrintSelectionDlg& window) { window.EndDialog(IDCANCEL); });
        ClickPreviewButton(preview, IDC_PREVIEW_SELECTION);
    });
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    // The same single entry as after the first run, so the cancelled selection added no
    // submission.
    EXPECT_EQ(printers.submittedPages, std::vector<int>{1});
}

TEST_F(ModalPreviewTest, AChosenZoomIsNotKeptForTheNextPreview) {
    (void)Run(Job(2), [](CModalPreviewDlg& preview) {
        CPCombo* zoom = preview.GetZoomBox();
        const int half = zoom->findText(QStringLiteral("50%"));
        // findText gives -1 when the list has no such entry. The ASSERT leaves only the lambda,
        // after which Run closes the preview as usual.
        ASSERT_GE(half, 0);
        zoom->setCurrentIndex(half);
        // The index is set from code, so the test calls the handler itself and then reads the zoom
        // from the page view rather than from the box.
        preview.UpdateZoomBox(IDC_PREVIEW_ZOOM_BOX, 1);
        EXPECT_EQ(preview.GetPreview()->GetZoom(), 50);
    });
    (void)Run(Job(2), [](CModalPreviewDlg& preview) {
        // The box and the page view are checked apart, as either could keep the 50 of the run
        // before without the other.
        EXPECT_EQ(preview.GetZoomBox()->currentText(), QStringLiteral("100%"));
        EXPECT_EQ(preview.GetPreview()->GetZoom(), 100);
    });
}

TEST_F(ModalPreviewTest, MinimisingDoesNothing) {
    const int result = Run(Job(1), [](CModalPreviewDlg& preview) {
        EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
        // Asked for from code, since a window can be minimised without the button that the flag
        // check above finds absent.
        preview.showMinimized();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(preview.isMinimized());
        // Run goes by visibility as well: a hidden preview would get no closing click, and
        // stayedOpen would remain false.
        EXPECT_TRUE(preview.isVisible());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(ModalPreviewTest, TheRightButtonsMenuPrints) {
    printers.questionAnswer = 2;
    const int result = Run(Job(1), [](CModalPreviewDlg& preview) {
        CRButtonMenu* menu = GetRButtonMenu(&preview, 10, 10);
        ASSERT_NE(menu, nullptr);
        // No real right click takes place here, so the step that comes before the menu is shown is
        // called by hand, ahead of counting the commands.
        preview.OnBeforeContextMenu();
        ASSERT_EQ(menu->GetCommandCount(), 1);
        const QList<QAction*> actions = menu->GetMenu()->actions();
        ASSERT_EQ(actions.size(), 1);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("Skriv ut"));
        // The menu's only entry has the first id. The command prints and ends the dialog before
        // the action returns, so Run finds it closed and the result is IDOK.
        EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(printers.submittedPages, std::vector<int>{1});
}

TEST_F(ModalPreviewTest, PrintOrPreviewShowsThePreviewDestination) {
    NumberedPages printout(3);
    bool seen = false;
    // Run cannot serve here, as PrintOrPreview makes the dialog itself. The watch must also end
    // it, or the call below would not return.
    auto watch = shelltest::WatchModal<CModalPreviewDlg>([&seen](CModalPreviewDlg& preview) {
        seen = true;
        EXPECT_EQ(GetWindowText(preview.GetDlgItem(IDC_PREVIEW_PAGE_COUNT)), CString(" av 3"));
        preview.EndDialog(IDCANCEL);
    });
    PrintOrPreview(printout, kDestinationPreview, 4);
    EXPECT_TRUE(seen);
    EXPECT_EQ(printout.options.size(), 1u);
    // Nothing printed, no print dialog; the job has let the printout go.
    EXPECT_TRUE(printers.submittedPages.empty());
    EXPECT_EQ(printers.printDialogs, 0);
    EXPECT_EQ(printout.GetLinePrint(), nullptr);
}

TEST_F(ModalPreviewTest, TheWorksheetHostLaysTheJobOutAndShowsIt) {
    CWorksheetWindowHost host;
    NumberedPages printout(2);
    bool seen = false;
    auto watch = shelltest::WatchModal<CModalPreviewDlg>([&seen](CModalPreviewDlg& preview) {
        seen = true;
        EXPECT_EQ(GetWindowText(preview.GetDlgItem(IDC_PREVIEW_PAGE_COUNT)), CString(" av 2"));
        preview.EndDialog(IDCANCEL);
    });
    auto job = std::make_unique<CPrintHandler>();
    // Unlike the jobs from Job(), this one has had no CreatePages call. The count " av 2" in the
    // dialog therefore shows that the host did the laying out.
    job->AddPrintDataRef(&printout, 0);
    host.PreviewModal(std::move(job));
    EXPECT_TRUE(seen);

    // A job that cannot be laid out (no device for its printer) shows
    // nothing; were it shown, the watch would close it and tell.
    printers.refuseDevices = true;
    seen = false;
    // A new watch for the second job, replacing the one already used. seen is set back first,
    // since the first dialog left it true.
    watch = shelltest::WatchModal<CModalPreviewDlg>([&seen](CModalPreviewDlg& preview) {
        seen = true;
        preview.EndDialog(IDCANCEL);
    });
    auto nothing = std::make_unique<CPrintHandler>();
    nothing->AddPrintDataRef(&printout, 0);
    host.PreviewModal(std::move(nothing));
    // Gives a watch that is due its turn before seen is read, so that false is not merely the
    // result of looking too early.
    QApplication::processEvents();
    EXPECT_FALSE(seen);
}

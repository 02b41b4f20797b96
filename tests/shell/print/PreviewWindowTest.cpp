// The print centre's preview window beside the main frame's children: how
// it opens, the page commands of the main window, the toolbar's title
// label, the shared icon, and closing on a written PDF file only.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include "TempFolder.h"
#include "gridprint/preview/PreviewCtrl.h"
#include "shell/BasesTestSupport.h"
#include "shell/ShellTestPrinters.h"
#include "shell/TreeKeySupport.h"
#include "shell/frame/FrameCommands.h"
#include "shell/preview/PreviewMDI.h"
#include "shell/print/PrintCentreTestSupport.h"
#include "shell/print/PrintJobBuilder.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/DlgTemplate.h"
#include "uiframework/text/PText.h"

namespace {

using shelltest::BasesTest;

// A window of the frame standing in for the program's others (the annual
// report's, the tables').
// Like those, it holds a control that takes the focus when it is activated.
class PrintedFromFrame : public CBaseMDI {
public:
    bool Open(bool maximised) {
        if (!CreateMDIChild(18, 59752, QIcon(), maximised)) return false;
        setWidget(new QLineEdit);
        return true;
    }
    CString GetFrameClassName() const override { return "PrintedFromFrame"; }
};

// Whether the frame enables the command now.
bool PreviewCommandEnabled(CMainFrame& frame, int id) {
    QAction probe;
    CActionCmdUI ui(id, &probe);
    frame.UpdateCommandUI(ui, true);
    return probe.isEnabled();
}

class PreviewWindowTest : public BasesTest {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        InitPrintSelection(selection);
        selection.printouts[kPrintTrace] = true;
    }
    void TearDown() override {
        frame->MdiArea()->closeAllSubWindows();
        Drain();
        BasesTest::TearDown();
    }
    // The job of the print centre in a preview window: the fake trace of
    // the pages.
    CPreviewMDI* Preview(int pages) {
        fakes.trace->pages = pages;
        EXPECT_FALSE(BuildPrintJob(selection, kJobOutputPreview));
        Drain();
        return dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    }
    std::vector<bool> PageCommands() {
        std::vector<bool> enabled;
        for (const int id : {ID_FIRST_DOCUMENT, ID_PREVIOUS_DOCUMENT, ID_NEXT_DOCUMENT, ID_LAST_DOCUMENT})
            enabled.push_back(PreviewCommandEnabled(*frame, id));
        return enabled;
    }

    ShellTestPrinters printers;
    printcentretest::FakeProviders fakes;
    PrintSelection selection;
};

TEST_F(PreviewWindowTest, ThePagesOfTheJobAreTurnedByTheMainWindowsCommands) {
    QPointer<CPreviewMDI> preview = Preview(3);
    ASSERT_TRUE(preview);
    // No child was open: maximised.
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->GetKind(), kPreviewWindowKind);
    EXPECT_EQ(preview->windowTitle(), u"Förhandsgranskning");
    CPreviewDlg* page = preview->GetPreviewDialog();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageCount(), 3);
    EXPECT_EQ(page->CurrentPage(), 0);
    EXPECT_EQ(PageCommands(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(frame->SendCommand(ID_NEXT_DOCUMENT));
    EXPECT_EQ(page->CurrentPage(), 1);
    EXPECT_EQ(PageCommands(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(frame->SendCommand(ID_LAST_DOCUMENT));
    EXPECT_EQ(page->CurrentPage(), 2);
    EXPECT_EQ(PageCommands(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(frame->SendCommand(ID_PREVIOUS_DOCUMENT));
    EXPECT_EQ(page->CurrentPage(), 1);
    EXPECT_TRUE(frame->SendCommand(ID_FIRST_DOCUMENT));
    EXPECT_EQ(page->CurrentPage(), 0);
    // The toolbar's label names the active preview.
    const std::string label = frame->ToolbarText()->GetMarkup().str();
    EXPECT_EQ(label.rfind("{fss", 0), 0u) << label;
    EXPECT_NE(label.find("b: Förhandsgranskning}"), std::string::npos) << label;
    frame->resize(1000, 700);
    EXPECT_TRUE(frame->SendCommand(ID_NEXT_DOCUMENT));
    frame->UpdateToolBarsCommandUI();
    Drain();
    (void)frame->grab().toImage().save(BasesTest::PicturePath("frame_preview.png"), "PNG");

    EXPECT_TRUE(frame->SendCommand(ID_FIRST_DOCUMENT));
    // A one-page job: every page command is off.
    QPointer<CPreviewMDI> second = Preview(1);
    ASSERT_TRUE(second);
    EXPECT_NE(second.data(), preview.data());
    // Beside a maximised child it opens maximised.
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(PageCommands(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(CPreviewMDI::OpenCount(), 2);

    // The shared icon goes with the last preview only; the label empties
    // when the active preview goes.
    second->close();
    Drain();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(CPreviewMDI::HasSharedIcon());
    preview->close();
    Drain();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(frame->ToolbarText()->GetMarkup().Find("Förhandsgranskning"), -1);
    EXPECT_FALSE(CPreviewMDI::HasSharedIcon());
    EXPECT_EQ(CPreviewMDI::OpenCount(), 0);
}

// Ctrl+D in the preview, which takes the frame's page commands: the hidden
// tree shows, the command passing the window once.
TEST_F(PreviewWindowTest, CtrlDInThePreviewShowsTheDocumentTree) {
    group->m_bOpen = 1;  // the tree's command needs an open group
    QPointer<CPreviewMDI> preview = Preview(2);
    ASSERT_TRUE(preview);
    CPreviewCtrlMeta* pages = preview->GetPreviewDialog()->GetPreview();
    ASSERT_NE(pages, nullptr);
    pages->setFocus();
    Drain();
    shelltest::PressCtrlDAndSeeTheTree(*frame);
}

TEST_F(PreviewWindowTest, BesideANormalChildItOpensNormal) {
    QPointer<CPreviewMDI> first = Preview(2);
    ASSERT_TRUE(first);
    first->showNormal();
    Drain();
    QPointer<CPreviewMDI> second = Preview(2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isMaximized());
}

TEST_F(PreviewWindowTest, AWrittenPdfClosesTheWindowAndACancelledOneKeepsIt) {
    TempFolder folder;
    QPointer<CPreviewMDI> preview = Preview(2);
    ASSERT_TRUE(preview);
    // The file dialog cancelled: the preview stays.
    printers.savePath.Empty();
    EXPECT_TRUE(preview->GetPreviewDialog()->OnCmdMsg(IDC_PREVIEW_PDF, BN_CLICKED));
    Drain();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(printers.saveTitles.size(), 1u);
    // Written, and "done" answered with its second button: the preview
    // closes (the first goes back to it).
    printers.questionAnswer = 2;
    printers.savePath = folder.File("granskad.pdf").c_str();
    EXPECT_TRUE(preview->GetPreviewDialog()->OnCmdMsg(IDC_PREVIEW_PDF, BN_CLICKED));
    Drain();
    EXPECT_TRUE(preview.isNull());
    EXPECT_TRUE(folder.Exists("granskad.pdf"));
    // "&Stäng" closes another.
    QPointer<CPreviewMDI> other = Preview(1);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->GetPreviewDialog()->OnCmdMsg(IDCANCEL, BN_CLICKED));
    Drain();
    EXPECT_TRUE(other.isNull());
}

TEST_F(PreviewWindowTest, TheTableWindowsPrintIntoAPreviewWindow) {
    // The company table: the company in its default view.
    ASSERT_TRUE(PreviewCompanyTable(2));
    Drain();
    auto* preview = dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->GetPreviewDialog()->PageCount(), 1);
    // The group table: every column of twelve, ten a page: two batches of
    // RR and BR.
    fakes.groupTable->columns = 12;
    ASSERT_TRUE(PreviewGroupTable());
    Drain();
    auto* second = dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, preview);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(fakes.groupTable->made,
              (std::vector<std::string>{"ktab RR [0,1,2,3,4,5,6,7,8,9] all=0 first=1",
                                        "ktab BR [0,1,2,3,4,5,6,7,8,9] all=0 first=0",
                                        "ktab RR [0,10,11] all=0 first=0", "ktab BR [0,10,11] all=0 first=0"}));
}

// "&Stäng" in the preview brings back the window it was printed from,
// maximised or not, not the one made first (as "Min sida" is). A preview
// closed from outside while another window is active leaves that one in
// front; one whose window has gone leaves the choice to the frame.
TEST_F(PreviewWindowTest, ClosingThePreviewBringsBackTheWindowItCameFrom) {
    enum class Before { kNothing, kOtherActivated, kOriginClosed };
    struct ClosingCase {
        const char* name;
        bool maximised;
        Before before;
    };
    const ClosingCase cases[] = {
        {"maximised", true, Before::kNothing},
        {"normal", false, Before::kNothing},
        {"another window activated", false, Before::kOtherActivated},
        {"the window printed from closed", true, Before::kOriginClosed},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<PrintedFromFrame> first = new PrintedFromFrame;
        ASSERT_TRUE(first->Open(c.maximised));
        QPointer<PrintedFromFrame> origin = new PrintedFromFrame;
        ASSERT_TRUE(origin->Open(c.maximised));
        frame->MdiArea()->setActiveSubWindow(origin);
        Drain();
        QPointer<CPreviewMDI> preview = Preview(2);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->isMaximized(), c.maximised);
        if (c.before == Before::kOtherActivated) {
            frame->MdiArea()->setActiveSubWindow(first);
            Drain();
            ASSERT_EQ(frame->MdiArea()->activeSubWindow(), first.data());
            // A click would make the preview active first: closed from
            // outside, as when every window closes.
            EXPECT_TRUE(preview->close());
        } else {
            if (c.before == Before::kOriginClosed) {
                ASSERT_TRUE(origin->close());
                Drain();
                ASSERT_TRUE(origin.isNull());
                frame->MdiArea()->setActiveSubWindow(preview);
                Drain();
            }
            QWidget* closeButton = preview->GetPreviewDialog()->GetDlgItem(IDCANCEL);
            ASSERT_NE(closeButton, nullptr);
            QTest::mouseClick(closeButton, Qt::LeftButton);
        }
        Drain();
        EXPECT_TRUE(preview.isNull());
        QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
        if (c.before == Before::kNothing) {
            EXPECT_EQ(active, origin.data());
            EXPECT_EQ(origin->isMaximized(), c.maximised);
        } else {
            EXPECT_EQ(active, first.data());
        }
        frame->MdiArea()->closeAllSubWindows();
        Drain();
    }
}

// Another window made active while the preview is maximised stays the
// active one: the preview's page, shown again as the area restores it
// behind the other, takes no focus back. Ctrl+F6 in the preview and
// "Fönster" > "Nästa", then Ctrl+F6 in the other window back to the
// preview, each with the events of a while run out.
TEST_F(PreviewWindowTest, AWindowActivatedOverAMaximisedPreviewStaysActive) {
    QPointer<PrintedFromFrame> other = new PrintedFromFrame;
    ASSERT_TRUE(other->Open(true));
    Drain();
    QPointer<CPreviewMDI> preview = Preview(2);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->isMaximized());
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) {
            Drain();
            QTest::qWait(50);
        }
    };
    settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(preview->isAncestorOf(focus)) << focus->metaObject()->className();

    QTest::keyClick(focus, Qt::Key_F6, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), other.data()) << "Ctrl+F6";
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(other->isAncestorOf(QApplication::focusWidget()));

    // Back to the preview with the key, away again through the menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), preview.data());
    QAction* next = frame->CommandAction(ID_NEXT_WINDOW);
    ASSERT_NE(next, nullptr);
    frame->UpdateToolBarsCommandUI();
    next->trigger();
    settle();
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), other.data()) << "Fönster > Nästa";
    EXPECT_TRUE(other->isMaximized());
}

// Tiled beside two others, side by side or one over the other, the
// preview's page view stays inside its window and shows its page there;
// the controls under it stay in the window's height.
TEST_F(PreviewWindowTest, ATiledPreviewShowsItsPageInsideItsWindow) {
    for (int i = 0; i < 2; ++i) {
        auto* other = new PrintedFromFrame;
        ASSERT_TRUE(other->Open(true));
    }
    Drain();
    QPointer<CPreviewMDI> preview = Preview(2);
    ASSERT_TRUE(preview);
    CPreviewDlg* dialog = preview->GetPreviewDialog();
    CPreviewCtrlMeta* pages = dialog->GetPreview();
    ASSERT_NE(pages, nullptr);
    for (const int command : {ID_WINDOW_TILE_VERT, ID_WINDOW_TILE_HORZ}) {
        SCOPED_TRACE(command == ID_WINDOW_TILE_VERT ? "Sida vid sida" : "Över/under");
        EXPECT_TRUE(frame->SendCommand(command));
        Drain();
        ASSERT_FALSE(preview->isMaximized());
        // Smaller than the window's template, one way or the other.
        const DlgUnits units(dialog->font());
        ASSERT_TRUE(dialog->width() < units.ToPixelsX(441) || dialog->height() < units.ToPixelsY(183));
        const QRect view = pages->geometry();
        EXPECT_TRUE(dialog->rect().contains(view)) << view.x() << "," << view.y() << " " << view.width() << "x"
                                                   << view.height() << " in " << dialog->width() << "x"
                                                   << dialog->height();
        QWidget* close = dialog->GetDlgItem(IDCANCEL);
        ASSERT_NE(close, nullptr);
        EXPECT_LE(close->geometry().bottom(), dialog->height()) << "the controls under the page";
        // The page's white shows in the part of the view inside the window.
        const QImage shot = pages->viewport()->grab().toImage();
        const QRect visible = pages->viewport()->rect() & QRect(pages->viewport()->mapTo(dialog, QPoint(0, 0)) * -1,
                                                               dialog->size());
        int white = 0;
        for (int y = visible.top(); y <= visible.bottom(); y += 4)
            for (int x = visible.left(); x <= visible.right(); x += 4)
                if (shot.pixelColor(x, y) == Qt::white) ++white;
        EXPECT_GT(white, 100);
    }
    (void)frame->grab().save(BasesTest::PicturePath("frame_preview_tiled.png"), "PNG");
}

}  // namespace

// The editor window's layout in the real main window, offscreen: maximised,
// opened on a small screen and tiled beside or above another window, the
// tree, its two text buttons below it, the parts area and the review pages
// stay apart and inside the window, which scrolls only when it is smaller
// than its smallest layout; a table heading of two lines shows both. The
// pictures tests/ar_editor_maximised.png, ar_editor_tiled.png and
// ar_editor_tiled_above.png are written into the build folder.
#include "areditor/window/ArDlgTestSupport.h"

#include <QFontMetrics>
#include <QImage>
#include <QMdiArea>
#include <QScrollBar>

#include "uiframework/text/PText.h"
#include "uiframework/text/PTextButton.h"

namespace {

using namespace ardlgtest;

// Another document window of the main window, for the tiling.
class ArLayoutOtherWindow : public QWidget {
public:
    QSize sizeHint() const override { return QSize(300, 200); }
};

class ArDlgLayoutTest : public ArDlgFrameTest {
protected:
    // The window's pieces do not overlap and lie inside the window, which
    // shows all of them without scrolling.
    static ::testing::AssertionResult LaidOut(CArDlg& dlg) {
        std::string faults;
        const QRect tree = dlg.GetCtrlRect(CArDlg::IDC_AR_TREE);
        const QRect client = dlg.rect();
        for (const int id : {int(CArDlg::IDC_AR_EXPANDALL), int(CArDlg::IDC_AR_COLLAPSEALL)}) {
            const CPText* text = GetMarkupText(&dlg, id);
            if (!text || text->GetLinkButtonCount() != 1) {
                faults += "no text button " + std::to_string(id) + "; ";
                continue;
            }
            const QWidget* button = dlg.GetDlgItem(text->GetLinkButtonId(0));
            if (!button || !button->isVisible()) {
                faults += "text button hidden " + std::to_string(id) + "; ";
                continue;
            }
            if (button->geometry().intersects(tree)) faults += "text button over the tree " + std::to_string(id) + "; ";
            if (!text->geometry().contains(button->geometry().topLeft()))
                faults += "text button away from its text " + std::to_string(id) + "; ";
        }
        for (const int id : {int(CArDlg::IDC_AR_MOVEDOWN), int(CArDlg::IDC_AR_MOVEUP), int(CArDlg::IDC_AR_PREVIEWBTN)}) {
            const QRect r = dlg.GetCtrlRect(id);
            if (r.intersects(tree)) faults += "button over the tree " + std::to_string(id) + "; ";
            if (!client.contains(r)) faults += "button outside " + std::to_string(id) + "; ";
        }
        const QRect parts = dlg.GetCtrlRect(CArDlg::IDC_AR_PARTS);
        if (!client.contains(tree)) faults += "tree outside; ";
        if (!client.contains(parts)) faults += "parts area outside; ";
        if (dlg.IsReviewMode() && !client.contains(dlg.GetPreview()->geometry())) faults += "review pages outside; ";
        if (parts.intersects(dlg.GetCtrlRect(CArDlg::IDC_AR_PREVIEWBTN))) faults += "parts area over the buttons; ";
        // Room for the content: at least the smallest layout's 24 units.
        const int least = DlgUnits(dlg.font()).ToPixelsY(24);
        if (parts.height() < least) faults += "parts area " + std::to_string(parts.height()) + " high; ";
        if (dlg.GetScrollLimit(true) != 0 || dlg.GetScrollLimit(false) != 0) faults += "the window scrolls; ";
        if (faults.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << faults << "window " << client.width() << "x" << client.height();
    }
    void SavePicture(const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(frame->grab().toImage().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/" + name));
    }
    static int TitleRow(CArDlg& dlg, const char* title) {
        CArTreeListBox* tree = dlg.GetTree();
        for (int row = 0; row < tree->count(); ++row) {
            const CArTreeItem* item = CArTreeItemList::AsItem(tree->GetNodeAt(row));
            if (item && item->IsRub() && item->GetRub()->GetName() == title) return row;
        }
        return -1;
    }
};

TEST_F(ArDlgLayoutTest, ThePartsStayApartAndInsideTheWindowMaximisedSmallAndTiled) {
    // A screen on which the window cannot open at the dialog's own size.
    frame->resize(1000, 520);
    QApplication::processEvents();
    MakeGroup("Koncern Plats");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    QMdiSubWindow* window = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isMaximized());
    QApplication::processEvents();
    EXPECT_LT(dlg->height(), DlgUnits(dlg->font()).ToPixelsY(dlg->GetEditorTemplate().cy)) << "smaller than the template";
    EXPECT_TRUE(LaidOut(*dlg)) << "opened on a small screen";

    // Maximised on the usual window, the last note of the notes tree
    // scrolled into view: it is not covered by the text buttons.
    frame->resize(1000, 700);
    window->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(LaidOut(*dlg)) << "maximised";
    CArTreeListBox* tree = dlg->GetTree();
    const int row = tree->count() - 1;
    ASSERT_GT(row, 0);
    tree->scrollToItem(tree->item(row));
    QApplication::processEvents();
    const QRect shown = tree->visualItemRect(tree->item(row));
    ASSERT_TRUE(tree->viewport()->rect().contains(shown)) << "the last note shows in the tree";
    const QRect inWindow(tree->viewport()->mapTo(dlg, shown.topLeft()), shown.size());
    for (const int id : {int(CArDlg::IDC_AR_EXPANDALL), int(CArDlg::IDC_AR_COLLAPSEALL)}) {
        const CPText* text = GetMarkupText(dlg, id);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(dlg->GetDlgItem(text->GetLinkButtonId(0))->geometry().intersects(inWindow)) << id;
    }
    // The review pages of "Resultaträkning - samtraken" fit in the window.
    ClickRow(*dlg, TitleRow(*dlg, "Resultaträkning - samtraken"));
    ASSERT_TRUE(dlg->IsReviewMode());
    EXPECT_TRUE(LaidOut(*dlg)) << "maximised, reviewing";
    SavePicture("ar_editor_maximised.png");

    // Tiled beside another window and above it.
    window->showNormal();
    auto* other = frame->MdiArea()->addSubWindow(new ArLayoutOtherWindow);
    other->setWindowTitle(QStringLiteral("Företagstablå"));
    other->show();
    QApplication::processEvents();
    struct TileCase {
        const char* name;
        int command;
        const char* picture;
    };
    const TileCase tilings[] = {
        {"side by side", ID_WINDOW_TILE_VERT, "ar_editor_tiled.png"},
        {"one above the other", ID_WINDOW_TILE_HORZ, "ar_editor_tiled_above.png"},
    };
    const DlgUnits units(dlg->font());
    for (const TileCase& c : tilings) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame->SendCommand(c.command));
        QApplication::processEvents();
        EXPECT_LT(window->width() * window->height(), frame->MdiArea()->width() * frame->MdiArea()->height() * 2 / 3);
        EXPECT_TRUE(LaidOut(*dlg));
        // Half the frame leaves room for the tree at its least and a page
        // readable beside it: the tree gives way, the review's page keeps
        // 180 units (not a strip of 130 pixels showing "Moder",
        // "556600-").
        ASSERT_GE(dlg->width(), units.ToPixelsX(7 + 74 + 7 + 180 + 7));
        ASSERT_TRUE(dlg->IsReviewMode());
        EXPECT_GE(dlg->GetPreview()->width(), units.ToPixelsX(180) - 1) << "the page";
        EXPECT_GE(dlg->GetCtrlRect(CArDlg::IDC_AR_TREE).width(), units.ToPixelsX(74) - 1) << "the tree";
        EXPECT_EQ(dlg->GetPreview()->horizontalScrollBar()->value(), 0) << "the page from its left edge";
        SavePicture(c.picture);
    }
}

// The first Ctrl+H of new group accounts asks the group's size ("Välj
// rapporttyp") and offers the standard documents (808) before the
// annual-report window exists: neither stands over a window half made.
// Answered, the window opens laid out on the documents made; declined, no
// window opens at all.
TEST_F(ArDlgLayoutTest, TheFirstCtrlHAsksBeforeTheWindowIsMade) {
    frame->resize(1000, 700);
    QApplication::processEvents();
    MakeGroup("Koncern Fråga");
    ASSERT_FALSE(GetArReportCtrl()->HasDocument());
    // What stands in the main window while "Välj rapporttyp" asks.
    struct WatchingSizeUi : arnewgrouptest::ArSizeAnswerUi {
        bool AskStorlek(void* parent, Choice& choice) override {
            windowsWhenAsked.push_back(static_cast<int>(frame->MdiArea()->subWindowList().size()));
            return ArSizeAnswerUi::AskStorlek(parent, choice);
        }
        CMainFrame* frame = nullptr;
        std::vector<int> windowsWhenAsked;
    } watching;
    watching.frame = frame.get();
    CStorlekDialogUi* previous = SetStorlekDialogUi(&watching);
    int windowsAt808 = -1;
    RunOnModal<CArSDlg>([&](CArSDlg& dialog) {
        windowsAt808 = static_cast<int>(frame->MdiArea()->subWindowList().size());
        QWidget* button = dialog.GetDlgItem(CArSDlg::IDC_ARS_CREATE);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QApplication::processEvents();
    });
    Activate();
    Key(Qt::Key_H, Qt::ControlModifier);
    Activate();
    (void)SetStorlekDialogUi(previous);
    EXPECT_EQ(watching.windowsWhenAsked, std::vector<int>{0}) << "asked once, over no window";
    EXPECT_EQ(windowsAt808, 0) << "the list over no window";
    CArDlg* dlg = Editor();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(GetArReportCtrl()->HasDocument());
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(LaidOut(*dlg));
    EXPECT_GT(dlg->GetTree()->count(), 1);
}

TEST_F(ArDlgLayoutTest, DecliningTheStandardDocumentsOpensNoWindow) {
    frame->resize(1000, 700);
    QApplication::processEvents();
    MakeGroup("Koncern Nej");
    int windowsAt808 = -1;
    RunOnModal<CArSDlg>([&](CArSDlg& dialog) {
        windowsAt808 = static_cast<int>(frame->MdiArea()->subWindowList().size());
        dialog.EndDialog(IDCANCEL);
    });
    Activate();
    Key(Qt::Key_H, Qt::ControlModifier);
    Activate();
    EXPECT_EQ(windowsAt808, 0);
    EXPECT_EQ(sizeUi.asked, 1);
    EXPECT_FALSE(GetArReportCtrl()->HasDocument());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
}

// The column headings of a table are shown with all their lines: the
// heading row is as high as its tallest heading's lines.
TEST_F(ArDlgLayoutTest, TableHeadingsShowEveryLine) {
    MakeGroup("Koncern Rubrik");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    Key(Qt::Key_G, Qt::AltModifier);
    CArTreeListBox* tree = dlg->GetTree();
    tree->ExpandAll();
    tree->FillList();
    const int row = TitleRow(*dlg, "Förändringar i eget kapital");
    ASSERT_GT(row, 0);
    ClickRow(*dlg, row);
    CAltGrid* grid = dlg->GetGrid();
    ASSERT_TRUE(grid->isVisible());
    CAltGridData& data = dlg->GetGridData();
    ASSERT_GE(data.GetColumnCount(), 2);
    const QFontMetrics metrics(grid->font());
    int tallest = 1;
    for (int c = 0; c < data.GetColumnCount(); ++c) {
        const CString heading = data.GetCellText(0, c);
        int lines = 1;
        for (int i = 0; i < heading.GetLength(); ++i) lines += heading[i] == '\n' ? 1 : 0;
        tallest = std::max(tallest, lines);
    }
    ASSERT_EQ(tallest, 2) << "the shipped report's equity table has headings of two lines";
    // Grid numbers count the grid's own header row and column.
    const QRect heading = grid->CalcRectFromRowCol(1, 1);
    // "Årets resultat": no cell of it runs over one line.
    ASSERT_EQ(data.GetCellText(3, 0).str(), "Årets resultat");
    const QRect plain = grid->CalcRectFromRowCol(4, 1);
    EXPECT_GE(heading.height(), 2 * metrics.height()) << "both lines of the headings";
    EXPECT_LT(plain.height(), 2 * metrics.height()) << "a row of one line stays one line high";
    EXPECT_TRUE(grid->grab().toImage().save(QString::fromUtf8(SAMTRAK_TEST_BINARY_DIR) + "/ar_table_headings.png"));
}

}  // namespace
namespace {

// Tiled with two other windows side by side, the window is narrower than
// the tree and the document can stand beside each other at their usual
// widths: the tree gives up width and the document shows beside it (its
// text buttons on rows of their own above the arrows); maximised again,
// everything is back in its place. The picture
// tests/ar_editor_tiled_three.png is written into the build folder.
TEST_F(ArDlgLayoutTest, ANarrowTileShowsTheTreeAndTheDocument) {
    frame->resize(1000, 700);
    QApplication::processEvents();
    MakeGroup("Koncern Tre");
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    QMdiSubWindow* window = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    QApplication::processEvents();
    const QRect wideTree = dlg->GetCtrlRect(CArDlg::IDC_AR_TREE);
    const QRect wideExpand = dlg->GetCtrlRect(CArDlg::IDC_AR_EXPANDALL);
    const QRect wideCollapse = dlg->GetCtrlRect(CArDlg::IDC_AR_COLLAPSEALL);
    window->showNormal();
    for (int i = 0; i < 2; ++i) {
        auto* other = frame->MdiArea()->addSubWindow(new ArLayoutOtherWindow);
        other->setWindowTitle(QStringLiteral("Företagstablå"));
        other->show();
    }
    QApplication::processEvents();
    ASSERT_TRUE(frame->SendCommand(ID_WINDOW_TILE_VERT));
    QApplication::processEvents();
    const DlgUnits units(dlg->font());
    ASSERT_LT(dlg->width(), units.ToPixelsX(273)) << "narrower than the tree and the document side by side";
    EXPECT_TRUE(LaidOut(*dlg));
    const QRect tree = dlg->GetCtrlRect(CArDlg::IDC_AR_TREE);
    const QRect parts = dlg->GetCtrlRect(CArDlg::IDC_AR_PARTS);
    EXPECT_LT(tree.right(), parts.left()) << "the document beside the tree";
    EXPECT_GE(parts.width(), units.ToPixelsX(80));
    EXPECT_GE(tree.width(), units.ToPixelsX(74) - 1);
    // The text buttons above the arrows, apart from each other.
    const QRect expand = dlg->GetCtrlRect(CArDlg::IDC_AR_EXPANDALL);
    const QRect collapse = dlg->GetCtrlRect(CArDlg::IDC_AR_COLLAPSEALL);
    EXPECT_FALSE(expand.intersects(collapse));
    EXPECT_LT(expand.bottom(), dlg->GetCtrlRect(CArDlg::IDC_AR_MOVEDOWN).top());
    SavePicture("ar_editor_tiled_three.png");

    window->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(LaidOut(*dlg)) << "maximised again";
    EXPECT_EQ(dlg->GetCtrlRect(CArDlg::IDC_AR_TREE).width(), wideTree.width());
    EXPECT_EQ(dlg->GetCtrlRect(CArDlg::IDC_AR_EXPANDALL), wideExpand);
    EXPECT_EQ(dlg->GetCtrlRect(CArDlg::IDC_AR_COLLAPSEALL), wideCollapse);
}

TEST(ArTreeShiftTest, TheTreeGivesUpWhatTheWindowLacksDownToItsLeast) {
    struct ShiftCase {
        const char* name;
        int client;
        int shift;
    } cases[] = {
        {"wider than the window of a readable page", 600, 0},
        {"exactly that window", 480, 0},
        {"a pixel less", 479, 1},
        {"what it lacks", 400, 80},
        {"down to the tree's least", 300, 170},
        {"never more", 100, 170},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArTreeShift(c.client, 480, 300, 130), c.shift);
    }
    EXPECT_EQ(ArTreeShift(100, 480, 120, 130), 0) << "a tree already below its least";
}

}  // namespace

// The group table window on the fixture group, offscreen, inside the main
// frame: opened by the tree's entry and by 33104 (one window), Ctrl+F
// opening the company table on the current cell's company, a letter
// searching only in the row-title column, the row commands disabled on row
// 0 and on rows without a row code, the view radios, the column choice from
// "K&olumner ...", a foreign subsidiary's large negative cash shown whole,
// and the pictures ktab_window.png and ktab_foreign_cash.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "GridEditKeyTable.h"
#include "GuiTestApp.h"
#include "TableExportInstalled.h"
#include "TempFolder.h"
#include "gridprint/GridCutCells.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "model/columns/KolumnHanterare.h"
#include "printroad/JobTestSupport.h"
#include "shell/ShellTestPrinters.h"
#include "shell/TreeKeySupport.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "shell/group/WorksheetCommands.h"
#include "shell/preview/PreviewMDI.h"
#include "tables/InstallTables.h"
#include "tables/TablesFixture.h"
#include "tables/company/FTabDlg.h"
#include "tables/group/KTabDlg.h"
#include "tables/group/KTabGrid.h"
#include "tables/group/SelectKolumnDlg.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace tablestest {

namespace {

class KTabWindowTest : public TablesTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        TablesTest::SetUp();
        app = std::make_unique<CSamtrakApp>();
        app->Init("");
        group->m_bOpen = 1;
        InstallTables();
        frame = std::make_unique<CMainFrame>(*app);
        ASSERT_TRUE(frame->Create());
        for (const std::function<void()>& hook : FrameTools().frameCreated) hook();
        frame->resize(1280, 800);
        frame->show();
        CPApp::GetApp()->SetMainWnd(frame.get());
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        CPApp::GetApp()->SetMainWnd(nullptr);
        frame.reset();
        FrameTools() = FrameToolsState();
        app.reset();
        TablesTest::TearDown();
    }

    CKTabDlg* Open() {
        (void)frame->SendCommand(ID_GROUP_TABLE);
        QApplication::processEvents();
        return FindGroupTableDialog();
    }
    // Data cell (shown row, shown column) current with the focus in the grid.
    void GoTo(CKTabDlg& dialog, int row, int column) {
        CKTabGrid* grid = dialog.GetGrid();
        QApplication::setActiveWindow(frame.get());
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(row + 1, column + 1));
        QApplication::processEvents();
    }
    std::pair<int, int> Current(CKTabDlg& dialog) {
        int r = -1, c = -1;
        if (!dialog.GetGrid()->GetCurrentCellRowCol(r, c)) return {-1, -1};
        return {r - 1, c - 1};
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }
    int ShownRowOf(CKTabDlg& dialog, const char* code) {
        const std::vector<int>& rows = dialog.GetData().GetShownRows();
        const auto it = std::find(rows.begin(), rows.end(), Row(code));
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    bool Enabled(CKTabDlg& dialog, int id) {
        struct Record : CCmdUI {
            using CCmdUI::CCmdUI;
            void Enable(bool on) override { enabled = on; }
            void SetCheck(int) override {}
            void SetText(const CString&) override {}
            bool enabled = false;
        } ui(id);
        EXPECT_TRUE(dialog.OnUpdateCmdUI(ui));
        return ui.enabled;
    }
    CListHeaderDlg* SearchBox() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CListHeaderDlg*>(w); found && found->isVisible()) return found;
        return nullptr;
    }

    CScriptedMessageOutput messages;
    std::unique_ptr<CSamtrakApp> app;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(KTabWindowTest, TheTreeEntryAnd33104OpenOneWindow) {
    frame->OpenGroupTableWindow();  // what the document tree's entry calls
    QApplication::processEvents();
    CKTabDlg* dialog = FindGroupTableDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetHost()->windowTitle(), u"Samtraktablå");
    EXPECT_EQ(dialog->GetHost()->GetKind(), kKTabWindowKind);
    EXPECT_EQ(Open(), dialog);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    // Every new window: "Endast använda" and "RR/BR".
    bool showAll = true;
    int mode = -1;
    dialog->GetData().GetViewOptions(showAll, mode);
    EXPECT_FALSE(showAll);
    EXPECT_EQ(mode, CKTabData::kViewRRBR);

    // "&RR" clicked: the rows before "T".
    QWidget* rr = dialog->GetDlgItem(CKTabDlg::IDC_KTAB_RR);
    QTest::mouseClick(rr, Qt::LeftButton, {}, QPoint(4, rr->height() / 2));
    QApplication::processEvents();
    dialog->GetData().GetViewOptions(showAll, mode);
    EXPECT_EQ(mode, CKTabData::kViewRR);
    EXPECT_LT(dialog->GetData().GetShownRows().back(), Row("T"));
    QWidget* rrbr = dialog->GetDlgItem(CKTabDlg::IDC_KTAB_RRBR);
    QTest::mouseClick(rrbr, Qt::LeftButton, {}, QPoint(4, rrbr->height() / 2));
    QApplication::processEvents();

    GoTo(*dialog, ShownRowOf(*dialog, "KS9"), 4);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/ktab_window.png")));
}

// A foreign subsidiary's negative cash of more than ten million kronor,
// in the table when the window opens and grown while it is open: no amount
// of any column is cut.
TEST_F(KTabWindowTest, AForeignSubsidiarysNegativeCashIsShownWhole) {
    const int cash = Row("OTKA1");
    ASSERT_GE(cash, 0);
    CBolag& euro = Company(kEuro);
    euro.m_Kolumner.m_SaldoBokslut.GetAt(cash).SetFileText("-934465");
    group->m_KolumnHanterare.RecalcEliminations();
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CKTabGrid* grid = dialog->GetGrid();
    const std::vector<int>& shown = dialog->GetData().GetShownColumns();
    int euroColumn = -1;
    for (int c = 0; c < static_cast<int>(shown.size()); ++c)
        if (dialog->GetData().GetColumnTitle(c) == "Euro GmbH") euroColumn = c;
    ASSERT_GE(euroColumn, 1);
    const int row = ShownRowOf(*dialog, "OTKA1");
    ASSERT_GE(row, 0);
    // At the closing rate of 11,5.
    EXPECT_EQ(dialog->GetData().GetCellText(row, euroColumn), "-10 746 348");
    EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
    // Every amount column stays within its 80 to 100 pixels.
    for (int c = 1; c < static_cast<int>(shown.size()); ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(grid->GetColWidth(c + 1), 80);
        EXPECT_LE(grid->GetColWidth(c + 1), 100);
    }

    // Grown with the window open: the group's recalculation rebuilds it.
    euro.m_Kolumner.m_SaldoBokslut.GetAt(cash).SetFileText("-8634465");
    group->m_KolumnHanterare.RecalcEliminations();
    QApplication::processEvents();
    EXPECT_EQ(dialog->GetData().GetCellText(row, euroColumn), "-99 296 348");
    EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
    GoTo(*dialog, row, euroColumn);
    EXPECT_TRUE(frame->grab().toImage().save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/ktab_foreign_cash.png")));
}

// Every column title of the group table shows its words whole, at the
// window's own size and maximised on a screen 1920 pixels wide:
// "Samtrakjust." is one word, cut to "Samtrakjus" in a column of the
// table's 80 to 100 pixels however wide the window was. Measured in the
// header's own font against the columns as laid out.
TEST_F(KTabWindowTest, EveryColumnTitleShowsItsWordsWhole) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CKTabGrid* grid = dialog->GetGrid();
    const int columns = static_cast<int>(dialog->GetData().GetShownColumns().size());
    int adjustments = -1;
    for (int c = 0; c < columns; ++c)
        if (dialog->GetData().GetColumnTitle(c) == "Samtrakjust.") adjustments = c;
    ASSERT_GE(adjustments, 1);
    const struct Case {
        const char* name;
        QSize frame;
        bool maximised;
    } cases[] = {
        {"the window's own size", QSize(1280, 800), false},
        {"maximised, 1920 pixels wide", QSize(1920, 1080), true},
        {"its own size again", QSize(1280, 800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->resize(c.frame);
        if (c.maximised)
            dialog->GetHost()->showMaximized();
        else
            dialog->GetHost()->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(dialog->GetHost()->isMaximized(), c.maximised);
        EXPECT_EQ(gridtest::CutTitleWords(*grid), std::vector<std::string>());
        EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
    }
}

// Ctrl+D in the grid, and the context menu's "Dokumentträd": the frame's
// command passes this window once and the hidden tree shows.
TEST_F(KTabWindowTest, CtrlDAndTheContextMenuShowTheDocumentTree) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, 1, 1);
    shelltest::PressCtrlDAndSeeTheTree(*frame);

    frame->DocumentTreeBar()->hide();
    GoTo(*dialog, 1, 1);
    CRButtonMenu* menu = GetRButtonMenu(dialog, 10, 10);
    ASSERT_NE(menu, nullptr);
    dialog->OnBeforeContextMenu();
    shelltest::ChooseDocumentTreeAndSeeTheTree(*frame, *menu);
}

TEST_F(KTabWindowTest, CtrlFOpensTheCompanyTableOnTheCellsCompanyAndRow) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Shown column 4: Dotter 60 AB.
    ASSERT_EQ(dialog->GetData().GetColumnTitle(4), "Dotter 60 AB");
    GoTo(*dialog, ShownRowOf(*dialog, "KS9"), 4);
    Key(Qt::Key_F, Qt::ControlModifier);
    CFTabDlg* table = FindCompanyTableDialog();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetData().GetBolag(), nullptr);
    EXPECT_EQ(table->GetData().GetBolag()->m_nID, kDotter60);
    int r = -1, c = -1;
    ASSERT_TRUE(table->GetGrid()->GetCurrentCellRowCol(r, c));
    EXPECT_EQ(table->GetData().MapRow(r - 1), Row("KS9"));
}

TEST_F(KTabWindowTest, ALetterSearchesOnlyInTheRowTitleColumn) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, 3, 2);
    Key(Qt::Key_S);
    EXPECT_EQ(SearchBox(), nullptr);
    EXPECT_EQ(Current(*dialog), std::make_pair(3, 2));
    GoTo(*dialog, 3, 0);
    Key(Qt::Key_S);
    CListHeaderDlg* box = SearchBox();
    ASSERT_NE(box, nullptr);
    box->close();
    QApplication::processEvents();
}

TEST_F(KTabWindowTest, RowCommandsNeedARowWithARowCode) {
    const int noCode = Row("LS1");
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    GoTo(*dialog, 0, 1);  // table row 0
    for (int id : {ID_CHANGE_TABLE_ROW, ID_CHANGE_RECORD, ID_DELETE_TABLE_ROW}) EXPECT_FALSE(Enabled(*dialog, id)) << id;
    GoTo(*dialog, ShownRowOf(*dialog, "KS9"), 1);
    for (int id : {ID_CHANGE_TABLE_ROW, ID_CHANGE_RECORD, ID_DELETE_TABLE_ROW}) EXPECT_TRUE(Enabled(*dialog, id)) << id;
    // A row without a row code.
    const int shown = ShownRowOf(*dialog, "LS1");
    ASSERT_GE(shown, 1);
    group->m_KolumnHanterare.m_RadId.GetAt(noCode).m_strText.Empty();
    GoTo(*dialog, shown, 1);
    EXPECT_FALSE(Enabled(*dialog, ID_DELETE_TABLE_ROW));
    EXPECT_FALSE(Enabled(*dialog, ID_CHANGE_RECORD));
}

TEST_F(KTabWindowTest, TheColumnButtonChoosesTheColumns) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const int before = dialog->GetData().GetColumnCount();
    const int gridBefore = dialog->GetGrid()->GetColumnCount();
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* choice = dynamic_cast<CSelectKolumnDlg*>(QApplication::activeModalWidget());
        if (!choice) return;
        seen = true;
        choice->GetList().SetCheck(5, 1);  // S:a Df
        QWidget* ok = choice->GetDlgItem(CSelectKolumnDlg::IDC_KOLUMN_OK);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
    });
    QWidget* button = dialog->GetDlgItem(CKTabDlg::IDC_KTAB_KOLUMNER);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog->GetData().GetColumnCount(), before + 1);
    EXPECT_EQ(dialog->GetGrid()->GetColumnCount(), gridBefore + 1);
}

// The trace from a double click and from 33029: the company column's
// company and the row; an elimination column's heading; nothing from the
// sum columns; no row filter on the first shown row; no filter at all
// without a current cell.
TEST_F(KTabWindowTest, TheTraceTakesTheFiltersOfTheCell) {
    struct Recording : CWorksheetCommands {
        void ShowTraceDialog(int companyId, const CString& column, const CString& row) override {
            calls.push_back(std::to_string(companyId) + "|" + column.c_str() + "|" + row.c_str());
        }
        std::vector<std::string> calls;
    } commands;
    CWorksheetCommands* previous = SetWorksheetCommands(&commands);
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    CKTabGrid* grid = dialog->GetGrid();
    const int ks9 = ShownRowOf(*dialog, "KS9");
    grid->ShowTraceForCell(ks9 + 1, 4 + 1);  // Dotter 60 AB
    grid->ShowTraceForCell(ks9 + 1, 8 + 1);  // Förv. elim.
    grid->ShowTraceForCell(ks9 + 1, 7 + 1);  // Råbalans
    grid->ShowTraceForCell(1, 1 + 1);        // the first shown row, Samtrak
    GoTo(*dialog, ks9, 1);
    (void)frame->SendCommand(ID_TRACE_AMOUNT);
    (void)SetWorksheetCommands(previous);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"3||Övriga skulder", "-1|Förv. elim.|Övriga skulder", "-1||",
                                                        "-1||", "-1||Övriga skulder"}));
}

// The context menu's last group is live: "&Skriv ut ..." previews the
// table through the job builder (every column, 10 to a page, RR then BR,
// landscape); "Skriv till Excel-fil ..." writes the columns and rows the
// window shows and leaves the window's view as it was.
TEST_F(KTabWindowTest, TheContextMenuPrintsAndWritesTheShownTable) {
    ShellTestPrinters printers;
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->GetDlgItem(CKTabDlg::IDC_KTAB_ENDAST_ANVANDA), Qt::LeftButton);
    QTest::mouseClick(dialog->GetDlgItem(CKTabDlg::IDC_KTAB_BR), Qt::LeftButton);
    QApplication::processEvents();
    GoTo(*dialog, 1, 1);
    CRButtonMenu* menu = GetRButtonMenu(dialog, 10, 10);
    ASSERT_NE(menu, nullptr);
    dialog->OnBeforeContextMenu();
    std::vector<std::string> items;
    for (QAction* action : menu->GetMenu()->actions()) {
        if (action->isSeparator()) continue;
        std::string text = FromQString(action->text()).str();
        if (const size_t tab = text.find('\t'); tab != std::string::npos) text.resize(tab);
        items.push_back(text + (action->isEnabled() ? "" : " (grå)"));
    }
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()),
              (std::vector<std::string>{"Skriv ut ...", "Skriv till textfil ...", "Skriv till Excel-fil ..."}));
    const int printEntry = static_cast<int>(items.size()) - 3;

    const int windows = static_cast<int>(frame->MdiArea()->subWindowList().size());
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId + printEntry));
    QApplication::processEvents();
    ASSERT_EQ(static_cast<int>(frame->MdiArea()->subWindowList().size()), windows + 1);
    auto* preview = dynamic_cast<CPreviewMDI*>(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(preview, nullptr);
    // The fixture's 13 columns need two batches of at most 10: four tables.
    const int pages = preview->GetPreviewDialog()->PageCount();
    EXPECT_GE(pages, 4);
    preview->close();
    QApplication::processEvents();
    // The print ticks are the table's columns, all on; the window shows
    // what it showed.
    bool showAll = true;
    int mode = -1;
    dialog->GetData().GetViewOptions(showAll, mode);
    EXPECT_FALSE(showAll);
    EXPECT_EQ(mode, CKTabData::kViewBR);

    TempFolder folder;
    printers.savePath = folder.Cp1252() + "ktab.xlsx";
    EXPECT_TRUE(dialog->OnCmdMsg(CKTabDlg::ID_KTAB_EXCEL, 0));
    EXPECT_EQ(printers.saveTitles, std::vector<std::string>{"Utskrift av samtraktablå till Excel-fil"});
    const std::string sheet = printtest::RunTool({"unzip", "-p", folder.Native("ktab.xlsx"), "xl/worksheets/sheet1.xml"});
    size_t rows = 0;
    for (size_t at = 0; (at = sheet.find("<row ", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, static_cast<size_t>(dialog->GetData().GetRowCount()) + 1);
    // The shown columns' titles, the unshown "S:a Df" not.
    for (int col = 0; col < dialog->GetData().GetColumnCount(); ++col) {
        EXPECT_NE(sheet.find(ToQString(dialog->GetData().GetColumnTitle(col)).toStdString()), std::string::npos)
            << col;
    }
    EXPECT_EQ(sheet.find("S:a Df"), std::string::npos);
    dialog->GetData().GetViewOptions(showAll, mode);
    EXPECT_EQ(mode, CKTabData::kViewBR);
}


}  // namespace

}  // namespace tablestest

// The group table, whose cells are all computed, answers the keys of cell
// editing as every grid window of the program does: F2 and F4 open nothing.
TEST_F(KTabWindowTest, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    CKTabDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(frame.get());
    gridkeys::RunGridEditKeyTableReadOnly(*dialog->GetGrid(), 3, 2);
}

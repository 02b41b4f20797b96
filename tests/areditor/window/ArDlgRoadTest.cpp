// The first road through the editor in the real main window: a new user
// opens the annual report with Ctrl+H, 808 creates the standard documents,
// a heading's title is typed, an alternative chosen in the combo, a table
// cell typed, a note's amounts typed in "Uppgifter ÅR" (opened from the
// tree's menu) in the fields the template names; the review pages show
// them; the group saved, closed and opened again keeps them.
#include "areditor/window/ArDlgTestSupport.h"

#include <QAction>
#include <QImage>

#include <map>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellRad.h"
#include "annualreport/document/RepText.h"
#include "annualreport/format/MatrixFields.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "model/company/MatrixIDDictionary.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace ardlgtest;

// The companies' matrix records as the program installs them at start,
// before any group is made (the report's matrix fields are installed with
// the annual report).
class ArDlgRoadTest : public ArDlgFrameTest {
protected:
    void SetUp() override {
        InstallMatrixValueRecords();
        ArDlgFrameTest::SetUp();
    }
    void TearDown() override {
        ArDlgFrameTest::TearDown();
        UninstallMatrixValueRecords();
    }
};

CReportRub* ArRoadFindRub(CReportRub* rub, const char* name) {
    if (rub->GetName() == name || rub->GetTitleText1() == name) return rub;
    for (int i = 0; i < rub->GetSubRubCount(); ++i)
        if (CReportRub* found = ArRoadFindRub(rub->GetSubRub(i), name)) return found;
    return nullptr;
}

CReportRub* ArRoadFind(const char* name) {
    CReportDoc* doc = GetArReportCtrl() ? GetArReportCtrl()->GetDataDoc() : nullptr;
    for (int i = 0; doc && i < doc->GetRubCount(); ++i)
        if (CReportRub* found = ArRoadFindRub(doc->GetRub(i), name)) return found;
    return nullptr;
}

// The middle of a tree row's text.
QPoint ArRoadRowPoint(CArDlg& dlg, int row) {
    CArTreeListBox* tree = dlg.GetTree();
    const QRect rect = tree->visualItemRect(tree->item(row));
    return QPoint(rect.left() + 60, rect.center().y());
}

// The entry of the shown context menu that begins with the text.
QAction* ArRoadMenuEntry(const char* text) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !menu->GetMenu()) return nullptr;
    for (QAction* action : menu->GetMenu()->actions())
        if (FromQString(action->text()).str().rfind(text, 0) == 0) return action;
    return nullptr;
}

TEST_F(ArDlgRoadTest, TheStandardReportIsEditedReviewedSavedAndKept) {
    MakeGroup("Koncern Red");
    ASSERT_TRUE(GetArReportCtrl()->HasNoData());
    CArDlg* dlg = OpenEditor(true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(sizeUi.asked, 1);
    const CReportDoc* doc = GetArReportCtrl()->GetDataDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_GE(doc->GetRubCount(), 5);
    // Opened in review mode on the first document.
    EXPECT_TRUE(dlg->IsReviewMode());
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Redigera");
    EXPECT_EQ(dlg->GetController().GetCurrentRub(), doc->GetRub(0));
    EXPECT_GT(dlg->GetReviewJob().m_pageStore.GetPageCount(), 0);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());

    // Alt+G: edit mode.
    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_FALSE(dlg->IsReviewMode());
    EXPECT_EQ(Update(ID_AR_REVIEW).text, "Granska");

    // A document with a body text: the first character typed makes the
    // chosen alternative changed, and the combo shows it decorated after
    // the template's; choosing the template's entry takes a fresh copy of
    // it at once (the typed text kept as the saved alternative).
    const int textRow = FindRow(*dlg, [](CArDlg& d) { return d.GetText1Index() >= 0 && d.GetTableIndex() < 0; });
    ASSERT_GT(textRow, 0);
    ClickRow(*dlg, textRow);
    CReportRub* altRub = dlg->GetController().GetCurrentRub();
    ASSERT_NE(altRub, nullptr);
    CPCombo* combo = dlg->GetAltCombo();
    ASSERT_EQ(combo->count(), 1);
    const std::string templateEntry = combo->itemText(0).toLatin1().toStdString();
    const std::string templateText = dlg->GetController().GetText(dlg->GetText1Index())->GetTexts().str();
    ClickIn(dlg->GetRichEdit1()->viewport(), QPoint(2, 2));
    QTest::keyClicks(QApplication::focusWidget(), "X");
    QApplication::processEvents();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toLatin1().toStdString(), templateEntry + "*");
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_TRUE(altRub->PeekCurrentAlt()->IsChanged());
    combo->setFocus();
    QApplication::processEvents();
    Key(Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), 0);
    ASSERT_NE(altRub->PeekCurrentAlt(), nullptr);
    EXPECT_EQ(altRub->PeekCurrentAlt()->GetName().str(), templateEntry);
    EXPECT_FALSE(altRub->PeekCurrentAlt()->IsChanged());
    EXPECT_EQ(dlg->GetController().GetShownAlt(), altRub->PeekCurrentAlt());
    const std::string chosenName = templateEntry;

    // A document with a table: the heading's title typed, a cell typed.
    const int tableRow = FindRow(*dlg, [](CArDlg& d) { return d.GetTableIndex() >= 0 && d.GetGrid()->isVisible(); });
    ASSERT_GT(tableRow, 0);
    ClickRow(*dlg, tableRow);
    CReportRub* tableRub = dlg->GetController().GetCurrentRub();
    ASSERT_NE(tableRub, nullptr);
    ClickIn(dlg->GetHeadingEdit());
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("Egen rubrik 2023");
    Key(Qt::Key_Tab);
    EXPECT_EQ(tableRub->GetName().str(), "Egen rubrik 2023");
    EXPECT_EQ(tableRub->GetTitleText1().str(), "Egen rubrik 2023");
    EXPECT_EQ(dlg->GetTree()->GetNodeAt(tableRow)->text.str(), "Egen rubrik 2023");
    EXPECT_FALSE(dlg->IsHeadingDirty());
    CAltGrid* grid = dlg->GetGrid();
    ClickIn(grid);
    grid->setFocus();
    QApplication::processEvents();
    // (The first row's cell of the year before last: the group's figures
    // fill the years the group has.)
    ASSERT_TRUE(grid->SetCurrentDataCell(1, 3));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "4711");
    QApplication::processEvents();
    Key(Qt::Key_Tab);
    CReportAlt* tableAlt = tableRub->PeekCurrentAlt();
    ASSERT_NE(tableAlt, nullptr);
    const CRepTabell* table = tableAlt->GetFirstTabell();
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->GetRowCount(), 1);
    EXPECT_EQ(table->GetRow(0)->GetCell(3)->m_strText.str(), "4711");

    // "Uppgifter ÅR": 45007 from the tree's menu shows the fees note's rows,
    // the fields the template names; the two companies' audit fees are typed
    // and OK stores them.
    CReportRub* fees = ArRoadFind("Arvode till revisorer");
    ASSERT_NE(fees, nullptr);
    ClickRow(*dlg, RowOf(*dlg, fees));
    std::vector<std::string> matrixRows;
    std::string typedSum;
    RunOnModal<CMatrixDlg>([&matrixRows, &typedSum, this](CMatrixDlg& matrix) {
        QApplication::setActiveWindow(&matrix);
        QApplication::processEvents();
        CMatrixPrintable& data = matrix.GetMatrix();
        int row = -1;
        for (int r = 0; r < data.GetRowCount(); ++r) {
            matrixRows.push_back(data.GetCellText(r, 0).str() + "|" + data.GetCellText(r, 1).str());
            if (data.GetCellText(r, 1) == "RevUppdrag") row = r;
        }
        std::map<std::string, int> columns;
        for (int c = 0; c < data.GetColumnCount(); ++c) columns[data.GetColumnTitle(c).str()] = c;
        ASSERT_GE(row, 0);
        ASSERT_EQ(columns.count("Moder AB"), 1u);
        ASSERT_EQ(columns.count("Dotter AB"), 1u);
        ASSERT_EQ(columns.count("Samtrak"), 1u);
        // Each amount typed into its cell; moving on to the next cell
        // stores it.
        CMatrixGrid* cells = matrix.GetGrid();
        cells->setFocus();
        for (const auto& [company, amount] : {std::pair{"Moder AB", "1200"}, std::pair{"Dotter AB", "345"}}) {
            ASSERT_TRUE(cells->SetCurrentCell(row + 1, columns[company] + 1));
            QApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), amount);
            QApplication::processEvents();
        }
        ASSERT_TRUE(cells->SetCurrentCell(row + 1, columns["Moder AB"] + 1));
        QApplication::processEvents();
        typedSum = data.GetCellText(row, columns["Samtrak"]).str();
        ClickIn(matrix.GetDlgItem(IDC_MATRIX_OK));
    });
    ClickIn(dlg->GetTree()->viewport(), ArRoadRowPoint(*dlg, RowOf(*dlg, fees)), Qt::RightButton);
    QAction* matrixEntry = ArRoadMenuEntry("Uppgifter ÅR ...");
    ASSERT_NE(matrixEntry, nullptr);
    matrixEntry->trigger();
    QApplication::processEvents();
    DestroySharedRButtonMenu();
    EXPECT_EQ(matrixRows, (std::vector<std::string>{" Not 3 Arvode till revisorer|", "  Revisionsuppdrag|RevUppdrag",
                                                   "  Revisionsverksamhet utöver revisionsuppdraget|RevOvrigRevision",
                                                   "  Skatterådgivning|RevSkatt", "  Övriga tjänster|RevOvrigt",
                                                   "  Övriga revisorer, revisionsuppdrag|OvrRevUppdrag",
                                                   "  Övriga revisorer, andra uppdrag|OvrRevOvrigt", "  Summa|#SUM#",
                                                   "|"}));
    EXPECT_EQ(typedSum, "1\xa0" "545");
    Activate();

    // The review pages of the table document show the title and the cell.
    ClickRow(*dlg, RowOf(*dlg, tableRub));
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string pages = ArDlgPageTexts(dlg->GetReviewJob());

    EXPECT_NE(pages.find("Egen rubrik 2023"), std::string::npos) << pages;
    EXPECT_NE(pages.find("4\xa0" "711"), std::string::npos) << pages;
    // The fees note shows the group's sum of the typed amounts and the
    // parent company's own.
    ClickRow(*dlg, RowOf(*dlg, fees));
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string feePages = ArDlgPageTexts(dlg->GetReviewJob());
    EXPECT_NE(feePages.find("Revisionsuppdrag\n1\xa0" "545\n1\xa0" "200\nSumma\n1\xa0" "545\n1\xa0" "200\n"),
              std::string::npos)
        << feePages;

    // Saved with the group, closed, opened again: all there, no question.
    const std::string altRubName = altRub->GetName().str();
    const CString folder = groups.Cp1252() + "Koncern Red/";
    ASSERT_TRUE(frame->CloseGroup(false));
    EXPECT_EQ(frame->FindMDIChild(kAnnualReportWindowClass), nullptr);
    messages.boxes.clear();
    ASSERT_TRUE(frame->OpenGroup(folder));
    dlg = OpenEditor(false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(sizeUi.asked, 1);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    CReportRub* kept = ArRoadFind("Egen rubrik 2023");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->PeekCurrentAlt(), nullptr);
    const CRepTabell* keptTable = kept->PeekCurrentAlt()->GetFirstTabell();
    ASSERT_NE(keptTable, nullptr);
    EXPECT_EQ(keptTable->GetRow(0)->GetCell(3)->m_strText.str(), "4711");
    CReportRub* keptAlt = ArRoadFind(altRubName.c_str());
    ASSERT_NE(keptAlt, nullptr);
    ASSERT_NE(keptAlt->PeekCurrentAlt(), nullptr);
    EXPECT_EQ(keptAlt->PeekCurrentAlt()->GetName().str(), chosenName);
    const CRepText* keptText = nullptr;
    for (int i = 0; !keptText && i < keptAlt->PeekCurrentAlt()->GetPartCount(); ++i)
        keptText = dynamic_cast<const CRepText*>(keptAlt->PeekCurrentAlt()->GetPart(i));
    ASSERT_NE(keptText, nullptr);
    EXPECT_EQ(keptText->GetTexts().str(), templateText);
    // The typed amounts: each company's, the subsidiaries' sum and the
    // group's, and the fees note's pages show the group's again.
    const struct {
        bool group, subsidiaries;
        const char* value;
    } amounts[] = {{false, false, "1\xa0" "200"}, {false, true, "345"}, {true, false, "1\xa0" "545"}};
    for (const auto& amount : amounts) {
        CString value;
        EXPECT_TRUE(GetMatrixValueText(amount.group, amount.subsidiaries, false, "RevUppdrag", value,
                                       CMatrixFieldValues(GetSamtrakData())))
            << amount.value;
        EXPECT_EQ(value.str(), amount.value);
    }
    CReportRub* keptFees = ArRoadFind("Arvode till revisorer");
    ASSERT_NE(keptFees, nullptr);
    ClickRow(*dlg, RowOf(*dlg, keptFees));
    ASSERT_TRUE(dlg->IsReviewMode());
    const std::string keptPages = ArDlgPageTexts(dlg->GetReviewJob());
    EXPECT_NE(keptPages.find("Revisionsuppdrag\n1\xa0" "545\n"), std::string::npos) << keptPages;
}

}  // namespace

// Every worksheet window and the voucher window, opened on the shipped
// group in the main frame offscreen, at the window's own size and maximised
// on a screen 1920 pixels wide: no word of a column title, of the titles a
// worksheet writes into its own rows, or of any other text cell is cut by
// its column, and no amount is; measured in each cell's own font against
// the columns as laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "gridprint/GridCutCells.h"
#include "model/documents/DocTempl.h"
#include "shell/views/DlgView.h"
#include "worksheets/WorksheetWindowTest.h"

namespace {

class WorksheetGridTitlesTest : public wstest::WorksheetWindowTest {
protected:
    // What the window's shown grids cut, each prefixed with the grid's
    // number among them.
    static std::vector<std::string> CutInGrids(QWidget& window) {
        std::vector<std::string> cut;
        int number = 0;
        for (CPGridBase* grid : window.findChildren<CPGridBase*>()) {
            if (!grid->isVisible()) continue;
            ++number;
            const std::string name = "grid " + std::to_string(number) + " ";
            for (const std::string& title : gridtest::CutTitleWords(*grid)) cut.push_back(name + "title " + title);
            for (const std::string& word : gridtest::CutWordsInTextCells(*grid)) cut.push_back(name + "cell " + word);
            for (const std::string& amount : gridtest::CutAmountCells(*grid)) cut.push_back(name + "amount " + amount);
        }
        return cut;
    }

    // The window of the document at its own size, then maximised 1920
    // pixels wide.
    void CheckWindow(CDocTempl& document) {
        frame->resize(1280, 900);
        CDlgView* view = OpenWindow(document);
        ASSERT_NE(view, nullptr);
        CChildFrame* window = view->GetFrame();
        ASSERT_NE(window, nullptr);
        window->showNormal();
        Drain();
        EXPECT_FALSE(window->isMaximized());
        EXPECT_EQ(CutInGrids(*window), std::vector<std::string>()) << "the window's own size";
        frame->resize(1920, 1080);
        window->showMaximized();
        Drain();
        EXPECT_EQ(CutInGrids(*window), std::vector<std::string>()) << "maximised, 1920 pixels wide";
        EXPECT_GT(window->findChildren<CPGridBase*>().size(), 0u);
        CloseWindows();
    }
};

TEST_F(WorksheetGridTitlesTest, EveryWorksheetWindowShowsItsTitlesAndTextsWhole) {
    const struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"elimination of shares", CDocTempl::kTypBilDB},
        {"acquisition analysis", CDocTempl::kTypBilForvarv},
        {"equity reconciliation", CDocTempl::kTypBilAvstEK},
        {"free equity", CDocTempl::kTypBilBerFrEK},
        {"sale of a subsidiary", CDocTempl::kTypBilDbSamkm},
        {"general vouchers", CDocTempl::kTypBilGen},
        {"intra-group balances", CDocTempl::kTypBilIntMellHav},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDocTempl* worksheet = CreateWorksheet(c.type, false, &group->m_DocHant);
        ASSERT_NE(worksheet, nullptr);
        CheckWindow(*worksheet);
    }
}

TEST_F(WorksheetGridTitlesTest, TheVoucherWindowShowsItsTitlesAndTextsWhole) {
    for (const bool balances : {false, true}) {
        SCOPED_TRACE(balances ? "with balances" : "without balances");
        CVerifPost& post = AddVerif(balances ? "2" : "1", 200, "Internvinst i lager", balances);
        AddRow(post, "OTVL1", 2, "", "4200");
        AddRow(post, "ROFI", 2, "4200", "");
        CheckWindow(post);
    }
}

}  // namespace

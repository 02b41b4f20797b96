// The review dialog offscreen (199 and, in view mode, 211): the header,
// the grid with its combo, the previous-year columns, "&Kontrollera ...",
// the OK and cancel rules, and screenshots; dialog 176 of command 33218
// and the source dialog 196.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QFontMetrics>
#include <QTest>

#include "GridEditKeyTable.h"
#include "gridprint/GridCutCells.h"
#include "gridprint/gridwnd/Grid2.h"
#include "import/ScriptedSibling.h"
#include "import/dialogs/ImportDialogSupport.h"
#include "import/sie/BalanceImportSupport.h"
#include "uiframework/RealMessageBoxes.h"
#include "import/sources/SieFileHeader.h"
#include "uiframework/controls/PList.h"
#include "uiframework/text/PText.h"

namespace {

using namespace importtest;

class ImportSaldoDlg2Test : public BalanceImportTest {
protected:
    void SetUp() override {
        BalanceImportTest::SetUp();
        CImportSaldoDlg2::ShowPreviousYearSetting() = false;
    }
    void TearDown() override {
        review.DestroyWindow();
        view.DestroyWindow();
        BalanceImportTest::TearDown();
    }
    static void Fill(CKontoHanterare& list) {
        list.m_nKontoplanTyp = 2;
        AddKonto(list, 1930, "Bank", "1500.5", "-200");
        SetKoppling(list, 1930, 1930, 0);
        AddKonto(list, 2641, "Moms", "10", "12");
        SetKoppling(list, 2641, 2640, 2650);
        AddKonto(list, 3010, "Försäljning", "-2000", "-1800");
        SetKoppling(list, 3010, 3001, 0);
        AddKonto(list, 1931, "Ingen rad", "5", "");
        SetKoppling(list, 1931, 2099, 0);
        list.UpdateKopplingar();
    }
    void Open(CImportSaldoDlg2& dialog) {
        Fill(dialog.GetKonton());
        dialog.SetBolag(dotter);
        // The information line of an SIE file as the import shows it.
        dialog.m_strHeader = BuildSieInfoLine(
            "Övningsföretaget AB\t000000-0000\t240101-241231 och 230101-231231\tÖvningsföretaget AB 2024.se\t"
            "2025-02-12\tEUBAS97\t4");
        OpenModeless(dialog);
    }
    // The base-account cell of the first account (1930) typed over, as a
    // user does after marking it, and left with Return.
    void TypeFirstBaseAccount(const char* text) {
        CPGrid2* grid = review.GetGrid();
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(1, CKontoSaldoData::kBaskonto + 1));
        QApplication::processEvents();
        auto* combo = qobject_cast<QComboBox*>(grid->GetActiveEditor());
        ASSERT_TRUE(combo && combo->lineEdit());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
    }
    bool Checked(CImportSaldoDlg2& dialog, int id) {
        return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
    }

    CImportSaldoDlg2 review;
    CImportSaldoDlg2 view{0, IDD_IMPORT_SALDO_VIEW};
};

TEST_F(ImportSaldoDlg2Test, TheReviewOpens) {
    Open(review);
    EXPECT_EQ(GetWindowText(&review), "Importerade saldon");
    EXPECT_EQ(CtrlText(review, IDC_IMPORT_SALDO_OK), "&Importera");
    EXPECT_EQ(CtrlText(review, IDC_IMPORT_SALDO_FG), "Visa föregående års/periods värden");
    EXPECT_TRUE(IsCtrlShown(review, IDC_IMPORT_SALDO_PREVIOUS));
    EXPECT_TRUE(IsCtrlShown(review, IDCANCEL));
    EXPECT_TRUE(IsCtrlShown(review, IDC_IMPORT_SALDO_HEADER));
    EXPECT_EQ(review.GetHelpId(), kImportSaldoHelpReview);
    CPGrid2* grid = review.GetGrid();
    ASSERT_NE(grid, nullptr);
    // The base-account cell of the first account is current.
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 2);
    // Its combo holds the chart's base accounts.
    ASSERT_NE(grid->GetComboControl(), nullptr);
    // The previous year hidden at start, the program-wide choice.
    EXPECT_FALSE(Checked(review, IDC_IMPORT_SALDO_FG));
    EXPECT_FALSE(review.GetData().ShowsPreviousYear());
    EXPECT_EQ(grid->GetColWidth(5), 0);
    EXPECT_EQ(grid->GetColWidth(6), 0);
    ClickCtrl(review, IDC_IMPORT_SALDO_FG);
    EXPECT_TRUE(CImportSaldoDlg2::ShowPreviousYearSetting());
    EXPECT_GT(grid->GetColWidth(5), 0);
    EXPECT_GT(grid->GetColWidth(6), 0);
    SaveScreenshot(review, "dialog_199.png");

    // The next review of the run opens with the same choice.
    CImportSaldoDlg2 next;
    Open(next);
    EXPECT_TRUE(Checked(next, IDC_IMPORT_SALDO_FG));
    next.DestroyWindow();
}

// In the review and in view mode, with and without the previous year's
// columns, at the dialog's own size and made as wide as a maximised window
// on a screen 1920 pixels wide: no word of a column title or of an
// account's text is cut by its column, and no amount is; measured in each
// cell's own font against the columns as laid out.
TEST_F(ImportSaldoDlg2Test, TheColumnTitlesTextsAndAmountsShowWhole) {
    for (CImportSaldoDlg2* dialog : {&review, &view}) {
        SCOPED_TRACE(dialog == &review ? "review" : "view mode");
        Open(*dialog);
        CPGrid2* grid = dialog->GetGrid();
        ASSERT_NE(grid, nullptr);
        const QSize own = dialog->size();
        for (const bool previous : {false, true}) {
            SCOPED_TRACE(previous ? "with the previous year" : "this year only");
            if (dialog->GetData().ShowsPreviousYear() != previous) ClickCtrl(*dialog, IDC_IMPORT_SALDO_FG);
            ASSERT_EQ(dialog->GetData().ShowsPreviousYear(), previous);
            for (const QSize size : {own, QSize(1920, 1040)}) {
                SCOPED_TRACE(size.width());
                dialog->resize(size);
                QApplication::processEvents();
                EXPECT_EQ(gridtest::CutTitleWords(*grid), std::vector<std::string>());
                EXPECT_EQ(gridtest::CutWordsInTextCells(*grid), std::vector<std::string>());
                EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
            }
        }
        dialog->DestroyWindow();
    }
}

// The header shows every line of the file's information.
TEST_F(ImportSaldoDlg2Test, TheHeaderHoldsEveryLineOfTheFileInformation) {
    Open(review);
    auto* header = dynamic_cast<CPText*>(review.GetDlgItem(IDC_IMPORT_SALDO_HEADER));
    ASSERT_NE(header, nullptr);
    CRect needed(0, 0, header->width(), 10000);
    const int height = header->Measure(needed);
    const QFontMetrics metrics(header->font());
    EXPECT_GE(height, 3 * metrics.height());
    EXPECT_LE(height, header->height());
    // The grid starts below it.
    EXPECT_GE(review.GetDlgItem(IDC_IMPORT_SALDO_GRID)->y(), header->geometry().bottom());
}

TEST_F(ImportSaldoDlg2Test, ViewMode) {
    Open(view);
    EXPECT_EQ(CtrlText(view, IDC_IMPORT_SALDO_OK), "&Stäng");
    EXPECT_FALSE(IsCtrlShown(view, IDC_IMPORT_SALDO_PREVIOUS));
    EXPECT_FALSE(IsCtrlEnabled(view, IDC_IMPORT_SALDO_PREVIOUS));
    EXPECT_FALSE(IsCtrlShown(view, IDCANCEL));
    EXPECT_EQ(view.GetHelpId(), kImportSaldoHelpView);
    EXPECT_EQ(view.GetData().GetCellControlId(0, 1), kGrid2EditControl);
    SaveScreenshot(view, "dialog_211.png");
    // "&Stäng" closes without a question.
    ClickCtrl(view, IDC_IMPORT_SALDO_OK);
    EXPECT_EQ(view.result(), 1);
    EXPECT_TRUE(messages.boxes.empty());
}

// "&Kontrollera ...": the unmapped accounts, then the first four-digit one
// made current; a five-digit account is reported but not gone to.
TEST_F(ImportSaldoDlg2Test, Kontrollera) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    review.Kontrollera();
    EXPECT_EQ(messages.boxes.back().text, "Alla konton är kopplade till programmets baskonton.");

    struct Case {
        int konto;
        int row;
    };
    for (const Case& c : {Case{5999, 5}, Case{59990, 1}}) {
        SCOPED_TRACE(c.konto);
        review.DestroyWindow();
        CKontoHanterare& list = review.GetKonton();
        list.RemoveAll(true);
        Fill(list);
        AddKonto(list, c.konto, "Okopplat", "100");
        SetKoppling(list, c.konto, 0, 0);
        OpenModeless(review);
        grid = review.GetGrid();
        messages.boxes.clear();
        review.Kontrollera();
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(messages.boxes[0].text.str(),
                  "Följande konton har saldo, men är inte kopplade till något baskonto:\n\n" +
                      std::to_string(c.konto) + "\n\n");
        int row = 0;
        int col = 0;
        ASSERT_TRUE(grid->GetCurrentCellRowCol(row, col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, 2);
    }
}

// A click on an account and its number typed find the account, as in the
// mapping table; no base account changes, and Escape closes only the
// search.
TEST_F(ImportSaldoDlg2Test, AnAccountNumberTypedInTheAccountColumnFindsItsRow) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    int target = -1;
    for (int r = 0; r < review.GetData().GetRowCount(); ++r)
        if (review.GetData().GetCellText(r, 0) == "3010 Försäljning") target = r;
    ASSERT_GT(target, 0);
    std::vector<std::string> before;
    for (int r = 0; r < review.GetData().GetRowCount(); ++r) before.push_back(review.GetData().GetCellText(r, 1).str());
    QApplication::setActiveWindow(&review);
    grid->setFocus();
    const QRect account = grid->CalcRectFromRowCol(1, 1);
    ASSERT_TRUE(account.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, account.center());
    QApplication::processEvents();
    int row = 0;
    int col = 0;
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, col));
    ASSERT_EQ(col, 1);
    for (const char key : std::string("3010")) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, target + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(review.isVisible());
    EXPECT_TRUE(messages.boxes.empty());
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, col));
    EXPECT_EQ(row, target + 1);
    std::vector<std::string> after;
    for (int r = 0; r < review.GetData().GetRowCount(); ++r) after.push_back(review.GetData().GetCellText(r, 1).str());
    EXPECT_EQ(after, before);
}

// OK: unmapped accounts with a balance ask first (No keeps the dialog);
// then the mapping is saved as the company's table. Cancel asks too.
TEST_F(ImportSaldoDlg2Test, OkAndCancel) {
    Open(review);
    AddKonto(review.GetKonton(), 5999, "Okopplat", "100");
    const size_t commands = component.commands.size();
    messages.QueueAnswer(IDNO);
    ClickCtrl(review, IDC_IMPORT_SALDO_OK);
    EXPECT_TRUE(review.isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].type & 0xF00, MB_DEFBUTTON2);
    EXPECT_EQ(component.commands.size(), commands);

    messages.QueueAnswer(IDNO);
    ClickCtrl(review, IDCANCEL);
    EXPECT_TRUE(review.isVisible());
    EXPECT_EQ(messages.boxes.back().text, "Vill du avbryta importen?");

    messages.QueueAnswer(IDYES);
    ClickCtrl(review, IDC_IMPORT_SALDO_OK);
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(review.result(), 1);
    EXPECT_EQ(component.commands.back(), "SparaKopplingstabell");
    EXPECT_EQ(dotter->m_KontoHanterare.m_nKontoplanTyp, 2);

    review.DestroyWindow();
    OpenModeless(review);
    ClickCtrl(review, IDC_IMPORT_SALDO_PREVIOUS);
    EXPECT_EQ(review.result(), -1);
    review.DestroyWindow();
    OpenModeless(review);
    messages.QueueAnswer(IDYES);
    ClickCtrl(review, IDCANCEL);
    EXPECT_EQ(review.result(), 0);
}

// Escape, pressed as the user presses it, in the base-account cell being
// edited ends that edit with its value back, and the review stays without
// a question; an Escape outside an edit asks "Vill du avbryta importen?"
// (Ja and Nej, Nej the default: the question throws the review away).
TEST_F(ImportSaldoDlg2Test, EscapeInACellBeingEditedEndsThatEditOnly) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    ASSERT_NE(grid, nullptr);
    CKontoSaldoData& data = review.GetData();
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(1, CKontoSaldoData::kBaskonto + 1));  // data row 0
    QApplication::processEvents();
    const CString before = data.GetCellText(0, CKontoSaldoData::kBaskonto);
    QTest::keyClicks(QApplication::focusWidget(), "2640");
    QApplication::processEvents();
    ASSERT_TRUE(grid->IsActiveCurrentCell()) << "typing opened the cell's editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(review.isVisible());
    EXPECT_TRUE(messages.boxes.empty()) << (messages.boxes.empty() ? "" : messages.boxes[0].text.str());
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    EXPECT_EQ(data.GetCellText(0, CKontoSaldoData::kBaskonto), before);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    messages.QueueAnswer(IDNO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(review.isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Vill du avbryta importen?");
    EXPECT_EQ(messages.boxes[0].type & 0xF, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(messages.boxes[0].type & 0xF00, static_cast<unsigned>(MB_DEFBUTTON2));
    messages.QueueAnswer(IDYES);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(review.result(), 0);
}

// Return stores a base account and opens the next row's editor by itself;
// Escape there ends that edit only, and Enter goes on in the grid: nothing
// is lost. Escape outside an edit asks, in the program's own box, whether
// to end the import; the Enter that follows answers its default, "Nej",
// and the review stays with the change.
TEST_F(ImportSaldoDlg2Test, ReturnEscapeAndEnterLoseNothing) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    CKontoSaldoData& data = review.GetData();
    TypeFirstBaseAccount("1910");
    const CString stored = data.GetCellText(0, CKontoSaldoData::kBaskonto);
    ASSERT_EQ(stored.Left(5), CString("1910 "));
    ASSERT_TRUE(grid->IsActiveCurrentCell()) << "Return opened the next row's editor";
    int row = 0;
    int column = 0;
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, column));
    EXPECT_EQ(row, 2);
    const auto unchanged = [&] {
        EXPECT_TRUE(review.isVisible());
        EXPECT_EQ(data.GetCellText(0, CKontoSaldoData::kBaskonto), stored);
        ASSERT_NE(review.GetKonton().FindKoppling(1930), nullptr);
        EXPECT_EQ(review.GetKonton().FindKoppling(1930)->m_nBaskonto, 1910);
    };

    RealMessageBoxes boxes;
    EscapeReturnThenCancel(boxes, [grid] { return grid->IsActiveCurrentCell(); }, unchanged);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Vill du avbryta importen?");
    EXPECT_EQ(boxes.shown[0].defaultButton, 2);
    unchanged();
}

// A typed number that is no base account of the chart is told in Swedish;
// the account keeps its mapping and its base-account cell is current again.
TEST_F(ImportSaldoDlg2Test, ANumberThatIsNoBaseAccountIsTold) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    CKontoSaldoData& data = review.GetData();
    const CString before = data.GetCellText(0, CKontoSaldoData::kBaskonto);
    TypeFirstBaseAccount("2127");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Baskontot 2127 finns inte i programmets baskontoplan.");
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(data.GetCellText(0, CKontoSaldoData::kBaskonto), before);
    int row = 0;
    int column = 0;
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, column));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, CKontoSaldoData::kBaskonto + 1));
    EXPECT_TRUE(grid->IsActiveCurrentCell());
}

// Dialog 176: the companies of the company table in company order, the
// parent always; a double click continues like "&Fortsätt ...".
TEST_F(ImportSaldoDlg2Test, TheCompanyChoice) {
    CBolag& intresse = shippedgroup::AddCompany(group, 3, CBolag::kIntresse, "Intresse AB");
    intresse.m_strOrgNr = "556000-0003";
    intresse.m_strKundNr = "K-3";
    CBolag& dold = shippedgroup::AddCompany(group, 4, CBolag::kDotter, "Dold AB");
    dold.SetVisaIFtgTabla(false);
    moder->m_bVisaIFtgTabla = false;  // the parent is listed all the same
    CImportSaldoSamtrakDlg dialog;
    OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Import - Saldon samtrakföretag");
    std::vector<std::string> entries;
    for (int i = 0; i < dialog.GetList().GetCount(); ++i) entries.push_back(dialog.GetList().GetEntryText(i).str());
    EXPECT_EQ(entries, (std::vector<std::string>{"M\tModer AB\t556000-0001\t\t", "D\tDotter AB\t000000-0000\t\t",
                                                 "I\tIntresse AB\t556000-0003\tK-3\t"}));
    EXPECT_EQ(dialog.GetList().GetCurSel(), 0);
    SaveScreenshot(dialog, "dialog_176.png");
    dialog.GetList().SetCurSel(2);
    (void)dialog.OnCmdMsg(IDC_SALDO_SAMTRAK_LIST, LBN_DBLCLK);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.GetChosenCompany(), &intresse);
    dialog.DestroyWindow();

    // No company shown: "&Fortsätt ..." ends without one.
    group.m_BolagHanterare.RemoveAll();
    CImportSaldoSamtrakDlg empty;
    OpenModeless(empty);
    EXPECT_EQ(empty.GetList().GetCount(), 0);
    ClickCtrl(empty, IDC_SALDO_SAMTRAK_FORTSATT);
    EXPECT_EQ(empty.result(), 1);
    EXPECT_EQ(empty.GetChosenCompany(), nullptr);
    empty.DestroyWindow();
}

// Dialog 196: the SIE file chosen at every opening, each check box with
// its choice, the direct choice only with the year-end program there.
TEST_F(ImportSaldoDlg2Test, TheSourceDialog) {
    CImportSieDlg dialog;
    EXPECT_FALSE(dialog.CanImportDirect());
    OpenModeless(dialog);
    EXPECT_EQ(GetWindowText(&dialog), "Import - Välj källa");
    EXPECT_EQ(dialog.m_choice, IDC_IMPORT_SIE_FILE);
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_IMPORT_SIE_DIRECT));
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_IMPORT_SIE_XML_DETAILS));
    EXPECT_FALSE(IsCtrlEnabled(dialog, IDC_IMPORT_SIE_DIRECT_DETAILS));
    EXPECT_FALSE(dialog.GetImportDetails());
    SaveScreenshot(dialog, "dialog_196.png");
    ClickCtrl(dialog, IDC_IMPORT_SIE_XML);
    EXPECT_EQ(dialog.m_choice, IDC_IMPORT_SIE_XML);
    EXPECT_TRUE(IsCtrlEnabled(dialog, IDC_IMPORT_SIE_XML_DETAILS));
    EXPECT_TRUE(dialog.GetImportDetails());
    ClickCtrl(dialog, IDC_IMPORT_SIE_XML_DETAILS);
    EXPECT_FALSE(dialog.GetImportDetails());
    ClickCtrl(dialog, IDOK);
    EXPECT_EQ(dialog.result(), 1);
    dialog.DestroyWindow();
    // Opened again: the SIE file once more.
    OpenModeless(dialog);
    EXPECT_EQ(dialog.m_choice, IDC_IMPORT_SIE_FILE);
    ClickCtrl(dialog, IDCANCEL);
    EXPECT_EQ(dialog.result(), 2);
    dialog.DestroyWindow();

    ScriptedYearEndProgram yearEnd;
    CImportSieDlg direct;
    EXPECT_TRUE(direct.CanImportDirect());
    OpenModeless(direct);
    EXPECT_TRUE(IsCtrlEnabled(direct, IDC_IMPORT_SIE_DIRECT));
    ClickCtrl(direct, IDC_IMPORT_SIE_DIRECT);
    EXPECT_TRUE(IsCtrlEnabled(direct, IDC_IMPORT_SIE_DIRECT_DETAILS));
    EXPECT_FALSE(IsCtrlEnabled(direct, IDC_IMPORT_SIE_XML_DETAILS));
    EXPECT_TRUE(direct.GetImportDetails());
    direct.DestroyWindow();
}

}  // namespace

// The review answers the keys of cell editing as every grid window of the
// program does (one table of keys), in its base-account cell.
TEST_F(ImportSaldoDlg2Test, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    Open(review);
    CPGrid2* grid = review.GetGrid();
    ASSERT_NE(grid, nullptr);
    gridkeys::RunGridEditKeyTable(*grid, {1, CKontoSaldoData::kBaskonto + 1, "2640", "", true});
    EXPECT_TRUE(review.isVisible());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text.str();
}

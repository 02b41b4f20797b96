// The account mapping dialog offscreen over a fixture company and the
// program's own mapping-table component: the caption, the notice of the
// unmapped accounts, a base account typed and one picked in the grid, the
// jump, "Ändra konto" on a K row, "&Spara" and "Avbryt" with their
// questions, a locked closing, and the comparison with the shared mapping
// table; the pictures koppling_dialog.png and koppling_dropped.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GridEditKeyTable.h"
#include "GuiTestApp.h"
#include "foundation/FixedClock.h"
#include "gridprint/GridCutCells.h"
#include "gridprint/gridwnd/Grid.h"
#include "import/ImportTestSupport.h"
#include "import/mapping/KontoSkapaDlg.h"
#include "import/mapping/KopplingDlg.h"
#include "model/services/Baskontoplan.h"
#include "uiframework/ModalHelpers.h"
#include "uiframework/RealMessageBoxes.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the fields' spin-strip getter needs the whole class
#include "uiframework/text/QtText.h"

namespace {

using importtest::AddKonto;
using importtest::SetKoppling;

const char* const kTableFile = "Kopplingstabell_556000-0001_20140101-20141231.IKT";

class KopplingDlgTest : public importtest::ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        group.m_bOpen = 1;
        // A number that reads: a table of the same company is not asked about.
        bolag.m_strOrgNr = "556000-0001";
        CKontoHanterare& list = bolag.m_KontoHanterare;
        AddKonto(list, 1930, "Bank", "100");
        AddKonto(list, 2641, "Moms", "-5");
        AddKonto(list, 3001, "Försäljning", "-200");
        AddKonto(list, 4000, "Inköp", "0", "0");
        AddKonto(list, 5010, "Lokalhyra", "50");
        SetKoppling(list, 1930, 1930, -1);
        SetKoppling(list, 2641, 2640, 2650);
        SetKoppling(list, 5010, 5010, -1);
        dialog.GetData().SetBolag(&bolag);
        ASSERT_TRUE(dialog.GetData().LoadKonton(&list));
    }
    void TearDown() override {
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
        ImportTest::TearDown();
    }
    void Open(int visaAlla = 1) {
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
        dialog.SetVisaAlla(visaAlla);
        ASSERT_TRUE(dialog.Create());
        dialog.resize(760, 560);
        ShowActiveWindow(dialog);
        QApplication::processEvents();
        grid = dialog.GetGrid();
        ASSERT_NE(grid, nullptr);
        messages.boxes.clear();
    }
    void Click(int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QApplication::processEvents();
    }
    // The grid's current row, as the dialog shows it.
    int CurrentRow() const {
        int r = -1;
        int c = -1;
        return grid->GetCurrentCell(r, c) ? r : -1;
    }
    // The visible row of the account's first row.
    int RowOf(int konto) {
        const std::vector<CKontoplanKontoInfo>& rows = dialog.GetData().GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].m_nKonto == konto) return dialog.GetData().GetVisibleIndex(static_cast<int>(i));
        return -1;
    }
    std::string Cell(int r, int c) { return dialog.GetData().GetCellText(r, c).str(); }
    // Types the text into the account's base-account cell and leaves it with
    // Return, as the user does.
    void TypeBaseAccount(int konto, const char* text) {
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(konto), 2));
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }
    bool NoticeShown() const { return dialog.GetDlgItem(IDC_KOPPLING_NOTICE)->isVisibleTo(&dialog); }
    std::string TablePath() const { return folder.Native("Kopplingstabell") + "/" + kTableFile; }
    // The grid's rows saved as the company's shared table on the day, as
    // another session would have left them.
    void SaveSharedTable(int year, int month, int day) {
        FixedClock clock(year, month, day);
        ASSERT_TRUE(dialog.GetData().SaveMappingTable());
    }

    importtest::RealComponent component;
    CKopplingDlg dialog;
    CPGrid* grid = nullptr;
};

QString SavedMappingPicture(const QImage& image, const char* name) {
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

}  // namespace

TEST_F(KopplingDlgTest, OpensWithTheYearThePlanAndTheUnmappedAccounts) {
    Open();
    EXPECT_EQ(FromQString(dialog.windowTitle()), CString("Kopplingstabell: 2014-01-01-2014-12-31 (EUBAS)"));
    ASSERT_EQ(dialog.GetData().GetRowCount(), 6);
    const std::vector<std::vector<std::string>> rows = {
        {"1930 Bank", "", "1930 Företagskonto/checkkonto/affärskonto"},
        {"2641 Moms", "D", "2640 Ingående moms"},
        {"2641 Moms", "K", "2650 Redovisningskonto för moms"},
        {"3001 Försäljning", "", ""},
        {"4000 Inköp", "", ""},
        {"5010 Lokalhyra", "", "5010 Lokalhyra"},
    };
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ((std::vector<std::string>{Cell(r, 0), Cell(r, 1), Cell(r, 2)}), rows[static_cast<size_t>(r)]);
    }
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_KOPPLADE_TEXT)->isVisibleTo(&dialog));
    EXPECT_NE(dialog.GetItemText(IDC_KOPPLING_NOTICE).Find("okopplade är: 3001. \r\nEj använda konto som är okopplade "
                                                          "är: 4000"),
              -1);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_KOPPLING_NASTA)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_NYTT)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_TA_BORT)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_SKRIV_UT)->isVisibleTo(&dialog));
    // The grid draws after the dialog's layout pass has resized it.
    EXPECT_TRUE(grid->updatesEnabled());
    const QImage cells = grid->grab().toImage();
    EXPECT_EQ(qAlpha(cells.pixel(cells.width() / 2, cells.height() - 30)), 255);
    // The columns carry their headings.
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_FALSE(header->isHidden());
    EXPECT_GT(header->height(), 0);
    std::vector<std::string> headings;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headings.push_back(FromQString(grid->model()->headerData(c, Qt::Horizontal).toString()).str());
    EXPECT_EQ(headings, (std::vector<std::string>{"Konto", "D/K", "Baskonto"}));
    // The D/K rows show on the grey of the split account.
    grid->SetCurrentDataCell(1, 2);
    QApplication::processEvents();
    SavedMappingPicture(dialog.grab().toImage(), "koppling_dialog.png");
}

TEST_F(KopplingDlgTest, ABaseAccountTypedAndAnEntryPicked) {
    Open();
    // Typed: the number alone.
    TypeBaseAccount(3001, "3001");
    EXPECT_EQ(Cell(RowOf(3001), 2), "3001 Försäljning inom Sverige, 25 % moms");
    EXPECT_TRUE(dialog.IsMappingModified());
    EXPECT_EQ(dialog.GetItemText(IDC_KOPPLING_NOTICE).Find("3001"), -1);

    // Picked: the drop-down of the plan's base accounts.
    ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(4000), 2));
    grid->ActivateCurrentCell();
    QApplication::processEvents();
    auto* combo = qobject_cast<QComboBox*>(grid->GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    const int entry = combo->findText(QStringLiteral("4010 Inköp material och varor"));
    ASSERT_GE(entry, 0);
    combo->setCurrentIndex(entry);
    combo->showPopup();
    QApplication::processEvents();
    // The dialog with the list dropped over it, as the screen shows them.
    QImage picture = dialog.grab().toImage();
    if (QWidget* popup = combo->view() ? combo->view()->window() : nullptr; popup && popup->isVisible()) {
        QPainter painter(&picture);
        painter.drawImage(dialog.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab().toImage());
    }
    SavedMappingPicture(picture, "koppling_dropped.png");
    combo->hidePopup();
    emit combo->activated(entry);
    QApplication::processEvents();
    grid->CommitCurrentCell();
    QApplication::processEvents();
    EXPECT_EQ(Cell(RowOf(4000), 2), "4010 Inköp material och varor");
    // Every account is mapped now.
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_KOPPLING_KOPPLADE_TEXT)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_NASTA)->isEnabled());
}

TEST_F(KopplingDlgTest, TheJumpGoesToTheNextUnmappedAccountAndWraps) {
    Open(1);
    ASSERT_TRUE(grid->SetCurrentDataCell(0, 0));
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), RowOf(3001));
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), RowOf(4000));  // without a balance, all accounts shown
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), RowOf(3001));  // from the top again
}

// The row the user stands on without having reached its base-account
// cell is not passed over: the first row of the grid just opened, and an
// account clicked in the account column.
TEST_F(KopplingDlgTest, TheJumpTakesTheCurrentUnmappedRowFirst) {
    SetKoppling(bolag.m_KontoHanterare, 1930, -1, -1);
    ASSERT_TRUE(dialog.GetData().LoadKonton(&bolag.m_KontoHanterare));
    Open(1);
    ASSERT_EQ(Cell(0, 0), "1930 Bank");
    ASSERT_EQ(Cell(0, 2), "");
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), 0);
    int r = -1;
    int c = -1;
    ASSERT_TRUE(grid->GetCurrentCell(r, c));
    EXPECT_EQ(c, 2);
    // From its base-account cell on to the next.
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), RowOf(3001));
    // 4000 clicked in the account column: the jump goes to its own
    // base-account cell, then on.
    grid->setFocus();
    const QRect account = grid->CalcRectFromRowCol(RowOf(4000) + 1, 1);
    ASSERT_TRUE(account.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, account.center());
    QApplication::processEvents();
    ASSERT_TRUE(grid->GetCurrentCell(r, c));
    ASSERT_EQ(r, RowOf(4000));
    ASSERT_EQ(c, 0);
    Click(IDC_KOPPLING_NASTA);
    ASSERT_TRUE(grid->GetCurrentCell(r, c));
    EXPECT_EQ(r, RowOf(4000));
    EXPECT_EQ(c, 2);
    Click(IDC_KOPPLING_NASTA);
    EXPECT_EQ(CurrentRow(), 0);
}

// "Gå till nästa okopplade" clicked: the focus is in the account's
// base-account cell, so the number typed next maps it; Return stores it.
TEST_F(KopplingDlgTest, TheJumpPutsTheTypedNumberIntoTheBaseAccountCell) {
    Open(1);
    QWidget* next = dialog.GetDlgItem(IDC_KOPPLING_NASTA);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(CurrentRow(), RowOf(3001));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus)) << focus->metaObject()->className();
    EXPECT_TRUE(grid->IsActiveCurrentCell());
    QTest::keyClicks(QApplication::focusWidget(), "3001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(RowOf(3001), 2), "3001 Försäljning inom Sverige, 25 % moms");
    EXPECT_TRUE(dialog.IsMappingModified());
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
}

// The accountant's road through a table of unmapped accounts: the jump,
// a base account typed, Return (which stores it and moves the cursor on to
// the next row, its editor open), the jump again, ... Each number lands on
// the account the jump showed when it was typed, also when an Escape ended
// the edit that Return opened, and that account's row is in view.
TEST_F(KopplingDlgTest, EachTypedNumberLandsOnTheAccountTheJumpShowed) {
    CKontoHanterare& list = bolag.m_KontoHanterare;
    AddKonto(list, 3041, "Försäljning A", "-10");
    AddKonto(list, 3042, "Försäljning B", "-20");
    AddKonto(list, 3043, "Försäljning C", "-30");
    // Mapped accounts, so that the last ones lie below the window.
    for (int konto = 6001; konto <= 6030; ++konto) {
        AddKonto(list, konto, "Kostnad", "1");
        SetKoppling(list, konto, 6110, -1);
    }
    AddKonto(list, 7010, "Övrigt D", "-40");
    AddKonto(list, 7020, "Övrigt E", "-50");
    ASSERT_TRUE(dialog.GetData().LoadKonton(&list));
    Open(0);  // used accounts only: 4000, without a balance, is not among them

    struct Step {
        const char* name;
        bool escapeFirst;  // Escape ends the edit that the last Return opened
        int konto;         // where the jump must go
        const char* typed;
    };
    const Step steps[] = {
        {"from the first row", false, 3001, "3001"},
        {"Return left the next unmapped row current", false, 3041, "3002"},
        {"the same after Escape", true, 3042, "3003"},
        {"and once more", false, 3043, "3004"},
        {"Escape on a mapped row, the next one far below", true, 7010, "3001"},
        {"the last one", false, 7020, "3002"},
    };
    QWidget* next = dialog.GetDlgItem(IDC_KOPPLING_NASTA);
    ASSERT_NE(next, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.escapeFirst) {
            ASSERT_TRUE(grid->IsActiveCurrentCell());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            ASSERT_FALSE(grid->IsActiveCurrentCell());
        }
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(CurrentRow(), RowOf(step.konto));
        // The keys go where the focus is: into the editor of that row's
        // base-account cell, which the user sees.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(grid->isAncestorOf(focus)) << focus->metaObject()->className();
        EXPECT_TRUE(grid->IsActiveCurrentCell());
        const QRect cell = grid->CalcRectFromRowCol(RowOf(step.konto) + 1, 3);
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << cell.y() << " in " << grid->viewport()->height();
        QTest::keyClicks(focus, step.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Cell(RowOf(step.konto), 2).substr(0, 5), std::string(step.typed) + " ");
    }
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
    dialog.GetData().SaveKonton(&list);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NE(list.FindKoppling(step.konto), nullptr);
        EXPECT_EQ(list.FindKoppling(step.konto)->m_nBaskonto, std::atoi(step.typed));
    }
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_NASTA)->isEnabled());
}

// A typed number that is no base account is told in Swedish, not dropped
// without a word; the cell keeps its value and is current again for the
// right number.
TEST_F(KopplingDlgTest, ANumberThatIsNoBaseAccountIsToldAndTheCellWaitsForAnother) {
    Open(1);
    TypeBaseAccount(3001, "2127");
    ASSERT_EQ(Texts(), std::vector<std::string>{"Baskontot 2127 finns inte i programmets baskontoplan."});
    EXPECT_EQ(messages.boxes[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(Cell(RowOf(3001), 2), "");
    EXPECT_FALSE(dialog.IsMappingModified());
    int r = -1;
    int c = -1;
    ASSERT_TRUE(grid->GetCurrentCell(r, c));
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(RowOf(3001), 2));
    EXPECT_TRUE(grid->IsActiveCurrentCell());
    // The right number then.
    QTest::keyClicks(QApplication::focusWidget(), "3001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(RowOf(3001), 2), "3001 Försäljning inom Sverige, 25 % moms");
    EXPECT_EQ(messages.boxes.size(), 1u);
}

// Made wider (maximised), the grid gives the base-account column its 47
// per cent and D/K its 7; the account column takes the rest.
TEST_F(KopplingDlgTest, AWiderWindowWidensTheBaseAccountColumn) {
    Open();
    const int narrow = grid->GetColWidth(3);
    // The offscreen screen is smaller than a maximised window would be.
    dialog.resize(1600, 900);
    QApplication::processEvents();
    // The account column ends one pixel before the grid's usable width.
    const int usable = grid->GetColWidth(1) + grid->GetColWidth(2) + grid->GetColWidth(3) + 1;
    EXPECT_GE(usable, 1500);
    EXPECT_LE(usable, grid->viewport()->width());
    EXPECT_NEAR(grid->GetColWidth(2), usable * 7 / 100, 1);
    EXPECT_NEAR(grid->GetColWidth(3), usable * 47 / 100, 1);
    EXPECT_GT(grid->GetColWidth(3), narrow + 300);
}

// At the dialog's own size and made as wide as a maximised window on a
// screen 1920 pixels wide, with every account and with the used ones only,
// no word of a column title or of an account's text is cut by its column;
// measured in each cell's own font against the columns as laid out.
TEST_F(KopplingDlgTest, TheColumnTitlesAndTextsShowTheirWordsWhole) {
    for (const int visaAlla : {1, 0}) {
        SCOPED_TRACE(visaAlla ? "every account" : "used accounts");
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
        dialog.SetVisaAlla(visaAlla);
        ASSERT_TRUE(dialog.Create());
        ShowActiveWindow(dialog);
        QApplication::processEvents();
        grid = dialog.GetGrid();
        ASSERT_NE(grid, nullptr);
        for (const QSize size : {dialog.size(), QSize(1920, 1040)}) {
            SCOPED_TRACE(size.width());
            dialog.resize(size);
            QApplication::processEvents();
            EXPECT_EQ(gridtest::CutTitleWords(*grid), std::vector<std::string>());
            EXPECT_EQ(gridtest::CutWordsInTextCells(*grid), std::vector<std::string>());
        }
    }
}

TEST_F(KopplingDlgTest, UsedAccountsOnlyWithoutUnmappedOnesNothingToJumpTo) {
    SetKoppling(bolag.m_KontoHanterare, 3001, 3001, -1);
    ASSERT_TRUE(dialog.GetData().LoadKonton(&bolag.m_KontoHanterare));
    Open(0);
    // 4000 has no balance: not shown, still listed, not to be jumped to.
    EXPECT_EQ(RowOf(4000), -1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_NE(dialog.GetItemText(IDC_KOPPLING_NOTICE).Find("Använda konto som är okopplade är: Alla använda konton "
                                                          "är kopplade.."),
              -1);
    EXPECT_FALSE(dialog.GetDlgItem(IDC_KOPPLING_NASTA)->isEnabled());
    // "Visa alla" shows it and lets the jump reach it.
    auto* all = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_KOPPLING_VISA_ALLA));
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetVisaAlla(), 1);
    EXPECT_NE(RowOf(4000), -1);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_KOPPLING_NASTA)->isEnabled());
}

TEST_F(KopplingDlgTest, AndraKontoOnAKRowChangesThatAccountsPairOnly) {
    Open();
    ASSERT_TRUE(grid->SetCurrentDataCell(2, 1));  // the K row of 2641
    const std::vector<CKontoplanKontoInfo> before = dialog.GetData().GetRows();
    bool seen = false;
    const auto watch = WatchModal<CKontoSkapaDlg>([&seen](CKontoSkapaDlg& edit) {
        seen = true;
        // The account's D row is edited.
        EXPECT_EQ(edit.GetItemText(IDC_KONTO_NR), CString("2641"));
        auto* kredit = dynamic_cast<CPCombo*>(edit.GetDlgItem(IDC_KONTO_KREDIT));
        ASSERT_NE(kredit, nullptr);
        EXPECT_EQ(kredit->GetText(), CString("2650 Redovisningskonto för moms"));
        auto* namn = dynamic_cast<CPEdit*>(edit.GetDlgItem(IDC_KONTO_NAMN));
        ASSERT_NE(namn, nullptr);
        namn->setFocus();
        namn->selectAll();
        QTest::keyClicks(namn, "Moms 2");
        const int entry = kredit->findText(QStringLiteral("2610 Utgående moms, 25 %"));
        ASSERT_GE(entry, 0);
        kredit->setCurrentIndex(entry);
        emit kredit->activated(entry);
        QApplication::processEvents();
        auto* ok = qobject_cast<QAbstractButton*>(edit.GetDlgItem(IDC_KONTO_OK));
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    Click(IDC_KOPPLING_ANDRA);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dialog.IsMappingModified());
    const std::vector<CKontoplanKontoInfo>& after = dialog.GetData().GetRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 1 || i == 2) continue;
        EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_EQ(Cell(1, 0), "2641 Moms 2");
    EXPECT_EQ(Cell(1, 1), "D");
    EXPECT_EQ(Cell(1, 2), "2640 Ingående moms");
    EXPECT_EQ(Cell(2, 1), "K");
    EXPECT_EQ(Cell(2, 2), "2610 Utgående moms, 25 %");
    EXPECT_TRUE(after[1].m_bD);
    EXPECT_EQ(after[1].m_nKreditBaskonto, 2610);
}

TEST_F(KopplingDlgTest, AndraKontoWithoutACurrentRowSaysWhereToStand) {
    dialog.GetData().SetRows({});
    Open();
    Click(IDC_KOPPLING_ANDRA);
    EXPECT_EQ(Texts(), std::vector<std::string>{CString("Ställ dig på raden som ska ändras och välj 'Ändra'").str()});
}

TEST_F(KopplingDlgTest, SparaWithoutAChangeWritesNoTable) {
    FixedClock clock(2015, 2, 10);
    bolag.m_KopplingsDatum.SetText("2014-03-01");
    Open();
    Click(IDC_KOPPLING_SPARA);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(TablePath()));
    EXPECT_EQ(bolag.m_KopplingsDatum.Format(2, '-'), CString("2014-03-01"));
}

TEST_F(KopplingDlgTest, SparaAsksAboutTheUnmappedAccountsThenTheTableLands) {
    FixedClock clock(2014, 3, 1);
    Open();
    ASSERT_TRUE(dialog.GetData().SetCellText(RowOf(1930), 2, "1910"));
    ASSERT_TRUE(dialog.IsMappingModified());

    messages.QueueAnswer(IDNO);
    Click(IDC_KOPPLING_SPARA);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text,
              CString("Följande konton har saldo, men är inte kopplade till något baskonto:\n\n3001\n\n"
                      "Följande konton utan saldo är inte kopplade till något baskonto:\n\n4000\n\nFortsätta ändå?"));
    EXPECT_FALSE(std::filesystem::exists(TablePath()));

    messages.QueueAnswer(IDYES);
    Click(IDC_KOPPLING_SPARA);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    ASSERT_TRUE(std::filesystem::exists(TablePath()));
    const std::string saved = TempFolder::ReadText(TablePath());
    EXPECT_NE(saved.find("<Id>1930</Id>"), std::string::npos);
    EXPECT_NE(saved.find("<BaseId>1910</BaseId>"), std::string::npos);
    EXPECT_NE(saved.find("savedOn='2014-03-01'"), std::string::npos);
    EXPECT_EQ(bolag.m_KopplingsDatum.Format(2, '-'), CString("2014-03-01"));
    // The caller writes the mapping into the account list.
    dialog.GetData().SaveKonton(&bolag.m_KontoHanterare);
    EXPECT_EQ(bolag.m_KontoHanterare.FindKoppling(1930)->m_nBaskonto, 1910);
}

TEST_F(KopplingDlgTest, AvbrytAfterAChangeAsksFirst) {
    Open();
    Click(IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messages.boxes.empty());

    Open();
    ASSERT_TRUE(dialog.GetData().SetCellText(RowOf(3001), 2, "3002"));
    messages.QueueAnswer(IDNO);
    Click(IDCANCEL);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(Texts(), std::vector<std::string>{"Vill du avbryta och förlora gjorda ändringar"});
    messages.QueueAnswer(IDYES);
    Click(IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(TablePath()));
}

// Escape, pressed as the user presses it, in a cell whose editor is open
// ends that edit with the cell's value back, and the dialog stays without
// a question; an Escape outside an edit is the dialog's "Avbryt" with its
// question, whose "Nej" keeps the dialog.
TEST_F(KopplingDlgTest, EscapeInACellBeingEditedEndsThatEditOnly) {
    Open();
    grid->setFocus();
    // A change, so that "Avbryt" has one to ask about.
    ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(3001), 2));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "3001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(dialog.IsMappingModified());

    const int bank = RowOf(1930);
    const std::string before = Cell(bank, 2);
    ASSERT_TRUE(grid->SetCurrentDataCell(bank, 2));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "40");
    QApplication::processEvents();
    ASSERT_TRUE(grid->IsActiveCurrentCell()) << "typing opened the cell's editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.boxes.empty()) << (messages.boxes.empty() ? "" : messages.boxes[0].text.str());
    EXPECT_FALSE(grid->IsActiveCurrentCell());
    EXPECT_EQ(Cell(bank, 2), before);
    EXPECT_EQ(CurrentRow(), bank);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    messages.QueueAnswer(IDNO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(Texts(), std::vector<std::string>{"Vill du avbryta och förlora gjorda ändringar"});
    // Ja and Nej, Nej the default: the question throws the work away.
    EXPECT_EQ(messages.boxes[0].type & 0xF, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(messages.boxes[0].type & 0xF00, static_cast<unsigned>(MB_DEFBUTTON2));
    messages.QueueAnswer(IDYES);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

// Return stores a base account and opens the next row's editor by itself;
// Escape there ends that edit only, and Enter goes on in the grid: nothing
// is lost. Escape outside an edit asks, in the program's own box, whether
// to throw the work away; the Enter that follows answers its default,
// "Nej", and the mapping stays to be saved.
TEST_F(KopplingDlgTest, ReturnEscapeAndEnterLoseNothing) {
    Open();
    TypeBaseAccount(3001, "3001");
    const std::string mapped = "3001 Försäljning inom Sverige, 25 % moms";
    ASSERT_EQ(Cell(RowOf(3001), 2), mapped);
    ASSERT_TRUE(grid->IsActiveCurrentCell()) << "Return opened the next row's editor";
    ASSERT_EQ(CurrentRow(), RowOf(4000));

    {
        RealMessageBoxes boxes;
        EscapeReturnThenCancel(boxes, [this] { return grid->IsActiveCurrentCell(); }, [&] {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.IsMappingModified());
            EXPECT_EQ(Cell(RowOf(3001), 2), mapped);
        });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Vill du avbryta och förlora gjorda ändringar");
        EXPECT_EQ(boxes.shown[0].defaultButton, 2);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Cell(RowOf(3001), 2), mapped);
    }

    // "&Spara" keeps it: the table lands with the typed base account.
    messages.QueueAnswer(IDYES);  // the unmapped 4000
    Click(IDC_KOPPLING_SPARA);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    dialog.GetData().SaveKonton(&bolag.m_KontoHanterare);
    ASSERT_NE(bolag.m_KontoHanterare.FindKoppling(3001), nullptr);
    EXPECT_EQ(bolag.m_KontoHanterare.FindKoppling(3001)->m_nBaskonto, 3001);
}

TEST_F(KopplingDlgTest, ALockedClosingRefusesEveryChangeWithoutAQuestion) {
    group.m_bLastBokslut.SetInt(1);
    Open(1);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(3001), 2));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "3001");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(RowOf(3001), 2), "");
    auto* used = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_KOPPLING_ENDAST_ANVANDA));
    ASSERT_NE(used, nullptr);
    QTest::mouseClick(used, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetVisaAlla(), 1);
    EXPECT_FALSE(dialog.IsMappingModified());
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(group.m_bLastBokslut.GetInt(), 1);
}

// The shared mapping table -----------------------------------------------------------------

TEST_F(KopplingDlgTest, InfoWithoutAnOrganisationNumberWarns) {
    bolag.m_strOrgNr = "";
    Open();
    Click(IDC_KOPPLING_INFO);
    EXPECT_EQ(Texts(), std::vector<std::string>{CString("Företaget 'Dotter AB' har inget organisationsnummer och "
                                                        "kan därför inte byta kopplingstabell.")
                                                    .str()});
}

TEST_F(KopplingDlgTest, InfoWithoutASharedFileTellsTheDateOfTheOneInUse) {
    bolag.m_KopplingsDatum.SetText("2014-03-01");
    Open();
    Click(IDC_KOPPLING_INFO);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Kopplingstabellen som används är sparad lokalt för detta bokslut "
                                              "'Koncernen AB'.\r\nDen sparades 2014-03-01."));
    EXPECT_EQ(dialog.GetChosenTable(), mappingFolder + kTableFile);
}

TEST_F(KopplingDlgTest, InfoTellsTheSameMappingSavedOnAnEarlierDayIsInUse) {
    SaveSharedTable(2014, 3, 1);
    FixedClock later(2015, 2, 10);
    Open();
    Click(IDC_KOPPLING_INFO);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, CString("Kopplingstabellen som används är sparad lokalt för detta bokslut "
                                              "'Koncernen AB'.\r\nDen sparades 2014-03-01."));
    EXPECT_TRUE(messages.boxes[0].captions.IsEmpty());  // no question
    EXPECT_FALSE(dialog.IsMappingModified());
}

TEST_F(KopplingDlgTest, InfoOffersAnotherMappingAndJaAppliesIt) {
    // Another session mapped 3001 and 4000 and saved the table.
    {
        CKopplaKontoData other;
        other.SetBolag(&bolag);
        CKontoHanterare list;
        AddKonto(list, 3001, "Försäljning Sverige");
        AddKonto(list, 4000, "Inköp");
        SetKoppling(list, 3001, 3001, -1);
        SetKoppling(list, 4000, 4010, -1);
        (void)other.LoadKonton(&list);  // the mapping comes from the list: false
        FixedClock clock(2014, 4, 2);
        ASSERT_TRUE(other.SaveMappingTable());
    }
    bolag.m_KopplingsDatum.SetText("2014-03-01");
    Open();
    const CString question = "Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret.\r\n"
                             "Kopplingstabellen är sparad 2014-04-02 från programmet Pelgo Samtrak.\r\n\r\n"
                             "Vill du använda den?";
    // "Hjälp" asks again; "Nej" leaves the grid.
    messages.QueueAnswer(3);
    messages.QueueAnswer(2);
    Click(IDC_KOPPLING_INFO);
    ASSERT_EQ(messages.boxes.size(), 2u);
    for (const auto& box : messages.boxes) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.captions, CString("Ja;Nej;Hjälp"));
        EXPECT_EQ(box.defaultButton, 2);
        EXPECT_EQ(box.escapeResult, 2);
    }
    EXPECT_FALSE(dialog.IsMappingModified());
    EXPECT_EQ(Cell(RowOf(3001), 2), "");

    messages.boxes.clear();
    messages.QueueAnswer(1);
    Click(IDC_KOPPLING_INFO);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(dialog.IsMappingModified());
    EXPECT_EQ(Cell(RowOf(3001), 0), "3001 Försäljning Sverige");
    EXPECT_EQ(Cell(RowOf(3001), 2), "3001 Försäljning inom Sverige, 25 % moms");
    EXPECT_EQ(Cell(RowOf(4000), 2), "4010 Inköp material och varor");
    EXPECT_EQ(Cell(RowOf(1930), 2), "1930 Företagskonto/checkkonto/affärskonto");  // not in the table: kept
    EXPECT_FALSE(NoticeShown());
}

TEST_F(KopplingDlgTest, ATableOfAnotherCompanyIsAskedAboutAndCancelKeepsTheGrid) {
    {
        CBolag annat;
        annat.m_strNamn = "Annat AB";
        annat.m_strOrgNr = "556000-0001";  // the file's name is the company's
        annat.m_KontoHanterare.m_nKontoplanTyp = 2;
        CKopplaKontoData other;
        other.SetBolag(&annat);
        CKontoHanterare list;
        AddKonto(list, 3001, "Försäljning");
        SetKoppling(list, 3001, 3001, -1);
        (void)other.LoadKonton(&list);  // the mapping comes from the list: false
        FixedClock clock(2014, 4, 2);
        ASSERT_TRUE(other.SaveMappingTable());
    }
    Open();
    messages.QueueAnswer(1);         // "Ja", use it
    messages.QueueAnswer(IDCANCEL);  // not another company's table
    Click(IDC_KOPPLING_INFO);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, CString("Filens företagsnamn 'Annat AB' stämmer inte med bokslutets "
                                              "företagsnamn 'Dotter AB'.\n\nFortsätt importen?"));
    EXPECT_FALSE(dialog.IsMappingModified());
    EXPECT_EQ(Cell(RowOf(3001), 2), "");
    EXPECT_TRUE(dialog.GetLoadedTable().IsEmpty());
}

TEST_F(KopplingDlgTest, AndraKontoSplitsAnAccountAndJoinsAnother) {
    Open();
    // 3001 becomes split: a D row and a new K row.
    ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(3001), 0));
    auto watch = WatchModal<CKontoSkapaDlg>([](CKontoSkapaDlg& edit) {
        auto* baskonto = dynamic_cast<CPCombo*>(edit.GetDlgItem(IDC_KONTO_BASKONTO));
        auto* kredit = dynamic_cast<CPCombo*>(edit.GetDlgItem(IDC_KONTO_KREDIT));
        auto* split = qobject_cast<QAbstractButton*>(edit.GetDlgItem(IDC_KONTO_DELAT));
        ASSERT_TRUE(baskonto && kredit && split);
        split->click();
        for (auto [combo, text] : {std::pair{baskonto, "3001 "}, std::pair{kredit, "3002 "}}) {
            const int entry = combo->findText(QString::fromLatin1(text), Qt::MatchStartsWith);
            ASSERT_GE(entry, 0);
            combo->setCurrentIndex(entry);
            emit combo->activated(entry);
        }
        QApplication::processEvents();
        qobject_cast<QAbstractButton*>(edit.GetDlgItem(IDC_KONTO_OK))->click();
    });
    Click(IDC_KOPPLING_ANDRA);
    ASSERT_EQ(dialog.GetData().GetRowCount(), 7);
    const int d = RowOf(3001);
    EXPECT_EQ((std::vector<std::string>{Cell(d, 1), Cell(d, 2)}),
              (std::vector<std::string>{"D", "3001 Försäljning inom Sverige, 25 % moms"}));
    EXPECT_EQ((std::vector<std::string>{Cell(d + 1, 0), Cell(d + 1, 1), Cell(d + 1, 2)}),
              (std::vector<std::string>{"3001 Försäljning", "K", "3002 Försäljning inom Sverige, 12 % moms"}));

    // 2641 stops being split: its K row goes.
    ASSERT_TRUE(grid->SetCurrentDataCell(RowOf(2641), 0));
    watch = WatchModal<CKontoSkapaDlg>([](CKontoSkapaDlg& edit) {
        qobject_cast<QAbstractButton*>(edit.GetDlgItem(IDC_KONTO_DELAT))->click();
        QApplication::processEvents();
        qobject_cast<QAbstractButton*>(edit.GetDlgItem(IDC_KONTO_OK))->click();
    });
    Click(IDC_KOPPLING_ANDRA);
    ASSERT_EQ(dialog.GetData().GetRowCount(), 6);
    const int moms = RowOf(2641);
    EXPECT_EQ((std::vector<std::string>{Cell(moms, 0), Cell(moms, 1), Cell(moms, 2)}),
              (std::vector<std::string>{"2641 Moms", "", "2640 Ingående moms"}));
    EXPECT_EQ(Cell(moms + 1, 0), "3001 Försäljning");
    EXPECT_EQ(dialog.GetData().GetRows()[static_cast<size_t>(moms)].m_nKreditBaskonto, -1);
}

// Up and Down move between the rows as in every grid, also from the open
// base-account cell; they never change a mapping.
TEST_F(KopplingDlgTest, UpAndDownMoveBetweenRowsWithoutChangingTheMapping) {
    Open();
    grid->setFocus();
    const int bank = RowOf(1930);
    ASSERT_TRUE(grid->SetCurrentDataCell(bank, 2));
    grid->ActivateCurrentCell();
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<QComboBox*>(grid->GetActiveEditor()), nullptr);
    const std::string before = Cell(bank, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(CurrentRow(), bank + 1);
    EXPECT_EQ(Cell(bank, 2), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(CurrentRow(), bank);
    EXPECT_EQ(Cell(bank, 2), before);
    EXPECT_FALSE(dialog.IsMappingModified());
}

// Typing an account number in the account column finds its row.
TEST_F(KopplingDlgTest, AnAccountNumberTypedInTheAccountColumnFindsItsRow) {
    Open();
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentDataCell(0, 0));
    QApplication::processEvents();
    for (const char key : std::string("5010")) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    EXPECT_EQ(CurrentRow(), RowOf(5010));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CurrentRow(), RowOf(5010));
    EXPECT_FALSE(dialog.IsMappingModified());
}

// The mapping table answers the keys of cell editing as every grid window
// of the program does (one table of keys), in its base-account list cell.
TEST_F(KopplingDlgTest, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    Open(1);
    gridkeys::RunGridEditKeyTable(*grid, {RowOf(3001) + 1, 3, "3001", "3001 Försäljning inom Sverige, 25 % moms", true});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
}

// The "Uppgifter ÅR" window (164) offscreen through the installed hook, with
// real keys and clicks on the fixture group (a parent in SEK, a subsidiary
// in DKK, one with euro rates and no code): what it opens with, a typed
// foreign amount translated and summed at once, the Tab and Enter walk,
// the year and document choices, the clear-column questions, the import,
// a locked report, OK and Cancel. Screenshot matrix_window.png in the
// tests' build folder.
#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QtTest/QTest>

#include <QFileDialog>

#include "GridEditKeyTable.h"
#include "GuiTestApp.h"
#include "annualreport/fields/MatrixReference.h"
#include "annualreport/format/MatrixFields.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "printroad/JobTestSupport.h"
#include "printroad/job/PageRecording.h"
#include "shell/preview/ModalPreviewDlg.h"
#include "uiframework/ModalHelpers.h"
#include "areditor/matrix/MatrixTestSupport.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "gridprint/GridCutCells.h"
#include "gridprint/gridwnd/GridMoves.h"
#include "import/arimport/ImportBokslutDlg.h"
#include "model/company/ArRef.h"
#include "model/data/Enhet.h"
#include "setup/startguide/BaseDataCommands.h"
#include "setup/startguide/GroupSetupCommands.h"
#include "shell/app/SamtrakApp.h"
#include "shell/frame/FrameCommands.h"
#include "shell/frame/FrameTools.h"
#include "shell/frame/MainFrame.h"
#include "tables/InstallTables.h"
#include "tables/company/FTabDlg.h"
#include "uiframework/desktop/PApp.h"
#include <QMenu>
#include <QMenuBar>
#include "tables/TablesHooks.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace matrixtest;

// Shown columns with every column on: Text, Id, Valutatyp, Samtrak, the
// parent's amount and adjustment (SEK: no currency column), three for each
// subsidiary, the subsidiaries' sum.
constexpr int kSamtrak = 3, kModer = 4, kDk = 6, kDkCur = 7, kDkAdj = 8, kSum = 12;
// Logical rows of the fixture.
constexpr int kIb = 3, kInk = 4, kDelsum = 5;

// Fixture for the window tests. A test builds its report, then calls Open with an action that runs
// while the modal window is up, drives it with real clicks and keys, and ends by closing it. What
// the window left in the companies is read back through Stored once Open has returned.
class MatrixDlgTest : public MatrixTest {
protected:
    // Qt allows no widget before the application object exists, so it is made here, ahead of SetUp
    // and of the members of the derived fixtures.
    MatrixDlgTest() { EnsureGuiApp(); }
    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        // Thousands of SEK is the unit behind the texts expected later: "kkr", "Belopp i kkr" and
        // the K in the column title "KDKK".
        group.m_Enhet.Set(CEnhet::kTusen, "SEK");
        group.m_bOpen = 1;
        GroupKHAppData().m_bReadWrite = 1;
        // Both hooks are saved before InstallMatrixWindow runs. Saved after it, they would be the
        // window's own openers, and TearDown would carry them over into the next test.
        m_previousRun = SetupDialogs().runAnnualReportDetails;
        m_previousTable = TablesHooks().annualReportData;
        InstallMatrixWindow();
    }
    // The saved hooks go back after the uninstall, so whatever the uninstall leaves in them is
    // overwritten. The base class comes last because it resets the report controller of the group
    // that the window worked on.
    void TearDown() override {
        UninstallMatrixWindow();
        SetupDialogs().runAnnualReportDetails = m_previousRun;
        TablesHooks().annualReportData = m_previousTable;
        MatrixTest::TearDown();
    }

    // Opens 164 as the frame's 33017 does and runs the action on it.
    void Open(std::function<void(CMatrixDlg&)> action) {
        // The action is registered before the command runs, because OnAnnualReportDetails does not
        // return until the window is closed. An action that left the window open would keep the
        // test waiting there.
        RunOnModal<CMatrixDlg>([action](CMatrixDlg& dialog) {
            // Key and TypeInCell send to the application's focus widget, which needs an active
            // window. Offscreen no window system activates the dialog, so it is done by hand.
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            action(dialog);
        });
        OnAnnualReportDetails();
    }
    // A failed assertion in here leaves this helper only; the calling test goes on. Pending events
    // are handled after the click, so the caller reads the window in its settled state.
    static void Click(CPDialog& dialog, int id) {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
    }
    // A control that does not exist, or is no button, reads as not ticked.
    static bool Checked(CPDialog& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        return button && button->isChecked();
    }
    static void Choose(CMatrixDlg& dialog, int index) {
        QComboBox* combo = dialog.GetCombo();
        combo->setFocus();
        // One arrow key moves the choice by one entry, so every entry on the way is chosen in
        // passing: from 0 to 2 the window also shows document 1 for a moment. The limit of 20
        // steps ends the loop when the keys do not move the choice; the assertion below then
        // reports it.
        for (int step = 0; step < 20 && combo->currentIndex() != index; ++step)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_EQ(combo->currentIndex(), index);
    }
    // The data cell current, the focus in the grid.
    static void GoTo(CMatrixDlg& dialog, int row, int column) {
        CMatrixGrid* grid = dialog.GetGrid();
        grid->setFocus();
        // The grid has a heading row and a heading column in front of the data, so data cell (3,
        // 7) is grid cell (4, 8). Current takes the same one off again. The matrix and the tests
        // count in data cells.
        ASSERT_TRUE(grid->SetCurrentCell(row + 1, column + 1));
        QApplication::processEvents();
    }
    // Gives the current cell in data coordinates, the reverse of GoTo, or (-1, -1) when the grid
    // has no current cell.
    static std::pair<int, int> Current(CMatrixDlg& dialog) {
        int r = -1, c = -1;
        if (!dialog.GetGrid()->GetCurrentCellRowCol(r, c)) return {-1, -1};
        return {r - 1, c - 1};
    }
    // The receiver is looked up for each key: the grid while it is only being walked, the cell's
    // editor while a value is being typed.
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QApplication::processEvents();
    }
    static void TypeInCell(const char* text) {
        // In a cell already being edited the old text is selected, so the typed text replaces it
        // instead of being added to it. Otherwise the grid has the focus and the typing itself
        // starts the edit. The Return at the end stores the value and also moves the current cell
        // where it can, so a caller must use GoTo again before it types into the same cell.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
        Key(Qt::Key_Return);
    }
    // Row and column are those shown at the moment, not the logical ones: the same column number
    // means another column after a change of year or of the Id tick.
    static std::string Cell(CMatrixDlg& dialog, int r, int c) { return dialog.GetMatrix().GetCellText(r, c).str(); }
    // Reads the company's own dictionary in the group, not the copy the window works on, so a
    // typed value shows up here only after it has been stored. "-" means there is no entry for the
    // id, as opposed to "" for an entry with an empty amount. The index follows the order of
    // BuildCompanies: 0 is the parent, 1 "Dotter DK", 2 the associated company and 3 "Dotter Tom".
    std::string Stored(int company, const char* id) {
        const CArRefPost* post =
            AsMatrixIDDictionary(group.m_BolagHanterare.GetAt(company)->GetMatrixIDDictionary())->Lookup(id);
        return post ? post->m_strBelopp.str() : std::string("-");
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : messages.boxes) texts.push_back(box.text.str());
        return texts;
    }

private:
    // What the two hooks held before the window was installed; TearDown puts it back.
    std::function<void()> m_previousRun;
    std::function<bool()> m_previousTable;
};

// Checks the key rule by itself, without a window. The cell decides the direction: in an editable
// cell Tab and Enter go down the column, in a read-only one they go right. Shift turns Tab round
// but takes Enter out of the walk, and Ctrl or Alt takes either key out of it.
TEST(MatrixGridKeyTest, TabAndEnterWalkDownEditableAndRightOverReadOnlyCells) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool readOnly;
        // An empty answer means that the walk does not take the key. Qt may report Shift+Tab as
        // Tab with Shift or as Backtab, so both forms are listed, and Enter on the number pad
        // carries the keypad modifier, which must not count as a modifier held down.
        MatrixGridKey answer;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, false, {MatrixGridKey::kMove, kMoveDown}},
        {Qt::Key_Tab, Qt::ShiftModifier, false, {MatrixGridKey::kMove, kMoveUp}},
        {Qt::Key_Backtab, Qt::ShiftModifier, false, {MatrixGridKey::kMove, kMoveUp}},
        {Qt::Key_Tab, Qt::NoModifier, true, {MatrixGridKey::kMove, kMoveRight}},
        {Qt::Key_Backtab, Qt::NoModifier, true, {MatrixGridKey::kMove, kMoveLeft}},
        {Qt::Key_Tab, Qt::ControlModifier, false, {}},
        {Qt::Key_Tab, Qt::AltModifier, true, {}},
        {Qt::Key_Return, Qt::NoModifier, false, {MatrixGridKey::kMove, kMoveDown}},
        {Qt::Key_Enter, Qt::KeypadModifier, false, {MatrixGridKey::kMove, kMoveDown}},
        {Qt::Key_Return, Qt::NoModifier, true, {MatrixGridKey::kMove, kMoveRight}},
        {Qt::Key_Return, Qt::ShiftModifier, false, {}},
        {Qt::Key_Return, Qt::ControlModifier, true, {}},
        {Qt::Key_Return, Qt::AltModifier, false, {}},
        {Qt::Key_Down, Qt::NoModifier, false, {}},
        {Qt::Key_A, Qt::NoModifier, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(c.mods.toInt()) + " " + std::to_string(c.readOnly));
        EXPECT_EQ(MatrixGridKeyAnswer(c.key, c.mods, c.readOnly), c.answer);
    }
}

// Levels up to 1 share the indent 3, and each level beyond adds 5: level 2 gives 3 + 5 = 8 and
// level 4 gives 3 + 3 * 5 = 18. Level -1 must not come out to the left of the others. With null
// for its argument the height is 20.
TEST(MatrixComboTest, EntryHeightAndIndentation) {
    EXPECT_EQ(CPMatrixCombo::MeasureItemHeight(nullptr), 20);
    struct Case {
        int level;
        int indent;
    } cases[] = {{-1, 3}, {0, 3}, {1, 3}, {2, 8}, {4, 18}};
    for (const Case& c : cases) EXPECT_EQ(CPMatrixCombo::ItemIndent(c.level), c.indent) << c.level;
}

TEST_F(MatrixDlgTest, OpensWithTheFixtureTypingTranslatesAndSumsAtOnceAndOkStores) {
    BuildReport();
    // Cleared here so that the flag found set inside the window can only come from opening it.
    group.SetModified(0);
    Open([this](CMatrixDlg& dialog) {
        EXPECT_EQ(group.m_Enhet.GetText(), "kkr");
        EXPECT_EQ(GetWindowText(&dialog), "Uppgifter ÅR");
        // 1024 x 640, fitted into the screen's available room.
        const QRect room = dialog.screen()->availableGeometry();
        EXPECT_LE(dialog.width(), 1024);
        EXPECT_LE(dialog.height(), 640);
        // The width may fall at most 16 pixels short of what there is room for: on a screen with
        // 800 available pixels the window must be at least 784 wide, on a large one at least 1008.
        EXPECT_GE(dialog.width(), std::min(1024, room.width()) - 16);
        EXPECT_TRUE(room.contains(dialog.geometry())) << room.width() << "x" << room.height();
        // Foreign companies tick the currency columns; the Id column is on.
        EXPECT_TRUE(Checked(dialog, IDC_MATRIX_CURRENCY));
        EXPECT_TRUE(Checked(dialog, IDC_MATRIX_IDCOLUMN));
        EXPECT_TRUE(Checked(dialog, IDC_MATRIX_CURRENT));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_MATRIX_CURRENCY)->isEnabled());
        EXPECT_EQ(dialog.GetItemText(IDC_MATRIX_UNIT), "Belopp i kkr");
        // The clear control is not visible in the opened window, which is why the tests of that
        // command call OnClearColumn or send the command instead of clicking.
        EXPECT_FALSE(dialog.GetDlgItem(IDC_MATRIX_CLEAR)->isVisible());
        // The document list, "<Alla>" chosen.
        ASSERT_EQ(dialog.GetCombo()->count(), 4);
        // The four entries are "<Alla>", "Noter", "Anlaggningar" and "Maskiner". "Tom rubrik" is
        // left out because its table names no field.
        EXPECT_EQ(dialog.GetCombo()->GetItemText(0), "<Alla>");
        EXPECT_EQ(dialog.GetCombo()->GetItemText(3), "Maskiner");
        EXPECT_EQ(dialog.GetCombo()->currentIndex(), 0);
        // Four leading columns, two for the parent, three for each of the two subsidiaries and the
        // subsidiaries' sum: 4 + 2 + 6 + 1 = 13. The associated company and the subsidiary's own
        // subsidiary have no columns.
        EXPECT_EQ(dialog.GetMatrix().GetColumnCount(), 13);
        EXPECT_EQ(dialog.GetMatrix().GetFrozenColumnCount(), 4);
        EXPECT_EQ(dialog.GetMatrix().GetColumnTitle(kDkCur), "KDKK");
        EXPECT_EQ(dialog.GetGrid()->GetFrozenColCount(), 4);
        // Initialisation stored the values once.
        EXPECT_TRUE(group.IsModified());

        // 1000 DKK at the average rate 146 per 100.
        GoTo(dialog, kIb, kDkCur);
        TypeInCell("1000");
        EXPECT_EQ(Cell(dialog, kIb, kDk), "1 460");
        // The group column adds the parent and the subsidiaries. The parent's cell is still empty,
        // so it equals the 1 460 of the Danish company, and the part sum two rows down has
        // followed without any further command.
        EXPECT_EQ(Cell(dialog, kIb, kSamtrak), "1 460");
        EXPECT_EQ(Cell(dialog, kIb, kSum), "1 460");
        EXPECT_EQ(Cell(dialog, kDelsum, kDk), "1 460");
        EXPECT_TRUE(dialog.AreValuesChanged());
        // Enter went down from the editable cell.
        EXPECT_EQ(Current(dialog), std::make_pair(kInk, kDkCur));
        GoTo(dialog, kInk, kModer);
        TypeInCell("500");
        EXPECT_EQ(Cell(dialog, kDelsum, kModer), "500");
        // 1 460 from the Danish company and 500 from the parent, each on its own row above the
        // part sum, make 1 960. The subsidiaries' sum beside it stays at 1 460.
        EXPECT_EQ(Cell(dialog, kDelsum, kSamtrak), "1 960");
        EXPECT_EQ(Cell(dialog, kDelsum, kSum), "1 460") << "the parent is not a subsidiary";

        // The picture at the window's own size (the offscreen screen is
        // smaller than the room the window asks for).
        dialog.resize(1024, 640);
        QApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/matrix_window.png"), "PNG"));
        Click(dialog, IDC_MATRIX_OK);
    });
    // OK has moved the window's values into the companies. The amount reckoned from the foreign
    // one is stored as formatted text, with the thousands separator in it.
    EXPECT_EQ(Stored(1, "IB"), "1 460");
    EXPECT_EQ(Stored(0, "INK"), "500");
    // The text after the expectation is evaluated only when it fails, and then there is at least
    // one box, so front() is not called on an empty list.
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
}

// 1 234 567 typed into the parent's column: the amount, the part sum and
// the group column beside it are shown whole.
TEST_F(MatrixDlgTest, AnAmountOfSevenDigitsIsShownWhole) {
    BuildReport();
    Open([this](CMatrixDlg& dialog) {
        dialog.resize(1024, 640);
        QApplication::processEvents();
        CMatrixGrid* grid = dialog.GetGrid();
        GoTo(dialog, kInk, kModer);
        TypeInCell("1234567");
        EXPECT_EQ(Cell(dialog, kInk, kModer), "1 234 567");
        EXPECT_EQ(Cell(dialog, kDelsum, kModer), "1 234 567");
        EXPECT_EQ(Cell(dialog, kDelsum, kSamtrak), "1 234 567");
        // The columns fit their contents: the typed amount's column and
        // the group column, whose part sum is bold, widened at once.
        EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
        GoTo(dialog, kIb, kModer);
        const QImage image = dialog.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/matrix_1234567.png"), "PNG"));
        Click(dialog, IDC_MATRIX_OK);
    });
    // A typed amount is stored as it was typed, without the separators that the cell shows.
    EXPECT_EQ(Stored(0, "INK"), "1234567");
}

// "Uppgifter ÅR" for this year and the previous one, as it opens and made
// as wide as a maximised window on a screen 1920 pixels wide: no word of a
// column title ("Justering", "S:a Dotterftg", the companies' names) or of
// a row's text is cut by its column, and no amount is; measured in each
// cell's own font against the columns as laid out.
TEST_F(MatrixDlgTest, TheColumnTitlesTextsAndAmountsShowWhole) {
    BuildReport();
    Open([](CMatrixDlg& dialog) {
        CMatrixGrid* grid = dialog.GetGrid();
        // Taken before the first resize, because the second year must be measured at the opening
        // size too, after the first has left the window 1920 pixels wide.
        const QSize own = dialog.size();
        for (const bool previous : {false, true}) {
            SCOPED_TRACE(previous ? "the previous year" : "this year");
            // The first round measures the window just as it opened; only the second changes the
            // year.
            if (previous) Click(dialog, IDC_MATRIX_PREVIOUS);
            ASSERT_EQ(dialog.GetMatrix().IsPreviousYear(), previous);
            for (const QSize size : {own, QSize(1920, 1040)}) {
                SCOPED_TRACE(size.width());
                dialog.resize(size);
                // The layout must have taken the new size before the columns are measured.
                QApplication::processEvents();
                EXPECT_EQ(gridtest::CutTitleWords(*grid), std::vector<std::string>());
                EXPECT_EQ(gridtest::CutWordsInTextCells(*grid), std::vector<std::string>());
                EXPECT_EQ(gridtest::CutAmountCells(*grid), std::vector<std::string>());
            }
        }
        Click(dialog, IDCANCEL);
    });
}

TEST_F(MatrixDlgTest, OnlySwedishCompaniesLeaveTheCurrencyColumnsOff) {
    // Runs from the end because a removal moves the later companies one place down. The subsidiary
    // with the empty currency code goes as well, since an empty code is not "SEK"; its euro rates
    // would otherwise still count as foreign.
    for (int i = group.m_BolagHanterare.GetSize() - 1; i >= 0; --i)
        if (group.m_BolagHanterare.GetAt(i)->m_strValuta != "SEK")
            (void)group.m_BolagHanterare.Remove(group.m_BolagHanterare.GetAt(i));
    BuildReport();
    Open([](CMatrixDlg& dialog) {
        EXPECT_FALSE(Checked(dialog, IDC_MATRIX_CURRENCY));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(MatrixDlgTest, ThePreviousYearHidesTheRateTypeAndCurrencyColumns) {
    BuildReport();
    Open([](CMatrixDlg& dialog) {
        Click(dialog, IDC_MATRIX_PREVIOUS);
        EXPECT_TRUE(dialog.GetMatrix().IsPreviousYear());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_MATRIX_CURRENCY)->isEnabled());
        // Disabled but still ticked: the choice is kept while the previous year is shown and
        // applies again on the return to this year.
        EXPECT_TRUE(Checked(dialog, IDC_MATRIX_CURRENCY)) << "the tick stays";
        std::vector<std::string> titles;
        for (int c = 0; c < dialog.GetMatrix().GetColumnCount(); ++c)
            titles.push_back(dialog.GetMatrix().GetColumnTitle(c).str());
        // Ten of the thirteen columns remain: the rate type and the two subsidiaries' currency
        // columns are gone. Every amount column has therefore moved to the left, "Dotter DK" from
        // 6 to 5.
        EXPECT_EQ(titles, (std::vector<std::string>{"Text", "Id", "Samtrak", "Moder AB", "Justering", "Dotter DK",
                                                    "Justering", "Dotter Tom", "Justering", "S:a Dotterftg"}));
        // The grid's column count leaves out its heading column and so equals the matrix's own.
        EXPECT_EQ(dialog.GetGrid()->GetColCount(), 10);
        // Hiding the Id column leaves two frozen columns.
        Click(dialog, IDC_MATRIX_IDCOLUMN);
        // The two are Text and Samtrak, as the rate type column is hidden for this year.
        EXPECT_EQ(dialog.GetMatrix().GetFrozenColumnCount(), 2);
        Click(dialog, IDC_MATRIX_CURRENT);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_MATRIX_CURRENCY)->isEnabled());
        // The rate type is back, at 1 and not 2, because the Id column is still hidden.
        EXPECT_EQ(dialog.GetMatrix().GetColumnTitle(1), "Valutatyp");
        // Only the year changed: Cancel closes without the question.
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MatrixDlgTest, ADocumentShowsItsRowsUpToTheNextOfItsLevelOrAbove) {
    auto doc = std::make_unique<CReportDoc>(CString("Data"));
    auto noter = MatrixRub("Noter", 1, "S0001");
    auto a = MatrixRub("Not A", 2, "S0002");
    MatrixAlt(*a).AddTabell(MatrixTable({{{"Rad a", "#K.A#"}}}));
    auto b = MatrixRub("Not B", 3, "S0003");
    MatrixAlt(*b).AddTabell(MatrixTable({{{"Rad b", "#K.B#"}}}));
    // The tree is joined from the inside out: each AddSubRub takes the heading over, and its
    // pointer is empty afterwards. "Not B" must therefore be in "Not A" before "Not A" goes into
    // "Noter".
    a->AddSubRub(std::move(b));
    auto c = MatrixRub("Not C", 2, "S0004");
    MatrixAlt(*c).AddTabell(MatrixTable({{{"Rad c", "#K.C#"}}}));
    noter->AddSubRub(std::move(a));
    noter->AddSubRub(std::move(c));
    doc->InsertRub(0, std::move(noter));
    doc->MarkAll();
    ASSERT_TRUE(Ctrl().AdoptData(std::move(doc)));
    Open([](CMatrixDlg& dialog) {
        std::vector<std::string> ids;
        // Joins the ids of the rows shown. Column 1 is the Id column, and heading rows have no id
        // there, so only the value rows add a letter. The report has no sum rows, whose ids would
        // turn up in the text too.
        auto shownIds = [&dialog] {
            std::string out;
            for (int r = 0; r < dialog.GetMatrix().GetRowCount(); ++r)
                if (!dialog.GetMatrix().GetCellText(r, 1).IsEmpty()) out += dialog.GetMatrix().GetCellText(r, 1).str();
            return out;
        };
        EXPECT_EQ(shownIds(), "ABC");
        ASSERT_EQ(dialog.GetCombo()->GetItemText(2), "Not A");
        // The entries are "<Alla>", "Noter", "Not A", "Not B" and "Not C". "Not A" is of level 2,
        // so "Not B" of level 3 belongs to it and its rows end where "Not C" begins.
        Choose(dialog, 2);
        EXPECT_EQ(shownIds(), "AB") << "up to the next document of level 2";
        Choose(dialog, 3);
        EXPECT_EQ(shownIds(), "B");
        Choose(dialog, 4);
        EXPECT_EQ(shownIds(), "C");
        int first = 0, last = 0;
        dialog.GetSelectedRange(first, last);
        // No document follows "Not C", so its range has no real last row and runs to the largest
        // integer.
        EXPECT_EQ(last, INT_MAX);
        Click(dialog, IDCANCEL);
    });
    // Choosing documents changes what is shown, not a value, so Cancel did not ask.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MatrixDlgTest, TabWalksDownAnAmountColumnAndRightFromTheGroupColumn) {
    BuildReport();
    Open([](CMatrixDlg& dialog) {
        GoTo(dialog, kIb, kModer);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Current(dialog), std::make_pair(kInk, kModer));
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Current(dialog), std::make_pair(kIb, kModer));
        // The group column is computed and cannot be edited, so the walk leaves it to the right,
        // into the first amount column of the same row. Without that step Tab would run down cells
        // where nothing can be typed.
        GoTo(dialog, kIb, kSamtrak);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Current(dialog), std::make_pair(kIb, kModer));
        GoTo(dialog, kIb, kSamtrak);
        Key(Qt::Key_Return);
        EXPECT_EQ(Current(dialog), std::make_pair(kIb, kModer));
        Click(dialog, IDCANCEL);
    });
}

// On the last row Enter has nowhere to go; the typed value must still be
// stored and summed at once, as on every other row.
TEST_F(MatrixDlgTest, EnterOnTheLastRowStoresAndSumsWithoutMoving) {
    BuildReport();
    Open([this](CMatrixDlg& dialog) {
        // The report ends with a sum, which is read-only, so the last editable row is searched for
        // upwards. If the column had none the search would end at -1, which the assertion after it
        // catches.
        int last = dialog.GetMatrix().GetRowCount() - 1;
        while (last >= 0 && dialog.GetGrid()->IsCellReadOnly(last, kModer)) --last;
        ASSERT_GE(last, 0);
        // Empty beforehand, so the 250 found in the group column below can only come from this
        // edit.
        ASSERT_TRUE(dialog.GetMatrix().GetCellText(last, kSamtrak).IsEmpty());
        GoTo(dialog, last, kModer);
        TypeInCell("250");
        EXPECT_EQ(Current(dialog), std::make_pair(last, kModer)) << "nowhere to go";
        EXPECT_EQ(Cell(dialog, last, kModer), "250");
        EXPECT_EQ(Cell(dialog, last, kSamtrak), "250") << "summed before any other move";
        EXPECT_TRUE(dialog.AreValuesChanged());
        // Enter again with nothing typed changes nothing.
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(dialog, last, kSamtrak), "250");
        Click(dialog, IDC_MATRIX_OK);
    });
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
}

// Yes stores and closes, No closes without storing, and Cancel returns to the window, where OK
// stores without a second question. That is why one box is expected in each round.
TEST_F(MatrixDlgTest, CancelAfterAnEditAsksAndEachAnswerDoesItsPart) {
    BuildReport();
    struct Case {
        int answer;
        const char* stored;
        int boxes;
    } cases[] = {{IDYES, "700", 1}, {IDNO, "-", 1}, {IDCANCEL, "700", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The messages and the parent's dictionary both outlive a round. If they were not emptied,
        // the round answered No would find the 700 stored by the Yes before it.
        messages.boxes.clear();
        // A fresh parent value each round.
        AsMatrixIDDictionary(group.m_BolagHanterare.GetAt(0)->GetMatrixIDDictionary())->Clear();
        // Queued before the window opens, because the question comes up inside the click on Cancel
        // and must find its answer waiting.
        messages.QueueAnswer(c.answer);
        Open([c](CMatrixDlg& dialog) {
            GoTo(dialog, kIb, kModer);
            TypeInCell("700");
            Click(dialog, IDCANCEL);
            // Cancel in the question keeps the window; OK then stores.
            if (c.answer == IDCANCEL) {
                EXPECT_TRUE(dialog.isVisible());
                Click(dialog, IDC_MATRIX_OK);
            }
        });
        // Asserted, not just expected, since the next line reads the first box.
        ASSERT_EQ(static_cast<int>(messages.boxes.size()), c.boxes);
        EXPECT_EQ(messages.boxes[0].text, "Ska gjorda ändringar sparas?");
        EXPECT_EQ(Stored(0, "IB"), c.stored);
    }
}

// A digit typed and Escape: the value is back and nothing has changed, so
// the next Escape closes the window without asking.
TEST_F(MatrixDlgTest, AnEditEndedWithEscapeLeavesNothingToAskAbout) {
    BuildReport();
    bool closed = false;
    Open([&closed](CMatrixDlg& dialog) {
        GoTo(dialog, kIb, kModer);
        const std::string before = Cell(dialog, kIb, kModer);
        Key(Qt::Key_9);
        // Makes sure that the digit really started an edit. Otherwise the first Escape would go to
        // the window and close it.
        ASSERT_TRUE(dialog.GetGrid()->IsActiveCurrentCell());
        Key(Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.GetGrid()->IsActiveCurrentCell());
        EXPECT_EQ(Cell(dialog, kIb, kModer), before);
        EXPECT_FALSE(dialog.AreValuesChanged());
        Key(Qt::Key_Escape);
        // Read inside the action, while the dialog object certainly still exists.
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.boxes.empty()) << Texts().front();
    // Still no entry at all: neither opening the window nor the abandoned edit has made one for
    // this cell.
    EXPECT_EQ(Stored(0, "IB"), "-");
}

TEST_F(MatrixDlgTest, OpeningAndCancellingLeavesTheGroupModified) {
    BuildReport();
    group.SetModified(0);
    Open([](CMatrixDlg& dialog) { Click(dialog, IDCANCEL); });
    // The flag comes from opening the window, so Cancel does not take it back, and it is no reason
    // to ask about changes either.
    EXPECT_TRUE(group.IsModified());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(MatrixDlgTest, ClearColumnAsksByColumnKindAndYear) {
    BuildReport();
    // The column numbers are those shown for the year of the case. The previous year has no rate
    // type column, so the Danish amount is at kDk - 1 and its adjustment at kDk, the number that
    // means the amount this year. The adjustment question names the column to its left: "KDKK"
    // this year, the company where the currency columns are hidden.
    struct Case {
        bool previous;
        int column;
        const char* question;
    } cases[] = {
        {false, kDk, "Ska kolumnen för Dotter DK innevarande år tömmas?"},
        {false, kDkAdj, "Ska justeringskolumnen för KDKK innevarande år tömmas?"},
        {true, kDk - 1, "Ska kolumnen för Dotter DK föregående år tömmas?"},
        {true, kDk, "Ska justeringskolumnen för Dotter DK föregående år tömmas?"},
    };
    Open([this, &cases](CMatrixDlg& dialog) {
        GoTo(dialog, kIb, kDk);
        TypeInCell("300");
        GoTo(dialog, kIb, kDkAdj);
        TypeInCell("7");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.question);
            Click(dialog, c.previous ? IDC_MATRIX_PREVIOUS : IDC_MATRIX_CURRENT);
            messages.boxes.clear();
            // No must leave the column alone; the 300 checked after the loop shows that it did.
            messages.QueueAnswer(IDNO);
            GoTo(dialog, kIb, c.column);
            dialog.OnClearColumn();
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, c.question);
        }
        // Yes empties the column of the year shown.
        Click(dialog, IDC_MATRIX_CURRENT);
        EXPECT_EQ(Cell(dialog, kIb, kDk), "300");
        messages.QueueAnswer(IDYES);
        GoTo(dialog, kIb, kDk);
        dialog.OnClearColumn();
        EXPECT_EQ(Cell(dialog, kIb, kDk), "");
        EXPECT_EQ(Cell(dialog, kIb, kDkAdj), "7");
        // The group column held 300 + 7; with the amount gone the adjustment's 7 is left. The
        // cleared cell itself is empty, not 0.
        EXPECT_EQ(Cell(dialog, kIb, kSamtrak), "7");
        Click(dialog, IDC_MATRIX_OK);
    });
}

TEST_F(MatrixDlgTest, ALockedReportRefusesClearAndImport) {
    BuildReport();
    // Locks the report. Both commands must then ask about unlocking before they do anything else.
    group.m_bLastAR = 1;
    Open([this](CMatrixDlg& dialog) {
        GoTo(dialog, kIb, kModer);
        for (int command : {IDC_MATRIX_CLEAR, IDC_MATRIX_IMPORT}) {
            SCOPED_TRACE(command);
            messages.boxes.clear();
            messages.QueueAnswer(IDNO);
            (void)dialog.OnCmdMsg(command, 0);
            // Exactly one box: after No, neither the question about clearing nor any message of
            // the import follows.
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
        }
        Click(dialog, IDCANCEL);
    });
    // Refusing has left the lock as it was.
    EXPECT_EQ(group.m_bLastAR, 1);
}

TEST_F(MatrixDlgTest, WithoutADocumentBothOpenersGiveTheMessage) {
    // The report controller holds no document.
    OnAnnualReportDetails();
    // The table's opener only answers false and shows nothing itself, so the one box below comes
    // from the menu's opener. The company table window gives its own message when it gets false.
    EXPECT_FALSE(TablesHooks().annualReportData());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");
}

TEST_F(MatrixDlgTest, TheCompanyTablesOpenerRunsTheWindow) {
    BuildReport();
    bool opened = false;
    RunOnModal<CMatrixDlg>([&opened](CMatrixDlg& dialog) {
        opened = true;
        Click(dialog, IDCANCEL);
    });
    // True means that the window was run, however it was closed; here it was cancelled.
    EXPECT_TRUE(TablesHooks().annualReportData());
    EXPECT_TRUE(opened);
}

// The companies carry the values their year-end programs left.
class MatrixImportTest : public MatrixDlgTest {
protected:
    // The year-end records are registered first, because the base SetUp makes the companies and
    // their records are made from what is registered by then. TearDown goes the opposite way.
    void SetUp() override {
        InstallArRefRecords();
        MatrixDlgTest::SetUp();
    }
    void TearDown() override {
        MatrixDlgTest::TearDown();
        UninstallArRefRecords();
    }
};

TEST_F(MatrixImportTest, TheImportRunsDialog185OverTheWindowsCopiesAndSaysWhenDone) {
    BuildReport();
    // A value the subsidiary's year-end program left for the report.
    CNum0 amount(333);
    CNum0 previous;
    // The previous year is given as an empty amount, which is not the same as 0.
    previous.SetStateQuiet(CNum::kEmpty);
    AsArRefHanterare(group.m_BolagHanterare.GetAt(1)->GetArRefHanterare())
        ->Add(std::make_unique<CArRef>("IB", "Ingaende", amount, previous, "Not 1"));
    Open([this](CMatrixDlg& dialog) {
        // Opening does not take the year-end value over; it waits until the import is run.
        EXPECT_EQ(Cell(dialog, kIb, kDk), "");
        bool shown = false;
        // The watch is set up before the click because the click does not return until the import
        // dialog has closed. The flag then proves that the dialog really came up.
        const auto watch = WatchModal<CImportBokslutDlg>([&shown](CImportBokslutDlg& import) {
            shown = true;
            Click(import, IDC_IMPORT_BOKSLUT_UPDATE);
        });
        messages.QueueAnswer(IDNO);  // not the previous year
        Click(dialog, IDC_MATRIX_IMPORT);
        EXPECT_TRUE(shown);
        ASSERT_FALSE(messages.boxes.empty());
        // The last box is the one looked at, since the question about the previous year came
        // before it.
        EXPECT_EQ(messages.boxes.back().text, "Uppdatering av värdena klar");
        // In the window's copies, summed at once; the company keeps its
        // own value until OK.
        EXPECT_EQ(Cell(dialog, kIb, kDk), "333");
        EXPECT_EQ(Cell(dialog, kIb, kSamtrak), "333");
        // The import wrote to the window's copies only, so Cancel could still drop the 333. The
        // same lookup finds it after OK.
        EXPECT_EQ(Stored(1, "IB"), "-");
        Click(dialog, IDC_MATRIX_OK);
    });
    EXPECT_EQ(Stored(1, "IB"), "333");
}

// The text of every recorded page of the preview's job.
std::string MatrixPreviewText(CModalPreviewDlg& preview) {
    std::string text;
    // The text comes from the recorded pages, not from the screen, so it covers the whole job
    // whichever page the preview shows.
    CMetaHandleStorage& store = preview.GetJob().m_pageStore;
    for (int i = 0; i < store.GetPageCount(); ++i) text += store.GetPageRecord(i)->metafile->Dump();
    return text;
}

class MatrixPreviewTest : public MatrixDlgTest {
protected:
    // A member, so it is in place before SetUp runs and stays until after TearDown; every preview
    // a test opens finds it.
    printtest::CScriptedPrinterSystem printers;
};

TEST_F(MatrixPreviewTest, AReportFieldShowsTheWindowsUnsavedValueThenTheStoredOneAgain) {
    BuildReport();
    // The parent's stored value; the window types another and is
    // cancelled without storing.
    AsMatrixIDDictionary(group.m_BolagHanterare.GetAt(0)->GetMatrixIDDictionary())->GetOrAdd("ANST").m_strBelopp = "5";
    std::string shown;
    Open([this, &shown](CMatrixDlg& dialog) {
        GoTo(dialog, 2, kModer);
        TypeInCell("12");
        // The body text names the field in its group form, so this is the value that the preview
        // must print.
        EXPECT_EQ(Cell(dialog, 2, kSamtrak), "12");
        const auto watch = WatchModal<CModalPreviewDlg>([&shown](CModalPreviewDlg& preview) {
            // Read while the preview is alive, as its job holds the pages.
            shown = MatrixPreviewText(preview);
            preview.EndDialog(IDCANCEL);
        });
        Click(dialog, IDC_MATRIX_PREVIEW);
        messages.QueueAnswer(IDNO);
        Click(dialog, IDCANCEL);
    });
    // The body text "Antal anstallda #K.ANST#" has been filled with the 12 typed in the window,
    // although the companies still hold the 5.
    EXPECT_NE(shown.find("anstallda 12"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("anstallda 5"), std::string::npos);
    // Afterwards the field reads the stored value again (the parent's: the
    // window stored the group column only as it found it).
    CString value;
    EXPECT_TRUE(GetMatrixValueText(false, false, false, "ANST", value, CMatrixFieldValues(&group)));
    EXPECT_EQ(value, "5");
}

TEST_F(MatrixPreviewTest, TheMatrixPrintoutOpensInThePreviewInColumnPages) {
    BuildReport();
    std::vector<int> pages;
    Open([&pages](CMatrixDlg& dialog) {
        GoTo(dialog, kIb, kDkCur);
        TypeInCell("1000");
        for (int id : {IDC_MATRIX_PRINT_ADJ, IDC_MATRIX_PRINT_NOADJ}) {
            // Each command gets a watch of its own, which ends with its round. The page counts are
            // therefore listed in the order of the commands, with adjustments first.
            const auto watch = WatchModal<CModalPreviewDlg>([&pages, id](CModalPreviewDlg& preview) {
                CMetaHandleStorage& store = preview.GetJob().m_pageStore;
                pages.push_back(store.GetPageCount());
                const std::string text = store.GetPageCount() > 0 ? store.GetPageRecord(0)->metafile->Dump() : "";
                EXPECT_NE(text.find("Uppgifter till"), std::string::npos) << text;
                EXPECT_EQ(store.GetPageRecord(0)->orientation, CMatrixPrintable::kLandscape);
                if (id == IDC_MATRIX_PRINT_ADJ) {
                    QApplication::processEvents();
                    const QImage image = preview.grab().toImage();
                    EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/matrix_preview.png"), "PNG"));
                }
                preview.EndDialog(IDCANCEL);
            });
            Click(dialog, id);
        }
        Click(dialog, IDC_MATRIX_OK);
    });
    // With adjustments two column pages, without them one.
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
}

TEST_F(MatrixDlgTest, TheTextFileGoesThroughTheSaveDialogAndAFailureKeepsTheOldFile) {
    BuildReport();
    const std::string path = folder.File("export.txt");
    // The temporary stream is closed at the end of this statement, so the earlier file is complete
    // on disk before the export tries to replace it.
    std::ofstream(path, std::ios::binary) << "tidigare";
    Open([this, &path](CMatrixDlg& dialog) {
        // A failing write: the earlier file stays, the path is named.
        filesys::SetFaultHook([](filesys::Operation op, const CString&) {
            return op == filesys::Operation::kWrite ? 28 : 0;
        });
        EXPECT_FALSE(dialog.ExportTo(CString(path.c_str())));
        filesys::SetFaultHook(nullptr);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, CString("Kan ej skapa '") + path.c_str() + "'.");
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "tidigare");
        messages.boxes.clear();

        // Through the save dialog.
        QString title;
        const std::string chosen = folder.File("ny.txt");
        const auto watch = WatchModal<QFileDialog>([&title, &chosen](QFileDialog& picker) {
            title = picker.windowTitle();
            picker.selectFile(QString::fromStdString(chosen));
            // QFileDialog keeps its accept protected while QDialog has it public. The call through
            // the base is virtual, so the file dialog's own version still runs.
            static_cast<QDialog&>(picker).accept();
        });
        Click(dialog, IDC_MATRIX_TOFILE);
        EXPECT_EQ(title, u"Utskrift av uppgifter till fil");
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Utskriften klar");
        std::ifstream made(chosen, std::ios::binary);
        std::string first;
        std::getline(made, first);
        // Compares only the beginning of the line: rfind from position 0 can match nowhere else.
        // The columns after the parent's and the line ending are left open.
        EXPECT_EQ(first.rfind("Text\tId\tValutatyp\tSamtrak\tModer AB", 0), 0u) << first;
        Click(dialog, IDCANCEL);
    });
}

// The real main window over the fixture group: its menu command and the
// company table window's button reach the window.
class MatrixFrameTest : public MatrixDlgTest {
protected:
    void SetUp() override {
        MatrixDlgTest::SetUp();
        app = std::make_unique<CSamtrakApp>();
        app->Init("");
        InstallTables();
        // The frame is made with a reference to the application object, so it must be made after
        // it and destroyed before it.
        frame = std::make_unique<CMainFrame>(*app);
        ASSERT_TRUE(frame->Create());
        AddGroupSetupHandlers(*frame);
        // The installers register work to be done once a frame exists. No program start runs it
        // here, so the test does so after Create.
        for (const std::function<void()>& hook : FrameTools().frameCreated) hook();
        frame->resize(1280, 800);
        frame->show();
        CPApp::GetApp()->SetMainWnd(frame.get());
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        // The application's pointer to its main window is cleared before the frame is destroyed,
        // so it does not point to a dead window in between.
        CPApp::GetApp()->SetMainWnd(nullptr);
        frame.reset();
        // Replaces the whole shared state with a fresh one, so that the frameCreated hooks of this
        // test do not run a second time in the next.
        FrameTools() = FrameToolsState();
        app.reset();
        MatrixDlgTest::TearDown();
    }
    // The menu entry of 33017 as the user picks it: its menu updated as it
    // opens, then the entry triggered (a greyed entry does nothing).
    void PickAnnualReportDetails() {
        QAction* action = frame->CommandAction(ID_AR_DETAILS);
        ASSERT_NE(action, nullptr);
        QMenu* menu = nullptr;
        // findChildren searches at every depth, so the entry is also found in a submenu.
        for (QMenu* candidate : frame->menuBar()->findChildren<QMenu*>())
            if (candidate->actions().contains(action)) menu = candidate;
        ASSERT_NE(menu, nullptr);
        Q_EMIT menu->aboutToShow();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    std::unique_ptr<CSamtrakApp> app;
    // Declared after the application object, so that it is destroyed first even without TearDown.
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MatrixFrameTest, TheMenuCommandOpensTheWindowOnTheGroupsReport) {
    PickAnnualReportDetails();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");

    BuildReport();
    bool opened = false;
    RunOnModal<CMatrixDlg>([&opened](CMatrixDlg& dialog) {
        opened = true;
        EXPECT_EQ(GetWindowText(&dialog), "Uppgifter ÅR");
        EXPECT_EQ(dialog.GetMatrix().GetColumnCount(), 13);
        EXPECT_EQ(dialog.GetCombo()->GetItemText(3), "Maskiner");
        Click(dialog, IDCANCEL);
    });
    PickAnnualReportDetails();
    EXPECT_TRUE(opened);
    // Still the box from the first pick: the same command looks for the document anew each time,
    // so the second pick opened the window without a message.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(MatrixFrameTest, TheCompanyTableWindowsButtonOpensTheWindow) {
    // Takes the company's id, not its place in the list. The call returns with the table window
    // still open, which lets the test click in it afterwards.
    frame->OpenCompanyTableWindow(group.m_BolagHanterare.GetAt(1)->m_nID);
    QApplication::processEvents();
    CFTabDlg* table = FindCompanyTableDialog();
    ASSERT_NE(table, nullptr);
    QWidget* button = table->GetDlgItem(IDC_FTAB_UPPGAR);
    ASSERT_NE(button, nullptr);
    // The button is enabled although no document exists yet; the click gives the message instead.
    ASSERT_TRUE(button->isEnabled());
    // Without a document the table's own message.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "'Uppgifter ÅR' kan tas upp först när årsredovisningen är skapad");

    BuildReport();
    bool opened = false;
    RunOnModal<CMatrixDlg>([&opened](CMatrixDlg& dialog) {
        opened = true;
        EXPECT_EQ(dialog.GetMatrix().GetColumnTitle(kDkCur), "KDKK");
        Click(dialog, IDCANCEL);
    });
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(opened);
    // The table's message from the first click and nothing more, because its opener answered true
    // this time.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

}  // namespace

// "Uppgifter ÅR" answers the keys of cell editing as every grid window of
// the program does (one table of keys).
TEST_F(MatrixDlgTest, TheGridAnswersTheKeysOfCellEditingAsEveryGrid) {
    BuildReport();
    bool ran = false;
    messages.QueueAnswer(IDNO);  // the value Return stored is not kept
    Open([&ran](CMatrixDlg& dialog) {
        // The key table works with grid cells, so the heading row and column are added by hand, as
        // GoTo does for the other tests.
        gridkeys::RunGridEditKeyTable(*dialog.GetGrid(), {kIb + 1, kModer + 1, "9", ""});
        ran = true;
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(ran);
    // A single question at Cancel: the keys left a changed value behind and brought up no other
    // message on the way.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Ska gjorda ändringar sparas?"});
}

// The table grid of the editor: its data source over the controller
// (headless) and the grid window offscreen with real keys and clicks.
#include <optional>
#include <string>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include "NumSeparatorsGuard.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/content/ContentTestSupport.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepTabellCell.h"
#include "annualreport/document/ReportAlt.h"
#include "annualreport/document/RepText.h"
#include "areditor/content/AltGrid.h"
#include "areditor/content/RichEditCtrl.h"
#include "foundation/values/Num.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

using namespace areditortest;

// A note heading of the data document.
std::unique_ptr<CReportRub> AltGridNote(const char* name, const char* docId, int number) {
    // A note cell stores the document id, while the number and the name make the text shown for
    // it. The note "N2" with number 2 and the name "NOT Lån" is shown as "Not 2 Lån".
    auto rub = Rub(name, 1);
    rub->m_strDocId = docId;
    rub->m_nNoteMark = 1;
    rub->m_nNoteNumber = number;
    return rub;
}

// A heading whose one alternative is a table of the five kinds of column
// (text, number, one and two decimals, note reference), unset widths, and
// three rows.
std::unique_ptr<CReportRub> AltGridTableRub(const char* name, const char* docId) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(1);
    // The test of period headings turns on this id: under "S4003" a long period is broken in two,
    // under "S5000" it is not.
    rub->m_strDocId = docId;
    auto alt = Alt("Tabell");
    auto table = std::make_unique<CRepTabell>(1);
    const int types[] = {kRepTypText, kRepTypTal, kRepTypTal1, kRepTypTal2, kRepTypNotRef};
    for (int c = 0; c < 5; ++c) table->AppendNewColumn(("K" + std::to_string(c)).c_str(), types[c], 0, "Aktuellt");
    for (int r = 0; r < 3; ++r) table->AppendNewRow();
    // The empty body text takes index 0 of the alternative and the table index 1. That is why the
    // tests use item 1 for the table and item 0 for the text.
    alt->AddText(std::make_unique<CRepText>());
    alt->AddTabell(std::move(table));
    rub->AddAlt(std::move(alt));
    return rub;
}

// Puts the grid's data source over the table of a selected heading. Two ways of counting rows meet
// here: the source counts the column headings as row 0, while Row() and the table count from the
// first table row. Source row 1 is therefore Row(0), and source row 4 is the row for appending
// after the three table rows.
class AltGridTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The expected texts depend on the separators, a comma for decimals and a blank for
        // thousands, so they are fixed while the test runs. The optional lets TearDown end this
        // before the base class is torn down.
        separators.emplace(',', ' ');
        auto tmpl = std::make_unique<CReportDoc>(CString("Mall"));
        // This note exists only in the template, so the note list has something to show after the
        // data document's own notes.
        tmpl->InsertRub(0, AltGridNote("NOT Mallnot", "M9", 0));
        auto data = std::make_unique<CReportDoc>(CString("Data"));
        // The order gives the numbers used by Show: 0 is the table under "S4003" and 1 the one
        // under "S5000".
        data->InsertRub(0, AltGridTableRub("Tabell", "S4003"));
        data->InsertRub(1, AltGridTableRub("Annan", "S5000"));
        data->InsertRub(2, AltGridNote("NOT Skatter", "N1", 1));
        data->InsertRub(3, AltGridNote("NOT L\xe5n", "N2", 2));
        Adopt(std::move(tmpl), std::move(data));
        Show(0);
    }
    void TearDown() override {
        separators.reset();
        EditorTest::TearDown();
    }
    // Shows the heading's table in the source as the editor window does.
    void Show(int heading) {
        // The heading is selected first, so that the controller has its alternative when the
        // source is attached. The notes are filled last, when the source has a controller to read
        // them through.
        ctrl.SelectNode(NodeOf(Data().GetRub(heading)), false);
        source.SetItemIndex(1);
        source.SetController(&ctrl);
        source.FillNoteCombo();
    }
    // Valid only while a heading with a table is selected, since the pointer is used without a
    // check.
    CRepTabell& Table() { return *ctrl.GetTable(1); }
    CRepTabellRad& Row(int r) { return *Table().GetRow(r); }

    CAltGridData source;
    std::optional<NumSeparatorsGuard> separators;
};

TEST_F(AltGridTest, TheRowsAreTheHeadingsTheTableRowsAndOneToAppend) {
    EXPECT_EQ(5, source.GetRowCount());
    EXPECT_EQ(5, source.GetColumnCount());
    EXPECT_TRUE(source.HasData());
    EXPECT_EQ("K2", source.GetCellText(0, 2).str());
    EXPECT_EQ("", source.GetCellText(-1, 0).str());
    EXPECT_EQ("", source.GetCellText(4, 0).str());
    // The unset widths completed: text and note columns share what the
    // three numbers leave.
    EXPECT_EQ((std::vector<int>{24, 17, 17, 17, 24}), source.GetColumnWidths());
    EXPECT_EQ(24, source.GetDefaultColWidth(4));
    EXPECT_EQ(0, source.GetDefaultColWidth(5));
    EXPECT_EQ(kWidthPercent, source.GetWidthMode());
    EXPECT_EQ(0xD2D2D2u, source.GetCellBackColor(0, 1));
    EXPECT_NE(0xD2D2D2u, source.GetCellBackColor(1, 1));

    // A body text in place of the table: nothing to show.
    source.SetItemIndex(0);
    EXPECT_EQ(0, source.GetRowCount());
    EXPECT_EQ(0, source.GetColumnCount());
    EXPECT_FALSE(source.HasData());
    source.SetItemIndex(-1);
    EXPECT_EQ(0, source.GetRowCount());
    // With no item chosen a write is refused with 0, just as there is nothing to read.
    EXPECT_EQ(0, source.SetCellTextEx(1, 0, "x", 1));
}

TEST_F(AltGridTest, CellsShowTheirValueByType) {
    struct ShowCase {
        int column;
        int ownType;  // -1: the column's
        const char* stored;
        const char* shown;
    };
    // A column with decimals shows at least its own number of them and cuts none off: with one
    // decimal "7" becomes "7,0", while "1234,56" keeps both. A plain number column drops decimals
    // that are only zeros. Text that is not a number is shown as it stands. A note id is found in
    // either letter case, and an unknown one such as "N7" shows nothing.
    const ShowCase cases[] = {
        {2, -1, "1234,5", "1 234,5"},
        {2, -1, "1234,56", "1 234,56"},
        {2, -1, "7", "7,0"},
        {3, -1, "7", "7,00"},
        {3, -1, "0,125", "0,125"},
        {1, -1, "2000,000", "2 000"},
        {1, -1, "-1234567,25", "-1 234 567,25"},
        {1, -1, "#AktÅrBR#", "#AktÅrBR#"},
        {0, -1, "1234", "1234"},
        {0, kRepTypTalText, "1234,5", "1234,5"},
        {0, kRepTypTal, "1234,5", "1 234,5"},
        {4, -1, "n2", "Not 2 L\xe5n"},
        {4, -1, "M9", "Not 0 Mallnot"},
        {4, -1, "N7", ""},
        {1, kRepTypNotRef, "N1", "Not 1 Skatter"},
        {1, -1, "", ""},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " in " + std::to_string(c.column));
        // A type of the cell's own goes before the column's, and -1 means that it has none. So
        // "1234,5" in the text column is shown as "1 234,5" once the cell is given the number
        // type.
        Row(0).GetCell(c.column)->m_nValueType = c.ownType;
        Row(0).GetCell(c.column)->m_strText = c.stored;
        EXPECT_EQ(c.shown, source.GetCellText(1, c.column).str());
        Row(0).GetCell(c.column)->m_nValueType = -1;
    }
}

TEST_F(AltGridTest, ValuesAreCheckedByTheRowsTupleBeforeTheyAreStored) {
    // The row's name decides which values its cells take. The first row has a fixed list in column
    // 0, the second takes a listed value in its number columns, and the third takes dates there.
    Row(0).m_strXbrlName = "upplysningaraktiekapitalbeloppsslag";
    Row(1).m_strXbrlName = "StalldaSakerheter";
    Row(2).m_strXbrlName = "RevisionensAvslutandeDatum";
    struct StoreCase {
        int row, column;
        const char* typed;
        int result;
        const char* stored;
    };
    // The cases share one table and run in order. "Emission" is refused and leaves the
    // "nyemission" of the case before. The date typed as 20140207 is stored as 2014-02-07. A note
    // cell takes the shown text in any letter case and stores the id, here "N1", while an unknown
    // note is accepted and stores an empty text.
    const StoreCase cases[] = {
        {1, 0, "nyemission", 1, "nyemission"},
        {1, 0, "Emission", 0, "nyemission"},
        {1, 1, "Vad som helst", 1, "Vad som helst"},
        {2, 1, "Inga", 1, "Inga"},
        {2, 1, "", 1, ""},
        {2, 2, "N\xe5got", 0, ""},
        {2, 0, "Fritt", 1, "Fritt"},
        {3, 1, "2014-02-07", 1, "2014-02-07"},
        {3, 1, "20140207", 1, "2014-02-07"},
        {3, 2, "inget datum", 0, ""},
        {3, 0, "inget datum", 1, "inget datum"},
        {1, 4, "not 1 skatter", 1, "N1"},
        {1, 4, "Ingen s\xe5" "dan", 1, ""},
        // Out of range: refused, nothing written.
        {1, 5, "x", 0, nullptr},
        {-1, 0, "x", 0, nullptr},
        {5, 0, "x", 0, nullptr},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(c.result, source.SetCellTextEx(c.row, c.column, c.typed, 1));
        if (c.stored) {
            // The table takes the column first and the row second, the other way round from the
            // source, and it has no heading row, hence the minus one.
            EXPECT_EQ(c.stored, Table().GetCellText(c.column, c.row - 1).str());
        }
    }
    // Row 5 lies one past the row for appending, so the refused write there has not added a table
    // row.
    EXPECT_EQ(3, Table().GetRowCount());
    EXPECT_EQ("Ingående belopp\nNyemission\nFondemission\nNedsättning\nÖvrigt\nUtgående belopp",
              source.GetCellChoiceList(1, 0).str());
    EXPECT_EQ("", source.GetCellChoiceList(1, 1).str());
    // The leading line break makes an empty first choice, so the cell can be cleared from the
    // list. Column 0 of the same row takes free text and has no list.
    EXPECT_EQ("\nInga", source.GetCellChoiceList(2, 3).str());
    EXPECT_EQ("", source.GetCellChoiceList(2, 0).str());
    Row(0).m_strXbrlName = "ForfallotiderSkulderSkuldpost";
    // The line breaks on both sides make sure that a whole entry is found and not a part of a
    // longer one.
    EXPECT_NE(-1, source.GetCellChoiceList(1, 0).Find("\nESkulder till intresseföretag\n"));
}

TEST_F(AltGridTest, TheCellControlFollowsTypeAndTuple) {
    Row(0).m_strXbrlName = "ForfallotiderSkulderSkuldpost";
    Row(1).m_strXbrlName = "Ansvarsforbindelser";
    struct ControlCase {
        int row, column, control;
    };
    // The heading row and the row for appending get the plain edit in every column tried, even row
    // 0 in the note column. In the table rows the note column has its own combo, and the choice
    // combo stands where the row's name gives a list: column 0 in row 1 and column 1 in row 2.
    const ControlCase cases[] = {
        {0, 0, kAltGridTextEdit}, {0, 4, kAltGridTextEdit}, {1, 0, kGridCombo},     {1, 1, kAltGridTextEdit},
        {1, 4, kAltGridNoteCombo}, {2, 0, kAltGridTextEdit}, {2, 1, kGridCombo},   {2, 4, kAltGridNoteCombo},
        {3, 3, kAltGridTextEdit}, {4, 0, kAltGridTextEdit},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(c.control, source.GetCellControlId(c.row, c.column));
    }
}

TEST_F(AltGridTest, ALongPeriodHeadingBreaksAfterItsFirstDateOnlyInThatStatement) {
    struct HeadingCase {
        int heading;
        const char* typed;
        int flag;
        const char* first;
        const char* second;
    };
    // The flag picks the heading line that is written, 1 for the first and 0 for the second. In
    // these cases a text breaks when its length is odd and at least 13 and the middle character is
    // a hyphen. The full period has 23 characters with the hyphen at index 11, so the break comes
    // after that. An underscore in the same place does not count.
    const HeadingCase cases[] = {
        {0, "2013-01-01 - 2013-12-31", 1, "2013-01-01 -\r\n 2013-12-31", "K0"},
        {0, "2013-01-01 - 2013-12-31", 0, "K0", "2013-01-01 -\r\n 2013-12-31"},
        {0, "2013-01-01 _ 2013-12-31", 1, "2013-01-01 _ 2013-12-31", "K0"},
        {0, "2013-01-01 - 2013-12-3", 1, "2013-01-01 - 2013-12-3", "K0"},  // even length
        {0, "12345-789012", 1, "12345-789012", "K0"},                    // 12 characters
        {0, "123456-890123", 1, "123456-\r\n890123", "K0"},             // 13: the first that breaks
        {1, "2013-01-01 - 2013-12-31", 1, "2013-01-01 - 2013-12-31", "K0"},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Show(c.heading);
        // Both lines are set back for each case, as the line that is not written must still read
        // "K0" afterwards.
        Table().SetColumnHeading(0, "K0", true);
        Table().SetColumnHeading(0, "K0", false);
        EXPECT_EQ(1, source.SetCellTextEx(0, 0, c.typed, c.flag));
        EXPECT_EQ(c.first, Table().GetColumnHeading(0, true).str());
        EXPECT_EQ(c.second, Table().GetColumnHeading(0, false).str());
    }
}

TEST_F(AltGridTest, TypingIntoTheLastRowAppendsATableRow) {
    // Row 4 is the row for appending. The write creates table row 3 and stores the text in it, and
    // the source then has six rows with a new empty one at the end.
    EXPECT_EQ(1, source.SetCellTextEx(4, 1, "12", 1));
    EXPECT_EQ(4, Table().GetRowCount());
    EXPECT_EQ("12", Table().GetCellText(1, 3).str());
    EXPECT_EQ(6, source.GetRowCount());
    // A refused value in the appending row adds no row.
    Row(3).m_strXbrlName.Empty();
    EXPECT_EQ(0, source.SetCellTextEx(6, 1, "x", 1));
    EXPECT_EQ(4, Table().GetRowCount());
}

TEST_F(AltGridTest, TheNoteListHoldsTheReportsNotesThenTheTemplates) {
    std::string entries;
    // Each entry is written as its text and its key. The first entry and the dashed divider have
    // empty keys, so neither of them names a note.
    for (const CAltNoteEntry& e : source.GetNoteEntries()) entries += "[" + e.text.str() + "|" + e.key.str() + "]";
    EXPECT_EQ("[|][Not 1 Skatter|N1][Not 2 L\xe5n|N2][-----------------|][Not 0 Mallnot|M9]", entries);
    // Filled again, the list starts over.
    source.FillNoteCombo();
    EXPECT_EQ(5u, source.GetNoteEntries().size());
}

// The grid window offscreen.
class AltGridWindowTest : public AltGridTest {
protected:
    void SetUp() override {
        AltGridTest::SetUp();
        host.resize(520, 260);
        // The host window is the parent and deletes the grid. The source belongs to the base
        // fixture and so outlives both.
        grid = new CAltGrid(&host);
        grid->setGeometry(5, 5, 500, 240);
        ASSERT_TRUE(grid->Attach(&host, 9829, &source));
        // Filled once more now that the grid is attached, so that the grid's own note combo gets
        // the entries as well.
        source.FillNoteCombo();
        host.show();
        host.activateWindow();
        // Qt has no focus widget until a window of the application is active, and the tests send
        // their keys to that widget, so this must come before they start.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        grid->setFocus();
    }
    contenttest::ProtocolHost host;
    CAltGrid* grid = nullptr;
};

TEST_F(AltGridWindowTest, TypingIntoTheAppendingRowAddsATableRow) {
    ASSERT_TRUE(grid->SetCurrentDataCell(4, 1));
    // The focus widget is asked for anew with each key, since typing can open an editor in the
    // cell that takes the focus. The Tab afterwards leaves the cell and stores the value.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(4, Table().GetRowCount());
    EXPECT_EQ("55", Table().GetCellText(1, 3).str());
    EXPECT_EQ(6, source.GetRowCount());
}

TEST_F(AltGridWindowTest, TheNoteComboStoresTheChosenNotesId) {
    EXPECT_EQ(5, grid->GetNoteCombo()->Items().GetCount());
    ASSERT_TRUE(grid->SetCurrentDataCell(1, 4));
    // The list opens with F4 and the third entry is picked with the keys.
    ASSERT_NE(nullptr, qobject_cast<QComboBox*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QApplication::processEvents();
    // The cell is empty, so the list starts at its empty first entry. Two steps down pass "Not 1
    // Skatter" and reach "Not 2 Lån", and Return picks it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ("N2", Table().GetCellText(4, 0).str());
    EXPECT_EQ("Not 2 L\xe5n", source.GetCellText(1, 4).str());
}

TEST_F(AltGridWindowTest, TheContextMenuOffersTheRowAndFormatCommands) {
    ASSERT_TRUE(grid->SetCurrentDataCell(2, 1));
    CRButtonMenu* menu = GetRButtonMenu(grid, 5, 5);
    ASSERT_NE(nullptr, menu);
    // Cell 2, 1 is an ordinary table cell. The items are added to the menu fetched above, and the
    // text built from it marks a separator with a bar and ends each command with a semicolon.
    source.AddCellMenuItems(2, 1);
    std::string texts;
    for (QAction* action : menu->GetMenu()->actions()) {
        texts += action->isSeparator() ? std::string("|") : FromQString(action->text()).str() + ";";
    }
    EXPECT_EQ(
        "Skjut in rad ...\tCtrl+Ins;Ta bort rad ...\tCtrl+Delete;Infoga radbrytning ...\tCtrl+Enter;|"
        "Hämta grunduppgifter ...;|Egenskaper rad ...\tAlt+Skift+Enter;Egenskaper cell ...\tAlt+Enter;|"
        "Fet text\tCtrl+F;Kursiv text\tCtrl+E;Understruken\tCtrl+U;",
        texts);
    // The commands go to the editor window.
    host.Take();
    // The menu's first id belongs to its first entry, the one that inserts a row, and the host
    // receives it as command 506.
    EXPECT_TRUE(menu->OnCommand(CRButtonMenu::kFirstId));
    EXPECT_EQ("command 506", host.Take());
}

TEST_F(AltGridWindowTest, RowsAreInsertedBeforeAndDeletedAtTheCurrentRow) {
    // The text marks one row so that it can be followed. Table row 1 is source row 2, and the
    // insertion before it moves it to table row 2.
    Row(1).GetCell(0)->m_strText = "andra";
    ASSERT_TRUE(grid->SetCurrentDataCell(2, 0));
    EXPECT_TRUE(source.InsertRowAtCurrent());
    EXPECT_EQ(4, Table().GetRowCount());
    EXPECT_EQ("andra", Table().GetCellText(0, 2).str());
    // The marked row is now source row 3. With it deleted, the empty row inserted before is left
    // at table row 1, which the last text check confirms.
    ASSERT_TRUE(grid->SetCurrentDataCell(3, 0));
    EXPECT_TRUE(source.DeleteCurrentRow());
    EXPECT_EQ(3, Table().GetRowCount());
    EXPECT_EQ("", Table().GetCellText(0, 1).str());
    // On the heading row neither.
    ASSERT_TRUE(grid->SetCurrentDataCell(0, 0));
    EXPECT_FALSE(source.InsertRowAtCurrent());
    EXPECT_FALSE(source.DeleteCurrentRow());
}

TEST_F(AltGridWindowTest, CtrlEnterIsLeftToTheEditor) {
    // The event is handed straight to the grid's key handling. The result false says that the grid
    // has not used the key, so it is free for the editor's line break.
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(grid->ProcessKeys(grid, &ctrlEnter));
}

TEST_F(AltGridWindowTest, OwnFormatsAreMarkedInTheirCornersAndThePictureIsSaved) {
    Row(0).m_nBold = 1;                    // the first row's own format
    Row(1).GetCell(2)->m_nItalic = 1;      // one cell's own format
    Row(1).GetCell(1)->m_strText = "1234,5";
    bool cell = false;
    bool row = false;
    // The two flags are set by the call and tell whether the format belongs to the cell or to its
    // row, and the return value says whether either does. Source row 1 is the bold row and cell 2,
    // 2 the italic one.
    EXPECT_TRUE(grid->MarkOwnFormat(1, 0, cell, row));
    EXPECT_FALSE(cell);
    EXPECT_TRUE(row);
    EXPECT_TRUE(grid->MarkOwnFormat(2, 2, cell, row));
    EXPECT_TRUE(cell);
    EXPECT_FALSE(row);
    // The neighbour of the italic cell gets no mark, since a cell's own format stays with that
    // cell. The heading row has none either.
    EXPECT_FALSE(grid->MarkOwnFormat(2, 1, cell, row));
    EXPECT_FALSE(grid->MarkOwnFormat(0, 0, cell, row));
    // The cell sets nothing itself and is bold through its row.
    EXPECT_TRUE(source.IsCellBold(1, 3));

    // The marks as drawn: a triangle in the top right and one in the top left.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter has a block of its own because it must be finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        CPArGridGXEditControl2::DrawOwnFormatMarks(painter, QRect(0, 0, 20, 10), true, true);
    }
    const QRgb blue = qRgb(0, 0, 255);
    std::string rows;
    // The first five of the ten lines are turned into text with a "#" for each blue pixel. The
    // triangles are 4, 3, 2 and 1 pixels wide, so the fifth line shows that they have ended.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 20; ++x) rows += image.pixel(x, y) == blue ? '#' : '.';
        rows += '\n';
    }
    EXPECT_EQ("####............####\n"
              "###..............###\n"
              "##................##\n"
              "#..................#\n"
              "....................\n",
              rows);

    // The grid with an open note list over the table.
    grid->viewport()->update();
    ASSERT_TRUE(grid->SetCurrentDataCell(2, 4));
    // The cell is in the note column, so the widget that has the focus is the combo. Its list is
    // opened before the picture is taken and closed again afterwards.
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(nullptr, combo);
    combo->showPopup();
    QApplication::processEvents();
    const QImage shot = contenttest::SavePicture(host, "alt_grid.png");
    ASSERT_FALSE(shot.isNull());
    if (combo) combo->hidePopup();
}

}  // namespace

namespace {

// The body text before the table goes through the control and back into the
// shown alternative, as the editor window stores it.
TEST_F(AltGridTest, TheBodyTextOfTheShownAlternativeGoesThroughTheControlAndBack) {
    // In the report's text "@f" turns bold on and "@n" turns the format back, so only the word
    // "vinst" is bold here.
    ASSERT_EQ(1, ctrl.SetPartText(0, "Bolaget har @fvinst@n."));
    contenttest::ProtocolHost host;
    auto* edit = new CPRichEditCtrl(&host);
    CRichTextAdapter adapter(edit);
    adapter.SetReportText(ctrl.GetText(0)->GetText1());
    // Empties the host's record of what filling the control has caused, so that the next Take
    // begins with the typing.
    host.Take();
    QTextCursor c = edit->textCursor();
    // One step left from the end puts the cursor before the full stop and right after the bold
    // word, which is where typed text takes over the bold.
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::Left);
    edit->setTextCursor(c);
    QTest::keyClicks(edit, QStringLiteral(u" i \u00e5r"));
    // Each typed character can add to the record, so only its first 13 characters are compared,
    // the length of "query changed". The query comes before the notice of the change.
    EXPECT_EQ("query changed", host.Take().substr(0, 13));
    ASSERT_EQ(1, ctrl.SetPartText(0, adapter.GetReportText()));
    // Typed after the bold word, the text is bold as the word is.
    EXPECT_EQ("Bolaget har @fvinst i \xe5r@n.", ctrl.GetText(0)->GetText1().str());
}

}  // namespace

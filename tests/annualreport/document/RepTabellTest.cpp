// Tables, their columns, rows and cells, and body texts: the cells kept in
// step with the columns, the cell types, the headings' two texts and line
// breaks, the copies and the equality the comparison uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

class RepTabellTest : public ReportTest {};

// A row as the report file gives it, with count cells "c0", "c1", ...
std::unique_ptr<CRepTabellRad> FileRow(int count) {
    // The row is built apart from any table, so its cell count need not match the columns of the
    // table it is added to.
    auto row = std::make_unique<CRepTabellRad>();
    for (int i = 0; i < count; ++i)
        row->AddCell(std::make_unique<CRepTabellCell>(("c" + std::to_string(i)).c_str(), "", -1, -1, -1, -1, "", -1,
                                                      -1, -1, -1, -1, "", -1));
    return row;
}

// Empty cells show through the separators: "c0|c1||" is four cells, the last two empty, while
// "c0|c1" is two. A row with one empty cell and a row with none both give an empty text.
std::string CellTexts(const CRepTabellRad& row) {
    std::string texts;
    for (int i = 0; i < row.GetCellCount(); ++i) texts += (i ? "|" : "") + row.GetCellText(i).str();
    return texts;
}

TEST_F(RepTabellTest, RowsReadWithOtherCellCountsFollowTheColumns) {
    struct Case {
        const char* name;
        int cells;
        std::function<void(CRepTabell&)> change;
        const char* after;
    };
    // The table has three columns before each change. Adding or appending a column fills a short
    // row up to the new column count: two cells become four, but five stay five. Inserting puts in
    // just one cell, so two become three, and an index past the end places it last. Deleting a
    // column takes a cell only from a row that has one there: with two cells, deleting column 2
    // changes nothing and deleting column 0 leaves "c1".
    const Case cases[] = {
        {"two cells, a column added", 2,
         [](CRepTabell& t) { t.AddColumn(std::make_unique<CRepTabellKol>(kRepTypText, "Ny", 10, "")); }, "c0|c1||"},
        {"two cells, a column inserted at 1", 2, [](CRepTabell& t) { t.InsertColumn(1, "Ny", kRepTypText, 10, ""); },
         "c0||c1"},
        {"five cells, a column added", 5,
         [](CRepTabell& t) { t.AddColumn(std::make_unique<CRepTabellKol>(kRepTypText, "Ny", 10, "")); },
         "c0|c1|c2|c3|c4"},
        {"two cells, a column appended", 2, [](CRepTabell& t) { t.AppendNewColumn("Ny", kRepTypText, 10, ""); },
         "c0|c1||"},
        {"two cells, column 2 deleted", 2, [](CRepTabell& t) { t.DeleteColumn(2); }, "c0|c1"},
        {"two cells, column 0 deleted", 2, [](CRepTabell& t) { t.DeleteColumn(0); }, "c1"},
        {"five cells, a column inserted at 7", 5, [](CRepTabell& t) { t.InsertColumn(7, "Ny", kRepTypText, 10, ""); },
         "c0|c1|c2|c3|c4|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table starts without rows, so the row added next is row 0.
        auto tabell = Tabell(3, 0);
        tabell->AddRow(FileRow(c.cells));
        c.change(*tabell);
        EXPECT_EQ(CellTexts(*tabell->GetRow(0)), c.after);
    }
}

TEST_F(RepTabellTest, InsertingAColumnInsertsACellInEveryRow) {
    auto tabell = Tabell(2, 2);
    // The column comes before the row in the cell calls: (1, 0) is the second cell of the first
    // row.
    tabell->SetCellText(0, 0, "a");
    tabell->SetCellText(1, 0, "b");
    tabell->SetCellText(0, 1, "c");
    tabell->SetCellText(1, 1, "d");
    tabell->InsertColumn(1, "Mitt", kRepTypTal, 15, "Föregående");
    EXPECT_EQ(tabell->GetColumnCount(), 3);
    EXPECT_EQ(tabell->GetColumnHeading(1, true), "Mitt");
    EXPECT_EQ(tabell->GetColumnYear(1), "Föregående");
    EXPECT_EQ(CellTexts(*tabell->GetRow(0)), "a||b");
    EXPECT_EQ(CellTexts(*tabell->GetRow(1)), "c||d");
    // An index past the last column appends. With three columns, 7 gives column 3, and each row
    // gets an empty cell at its end.
    tabell->InsertColumn(7, "Sist", kRepTypTal, 15, "");
    EXPECT_EQ(tabell->GetColumnHeading(3, true), "Sist");
    EXPECT_EQ(CellTexts(*tabell->GetRow(1)), "c||d|");
    // The two columns from Tabell are 20 wide each and the two inserted ones 15.
    EXPECT_EQ(tabell->TotalColumnWidth(), 20 + 15 + 20 + 15);
    // A new row has a cell per column.
    tabell->InsertNewRow(0);
    EXPECT_EQ(tabell->GetRow(0)->GetCellCount(), 4);
    // A negative index still adds a row, though not at the front: "a" went to row 1 with the
    // insert at 0 and is still there afterwards.
    tabell->InsertNewRow(-3);
    EXPECT_EQ(tabell->GetRowCount(), 4);
    EXPECT_EQ(tabell->GetCellText(0, 1), "a");
}

TEST_F(RepTabellTest, TheCellTypeIsTheCellsOwnElseTheColumns) {
    auto tabell = std::make_unique<CRepTabell>(1);
    tabell->AppendNewColumn("Belopp", kRepTypBelopp, 30, "Aktuellt");
    tabell->AppendNewRow();
    auto row = FileRow(0);
    // The last argument is the cell's own type. FileRow passes -1 there, which means the cell has
    // none.
    row->AddCell(std::make_unique<CRepTabellCell>("1,5", "", -1, -1, -1, -1, "", -1, -1, -1, -1, -1, "", kRepTypTal1));
    tabell->AddRow(std::move(row));
    struct Case {
        const char* name;
        int column;
        int row;
        int type;
    };
    // The column decides first: outside the table's columns the answer is -1. With a valid column,
    // a row that does not exist gives the column's type, just like a cell without its own.
    const Case cases[] = {
        {"own type", 0, 1, kRepTypTal1},  {"no own type", 0, 0, kRepTypBelopp}, {"column -1", -1, 0, -1},
        {"column 1", 1, 0, -1},           {"row without the cell", 0, 5, kRepTypBelopp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tabell->GetCellType(c.column, c.row), c.type);
    }
}

TEST_F(RepTabellTest, ColumnHeadingsInTwoLanguagesWithLineBreaks) {
    // "^^" parts the two headings; true asks for the first and false for the second.
    const CRepTabellKol amount(kRepTypBelopp, "Belopp^^Amount", 20, "Aktuellt");
    EXPECT_EQ(amount.GetHeading(true), "Belopp");
    EXPECT_EQ(amount.GetHeading(false), "Amount");
    // The constructor turns "@NyRad" into a carriage return and a line feed, in both headings.
    const CRepTabellKol sum(kRepTypBeloppSumma, "Summa@NyRadkronor^^Total@NyRadSEK", 20, "");
    EXPECT_EQ(sum.GetHeading(true), "Summa\r\nkronor");
    EXPECT_EQ(sum.GetHeading(false), "Total\r\nSEK");
    const CRepTabellKol fromFile(kRepTypTal, "Antal", 12, "FFöregående", "Arial", 9, 1, 0, 1, "H", "se:Antal", 1, 1,
                                 "se:Kolumn", 1, 0);
    EXPECT_EQ(fromFile.GetYear(), "FFöregående");
    EXPECT_EQ(fromFile.m_nEditorAttribute, -1);
    EXPECT_EQ(fromFile.m_strXbrlColumnElementName, "se:Kolumn");
    EXPECT_EQ(fromFile.m_bXbrlShares, 1);
    // A heading set later is stored as given.
    CRepTabell tabell(1);
    tabell.AppendNewColumn("A", kRepTypText, 10, "");
    // The setter does not convert the marker as the constructor does, so the heading reads back
    // with "@NyRad" still in it.
    EXPECT_EQ(tabell.SetColumnHeading(0, "x@NyRady", false), 1);
    EXPECT_EQ(tabell.GetColumnHeading(0, false), "x@NyRady");
    // A copy turns it into a line break.
    CRepTabellKol copy(*tabell.GetColumn(0));
    EXPECT_EQ(copy.GetHeading(false), "x\r\ny");
    // A cell from the file too.
    const CRepTabellCell cell("rad 1@NyRadrad 2", "", -1, -1, -1, -1, "", -1, -1, -1, -1, -1, "", -1);
    EXPECT_EQ(cell.m_strText, "rad 1\r\nrad 2");
}

TEST_F(RepTabellTest, SetCellTextBeyondTheRowsCellsRecordsButStoresNothing) {
    auto tabell = Tabell(3, 0);
    // The row has two cells under three columns, so column 2 exists in the table but not in this
    // row.
    tabell->AddRow(FileRow(2));
    tabell->Mark();
    tabell->SetDataMark();
    // The result 0 does not mean that nothing was recorded: the row exists, so both it and the
    // table count as changed although no text was stored.
    EXPECT_EQ(tabell->SetCellText(2, 0, "x"), 0);
    EXPECT_EQ(CellTexts(*tabell->GetRow(0)), "c0|c1");
    EXPECT_TRUE(tabell->GetRow(0)->IsChanged());
    EXPECT_TRUE(tabell->IsChanged());
    // No row: nothing recorded.
    auto other = Tabell(1, 1);
    other->Mark();
    // Row 1 is just past the only row. Without a row the call ends before anything is recorded,
    // unlike the missing cell above.
    EXPECT_EQ(other->SetCellText(0, 1, "x"), 0);
    EXPECT_EQ(other->SetCellText(0, -1, "x"), 0);
    EXPECT_FALSE(other->IsChanged());
    EXPECT_EQ(other->SetCellText(0, 0, "x"), 1);
    EXPECT_EQ(other->GetCellText(0, 0), "x");
}

TEST_F(RepTabellTest, EqualityComparesStructureAndCellTextsOnly) {
    // Builds a new table on each call, so a and b start alike and share nothing when b is changed.
    auto base = [] {
        auto t = Tabell(2, 2);
        t->SetCellText(0, 0, "Varulager");
        t->SetCellText(1, 0, "1 000");
        return t;
    };
    struct Case {
        const char* name;
        std::function<void(CRepTabell&)> change;
        bool equal;
    };
    // Cell texts are compared exactly: "1 000" and "1000" differ, and so does a blank at the end.
    // Deleting cell 1 of row 1 keeps the tables equal because that cell was empty, and a missing
    // cell reads as an empty text. Formats, years, marks and computed values do not count, but a
    // column's width, type and both headings do.
    const Case cases[] = {
        {"unchanged", [](CRepTabell&) {}, true},
        {"a row's not-in-sum mark", [](CRepTabell& t) { t.GetRow(0)->m_nNotInSum = 1; }, true},
        {"a computed value", [](CRepTabell& t) { t.GetCell(1, 0)->m_strValue = "1000"; }, true},
        {"grid lines", [](CRepTabell& t) { t.m_nGridLines = 0; }, true},
        {"a cell's format", [](CRepTabell& t) { t.GetCell(0, 0)->m_nBold = 1; }, true},
        {"a column's year", [](CRepTabell& t) { t.GetColumn(0)->SetYear("Föregående"); }, true},
        {"a column's width", [](CRepTabell& t) { t.SetColumnWidth(1, 21); }, false},
        {"a column's type", [](CRepTabell& t) { t.SetColumnType(1, kRepTypTal); }, false},
        {"a second heading", [](CRepTabell& t) { t.SetColumnHeading(0, "Stock", false); }, false},
        {"a cell's text", [](CRepTabell& t) { t.SetCellText(1, 0, "1000"); }, false},
        {"a cell's blank", [](CRepTabell& t) { t.SetCellText(0, 0, "Varulager "); }, false},
        {"a row more", [](CRepTabell& t) { t.AppendNewRow(); }, false},
        {"a missing cell against an empty one", [](CRepTabell& t) { t.GetRow(1)->DeleteCell(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = base();
        auto b = base();
        c.change(*b);
        EXPECT_EQ(a->IsEqual(*b), c.equal);
        // Asked both ways round, since the missing cell or the extra row may be in either table.
        EXPECT_EQ(b->IsEqual(*a), c.equal);
    }
}

TEST_F(RepTabellTest, ACopyIsDeepAndStartsUnmarked) {
    auto source = Tabell(2, 2);
    source->m_strXbrlTuple = "se:Tuple";
    source->m_strXbrlPeriod = "duration";
    source->m_nGridLines = 0;
    // Sets a default row format that differs from the starting one, so that the -1 and the empty
    // font in the copy show it was not taken over.
    source->SetDefaultRowFormat("Arial", 9, 1, 0, "H", 120, 1, 1, 1);
    // The marker is an ordinary cell text and follows into the copy, so row 1 is a sum row there
    // too. The value "10" set on the same cell does not follow.
    source->SetCellText(0, 1, "#SUM#");
    source->GetCell(0, 1)->m_strValue = "10";
    source->GetRow(1)->m_nSubHeading = 1;
    // A row with one cell under two columns; the copy must not fill it up.
    source->AddRow(FileRow(1));
    // The marks go on just before the copy is made, so the source is marked at that moment and the
    // unmarked copy is the copying's doing.
    source->MarkAll();
    source->Mark();
    CRepTabell copy(*source);
    EXPECT_FALSE(copy.IsTracked());
    EXPECT_FALSE(copy.HasDataMark());
    EXPECT_EQ(copy.m_strXbrlTuple, "se:Tuple");
    EXPECT_EQ(copy.m_strXbrlPeriod, "duration");
    EXPECT_EQ(copy.m_nGridLines, 0);
    EXPECT_EQ(copy.GetDefaultRowFormat().size, -1);
    EXPECT_EQ(copy.GetDefaultRowFormat().font, "");
    // Stops the test if rows are missing, because the lines below use rows 0 to 2 without looking
    // for null.
    ASSERT_EQ(copy.GetRowCount(), 3);
    // A row read with fewer cells keeps them.
    EXPECT_EQ(copy.GetRow(2)->GetCellCount(), 1);
    for (int r = 0; r < copy.GetRowCount(); ++r) {
        EXPECT_FALSE(copy.GetRow(r)->IsTracked());
        EXPECT_FALSE(copy.GetRow(r)->HasDataMark());
        EXPECT_NE(copy.GetRow(r), source->GetRow(r));
    }
    EXPECT_FALSE(copy.GetColumn(0)->HasDataMark());
    EXPECT_TRUE(copy.IsSumRow(1));
    EXPECT_EQ(copy.GetRow(1)->m_nSubHeading, 1);
    // The computed value is not copied.
    EXPECT_EQ(copy.GetCellValue(0, 1), "");
    copy.SetCellText(1, 0, "ändrad");
    // The same cell was changed in the copy, so an empty text here shows that the two tables do
    // not share cells.
    EXPECT_EQ(source->GetCellText(1, 0), "");
}

TEST_F(RepTabellTest, RowAttributesAndSumMarkers) {
    auto tabell = Tabell(2, 1);
    CRepTabellRad& row = *tabell->GetRow(0);
    // The last three arguments are flags stored as 1 or -1: 5 becomes 1, 0 becomes -1 and 1 stays
    // 1.
    row.SetAttributes(*tabell, "Arial", 9, 1, 0, "H", 120, 5, 0, 1);
    EXPECT_EQ(row.m_nNotInSum, 1);
    EXPECT_EQ(row.m_nSubHeading, -1);
    EXPECT_EQ(row.m_nNewSum, 1);
    EXPECT_EQ(row.m_nLineSpacing, 120);
    row.m_bXbrlCredit = 1;
    row.m_bK2RowsLocked = 1;
    // Clearing sets the size, the marks and the line spacing to -1 but the credit mark to 0, and
    // the font's name stays. Code that tests for "not set" has to know which of these a field
    // uses.
    row.ClearAttributes();
    EXPECT_EQ(row.m_nSize, -1);
    EXPECT_EQ(row.m_nNotInSum, -1);
    EXPECT_EQ(row.m_nLineSpacing, -1);
    EXPECT_EQ(row.m_bXbrlCredit, 0);
    EXPECT_EQ(row.m_strFont, "Arial");
    struct Case {
        const char* text;
        bool sum;
        bool delSum;
    };
    // Case does not matter, but the whole text must be the marker: a blank after it makes an
    // ordinary cell. The two markers exclude each other, so a "#DelSum#" row is no sum row.
    const Case cases[] = {{"#SUM#", true, false}, {"#sum#", true, false}, {"#DelSum#", false, true},
                          {"#SUM# ", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The marker stands in column 1 here and in column 0 in the copy test, and either makes
        // the row a sum row.
        tabell->SetCellText(1, 0, c.text);
        EXPECT_EQ(tabell->IsSumRow(0), c.sum);
        EXPECT_EQ(tabell->IsDelSumRow(0), c.delSum);
    }
    // The table has one row, so row 3 does not exist and simply counts as no sum row.
    EXPECT_FALSE(tabell->IsSumRow(3));
}

TEST_F(RepTabellTest, TableIndexesThatDoNotFitChangeNothing) {
    auto tabell = Tabell(2, 2);
    // Marks are set and the flags cleared first, so that a change recorded by a refused call would
    // show in the checks below.
    tabell->MarkAll();
    tabell->Mark();
    ClearModifiedFlags();
    struct Case {
        const char* name;
        std::function<int()> run;
        int expected;
    };
    // One table serves all the cases, so each must leave it as the next expects it. Texts are
    // given as their length and pointers as 0 or 1 to fit one int. A refused change and most
    // failed reads give 0, but GetColumnType gives -1.
    const Case cases[] = {
        {"DeleteColumn -1", [&] { return tabell->DeleteColumn(-1); }, 0},
        {"DeleteColumn count", [&] { return tabell->DeleteColumn(2); }, 0},
        {"DeleteRow count", [&] { return tabell->DeleteRow(2); }, 0},
        {"AddRow none", [&] { return tabell->AddRow(nullptr); }, 0},
        {"AddColumn none", [&] { return tabell->AddColumn(nullptr); }, 0},
        {"SetColumnWidth -1", [&] { return tabell->SetColumnWidth(-1, 5); }, 0},
        {"SetColumnType count", [&] { return tabell->SetColumnType(2, kRepTypText); }, 0},
        {"SetColumnYear count", [&] { return tabell->SetColumnYear(2, "A"); }, 0},
        {"SetColumnHeading -1", [&] { return tabell->SetColumnHeading(-1, "x", true); }, 0},
        {"GetColumnType -1", [&] { return tabell->GetColumnType(-1); }, -1},
        {"GetColumnWidth count", [&] { return tabell->GetColumnWidth(2); }, 0},
        {"GetColumnHeading count", [&] { return tabell->GetColumnHeading(2, true).GetLength(); }, 0},
        {"GetColumnYear -1", [&] { return tabell->GetColumnYear(-1).GetLength(); }, 0},
        {"GetRow -1", [&] { return tabell->GetRow(-1) ? 1 : 0; }, 0},
        {"GetCell column count", [&] { return tabell->GetCell(2, 0) ? 1 : 0; }, 0},
        {"GetCellText row count", [&] { return tabell->GetCellText(0, 2).GetLength(); }, 0},
        {"GetCellValue -1", [&] { return tabell->GetCellValue(-1, -1).GetLength(); }, 0},
        {"row DeleteCell count", [&] { return tabell->GetRow(0)->DeleteCell(2); }, 0},
        {"row GetCell -1", [&] { return tabell->GetRow(0)->GetCell(-1) ? 1 : 0; }, 0},
        {"row SetCellText -1", [&] { return tabell->GetRow(0)->SetCellText(-1, "x"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(tabell->GetColumnCount(), 2);
        EXPECT_EQ(tabell->GetRowCount(), 2);
        EXPECT_EQ(tabell->GetRow(0)->GetCellCount(), 2);
        EXPECT_EQ(DataModified(), 0);
        EXPECT_FALSE(tabell->IsChanged());
    }
}

TEST_F(RepTabellTest, BodyTexts) {
    // The first argument holds both texts, parted by "^^" as in a column heading.
    const CRepText fromFile("Text^^Text in English", "Arial", 10, 1, 0, -1, "V", "se:Text", 1);
    EXPECT_EQ(fromFile.GetText1(), "Text");
    EXPECT_EQ(fromFile.GetText2(), "Text in English");
    EXPECT_TRUE(fromFile.HasText2());
    EXPECT_EQ(fromFile.GetTexts(), "Text^^Text in English");
    EXPECT_EQ(fromFile.GetKind(), CRepAltItem::kText);
    CRepText copy(fromFile);
    EXPECT_EQ(copy.m_strXbrlName, "se:Text");
    EXPECT_EQ(copy.m_bXbrlInstant, 1);
    // The cases below rest on this: each starts from a copy equal to the source, so a difference
    // comes from its change alone.
    EXPECT_TRUE(copy.IsEqual(fromFile));
    struct Case {
        const char* name;
        std::function<void(CRepText&)> change;
        bool equal;
    };
    // Blanks and line breaks around either text do not count, unlike in a table's cells, where a
    // blank at the end does. The font's name is compared with case. The case for the size repeats
    // the other attributes as they were, so only 11 against 10 can make the difference.
    const Case cases[] = {
        {"blanks around the text", [](CRepText& t) { t.SetTexts("  Text \r\n^^ Text in English"); }, true},
        {"the XBRL tag", [](CRepText& t) { t.m_strXbrlName = "se:Annan"; }, true},
        {"another text", [](CRepText& t) { t.SetTexts("Texten^^Text in English"); }, false},
        {"no second text", [](CRepText& t) { t.SetTexts("Text"); }, false},
        {"the font's case", [](CRepText& t) { t.m_strFont = "arial"; }, false},
        {"the size", [](CRepText& t) { t.SetAttributes("Arial", 11, 1, 0, -1, "V"); }, false},
        {"underline", [](CRepText& t) { t.m_nUnderline = 1; }, false},
        {"placement", [](CRepText& t) { t.m_strPlacement = "H"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRepText other(fromFile);
        c.change(other);
        EXPECT_EQ(other.IsEqual(fromFile), c.equal);
    }
}

}  // namespace

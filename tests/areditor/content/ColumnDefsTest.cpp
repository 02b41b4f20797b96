// The column definitions of the document dialog: loading, the cells as the
// column grid edits them, the count, rows in and out, and the changed
// detection on OK.
#include <string>
#include <gtest/gtest.h>
#include "annualreport/document/RepValueType.h"
#include "areditor/content/ColumnDefs.h"
#include "areditor/controller/ArCtrl.h"

namespace {

// The definitions as "heading/year/type/width" joined by blanks.
std::string ColumnDefsText(const CArDefAltModel& grid) {
    // Columns 0 to 3 are heading, year, type and width, and an empty field still leaves its slash.
    // A text column without a year therefore reads Namn//Text/83, and a column with neither
    // heading nor year starts with two slashes.
    std::string text;
    for (int r = 0; r < grid.GetCount(); ++r) {
        text += (r ? " " : "") + grid.GetValue(r, 0).str() + "/" + grid.GetValue(r, 1).str() + "/" +
                grid.GetValue(r, 2).str() + "/" + grid.GetValue(r, 3).str();
    }
    return text;
}

// Google Test builds a new fixture for each test, so edits made to the record or the grid in one
// test do not reach the next.
class ColumnDefsTest : public ::testing::Test {
protected:
    // One text column of width 50 and one amount column of width 0. The 0 stands for a width not
    // yet given, which the load has to complete, and most of the expected texts below start from
    // that result.
    void SetUp() override {
        record.headings = {"Namn", "2023"};
        record.codes = {"", "Aktuellt"};
        record.types = {kRepTypText, kRepTypBelopp};
        record.widths = {50, 0};
        grid.LoadDefinitions();
    }
    CArDocDefinition record;
    // The model works on the record through this pointer, so the record is declared first: it is
    // built before the grid and destroyed after it.
    CArDefAltModel grid{&record};
};

TEST_F(ColumnDefsTest, TheRecordsColumnsLoadWithTheirWidthsCompleted) {
    EXPECT_EQ(2, grid.GetCount());
    // The amount column of width 0 gets 17 and the text column takes the rest, 100 - 17 = 83. The
    // 50 stored for the text column does not survive the load.
    EXPECT_EQ("Namn//Text/83 2023/Aktuellt/Belopp ingen decimal/17", ColumnDefsText(grid));
    EXPECT_EQ("Kolumnrubrik", CArDefAltModel::GetColumnHeading(0).str());
    EXPECT_EQ("Bredd(%)", CArDefAltModel::GetColumnHeading(3).str());
    // Row 2 is one past the last row. Reading there gives an empty text instead of failing.
    EXPECT_EQ("", grid.GetValue(2, 0).str());
    // An empty record loads nothing.
    CArDocDefinition empty;
    CArDefAltModel none(&empty);
    none.LoadDefinitions();
    EXPECT_EQ(0, none.GetCount());
}

TEST_F(ColumnDefsTest, TypeNamesAndTypesBothWays) {
    struct TypeCase {
        int type;
        const char* name;
        int back;
    };
    // The way back is not always the same type. The two sum types share their names with the plain
    // types, so kRepTypTalSumma becomes "Tal" and returns as kRepTypTal. An unknown type has an
    // empty name, and the empty name reads as text.
    const TypeCase cases[] = {
        {kRepTypText, "Text", kRepTypText},         {kRepTypTal, "Tal", kRepTypTal},
        {kRepTypTalSumma, "Tal", kRepTypTal},       {kRepTypTal0, "Tal ingen decimal", kRepTypTal0},
        {kRepTypTal1, "Tal 1 decimal", kRepTypTal1}, {kRepTypTal2, "Tal 2 decimaler", kRepTypTal2},
        {kRepTypBelopp, "Belopp ingen decimal", kRepTypBelopp},
        {kRepTypBeloppSumma, "Belopp ingen decimal", kRepTypBelopp},
        {kRepTypTalText, "TalText", kRepTypTalText}, {kRepTypNotRef, "NotRef", kRepTypNotRef},
        {12345, "", kRepTypText},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.name, CArDefAltModel::TypeName(c.type).str());
        EXPECT_EQ(c.back, CArDefAltModel::TypeFromName(c.name));
    }
    // Names are compared exactly.
    EXPECT_EQ(kRepTypText, CArDefAltModel::TypeFromName("tal"));
}

TEST_F(ColumnDefsTest, EditedCellsFollowTheRules) {
    struct EditCase {
        int row, column;
        const char* typed;
        const char* after;
    };
    // The cases share one grid and build on each other, so a new case in the middle changes what
    // the later ones must expect. In the year column 2013 is turned down and the old value stays,
    // while an empty text clears it. The literal with \xe5 is split because the e after it would
    // otherwise be read as another hex digit.
    const EditCase cases[] = {
        {0, 0, "Post", "Post//Text/83 2023/Aktuellt/Belopp ingen decimal/17"},
        {0, 1, "f\xf6reg\xe5" "ende", "Post/Föregående/Text/83 2023/Aktuellt/Belopp ingen decimal/17"},
        {0, 1, "2013", "Post/Föregående/Text/83 2023/Aktuellt/Belopp ingen decimal/17"},
        {0, 1, "", "Post//Text/83 2023/Aktuellt/Belopp ingen decimal/17"},
        {1, 1, "FFFFÖREGÅENDE", "Post//Text/83 2023/FFFFöregående/Belopp ingen decimal/17"},
        // A number column to another number type keeps its width.
        {1, 3, "30", "Post//Text/83 2023/FFFFöregående/Belopp ingen decimal/30"},
        {1, 2, "Tal 1 decimal", "Post//Text/83 2023/FFFFöregående/Tal 1 decimal/30"},
        // Text to a number type: the width goes and 17 comes at once.
        {0, 2, "Tal", "Post//Tal/17 2023/FFFFöregående/Tal 1 decimal/30"},
        // Back to text: the width is shared out again.
        {0, 2, "Text", "Post//Text/70 2023/FFFFöregående/Tal 1 decimal/30"},
        {0, 2, "Okänd", "Post//Text/70 2023/FFFFöregående/Tal 1 decimal/30"},
        {1, 3, "abc", "Post//Text/83 2023/FFFFöregående/Tal 1 decimal/17"},
        {1, 3, "-5", "Post//Text/83 2023/FFFFöregående/Tal 1 decimal/17"},
        {2, 0, "utanför", "Post//Text/83 2023/FFFFöregående/Tal 1 decimal/17"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.row) + "," + std::to_string(c.column));
        // The answer is 0 for accepted edits, for refused ones such as the unknown type name, and
        // for the row outside the grid. Whether an edit took effect shows in the texts alone.
        EXPECT_EQ(0, grid.SetValue(c.row, c.column, c.typed));
        EXPECT_EQ(c.after, ColumnDefsText(grid));
    }
}

TEST_F(ColumnDefsTest, TheCountAddsDefinitionsOfTheLastTypeAndSharesTheWidths) {
    EXPECT_EQ(4, grid.SetColumnCount(4));
    // The two new columns have no heading or year and take the amount type of the last column.
    // Three columns at 17 leave 100 - 51 = 49 for the text column.
    EXPECT_EQ("Namn//Text/49 2023/Aktuellt/Belopp ingen decimal/17 //Belopp ingen decimal/17 "
              "//Belopp ingen decimal/17",
              ColumnDefsText(grid));
    // Row 3 is the last of four, so cutting the count to 1 leaves the current row outside unless
    // it is moved.
    grid.SetCurrentRow(3);
    EXPECT_EQ(1, grid.SetColumnCount(1));
    EXPECT_EQ(0, grid.GetCurrentRow()) << "the current row stays inside";
    // With no number column left, the text column gets the whole 100.
    EXPECT_EQ("Namn//Text/100", ColumnDefsText(grid));
    // Grown again, the definitions beyond the count come back without width.
    EXPECT_EQ(2, grid.SetColumnCount(2));
    EXPECT_EQ("Namn//Text/83 2023/Aktuellt/Belopp ingen decimal/17", ColumnDefsText(grid));
}

TEST_F(ColumnDefsTest, RowsAreInsertedAtTheCurrentRowAndTheLastOneStays) {
    // The new definition takes row 1 and pushes the 2023 column to row 2, while the current row
    // stays on the new one. Two columns at 17 leave 100 - 34 = 66 for the text.
    grid.SetCurrentRow(1);
    grid.OnInsertRow();
    EXPECT_EQ(3, grid.GetCount());
    EXPECT_EQ(1, grid.GetCurrentRow());
    EXPECT_EQ("Namn//Text/66 //Belopp ingen decimal/17 2023/Aktuellt/Belopp ingen decimal/17", ColumnDefsText(grid));

    // Deleting the last of three moves the current row up.
    grid.SetCurrentRow(2);
    EXPECT_TRUE(grid.OnDeleteRow());
    EXPECT_EQ(1, grid.GetCurrentRow());
    EXPECT_EQ("Namn//Text/83 //Belopp ingen decimal/17", ColumnDefsText(grid));
    grid.SetCurrentRow(0);
    EXPECT_TRUE(grid.OnDeleteRow());
    EXPECT_EQ(0, grid.GetCurrentRow());
    // The text column was the one deleted. The amount column left over keeps its 17, as there is
    // no text column to fill up to 100.
    EXPECT_EQ("//Belopp ingen decimal/17", ColumnDefsText(grid));
    // The only definition cannot go.
    EXPECT_FALSE(grid.OnDeleteRow());
    EXPECT_EQ(1, grid.GetCount());
}

TEST_F(ColumnDefsTest, OkFindsAChangeInTheCountOrAnyFieldOfAColumn) {
    struct ChangeCase {
        const char* name;
        // A plain function pointer is enough here because the lambdas capture nothing. They get
        // the model to edit as their argument.
        void (*edit)(CArDefAltModel&);
        bool changed;
    };
    const ChangeCase cases[] = {
        {"nothing", [](CArDefAltModel&) {}, true},  // the loaded width 0 was completed to 17
        {"heading", [](CArDefAltModel& g) { g.SetValue(0, 0, "Ny"); }, true},
        {"year", [](CArDefAltModel& g) { g.SetValue(1, 1, "Föregående"); }, true},
        {"type", [](CArDefAltModel& g) { g.SetValue(1, 2, "Tal"); }, true},
        {"count", [](CArDefAltModel& g) { g.SetColumnCount(3); }, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is filled anew and gets a model of its own in each round, so no case sees the
        // edits of the one before.
        record.headings = {"Namn", "2023"};
        record.codes = {"", "Aktuellt"};
        record.types = {kRepTypText, kRepTypBelopp};
        record.widths = {50, 0};
        CArDefAltModel defs(&record);
        defs.LoadDefinitions();
        c.edit(defs);
        EXPECT_EQ(c.changed, defs.DiffersFromRecord());
    }
    // Widths complete already: an untouched grid is no change, an edited
    // width is.
    record.widths = {83, 17};
    CArDefAltModel same(&record);
    same.LoadDefinitions();
    EXPECT_FALSE(same.DiffersFromRecord());
    // The grid now holds 60 and 17. Editing a width does not share out the rest again, so the sum
    // may stay below 100.
    same.SetValue(0, 3, "60");
    EXPECT_TRUE(same.DiffersFromRecord());
    same.WriteToRecord(true);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<unsigned>{60, 17}), record.widths);
    EXPECT_FALSE(same.DiffersFromRecord());
    // With true the columns were written to the record, after which the two agreed. With false the
    // record is left without columns.
    same.WriteToRecord(false);
    EXPECT_TRUE(record.headings.empty());
    EXPECT_TRUE(record.types.empty());
}

}  // namespace

// The computed values of report tables: the sum markers, sections, rows
// outside the sums, the rounding difference in kronor and in thousands,
// the value types, note references and the zero-balance text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "annualreport/values/TableSums.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "model/accounts/KontoBuf.h"

namespace {

using namespace reporttest;
using namespace valuestest;

using SumRows = std::vector<std::vector<const char*>>;

// A table of a label column (text) and amount columns, rows of texts.
std::unique_ptr<CRepTabell> SumTable(int amountColumns, const SumRows& rows, int type = kRepTypBelopp) {
    auto table = std::make_unique<CRepTabell>(1);
    table->AppendNewColumn("Post", kRepTypText, 40, "");
    for (int c = 0; c < amountColumns; ++c) table->AppendNewColumn("Belopp", type, 20, "Aktuellt");
    for (size_t r = 0; r < rows.size(); ++r) {
        table->AppendNewRow();
        // A row may list fewer texts than the table has columns; its remaining cells are then left
        // as AppendNewRow made them.
        for (size_t c = 0; c < rows[r].size(); ++c)
            table->SetCellText(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
    return table;
}

// The computed values of one column, joined by "|".
std::string Column(const CRepTabell& table, int column) {
    std::string out;
    // The bar goes in front of each row but the first, so an empty value keeps its place:
    // "1|1|1||3" has an empty fourth row.
    for (int r = 0; r < table.GetRowCount(); ++r) out += (r ? "|" : "") + table.GetCellValue(column, r).str();
    return out;
}

// Holds what ComputeSums needs: account buffer, row balances and a report context that points at
// the fixture's own fields and group. The context has no document at first, so tests of note
// references must set one. A test builds its table with SumTable, and Compute then fills in the
// values and returns one column of them. The separators member keeps comma and no-break space in
// force meanwhile.
class TableSumsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The tests reach this figure as "#Belopp#".
        fields.AddUserField("Belopp", "5000");
        report.fields = &fields;
        report.group = &group;
    }
    void Thousands() { group.m_Enhet.Set(CEnhet::kTusen, "SEK"); }
    std::string Compute(CRepTabell& table, int column) {
        // The call is expected to return false for each table in these tests, also for those with
        // texts that have no value.
        EXPECT_FALSE(table.ComputeSums(kontoBuf, radIds, &report));
        return Column(table, column);
    }
    // A data document whose heading with the id is a note of that number.
    static std::unique_ptr<CReportDoc> NoteDoc(const char* docId, int number) {
        auto data = std::make_unique<CReportDoc>("Data");
        auto note = Rub("Not Skatt");
        note->m_strDocId = docId;
        note->m_nNoteMark = 1;
        note->m_nNoteNumber = number;
        data->InsertRub(0, std::move(note));
        // This heading has an id but no note mark, so a reference to it must show nothing.
        auto plain = Rub("Förvaltningsberättelse");
        plain->m_strDocId = "S0010";
        data->InsertRub(1, std::move(plain));
        return data;
    }

    CommaSeparators separators;
    CSaldoFromRadID radIds;
    CKontoBuf kontoBuf{&group};
    CArFieldMan fields;
    // The report the tables belong to: its fields and its group.
    CArReportContext report;
};

TEST_F(TableSumsTest, ColumnSumsInKronorAndInThousands) {
    struct SumCase {
        const char* name;
        bool thousands;
        SumRows rows;
        std::vector<std::pair<int, int>> marks;  // (row, mark): 1 new sum, 2 not in sum, 3 rounding cell
        std::string expected;                    // column 1, rows joined by "|"; "_" a no-break space
    };
    // In thousands the sum is rounded from the unrounded amounts, and the shown cells are then
    // adjusted to add up to it. Three times 1400 is 4200, shown as 4, while the cells show 1 each,
    // together 3; the missing 1 goes to the nearest non-zero cell above the sum, or to the marked
    // one. With 1400, 1400 and 2800 the sum 5600 shows 6 against 1+1+3, so the last of them
    // becomes 4.
    const SumCase cases[] = {
        {"a sum in the first row sums nothing", false, {{"Summa", "#SUM#"}}, {}, "-"},
        {"a plain column sum", false, {{"a", "1000"}, {"b", "2500"}, {"S", "#sum#"}}, {}, "1_000|2_500|3_500"},
        {"expressions and blanks at the end", false, {{"a", "100+50 "}, {"b", "2*25"}, {"S", "#SUM#  "}}, {},
         "150|50|200"},
        {"a row not in the sum is left out", false, {{"a", "100"}, {"b", "40"}, {"S", "#SUM#"}}, {{1, 2}},
         "100|40|100"},
        {"two sums in one section: the second sums every row", false,
         {{"a", "1"}, {"b", "2"}, {"S1", "#SUM#"}, {"c", "4"}, {"S2", "#SUM#"}}, {}, "1|2|3|4|7"},
        {"a part sum below a part sum sums the rows between", false,
         {{"a", "1"}, {"b", "2"}, {"D1", "#DELSUM#"}, {"c", "4"}, {"d", "8"}, {"D2", "#DELSUM#"}, {"S", "#SUM#"}},
         {}, "1|2|3|4|8|12|15"},
        {"a new sum mark starts the section at its row", false,
         {{"a", "1"}, {"b", "2"}, {"c", "4"}, {"d", "8"}, {"e", "16"}, {"f", "32"}, {"S", "#SUM#"}}, {{5, 1}},
         "1|2|4|8|16|32|32"},
        {"a sum on the new sum row sums nothing", false, {{"a", "1"}, {"S", "#SUM#"}}, {{1, 1}}, "1|-"},
        {"a zero that evaluates to 0 shows the zero text, any other zero 0", false, {{"a", "0"}, {"b", "0,4"}, {"c", "5-5"}}, {}, "-|0|-"},
        {"thousands: each cell and the sum rounded", true, {{"a", "1000"}, {"b", "2000"}, {"S", "#SUM#"}}, {},
         "1|2|3"},
        {"thousands: the difference to the nearest non-zero cell", true,
         {{"a", "1400"}, {"b", "1400"}, {"c", "1400"}, {"S", "#SUM#"}}, {}, "1|1|2|4"},
        {"thousands: the difference to the marked cell", true,
         {{"a", "1400"}, {"b", "1400"}, {"c", "1400"}, {"S", "#SUM#"}}, {{0, 3}}, "2|1|1|4"},
        {"thousands: the nearest non-zero cell passes zeros", true,
         {{"a", "1400"}, {"b", "1400"}, {"c", "2800"}, {"d", "0"}, {"S", "#SUM#"}}, {}, "1|1|4|-|6"},
        {"thousands: a placeholder's figure is not scaled", true,
         {{"a", "#Belopp#"}, {"b", "3000"}, {"S", "#SUM#"}}, {}, "5_000|3|5_003"},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The group is shared by all the cases, so the unit is set each time; otherwise a case in
        // thousands would carry over to the next.
        group.m_Enhet.Set(c.thousands ? CEnhet::kTusen : CEnhet::kKronor, "SEK");
        auto table = SumTable(1, c.rows);
        for (const auto& [row, mark] : c.marks) {
            if (mark == 1) table->GetRow(row)->m_nNewSum = 1;
            if (mark == 2) table->GetRow(row)->m_nNotInSum = 1;
            // Unlike the other two marks, which belong to the row, this one sits on the single
            // cell in the amount column.
            if (mark == 3) table->GetCell(1, row)->m_nRoundingDifference = 1;
        }
        EXPECT_EQ(Compute(*table, 1), Grouped(c.expected));
        // A second run gives the same values.
        EXPECT_EQ(Compute(*table, 1), Grouped(c.expected));
        // Only the computed values change.
        EXPECT_EQ(c.rows.back()[1], table->GetCellText(1, static_cast<int>(c.rows.size()) - 1).str());
    }
}

TEST_F(TableSumsTest, WithoutACellToTakeTheDifferenceTheSumTakesIt) {
    // The amounts add up to 4200, which would show as 4, but the rounded cells give only 3 and no
    // cell can take the difference.
    Thousands();
    auto table = SumTable(1, {{"a", "1400"}, {"b", "1400"}, {"c", "1400"}, {"tom"}, {"S", "#SUM#"}});
    // The row right above the sum has no cell in the column: no rounding
    // cell, the sum shows the rounded cells' total.
    table->GetRow(3)->DeleteCell(1);
    EXPECT_EQ("1|1|1||3", Compute(*table, 1));
}

// A table's amounts take the unit of its own report's group, whatever the
// open group's: a second group in thousands beside the open group in
// kronor, then the other way round.
TEST_F(TableSumsTest, TheUnitIsThatOfTheReportsOwnGroup) {
    CSamtrakData other;
    // If the two were the same group, the test could not tell which of them the unit was read
    // from.
    ASSERT_NE(&other, GetSamtrakData());
    report.group = &other;
    const SumRows rows = {{"a", "1400"}, {"b", "2000"}, {"S", "#SUM#"}};
    other.m_Enhet.Set(CEnhet::kTusen, "SEK");
    group.m_Enhet.Set(CEnhet::kKronor, "SEK");
    auto table = SumTable(1, rows);
    // 1400 shows as 1 and 2000 as 2, and their total of 3400 as 3, so no difference has to be
    // placed.
    EXPECT_EQ("1|2|3", Compute(*table, 1));
    other.m_Enhet.Set(CEnhet::kKronor, "SEK");
    group.m_Enhet.Set(CEnhet::kTusen, "SEK");
    EXPECT_EQ(Grouped("1_400|2_000|3_400"), Compute(*table, 1));
    // A report of no group counts in kronor.
    report.group = nullptr;
    // The open group still counts in thousands here, so amounts in kronor show that its unit is
    // not used as a substitute.
    EXPECT_EQ(Grouped("1_400|2_000|3_400"), Compute(*table, 1));
}

TEST_F(TableSumsTest, RowSumsCountEveryAmountColumnButNeverTheLabel) {
    // The labels are numbers on purpose: if column 0 were counted, the first row sum would be 162
    // instead of 150.
    auto table = SumTable(3, {{"12", "100", "50", "#RADSUM#"}, {"7", "1", "2", "#RADSUM#"}});
    // A row outside the column sums still counts in its row sum.
    table->GetRow(1)->m_nNotInSum = 1;
    EXPECT_EQ("150|3", Compute(*table, 3));
    EXPECT_EQ("12|7", Column(*table, 0));
}

TEST_F(TableSumsTest, ARowSumOfColumnSumsIsScaledOnce) {
    Thousands();
    auto table = SumTable(3, {{"a", "2000", "3000", ""}, {"S", "#SUM#", "#SUM#", "#RADSUM#"}});
    // The row sum adds the column sums as already scaled, 2+3. Scaling that 5 once more would
    // round it to 0.
    EXPECT_EQ("|5", Compute(*table, 3));
    EXPECT_EQ("2|2", Column(*table, 1));
}

TEST_F(TableSumsTest, ValuesByType) {
    struct TypeCase {
        int type;
        const char* text;
        std::string expected;
    };
    // Halves are rounded away from zero, so 1234,5 becomes 1_235 and -1,25 with one decimal
    // becomes -1,3. The dash stands for a value that is zero before rounding: with two decimals
    // "0,000" gives "-", but "0,004" gives "0,00". The plain number type drops zeros at the end,
    // while the type with two decimals fills them in, "2" to "2,00". Text types are not evaluated
    // at all.
    const TypeCase cases[] = {
        {kRepTypText, "1+1", "1+1"},
        {kRepTypTalText, "1+1", "1+1"},
        {kRepTypTal, "1,50", "1,5"},
        {kRepTypTal, "1000+0,25", "1_000,25"},
        {kRepTypTal, "0", "-"},
        {kRepTypTal, "abc", "abc"},
        {kRepTypTalSumma, "2,5*2", "5"},
        {kRepTypBelopp, "1234,5", "1_235"},
        {kRepTypBeloppSumma, "-1234,4", "-1_234"},
        {kRepTypBelopp, "12 kr", "12 kr"},
        {kRepTypTal0, "2,5", "3"},
        {kRepTypTal1, "1,25", "1,3"},
        {kRepTypTal1, "-1,25", "-1,3"},
        {kRepTypTal2, "2", "2,00"},
        {kRepTypTal2, "0,004", "0,00"},
        {kRepTypTal2, "0,000", "-"},
        {kRepTypNone, "1+1", "2"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
        auto table = SumTable(1, {{"a", c.text}});
        // The column is an amount column, so the other results show that a cell's own type goes
        // before the type of its column.
        table->GetCell(1, 0)->m_nValueType = c.type;
        // With the column's type removed too, neither names a type, and the text is still
        // evaluated: "1+1" gives 2.
        if (c.type == kRepTypNone) table->SetColumnType(1, kRepTypNone);
        EXPECT_EQ(Compute(*table, 1), Grouped(c.expected));
    }
}

TEST_F(TableSumsTest, NoteReferencesShowTheNoteNumber) {
    const std::unique_ptr<CReportDoc> data = NoteDoc("S0100", 3);
    // The context holds a plain pointer; the test's own variable keeps the document alive while
    // the sums are computed.
    report.document = data.get();
    // The id is matched without regard to letter case. A heading that is not a note, an id that no
    // heading has and an empty text each give an empty value.
    auto table = SumTable(1, {{"a", "s0100"}, {"b", "S0010"}, {"c", "S9999"}, {"d", ""}}, kRepTypNotRef);
    EXPECT_EQ("3|||", Compute(*table, 1));
}

TEST_F(TableSumsTest, ANoteReferenceAsksOnlyItsOwnReport) {
    // Two reports at once, with the same document id as different notes.
    const std::unique_ptr<CReportDoc> first = NoteDoc("S0100", 3);
    const std::unique_ptr<CReportDoc> second = NoteDoc("S0100", 7);
    CArReportContext other;
    other.document = second.get();
    auto table = SumTable(1, {{"a", "S0100"}}, kRepTypNotRef);
    report.document = first.get();
    EXPECT_EQ("3", Compute(*table, 1));
    // The same table is computed again with the other context, so the 3 from the first run must be
    // replaced by 7.
    EXPECT_FALSE(table->ComputeSums(kontoBuf, radIds, &other));
    EXPECT_EQ("7", Column(*table, 1));
    // Without a report of its own a note reference shows nothing.
    EXPECT_FALSE(table->ComputeSums(kontoBuf, radIds, nullptr));
    // The 7 of the run before must be gone, so a reference that finds nothing clears the old
    // value.
    EXPECT_EQ("", Column(*table, 1));
}

TEST_F(TableSumsTest, RoundingCellSearch) {
    Thousands();
    // FindRoundingCell is called directly here, so the test builds the context of the sums itself.
    const CRepSumContext context{kontoBuf, radIds, &report};
    struct RoundCase {
        const char* name;
        SumRows rows;
        int marked;     // row with the rounding mark, -1 none
        int expected;   // row of the cell found, -1 none
    };
    // The search goes upwards from the sum row. A marked cell is preferred to a nearer non-zero
    // one, but only as far as the first sum marker: in the fifth case "#DELSUM#" in row 1 hides
    // the mark in row 0. The placeholder in the last case stands for 5000, which is not zero, so
    // its row 1 is taken.
    const RoundCase cases[] = {
        {"the marked cell wins over a nearer non-zero cell", {{"a", "1"}, {"b", "2"}, {"S", "#SUM#"}}, 0, 0},
        {"an empty text is passed over", {{"a", "1"}, {"b", ""}, {"S", "#SUM#"}}, -1, 0},
        {"a zero is passed over", {{"a", "1"}, {"b", "0"}, {"S", "#SUM#"}}, -1, 0},
        {"a sum marker ends the search", {{"a", "1"}, {"b", "#SUM#"}, {"S", "#SUM#"}}, -1, -1},
        {"a marked cell beyond a sum marker is not found", {{"a", "1"}, {"b", "#DELSUM#"}, {"c", "0"}, {"S", "#SUM#"}},
         0, -1},
        {"a placeholder is taken by its value", {{"a", "1"}, {"b", "#Belopp#"}, {"S", "#SUM#"}}, -1, 1},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = SumTable(1, c.rows);
        if (c.marked >= 0) table->GetCell(1, c.marked)->m_nRoundingDifference = 1;
        const int sumRow = static_cast<int>(c.rows.size()) - 1;
        // Pointers are compared, so the result has to be the very cell of the table and not just
        // one with the same text. Null stands for no cell found.
        EXPECT_EQ(c.expected < 0 ? nullptr : table->GetCell(1, c.expected), FindRoundingCell(*table, context, 1, sumRow));
    }
}

TEST_F(TableSumsTest, NumbersForAColumnByItsOwnType) {
    struct ColCase {
        int columnType;
        const char* text;
        char decimalSign;
        std::string expected;
    };
    // The text is read with the comma of the fixture, and the given sign is used only for the
    // result: "1,25" with a point and one decimal gives "1.3". A text column keeps the decimals
    // but still groups the digits. A text that is no number gives "0", but an empty text stays
    // empty.
    const ColCase cases[] = {
        {kRepTypBelopp, "1234,5", ',', "1_235"},
        {kRepTypBeloppSumma, "1234,4", ',', "1_234"},
        {kRepTypTal0, "2,5", ',', "3"},
        {kRepTypTal1, "1,25", '.', "1.3"},
        {kRepTypTal2, "1,5", '.', "1.50"},
        {kRepTypTal, "1,500", ',', "1,5"},
        {kRepTypText, "1000,25", ',', "1_000,25"},
        {kRepTypBelopp, "abc", ',', "0"},
        {kRepTypBelopp, "", ',', ""},
    };
    for (const ColCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.columnType) + " " + c.text);
        auto table = SumTable(1, {{"a", "9"}});
        // The type is set on the column after the table is built, since SumTable made it an amount
        // column.
        table->SetColumnType(1, c.columnType);
        // A cell's own type does not count.
        table->GetCell(1, 0)->m_nValueType = kRepTypText;
        EXPECT_EQ(FormatNumberForColumn(*table, c.text, 1, c.decimalSign).str(), Grouped(c.expected));
    }
}

TEST_F(TableSumsTest, BadCellTextsEndWithAValueOrTheirText) {
    // This makes 50,001 ones joined by plus signs, hence the value 50_001.
    const std::string ones = [] {
        std::string t = "1";
        while (t.size() < 100000) t += "+1";
        return t;
    }();
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    struct BadCellCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A cell's text goes through the placeholder and comment steps before the arithmetic. Number
    // signs are therefore halved and the slashes vanish as a comment, where the evaluator alone
    // gives the signs back and 0 for the slashes. In the last row only the long sum adds anything:
    // the plus sign counts as zero and the other texts have no value.
    const BadCellCase cases[] = {
        {"100 kB of number signs: pairs become one", std::string(100000, '#'), std::string(50000, '#')},
        {"100 kB of slashes: all a comment", std::string(100000, '/'), ""},
        {"parentheses 100,000 deep", deep, deep},
        {"a multiplication sign alone", "*", "*"},
        {"a plus sign alone", "+", "-"},
        {"forty digits", std::string(40, '4'), std::string(40, '4')},
        {"100 kB of sums", ones, Grouped("50_001")},
        {"the column sum of what has a value", "#SUM#", Grouped("50_001")},
    };
    SumRows rows;
    // The rows keep only pointers to the characters, so the cases have to stay alive until the
    // table is built; they last to the end of the test.
    for (const BadCellCase& c : cases) rows.push_back({"x", c.text.c_str()});
    auto table = SumTable(1, rows);
    EXPECT_FALSE(table->ComputeSums(kontoBuf, radIds, &report));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The cells are compared one by one and not through Column, so that a failure names the
        // case it belongs to.
        EXPECT_EQ(cases[i].expected, table->GetCellValue(1, static_cast<int>(i)).str());
        // The source text must be the same as before, whether or not it could be given a value.
        EXPECT_EQ(cases[i].text, table->GetCellText(1, static_cast<int>(i)).str());
    }
}

}  // namespace

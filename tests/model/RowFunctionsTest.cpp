// The row functions of the worksheet calculations: minority rows, the value
// of a row with the rows nested under it, the codes and titles under a
// heading, and the separated lists of row codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalanceTestSupport.h"
#include "model/columns/RadFunktioner.h"

namespace {

using namespace modeltest;

// The functions under test take a row index or a row code but no table, and look the rows up in
// the group's column table. Each test therefore fills the fixture's table first; the tests of
// separated lists need no table and use no fixture.
class RowFunctionsTest : public ModelTest {
protected:
    // A reference to the group's own table, not a copy, so rows added here are the ones the
    // functions see.
    CKolumnHanterare& table = group.m_KolumnHanterare;
};

TEST_F(RowFunctionsTest, MinorityRows) {
    std::vector<std::string> codes;
    std::vector<IntervallRad> rows;
    // Seventy rows named R0 to R69, five of which then get the codes that matter: the income part
    // starts at row 0, the balance part at "T" in row 10, and the equity range runs from "EK" in
    // row 40 to "MIN" in row 60.
    for (int i = 0; i < 70; ++i) codes.push_back("R" + std::to_string(i));
    codes[0] = "RR";
    codes[3] = "MinAnd";
    codes[10] = "T";
    codes[40] = "EK";
    codes[60] = "MIN";
    for (int i = 0; i < 70; ++i) {
        const bool heading = i == 0 || i == 10 || i == 40;
        // The rows point into the strings of codes, so the codes must be final before this loop
        // and must not be moved while rows is in use.
        rows.push_back({codes[i].c_str(), heading ? kRadTypRubrik : kRadTypRad, i == 40 ? 1 : (heading ? 0 : 2)});
    }
    AddIntervallRows(table, rows);

    struct Case {
        const char* name;
        int index;
        bool expected;
    };
    // Both ends of the equity range count: 40 and 60 are minority rows, 30 and 61 are not. In the
    // income part only the row with the code "MinAnd" counts. An index of -1 gives false instead
    // of an error.
    const Case cases[] = {
        {"the minority's share of the result", 3, true},
        {"another income row", 4, false},
        {"a balance row before EK", 30, false},
        {"EK", 40, true},
        {"inside the equity range", 50, true},
        {"MIN", 60, true},
        {"after MIN", 61, false},
        {"no row", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsMinoritetsRad(c.index, false), c.expected);
    }
    // The code is found whatever its case, and a code the table does not have gives false, just as
    // -1 does.
    EXPECT_TRUE(IsMinoritetsRadId("minand", false));
    EXPECT_FALSE(IsMinoritetsRadId("R61", false));
    EXPECT_FALSE(IsMinoritetsRadId("XYZ", false));

    // Without "EK" every balance row counts.
    table.m_RadId.GetAt(40).SetText("EK2");
    EXPECT_TRUE(IsMinoritetsRad(61, false));
    EXPECT_TRUE(IsMinoritetsRad(11, false));
    EXPECT_FALSE(IsMinoritetsRad(4, false));
}

TEST_F(RowFunctionsTest, TheValueOfARowWithTheRowsUnderIt) {
    AddIntervallRows(table, {
                                {"H", kRadTypRubrik, 1},
                                {"A", kRadTypRad, 2},
                                {"E", kRadTypTomrad, 0},
                                {"B", kRadTypRad, 2},
                                {"S", kRadTypSumma, 2},
                                {"F", kRadTypEkfar, 3},
                                {"N", kRadTypRad, 1},
                                {"Z", kRadTypRad, 2},
                            });
    // The values are chosen so that a row wrongly added or left out changes the sum visibly.
    const char* values[] = {"7", "100", "", "50", "1000", "3", "9", "11"};
    for (int i = 0; i < 8; ++i) table.m_Samtrak.GetAt(i).SetFileText(values[i]);
    // The heading's own value, the RAD rows and the EKFÅR row under it; the
    // empty line and the sum line are passed over, the next row of its
    // level ends it.
    EXPECT_EQ(StoredText(GetRadSaldo(0, table.m_Samtrak)), "160");
    EXPECT_EQ(StoredText(GetRadSaldo(1, table.m_Samtrak)), "100");
    // The last row of the table, where there is no following row to end the walk.
    EXPECT_EQ(StoredText(GetRadSaldo(7, table.m_Samtrak)), "11");
    // An empty row with nothing under it stays empty.
    table.m_Samtrak.GetAt(7).SetText("");
    EXPECT_TRUE(GetRadSaldo(7, table.m_Samtrak).IsEmptyState());
    // An invalid value makes the sum invalid.
    table.m_Samtrak.GetAt(3).SetText("abc");
    EXPECT_TRUE(GetRadSaldo(0, table.m_Samtrak).IsInvalid());
    // Two-decimal columns are rounded once, after the sum.
    table.m_Samtrakjust.GetAt(0).SetFileText("0.30");
    table.m_Samtrakjust.GetAt(1).SetFileText("0.30");
    // 0.30 + 0.30 = 0.60, which rounds to 1; rounding each value first would give 0.
    EXPECT_EQ(StoredText(GetRadSaldo(0, table.m_Samtrakjust)), "1");
    // The table has eight rows, 0 to 7, so 8 is the first index outside it.
    EXPECT_THROW(GetRadSaldo(8, table.m_Samtrak), CInvalidArgException);
    EXPECT_EQ(CKolumn::GetCellText(&table.m_Samtrak, 1), "100");
    EXPECT_EQ(CKolumn::GetCellText(nullptr, 1), "");
}

TEST_F(RowFunctionsTest, CodesAndTitlesUnderARow) {
    AddIntervallRows(table, {
                                {"H", kRadTypRubrik, 1},
                                {"A", kRadTypRad, 2},
                                {"S", kRadTypSumma, 2},
                                {"B", kRadTypRubrik, 2},
                                {"B1", kRadTypRad, 3},
                                {"E", kRadTypEkfar, 1},
                                {"X", kRadTypTomrad, 0},
                                {"C", kRadTypRad, 2},
                                {"N", kRadTypRad, 1},
                                {"Z", kRadTypEkfar, 1},
                            });
    table.m_Info.GetAt(4).m_bUnderRad = true;  // B1
    table.m_Info.GetAt(7).m_bUnderRad = true;  // C
    struct Case {
        const char* name;
        bool bookableOnly;
        bool withHeadings;
        const char* codes;
        const char* titles;
    };
    // Without bookableOnly the walk from H ends at E, an EKFÅR row on H's level, before C is
    // reached. With it, E is taken and the walk goes on to C, ending at N. With headings as well,
    // B stands in for its sub-row B1, and C, also a sub-row, is dropped.
    const Case cases[] = {
        {"RAD rows up to the EKFÅR row of the heading's level", false, false, "A,B1", "Rad A,Rad B1"},
        {"the same with headings", false, true, "A,B1", "Rad A,Rad B1"},
        {"bookable rows: an EKFÅR row whatever its level", true, false, "A,B1,E,C", "Rad A,Rad B1,Rad E,Rad C"},
        {"bookable with headings: headings over sub-rows, no sub-rows", true, true, "A,B,E", "Rad A,Rad B,Rad E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old contents show that the function replaces both texts and does not append to them.
        CString codes = "old";
        CString titles = "old";
        GetChildRadTexts(',', 0, codes, titles, c.bookableOnly, c.withHeadings);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(titles, c.titles);
        GetChildRadTextsById(codes, titles, c.bookableOnly, c.withHeadings, ',', "h");
        EXPECT_EQ(codes, c.codes);
    }
    CString codes = "old";
    CString titles = "old";
    // A code that is not found empties both lists; they do not keep their former contents.
    GetChildRadTextsById(codes, titles, false, false, '\t', "XYZ");
    EXPECT_EQ(codes, "");
    EXPECT_EQ(titles, "");
    // From the inner heading B only B1 is found, since E lies on a higher level and ends the walk.
    GetChildRadTexts('\t', 3, codes, titles, false, false);
    EXPECT_EQ(codes, "B1");
    GetChildRadTexts('\t', 9, codes, titles, false, false);  // the last row
    EXPECT_EQ(codes, "");
}

TEST(SeparatedLists, NextToken) {
    int position = 0;
    // The position moves past the separator, to 2, where the next field would start. That field is
    // empty, which the function treats as the end, so it stays at 2 and "b" is never reached.
    EXPECT_EQ(GetNextToken("a,,b", position, ','), "a");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(GetNextToken("a,,b", position, ','), "");  // the list ends here
    EXPECT_EQ(position, 2);

    struct Step {
        const char* field;
        int position;
    };
    // The position after each field is the start of the next one: 3, then 6. After the last field
    // it is 7, the length of the text, and stays there when nothing is left.
    const Step steps[] = {{"ab", 3}, {"cd", 6}, {"e", 7}, {"", 7}};
    position = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(GetNextToken("ab\tcd\te", position, '\t'), step.field);
        EXPECT_EQ(position, step.position);
    }
    position = 0;
    // A null text sets the position to -1, whereas the end of a list leaves it alone; a position
    // already at -1 yields an empty field.
    EXPECT_EQ(GetNextToken(nullptr, position, ','), "");
    EXPECT_EQ(position, -1);
    position = -1;
    EXPECT_EQ(GetNextToken("a", position, ','), "");
    EXPECT_EQ(position, -1);
}

TEST(SeparatedLists, FindAndAppend) {
    // The result is the number of the field, not a character offset. Case is ignored, so "ekb5" in
    // field 1 is found before the exact match in field 2.
    EXPECT_EQ(FindToken("EKB4\tekb5\tEKB5", "EKB5", '\t'), 1);
    // A field has to match as a whole; the beginning of one is not enough.
    EXPECT_EQ(FindToken("EKB4\tEKB5", "EKB", '\t'), -1);
    // Empty fields are counted here, so "b" is field 2, although GetNextToken stops at the same
    // gap.
    EXPECT_EQ(FindToken("a,,b", "b", ','), 2);
    CString text;
    AppendWithSeparator(text, ',', "a");
    EXPECT_EQ(text, "a");
    AppendWithSeparator(text, ',', "b");
    EXPECT_EQ(text, "a,b");
    // The separator depends on the existing text, not on the added one: the first append to an
    // empty text adds none, while an empty addition still leaves a trailing separator.
    AppendWithSeparator(text, ',', "");
    EXPECT_EQ(text, "a,b,");
}

TEST_F(RowFunctionsTest, RemovingAHeadingRemovesEveryRowUnderIt) {
    AddIntervallRows(table, {
                                {"RR", kRadTypRubrik, 0},
                                {"H", kRadTypRubrik, 1},
                                {"A", kRadTypRad, 2},
                                {"G", kRadTypRubrik, 2},
                                {"G1", kRadTypRad, 3},
                                {"S", kRadTypSumma, 2},
                                {"B", kRadTypRad, 2},
                                {"N", kRadTypRad, 1},
                            });
    struct Case {
        const char* name;
        const char* code;
        const char* codes;
        const char* titles;
    };
    // Removing H takes out A and B directly and G1 by way of the heading G, though neither H nor G
    // is in the list. N is on H's level and stays; X is not in the table and stays too.
    const Case cases[] = {
        {"a heading, level by level", "H", "N\tX", "n\tx"},
        {"a row", "g1", "A\tB\tN\tX", "a\tb\tn\tx"},
        {"a row after the heading's block", "N", "A\tG1\tB\tX", "a\tg1\tb\tx"},
        {"a sum line changes nothing", "S", "A\tG1\tB\tN\tX", "a\tg1\tb\tn\tx"},
        {"an unknown code changes nothing", "XYZ", "A\tG1\tB\tN\tX", "a\tg1\tb\tn\tx"},
        {"an empty code changes nothing", "", "A\tG1\tB\tN\tX", "a\tg1\tb\tn\tx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two lists run in parallel: the title at a code's position belongs to that code, so
        // both must lose the same positions.
        CString codes = "A\tG1\tB\tN\tX";
        CString titles = "a\tg1\tb\tn\tx";
        RemoveRadWithChildren('\t', c.code, codes, titles);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(titles, c.titles);
    }
}

}  // namespace

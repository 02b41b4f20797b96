// The heading block above amount columns: which periods it shows and where,
// the year-only form, the closing dates of a balance sheet, the note column
// and the extra heading texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/notes/RepNotMan.h"
#include "model/services/ShellServices.h"
#include "printroad/print/LinePrint.h"
#include "printroad/print/PrintData.h"

namespace {

using namespace reporttest;

// Records the texts, rules and line ends of the heading block.
class NoteHeadingRecorder : public CPrintData {
public:
    // Charset, underline and strikeout are left out of the record. A null face is written as "-",
    // so a heading that names no face reads "font - 13 b".
    void SetFont(const char* face, unsigned char, int size, bool bold, bool italic, bool, bool) override {
        calls.push_back("font " + std::string(face ? face : "-") + " " + std::to_string(size) + (bold ? " b" : "") +
                        (italic ? " i" : ""));
    }
    // The suffix "+nl" marks a text that ends its own line, which keeps it apart from a separate
    // NewLine call recorded as "nl 100".
    void PrintText(int position, const CString& text, int newLine) override {
        calls.push_back("text " + std::to_string(position) + " '" + text.str() + "'" + (newLine ? " +nl" : ""));
    }
    void PrintTextRight(int position, const CString& text, int newLine) override {
        calls.push_back("right " + std::to_string(position) + " '" + text.str() + "'" + (newLine ? " +nl" : ""));
    }
    void DrawLine(int from, int to, int, COLORREF) override {
        calls.push_back("rule " + std::to_string(from) + "-" + std::to_string(to));
    }
    void NewLine(int percent) override { calls.push_back("nl " + std::to_string(percent)); }
    // Every position is answered as 0, so "back" below carries no coordinates. The expected
    // strings can show only that the block returned to a saved place, and between which texts.
    void GetPosition(int& x, int& y, int& page) override { x = y = page = 0; }
    void SetPosition(int, int, int) override { calls.push_back("back"); }

    // The calls after the body font was chosen: what differs by period.
    std::string Periods() const {
        std::string out;
        bool on = false;
        for (const std::string& call : calls) {
            // Matches the start of the call only, so the words after "Belopp" may vary. The flag
            // stays on, and everything from there to the end is kept. If no such text was printed
            // the result is empty and the comparison fails.
            if (call.rfind("text 0 'Belopp", 0) == 0) on = true;
            if (on) out += (out.empty() ? "" : " | ") + call;
        }
        return out;
    }

    std::vector<std::string> calls;
};

// One call of BuildNoteHeading and the calls it must record. The name becomes the test's suffix,
// so it must be unique and hold only letters, digits and underscores.
struct NoteHeadingCase {
    const char* name;
    const char* start;
    const char* end;
    const char* previousStart;  // "" for no previous year
    const char* previousEnd;
    bool yearOnly;
    bool closingDates;
    // The cases with 7 and 6 expect 'Not' at 60, those with 3 do not.
    int flags;
    // Goes into m_strPeriodNot. The closing-dates case sets it too, yet expects it nowhere.
    const char* extra;
    const char* expected;
};

class NoteHeadingTableTest : public ShippedReportTest, public ::testing::WithParamInterface<NoteHeadingCase> {};

TEST_P(NoteHeadingTableTest, PrintsThePeriodsWhereTheAmountColumnsStand) {
    const NoteHeadingCase& c = GetParam();
    group.m_RakStart.SetText(c.start);
    group.m_RakSlut.SetText(c.end);
    group.m_FgPeriodStart = modeltest::Date(c.previousStart);
    group.m_FgPeriodSlut = modeltest::Date(c.previousEnd);
    group.m_strPeriodNot = CString(c.extra);
    // Set for each case, so none depends on the default.
    ShellServices().yearOnly = c.yearOnly;
    NoteHeadingRecorder data;
    CLinePrint lp;  // paper: never started, the recorder prints nothing through it
    data.SetLinePrint(&lp);
    EXPECT_EQ(1, CRepNotMan::BuildNoteHeading(&group, true, c.flags, &data, c.closingDates, "Resultaträkning", 0));
    // The whole sequence is compared, so an extra, missing or reordered call fails. Title and
    // fonts come before "Belopp" and are covered by the last test.
    EXPECT_EQ(c.expected, data.Periods());
}

// With two periods the current one ends at 81 and the previous at 98; a single period takes 98.
// Year-only applies to calendar years: 2023-07-01 to 2024-06-30 still prints dates with it on.
// Start dates share a line, then each column writes its end date below, with "back" between them
// because the first column has already moved down. In the last case 'Omräknat' makes the current
// column one line longer than the previous, so "nl 100" follows before the rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteHeadingTableTest,
    ::testing::Values(
        NoteHeadingCase{"TwoCalendarYearsYearOnly", "2023-01-01", "2023-12-31", "2022-01-01", "2022-12-31", true,
                        false, 7, "",
                        "text 0 'Belopp i kr' | right 60 'Not' | right 81 '2023' | right 98 '2022' +nl | rule 0-100"},
        NoteHeadingCase{"OneCalendarYearYearOnlyGoesTo98", "2023-01-01", "2023-12-31", "", "", true, false, 3, "",
                        "text 0 'Belopp i kr' | right 98 '2023' | nl 100 | rule 0-100"},
        NoteHeadingCase{"BrokenYearStartsAndEndsBelow", "2023-07-01", "2024-06-30", "2022-07-01", "2023-06-30", true,
                        false, 3, "",
                        "text 0 'Belopp i kr' | right 81 '2023-07-01-' | right 98 '2022-07-01-' +nl | "
                        "right 81 '2024-06-30' +nl | back | right 98 '2023-06-30' +nl | rule 0-100"},
        NoteHeadingCase{"YearOnlyOffPrintsTheDates", "2023-01-01", "2023-12-31", "2022-01-01", "2022-12-31", false,
                        false, 3, "",
                        "text 0 'Belopp i kr' | right 81 '2023-01-01-' | right 98 '2022-01-01-' +nl | "
                        "right 81 '2023-12-31' +nl | back | right 98 '2022-12-31' +nl | rule 0-100"},
        NoteHeadingCase{"NoPreviousYearSinglePeriodAt98", "2023-07-01", "2024-06-30", "", "", false, false, 3, "",
                        "text 0 'Belopp i kr' | right 98 '2023-07-01-' +nl | back | right 98 '2024-06-30' +nl | "
                        "rule 0-100"},
        NoteHeadingCase{"ClosingDatesOnlyTheEnds", "2023-01-01", "2023-12-31", "2022-01-01", "2022-12-31", true, true,
                        6, "Omräknat",
                        "text 0 'Belopp i kr' | right 60 'Not' | right 81 '2023-12-31' +nl | back | "
                        "right 98 '2022-12-31' +nl | rule 0-100"},
        NoteHeadingCase{"ExtraTextOnANewLineUnderTheEnd", "2023-07-01", "2024-06-30", "2022-07-01", "2023-06-30",
                        false, false, 3, "Omräknat",
                        "text 0 'Belopp i kr' | right 81 '2023-07-01-' | right 98 '2022-07-01-' +nl | "
                        "right 81 '2024-06-30' +nl | right 81 'Omräknat' +nl | back | right 98 '2023-06-30' +nl | "
                        "nl 100 | rule 0-100"}),
    [](const ::testing::TestParamInfo<NoteHeadingCase>& info) { return std::string(info.param.name); });

TEST_F(ShippedReportTest, NoteHeadingStartsWithTheTitleInTheHeadingFontAndARule) {
    NoteHeadingRecorder data;
    CRepNotMan::BuildNoteHeading(&group, true, 6, &data, true, "Balansräkning", 0);
    // Stops the test here if fewer calls were recorded, since the lines below index up to
    // calls[5].
    ASSERT_GE(data.calls.size(), 6u);
    EXPECT_EQ("font - 13 b", data.calls[0]);
    EXPECT_EQ("text 0 'Balansräkning'", data.calls[1]);
    // The title is printed without "+nl", so this separate line feed must come before the rule, or
    // the rule would be drawn on the title's line.
    EXPECT_EQ("nl 100", data.calls[2]);
    EXPECT_EQ("rule 0-100", data.calls[3]);
    EXPECT_EQ("nl 10", data.calls[4]);
    // The body font is italic while the italic-headings flag is on (its
    // default).
    EXPECT_EQ("font - 10 i", data.calls[5]);
}

}  // namespace

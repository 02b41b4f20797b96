// The rules of the group details and group size dialogs without a window:
// the year a start opens, the month counts, the date checks on OK, the
// period keywords, what a committed field leads to and the size dialog's
// buttons.
#include <gtest/gtest.h>

#include "model/data/BaseBokfData.h"
#include "model/dialogs/GroupDetailsRules.h"

namespace {

TEST(GroupDetailsRulesTest, TheStartFillsTheYearAndThePreviousYear) {
    struct YearCase {
        const char* name;
        const char* start;
        const char* end;
        const char* previousStart;
        const char* previousEnd;
    };
    // The end is the day before the same date one year on, and the previous year ends the day
    // before the start. Where the date is missing in the other year it moves to 1 March: from
    // 2024-02-29 the previous start becomes 2023-03-01 and the end, one day before 2025-03-01,
    // becomes 2025-02-28. Results are written with hyphens even when the start was typed without
    // them.
    const YearCase cases[] = {
        {"broken fiscal year", "2024-07-01", "2025-06-30", "2023-07-01", "2024-06-30"},
        {"calendar year", "2024-01-01", "2024-12-31", "2023-01-01", "2023-12-31"},
        {"short form of the date", "20240701", "2025-06-30", "2023-07-01", "2024-06-30"},
        {"29 February: no day lost", "2024-02-29", "2025-02-28", "2023-03-01", "2024-02-28"},
        {"1 March after a leap day", "2024-03-01", "2025-02-28", "2023-03-01", "2024-02-29"},
        {"1 March before a leap day", "2023-03-01", "2024-02-29", "2022-03-01", "2023-02-28"},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs hold a wrong text from the start, so that a field left unfilled is noticed.
        CString end = "x";
        CString previousStart = "x";
        CString previousEnd = "x";
        ASSERT_TRUE(FillYearFromStart(c.start, end, previousStart, previousEnd));
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(previousStart, c.previousStart);
        EXPECT_EQ(previousEnd, c.previousEnd);
    }
}

TEST(GroupDetailsRulesTest, AStartThatIsNoDateFillsNothing) {
    for (const char* start : {"", "2024-13-01", "abc", "2024-02-30"}) {
        SCOPED_TRACE(start);
        // Valid dates stand in the fields beforehand: a start that can't be read, or a day that
        // doesn't exist such as 30 February, must leave what the user already has there untouched.
        CString end = "2025-06-30";
        CString previousStart = "2023-07-01";
        CString previousEnd = "2024-06-30";
        EXPECT_FALSE(FillYearFromStart(start, end, previousStart, previousEnd));
        EXPECT_EQ(end, "2025-06-30");
        EXPECT_EQ(previousStart, "2023-07-01");
        EXPECT_EQ(previousEnd, "2024-06-30");
    }
}

TEST(GroupDetailsRulesTest, MonthsBetweenCountsCalendarMonthsUpToEighteen) {
    struct MonthsCase {
        const char* name;
        const char* a;
        const char* b;
        int months;
        const char* text;
    };
    // Both end months count, so 15 January to 14 February gives 2 although it is barely a month in
    // days. Above eighteen the answer is 0, not a ceiling of 18: January 2024 to July 2025 is
    // nineteen months and gives 0. A reversed or unreadable period gives 0 as well, so 0 means
    // that there is no usable count.
    const MonthsCase cases[] = {
        {"days ignored", "2024-01-15", "2024-02-14", 2, "2"},
        {"one month", "2024-03-01", "2024-03-31", 1, "1"},
        {"a year", "2024-01-01", "2024-12-31", 12, "12"},
        {"eighteen months", "2024-01-01", "2025-06-30", 18, "18"},
        {"nineteen months", "2024-01-01", "2025-07-31", 0, "0"},
        {"end before start", "2024-05-01", "2024-03-31", 0, "0"},
        {"unreadable date", "", "2024-03-31", 0, "0"},
    };
    for (const MonthsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthsBetween(c.a, c.b), c.months);
        // The text form shows "0" for an unusable period, not an empty text.
        EXPECT_EQ(MonthsText(c.a, c.b), c.text);
    }
}

TEST(GroupDetailsRulesTest, DatesAreComparedAsDates) {
    EXPECT_TRUE(IsValidDateText("2024-02-29"));
    EXPECT_TRUE(IsValidDateText("20240229"));
    EXPECT_FALSE(IsValidDateText("2023-02-29"));
    EXPECT_FALSE(IsValidDateText(""));
    EXPECT_FALSE(IsValidDateText("30 juni"));
    EXPECT_TRUE(IsDateBefore("2024-06-30", "2024-07-01"));
    // Compared as plain text this would fail, since "0" sorts after "-" at the fifth character.
    EXPECT_TRUE(IsDateBefore("20240630", "2024-07-01"));  // read, then written the same way
    // The comparison is strict: a date isn't before itself, which fits the period check below,
    // where a start equal to its end is refused.
    EXPECT_FALSE(IsDateBefore("2024-07-01", "2024-07-01"));
    EXPECT_FALSE(IsDateBefore("2024-07-02", "2024-07-01"));
}

TEST(GroupDetailsRulesTest, PeriodChecksNameTheFieldToMend) {
    struct PeriodCase {
        const char* name;
        const char* start;
        const char* end;
        const char* previousStart;
        const char* previousEnd;
        const char* message;  // empty: accepted
        // Counts the fields in the order start, end, previous start, previous end, so 2 points at
        // the previous start.
        int focusOffset;      // from the start field
    };
    // The previous period may be left out, but only as a whole: with one of its dates given, the
    // empty one is reported as an invalid date. For two readable dates in the wrong order the
    // focus goes to the start of that period, offset 0 or 2.
    const PeriodCase cases[] = {
        {"all valid", "2024-01-01", "2024-12-31", "2023-01-01", "2023-12-31", "", 0},
        {"start unreadable", "2024-01-32", "2024-12-31", "2023-01-01", "2023-12-31", "Ogiltigt datum", 0},
        {"end unreadable", "2024-01-01", "", "2023-01-01", "2023-12-31", "Ogiltigt datum", 1},
        {"start equal to end", "2024-01-01", "2024-01-01", "", "", "Startdatum måste ligga före slutdatum", 0},
        {"start after end", "2024-12-31", "2024-01-01", "", "", "Startdatum måste ligga före slutdatum", 0},
        {"both previous empty", "2024-01-01", "2024-12-31", "", "", "", 0},
        {"previous start empty", "2024-01-01", "2024-12-31", "", "2023-12-31", "Ogiltigt datum", 2},
        {"previous end empty", "2024-01-01", "2024-12-31", "2023-01-01", "", "Ogiltigt datum", 3},
        {"previous end unreadable", "2024-01-01", "2024-12-31", "2023-01-01", "2023-02-30", "Ogiltigt datum", 3},
        {"previous reversed", "2024-01-01", "2024-12-31", "2023-12-31", "2023-01-01",
         "Startdatum måste ligga före slutdatum", 2},
    };
    for (const PeriodCase& c : cases) {
        // The group's and the parent's periods follow the same rules and differ only in which
        // fields get the focus.
        for (bool parent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (parent ? " (parent)" : " (group)"));
            const UppgCheck check = ValidatePeriods(c.start, c.end, c.previousStart, c.previousEnd, parent);
            EXPECT_EQ(check.ok, *c.message == 0);
            EXPECT_EQ(check.message, c.message);
            if (!check.ok) {
                // The four field ids are consecutive from 1213 for the group and from 1219 for the
                // parent. A previous end that can't be read therefore gives 1213 + 3 = 1216, or
                // 1219 + 3 = 1222 for the parent. The check relies on that numbering, so the ids
                // can't be moved one by one.
                EXPECT_EQ(check.focusId, (parent ? 1219 : 1213) + c.focusOffset);
            }
        }
    }
}

TEST(GroupDetailsRulesTest, AnInterimReportNeedsItsMonths) {
    struct MonthCheckCase {
        const char* name;
        const char* months;
        const char* previousMonths;
        int focusId;  // 0: accepted
    };
    // The months of the report must be above zero. Those of the previous year may be empty, but a
    // zero typed there is refused: leaving the field out and entering 0 are different answers.
    const MonthCheckCase cases[] = {
        {"both given", "6", "6", 0},
        {"previous empty", "6", "", 0},
        {"months empty", "", "6", 1366},
        {"months zero", "0", "", 1366},
        {"months negative", "-3", "", 1366},
        {"previous zero", "6", "0", 1367},
    };
    for (const MonthCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UppgCheck check = ValidateInterimMonths(c.months, c.previousMonths);
        EXPECT_EQ(check.ok, c.focusId == 0);
        // An accepted check carries focus id 0, so the table's 0 works both as the verdict and as
        // the expected id.
        EXPECT_EQ(check.focusId, c.focusId);
        if (c.focusId == 1366) {
            EXPECT_EQ(check.message, "Du måste ange hur många månader delårsrapporten ska omfatta.");
        }
        if (c.focusId == 1367) {
            EXPECT_EQ(check.message, "Du måste ange hur många månader uppgifterna från föregående år omfattar.");
        }
    }
}

TEST(GroupDetailsRulesTest, ThePeriodKeywordsAreAddedOnceEach) {
    // Fatal, because front and back on the next lines need a list that isn't empty.
    ASSERT_EQ(PeriodKeywords().size(), 22u);
    EXPECT_STREQ(PeriodKeywords().front(), "Räkenskapsår");
    EXPECT_STREQ(PeriodKeywords().back(), "FFFFgÅrBR");
    std::vector<CString> keywords;
    AddPeriodKeywords(keywords);
    ASSERT_EQ(keywords.size(), 22u);
    for (size_t i = 0; i < keywords.size(); ++i) EXPECT_EQ(keywords[i], PeriodKeywords()[i]);
    // A second call on the same list must add nothing, since committing several period fields
    // leads here repeatedly.
    AddPeriodKeywords(keywords);
    EXPECT_EQ(keywords.size(), 22u);

    // Held in another letter case: not added again; others keep their order.
    std::vector<CString> held = {"Annat", "räkår", "aktårrr"};
    // Two of the three held words match keywords apart from letter case, so 20 of the 22 are added
    // and the list grows to 23. The new ones go after the held ones, which aren't respelled or
    // moved.
    AddPeriodKeywords(held);
    ASSERT_EQ(held.size(), 23u);
    EXPECT_EQ(held[3], "Räkenskapsår");
    EXPECT_EQ(held[4], "FgRäkår");
}

TEST(GroupDetailsRulesTest, ACommittedFieldAddsKeywordsOrFillsTheYear) {
    struct CommitCase {
        const char* name;
        int id;
        bool changed;
        bool keywords;
        // The id of the start field to fill the year from, or 0 when nothing is to be filled.
        int fill;
    };
    // Nothing happens without a change. All four of the group's period fields add the keywords,
    // while the parent's never do. Only the two start fields fill the year: a change of an end
    // date must not overwrite the other dates.
    const CommitCase cases[] = {
        {"group start changed", 1213, true, true, 1213},
        {"group start unchanged", 1213, false, false, 0},
        {"group end changed", 1214, true, true, 0},
        {"group previous start changed", 1215, true, true, 0},
        {"group previous end changed", 1216, true, true, 0},
        {"parent start changed", 1219, true, false, 1219},
        {"parent end changed", 1220, true, false, 0},
        {"parent start unchanged", 1219, false, false, 0},
        {"name changed", 1149, true, false, 0},
        {"a note changed", 1634, true, false, 0},
        {"the first call", 0, false, false, 0},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UppgCommitAction action = GetUppgCommitAction(c.id, c.changed);
        EXPECT_EQ(action.addKeywords, c.keywords);
        // The start field's own id comes back, which tells the caller whether the group's or the
        // parent's dates are to be filled.
        EXPECT_EQ(action.fillFromStart, c.fill);
    }
}

TEST(GroupDetailsRulesTest, TheSizeDialogOpensWithTheGroupsChoice) {
    struct RadioCase {
        const char* name;
        int sizeSet;
        int large;
        int kind;
        int size;
        int report;
    };
    // Button 9606 stands for large and 9607 for small; 9511 is annual accounts and 9513 interim
    // report. Only kArsredovisning leads to 9511, and every other kind tried here gives 9513.
    // While the size isn't set, the stored size and kind are ignored and the dialog opens with
    // 9606 and 9511, even for a small group with an interim report.
    const RadioCase cases[] = {
        {"small interim report", 1, 0, CBaseBokfData::kDelarsrapport, 9607, 9513},
        {"large annual accounts", 1, 1, CBaseBokfData::kArsredovisning, 9606, 9511},
        {"annual closing counts as interim", 1, 1, CBaseBokfData::kArsbokslut, 9606, 9513},
        {"kind not chosen counts as interim", 1, 0, CBaseBokfData::kBokslutEjVald, 9607, 9513},
        {"size not set", 0, 0, CBaseBokfData::kDelarsrapport, 9606, 9511},
        {"size not set, small", 0, 0, CBaseBokfData::kArsredovisning, 9606, 9511},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StorlekRadios radios = InitialStorlekRadios(c.sizeSet, c.large, c.kind);
        EXPECT_EQ(radios.size, c.size);
        EXPECT_EQ(radios.report, c.report);
        // The choice the group stores from them, and back.
        const CStorlekDialogUi::Choice choice = ChoiceOfRadios(radios);
        // The choice holds just two yes or no values, so each pair of buttons must map to one of
        // them without loss.
        EXPECT_EQ(choice.stor, c.size == 9606);
        EXPECT_EQ(choice.arsredovisning, c.report == 9511);
        // Going back from the choice must press the same buttons, or opening the dialog and
        // accepting it unchanged could alter the group.
        const StorlekRadios again = RadiosOfChoice(choice);
        EXPECT_EQ(again.size, radios.size);
        EXPECT_EQ(again.report, radios.report);
    }
}

}  // namespace

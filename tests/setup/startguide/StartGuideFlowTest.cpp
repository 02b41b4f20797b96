// The start guide's run over scripted pages and its rules without a
// window: names, proposed fiscal year, year lists, dates after a committed
// start, the months spin, the period end and the rule set of a template.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "setup/startguide/StartGuideFlow.h"
#include "setup/startguide/StartGuideRules.h"

namespace {

// A page that answers from a script and records each run.
class ScriptedPage : public CStartGuidePage {
public:
    // The page keeps only a reference to the log and the bare name pointer, so the log must
    // outlive the page and the name should be a literal.
    ScriptedPage(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    // Logs the run and notes the folder before anything else, then lets onRun act, and only then
    // takes the result. A page whose script is empty or used up answers IDOK, so a test scripts
    // just the runs that differ from going forward.
    int RunPage() override {
        m_log.push_back(m_name);
        seenFolder = m_strDataFolder;
        if (onRun) onRun();
        if (results.empty()) return IDOK;
        const int result = results.front();
        results.pop_front();
        return result;
    }
    // Results are taken from the front, one per run; {kStartGuideBack, IDOK} goes back the first
    // time and on the second.
    std::deque<int> results;
    // Runs while the page is "shown", before its result reaches the flow. A test can therefore
    // change the flow from here as a real page would.
    std::function<void()> onRun;
    CString seenFolder;

private:
    const char* m_name;
    std::vector<std::string>& m_log;
};

// The log stands first because members are built in order and each page binds to it. The pages are
// shared between the kinds, so source is one and the same object in all three lists, and one run
// of it counts for whichever kind is set afterwards.
struct FlowFixture {
    std::vector<std::string> log;
    ScriptedPage source{"103", log}, grund{"104", log}, struktur{"105", log}, mall{"107", log}, vidare{"108", log},
        kopia{"160", log};
    CStartGuideFlow flow;
    FlowFixture() {
        // The order of the AddPage calls is the order in which the flow shows the pages of that
        // kind.
        for (CStartGuidePage* page : std::initializer_list<CStartGuidePage*>{&source, &grund, &struktur, &mall, &vidare})
            flow.AddPage(kStartGuideNew, page);
        flow.AddPage(kStartGuideCopy, &source);
        flow.AddPage(kStartGuideCopy, &kopia);
        // The list for an earlier closing leaves out the template page, 107.
        for (CStartGuidePage* page : std::initializer_list<CStartGuidePage*>{&source, &grund, &struktur, &vidare})
            flow.AddPage(kStartGuideEarlier, page);
        flow.m_strDataFolder = "/data/";
    }
};

TEST(StartGuideFlowRun, NewRunsItsFivePagesAndHandsEachTheDataFolder) {
    CScriptedMessageOutput messages;
    FlowFixture f;
    EXPECT_EQ(f.flow.Run(), IDOK);
    EXPECT_EQ(f.log, (std::vector<std::string>{"103", "104", "105", "107", "108"}));
    // seenFolder was copied inside RunPage, so this proves that the flow hands over the folder
    // before it shows the page, not afterwards.
    EXPECT_EQ(f.vidare.seenFolder, "/data/");
    EXPECT_EQ(f.vidare.m_pFlow, &f.flow);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(StartGuideFlowRun, TheSourcePagesKindDecidesTheNextPages) {
    CScriptedMessageOutput messages;
    FlowFixture copy;
    // The kind changes while page 103 is running. The flow must read it again after each page: the
    // second page is then looked up in the copy list, which gives 160 instead of 104.
    copy.source.onRun = [&] { copy.flow.m_nKind = kStartGuideCopy; };
    EXPECT_EQ(copy.flow.Run(), IDOK);
    EXPECT_EQ(copy.log, (std::vector<std::string>{"103", "160"}));

    FlowFixture earlier;
    earlier.source.onRun = [&] { earlier.flow.m_nKind = kStartGuideEarlier; };
    EXPECT_EQ(earlier.flow.Run(), IDOK);
    EXPECT_EQ(earlier.log, (std::vector<std::string>{"103", "104", "105", "108"}));
}

TEST(StartGuideFlowRun, BackFromTheFirstPageRestartsAndBackStepsOnePage) {
    CScriptedMessageOutput messages;
    FlowFixture f;
    // Traced: 103 goes back and is shown again, then 103, 104, 105; 105 goes back to 104, whose
    // empty script answers IDOK, then 105 again, 107 twice because of the 7, and 108.
    f.source.results = {kStartGuideBack, IDOK};
    f.struktur.results = {kStartGuideBack, IDOK};
    f.mall.results = {7, IDOK};  // any other result shows the page again
    EXPECT_EQ(f.flow.Run(), IDOK);
    EXPECT_EQ(f.log, (std::vector<std::string>{"103", "103", "104", "105", "104", "105", "107", "107", "108"}));
}

TEST(StartGuideFlowRun, CancelAsksAndNoShowsThePageAgain) {
    CScriptedMessageOutput messages;
    FlowFixture f;
    // The page cancels twice. The first question is answered with No, so 104 is shown again; the
    // second is answered with Yes and ends the run with IDCANCEL.
    f.grund.results = {IDCANCEL, IDCANCEL};
    messages.QueueAnswer(IDNO);
    messages.QueueAnswer(IDYES);
    EXPECT_EQ(f.flow.Run(), IDCANCEL);
    EXPECT_EQ(f.log, (std::vector<std::string>{"103", "104", "104"}));
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].text, "Vill du avbryta skapandet av Bokslutet?");
    EXPECT_EQ(messages.boxes[0].type & MB_YESNO, MB_YESNO);
    // "Nej" the default: an Enter does not throw the guide's answers away.
    EXPECT_EQ(messages.boxes[0].type & 0xF00, MB_DEFBUTTON2);
}

TEST(StartGuideFlow, InterimMonthsOfATakenOverPeriod) {
    // Both ends count, so 1 to 31 January is one month and January 2013 to June 2014 is 18, the
    // longest period that is accepted. Nineteen months, or an end before the start, gives 0.
    EXPECT_EQ(CStartGuideFlow::CountInterimMonths(CPDate(2013, 1, 1), CPDate(2014, 6, 30)), 18);
    EXPECT_EQ(CStartGuideFlow::CountInterimMonths(CPDate(2013, 1, 1), CPDate(2014, 7, 31)), 0);
    EXPECT_EQ(CStartGuideFlow::CountInterimMonths(CPDate(2013, 1, 1), CPDate(2013, 1, 31)), 1);
    EXPECT_EQ(CStartGuideFlow::CountInterimMonths(CPDate(2013, 2, 1), CPDate(2013, 1, 31)), 0);
}

TEST(StartGuideRules, ClosingNameCharactersAndNamesInUse) {
    TempFolder folder;
    folder.Write("2023-12-31/x", "");
    // A plain file takes a name just as a folder does, as the "fil" case expects.
    folder.Write("fil", "");
    EXPECT_EQ(ClosingNameCharMessage(), "Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
    struct NameCase {
        const char* typed;
        ClosingNameCheck expected;
        const char* trimmed;
    };
    const NameCase cases[] = {
        {"  2024-12-31 ", ClosingNameCheck::kOk, "2024-12-31"},
        {"a.b", ClosingNameCheck::kForbiddenChar, "a.b"},
        {"a/b", ClosingNameCheck::kForbiddenChar, "a/b"},
        {"a\\b", ClosingNameCheck::kForbiddenChar, "a\\b"},
        {"a\"b", ClosingNameCheck::kForbiddenChar, "a\"b"},
        {"a|b", ClosingNameCheck::kForbiddenChar, "a|b"},
        {" 2023-12-31", ClosingNameCheck::kInUse, "2023-12-31"},
        {"fil", ClosingNameCheck::kInUse, "fil"},
    };
    for (const NameCase& c : cases) {
        CString name(c.typed);
        // The name is passed by reference and trimmed in place, also when it is refused. "
        // 2023-12-31" can only be found in use because the blank is removed before the folder is
        // looked up.
        EXPECT_EQ(CheckClosingName(name, folder.Cp1252()), c.expected) << c.typed;
        EXPECT_EQ(name, c.trimmed);
    }
    EXPECT_EQ(ClosingNameCheckMessage(ClosingNameCheck::kInUse), "Namnet som du angav är redan upptaget.");
}

TEST(StartGuideRules, ProposedFiscalYearAndName) {
    CString start, end;
    ProposeFiscalYear("0701-0630", start, end);
    EXPECT_EQ(start, "07-01");
    EXPECT_EQ(end, "06-30");
    // With the year end 06-30, March 2014 lies before the end month, so the last closed year is
    // 2013; August lies after it and gives 2014.
    EXPECT_EQ(ProposeClosingName(ProposeYear(end, CPDate(2014, 3, 15)), end), "2013-06-30");
    EXPECT_EQ(ProposeClosingName(ProposeYear(end, CPDate(2014, 8, 15)), end), "2014-06-30");
    ProposeFiscalYear("0701-063", start, end);  // eight characters: the default
    EXPECT_EQ(start, "01-01");
    EXPECT_EQ(end, "12-31");
    // The year changes on the first day of the end month, not on the end date itself: with 12-31,
    // 30 November still gives 2013 and 1 December gives 2014.
    EXPECT_EQ(ProposeYear(end, CPDate(2014, 11, 30)), 2013);
    EXPECT_EQ(ProposeYear(end, CPDate(2014, 12, 1)), 2014);
}

TEST(StartGuideRules, YearListsOfABrokenFiscalYear) {
    // For a broken year the given year is the one in which the fiscal year ends. The list reaches
    // from the year before it to two years after, so ends run from 2013 to 2016 and each start
    // lies a calendar year earlier.
    const auto lists = BuildFiscalYearLists("07-01", "06-30", 2014);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists.front().first, "2012-07-01");
    EXPECT_EQ(lists.front().second, "2013-06-30");
    EXPECT_EQ(lists.back().first, "2015-07-01");
    EXPECT_EQ(lists.back().second, "2016-06-30");
    // When the year starts on 01-01, start and end share the calendar year, so the first entry
    // starts in 2013 and not in 2012.
    const auto calendar = BuildFiscalYearLists("01-01", "12-31", 2014);
    EXPECT_EQ(calendar.front().first, "2013-01-01");
    EXPECT_EQ(calendar.front().second, "2013-12-31");
}

TEST(StartGuideRules, CommittedStartSetsEndAndPreviousYear) {
    FiscalYearDates dates;
    // The ends are the day before a start: the previous year ends the day before this one begins,
    // and this one the day before the same date a year later.
    ASSERT_TRUE(DatesFromFiscalStart("2014-02-01", dates));
    EXPECT_EQ(dates.previousStart, "2013-02-01");
    EXPECT_EQ(dates.previousEnd, "2014-01-31");
    EXPECT_EQ(dates.end, "2015-01-31");
    // A start on 1 March shows that the ends are counted by the calendar: the day before is 29
    // February in 2024 but 28 February in 2025.
    ASSERT_TRUE(DatesFromFiscalStart("2024-03-01", dates));
    EXPECT_EQ(dates.previousEnd, "2024-02-29");
    EXPECT_EQ(dates.end, "2025-02-28");
    EXPECT_FALSE(DatesFromFiscalStart("ingen", dates));
    CString start, end;
    // The new year starts the day after the given end and runs for twelve months.
    ASSERT_TRUE(NextFiscalYear("2013-12-31", start, end));
    EXPECT_EQ(start, "2014-01-01");
    EXPECT_EQ(end, "2014-12-31");
}

TEST(StartGuideRules, UsualFiscalYears) {
    EXPECT_TRUE(IsUsualFiscalYear(CPDate(2014, 1, 1), CPDate(2014, 12, 31)));
    EXPECT_TRUE(IsUsualFiscalYear(CPDate(2014, 5, 1), CPDate(2015, 4, 30)));
    EXPECT_TRUE(IsUsualFiscalYear(CPDate(2014, 9, 1), CPDate(2015, 8, 31)));
    // A full twelve months is not enough, since a start on 1 February is not among the usual ones.
    // The next case is one day short of a year.
    EXPECT_FALSE(IsUsualFiscalYear(CPDate(2014, 2, 1), CPDate(2015, 1, 31)));
    EXPECT_FALSE(IsUsualFiscalYear(CPDate(2014, 7, 1), CPDate(2015, 6, 29)));
}

TEST(StartGuideRules, MonthsSpin) {
    // A step that would pass 18 leaves the text alone. A result below 0 becomes 1, and an empty
    // text counts as 0, so one step up from it gives 1.
    EXPECT_EQ(SpinInterimMonths("18", 1), "18");
    EXPECT_EQ(SpinInterimMonths("1", -1), "1");  // exactly 0 leaves the text
    EXPECT_EQ(SpinInterimMonths("0", -1), "1");
    EXPECT_EQ(SpinInterimMonths("", 1), "1");
    EXPECT_EQ(SpinInterimMonths("6", 1), "7");
}

TEST(StartGuideRules, PeriodEndOfAnnualAndInterim) {
    // An annual report ends with the fiscal year whatever the months say. An interim period ends
    // the day before the start moved on by the months: six months from 1 January is 30 June. No
    // months gives an empty text, and 14 months stops at the fiscal year's end.
    EXPECT_EQ(GetPeriodEndText("2014-01-01", "2014-12-31", true, 6), "2014-12-31");
    EXPECT_EQ(GetPeriodEndText("2014-01-01", "2014-12-31", false, 6), "2014-06-30");
    EXPECT_EQ(GetPeriodEndText("2014-07-01", "2015-06-30", false, 1), "2014-07-31");
    EXPECT_TRUE(GetPeriodEndText("2014-01-01", "2014-12-31", false, 0).IsEmpty());
    EXPECT_EQ(GetPeriodEndText("2014-01-01", "2014-12-31", false, 14), "2014-12-31");
}

TEST(StartGuideRules, RuleSetOfATemplateFile) {
    TempFolder folder;
    // What counts is whether #K3 has been read when #RRTYP comes. In k3efter.usr it comes too
    // late, so the file passes as one without K3. The type is compared without regard to case, as
    // "rrfunk" shows.
    folder.Write("kost.usr", "#PART BRM\r\n#RRTYP RRKOST\r\n");
    folder.Write("k3efter.usr", "#RRTYP RRFUNK\r\n#K3\r\n");
    folder.Write("k3.usr", "#K3\r\n#RRTYP rrfunk\r\n");
    folder.Write("annan.usr", "#RRTYP ANNAN\r\n#PART BRM\r\n");
    struct RuleCase {
        const char* file;
        bool k3;
        bool result;
        bool mismatch;
    };
    const RuleCase cases[] = {
        {"kost.usr", false, true, false},     {"kost.usr", true, false, true},
        {"k3efter.usr", true, false, true},   {"k3efter.usr", false, true, false},
        {"k3.usr", true, true, false},        {"k3.usr", false, false, true},
        {"annan.usr", false, false, false},   {"saknas.usr", false, false, false},
    };
    for (const RuleCase& c : cases) {
        // Set anew for each case, so that a mismatch from the case before cannot show up in this
        // one. An unknown type or a file that does not exist returns false without a mismatch,
        // which lets the caller tell the two refusals apart.
        bool mismatch = false;
        EXPECT_EQ(ReadMallRegelverk(c.k3, mismatch, folder.Cp1252() + c.file), c.result) << c.file << c.k3;
        EXPECT_EQ(mismatch, c.mismatch) << c.file << c.k3;
    }
}

}  // namespace

/*
 * Checks the texts and decisions that a year-end closing derives from its own fields: periods,
 * numbered named values, units, company-kind keywords, lock texts and the question asked before a
 * locked closing is changed. The fixture puts dates on one group and reads the resulting texts
 * back by index. Several tests change that group in steps, so an expectation depends on the dates,
 * notes and flags set above it as well as on the shell's settings. Answers to message boxes are
 * queued before the call that asks.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "model/data/BaseBokfData.h"
#include "model/services/KHAppData.h"
#include "model/services/ReportCtrl.h"

namespace {

using namespace modeltest;

class BaseBokfDataTest : public ModelTest {
protected:
    // The return value 1 is checked as well, because an unknown index also gives an empty text;
    // without the check an expected "" could pass for the wrong reason.
    CString Named(int index) {
        CString name, value;
        EXPECT_EQ(group.GetNamedValue(index, name, value), 1) << index;
        return value;
    }
    CString NameOf(int index) {
        CString name, value;
        group.GetNamedValue(index, name, value);
        return name;
    }
    // The year's end and the period's end get the same date, so these tests do not tell which of
    // the two a text is built from.
    void SetYear(const char* start, const char* end) {
        group.m_RakStart = Date(start);
        group.m_RakSlut = Date(end);
        group.m_PeriodSlut = Date(end);
    }
    void SetPrevious(const char* start, const char* end) {
        group.m_FgPeriodStart = Date(start);
        group.m_FgPeriodSlut = Date(end);
        group.m_FgRakSlut = Date(end);
    }
};

// The split form joins the two years even when they are equal ("2013/2013"). The year alone needs
// exactly one calendar year; a broken year or two whole years fall back to both dates. Empty dates
// leave their side of the separator blank.
TEST(FormatPeriod, YearAloneSplitYearsOrBothDates) {
    struct Case {
        const char* start;
        const char* end;
        bool yearOnly;
        bool split;
        const char* expected;
    };
    const Case cases[] = {
        {"2013-01-01", "2013-12-31", true, false, "2013"},
        {"2013-01-01", "2013-12-31", false, false, "2013-01-01 - 2013-12-31"},
        {"2013-01-01", "2013-12-31", false, true, "2013/2013"},
        {"2012-05-01", "2013-04-30", true, true, "2012/2013"},
        {"2012-05-01", "2013-04-30", true, false, "2012-05-01 - 2013-04-30"},
        {"2012-01-01", "2013-12-31", true, false, "2012-01-01 - 2013-12-31"},  // two calendar years
        {"", "2013-12-31", true, false, " - 2013-12-31"},
        {"", "", false, true, "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPeriod(Date(c.start), Date(c.end), c.yearOnly, c.split), c.expected) << c.start << " " << c.end;
}

TEST_F(BaseBokfDataTest, NamesOfTheNamedValues) {
    const char* names[] = {"Företagsnamn", "Orgnr",     "Räkenskapsår", "Räkår",        "FgRäkår",   "FFgRäkår",
                           "FFFgRäkår",    "FFFFgRäkår", "RäkårLångt",  "FgRäkårLångt", "Räkenskapsår start",
                           "Räkenskapsår slut", "Kundnr", "AktÅrRR",   "FgÅrRR",       "FFgÅrRR",   "FFFgÅrRR",
                           "FFFFgÅrRR",    "MAktÅrRR",  "MFgÅrRR",      "AktÅrBR",      "FgÅrBR",    "FFgÅrBR",
                           "FFFgÅrBR",     "FFFFgÅrBR", "EnhetKr",      "EnhetKrEng"};
    for (int i = 0; i < 27; ++i) EXPECT_EQ(NameOf(i), names[i]) << i;
    // The preset texts show that an unknown index empties both outputs instead of leaving the
    // caller's old values in them.
    CString name = "x", value = "y";
    EXPECT_EQ(group.GetNamedValue(27, name, value), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "");
    EXPECT_EQ(group.GetNamedValue(-1, name, value), 0);
}

TEST_F(BaseBokfDataTest, FiscalYearTexts) {
    SetYear("2013-01-01", "2013-12-31");
    EXPECT_EQ(Named(0), "Koncernen AB");
    EXPECT_EQ(Named(1), "556000-0001");
    EXPECT_EQ(Named(12), "K-1001");
    EXPECT_EQ(Named(2), "2013-01-01 - 2013-12-31");
    // Index 3 shortens the year: 2013 for a calendar year and 2012/2013 for a broken one. Index 8
    // gives the same 2013 but writes a broken year with both dates.
    EXPECT_EQ(Named(3), "2013");
    EXPECT_EQ(Named(8), "2013");
    EXPECT_EQ(Named(10), "2013-01-01");
    EXPECT_EQ(Named(11), "2013-12-31");
    EXPECT_EQ(Named(20), "2013-12-31");

    SetYear("2012-05-01", "2013-04-30");
    EXPECT_EQ(Named(3), "2012/2013");
    EXPECT_EQ(Named(8), "2012-05-01 - 2013-04-30");
    // In the heading texts the two dates stand on separate lines, with the hyphen closing the
    // first line and no blanks around it.
    EXPECT_EQ(Named(13), "2012-05-01-\r\n2013-04-30");
}

TEST_F(BaseBokfDataTest, PreviousYearsMoveBackKeepingMonthAndDay) {
    SetYear("2013-01-01", "2013-12-31");
    SetPrevious("2011-07-01", "2012-06-30");
    EXPECT_EQ(Named(4), "2011/2012");
    EXPECT_EQ(Named(9), "2011-07-01 - 2012-06-30");
    // Indexes 5, 6 and 7 are counted back from the previous period, not from the current year:
    // 2011/2012 gives 2010/2011, 2009/2010 and 2008/2009.
    EXPECT_EQ(Named(5), "2010/2011");
    EXPECT_EQ(Named(6), "2009/2010");
    EXPECT_EQ(Named(7), "2008/2009");
    EXPECT_EQ(Named(21), "2012-06-30");
    EXPECT_EQ(Named(22), "2011-06-30");
    EXPECT_EQ(Named(24), "2009-06-30");

    // The previous period ends on a leap day. One year back there is no 29 February, so the end
    // becomes 2011-02-28 rather than running over into March.
    SetPrevious("2011-03-01", "2012-02-29");
    EXPECT_EQ(Named(22), "2011-02-28");
    EXPECT_EQ(Named(14), "2011-03-01-\r\n2012-02-29");
    EXPECT_EQ(Named(15), "2010-03-01-\r\n2011-02-28");  // twelve months back, clamped
    EXPECT_EQ(Named(17), "2008-03-01-\r\n2009-02-28");

    // Without a previous period end the earlier years are empty.
    group.m_FgPeriodSlut = CPDateEx();
    EXPECT_EQ(Named(5), "");
    EXPECT_EQ(Named(21), "");
    EXPECT_EQ(Named(23), "");
}

TEST_F(BaseBokfDataTest, NotesUnderTheIncomeStatementHeadings) {
    SetYear("2013-01-01", "2013-12-31");
    SetPrevious("2012-01-01", "2012-12-31");
    EXPECT_EQ(Named(13), "2013-01-01-\r\n2013-12-31");
    group.m_strPeriodNot = "12 månader";
    EXPECT_EQ(Named(13), "2013-01-01-\r\n2013-12-31\r\n12 månader");
    // Once the current period has a note, the headings without one get a third line holding a
    // single blank, so that the headings have the same number of lines.
    EXPECT_EQ(Named(14), "2012-01-01-\r\n2012-12-31\r\n ");
    EXPECT_EQ(Named(15), "2011-01-01-\r\n2011-12-31\r\n ");

    group.m_ModerPeriodStart = Date("2013-01-01");
    group.m_ModerPeriodSlut = Date("2013-06-30");
    // The parent company's headings use notes of their own: index 18 has dates but no note and
    // gets the blank line, while index 19 has a note but no dates and keeps just the separator
    // above it.
    group.m_strModerFgPeriodNot = "Förra";
    EXPECT_EQ(Named(18), "2013-01-01-\r\n2013-06-30\r\n ");
    EXPECT_EQ(Named(19), " - \r\nFörra");
}

TEST_F(BaseBokfDataTest, YearAloneFollowsTheSettingAndTheTwinPeriod) {
    SetYear("2013-01-01", "2013-12-31");
    SetPrevious("2011-07-01", "2012-06-30");
    // The setting alone is not enough. The current and the previous period must both be calendar
    // years; otherwise both headings keep their dates, although 2013 on its own would qualify.
    ShellServices().yearOnly = true;
    EXPECT_EQ(Named(13), "2013-01-01-\r\n2013-12-31");  // the previous period is no calendar year
    EXPECT_EQ(Named(14), "2011-07-01-\r\n2012-06-30");

    SetPrevious("2012-01-01", "2012-12-31");
    EXPECT_EQ(Named(13), "2013");
    EXPECT_EQ(Named(14), "2012");
    EXPECT_EQ(Named(15), "2011");

    // No previous dates at all: the year alone.
    SetPrevious("", "");
    EXPECT_EQ(Named(13), "2013");
    group.m_ModerPeriodStart = Date("2013-01-01");
    group.m_ModerPeriodSlut = Date("2013-12-31");
    EXPECT_EQ(Named(18), "2013");

    ShellServices().yearOnly = false;
    EXPECT_EQ(Named(13), "2013-01-01-\r\n2013-12-31");
}

TEST_F(BaseBokfDataTest, UnitTexts) {
    EXPECT_EQ(Named(25), "kr");
    EXPECT_EQ(Named(26), "SEK");
    group.m_Enhet.Set(1, "SEK");
    EXPECT_EQ(Named(25), "kkr");
    EXPECT_EQ(Named(26), "KSEK");
    // Units are stored as an index: 1 stands for thousands and 2 for millions. An index outside
    // these, such as 3, divides by 1 and so leaves amounts unchanged.
    EXPECT_EQ(CBaseBokfData::DivisorOfIndex(1), 1000);
    EXPECT_EQ(CBaseBokfData::DivisorOfIndex(2), 1000000);
    EXPECT_EQ(CBaseBokfData::DivisorOfIndex(3), 1);
    // The second unit has an index of its own; the first one, set to thousands above, must not
    // affect its divisor.
    group.m_nEnhet2 = 2;
    EXPECT_EQ(group.GetEnhetDivisor2(), 1000000);
}

TEST_F(BaseBokfDataTest, BaseOperationsWithoutDetails) {
    // The year-end data object alone, without the group's overrides.
    struct Closing : CBaseBokfData {
        CString GetKundnr() const override { return "K-1"; }
        CString GetOrgnr() const override { return "556000-0001"; }
        CString GetNamn() const override { return "Bokslutet"; }
        bool AskStorlek(void*) override { return false; }
        void ShowLockDialog() override {}
    } closing;
    CString name = "x", value = "y";
    // Without company details the base class answers 0 and empties both outputs, in the same way
    // as an unknown named value.
    EXPECT_EQ(closing.GetFtgUppgift(0, name, value, false), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "");
    EXPECT_EQ(closing.GetFtgUppgiftVarde(3, true), "");
    EXPECT_FALSE(closing.SetNamedValue("VD", "Anna"));
    EXPECT_TRUE(closing.IsSameName("VD", "VD"));
    EXPECT_FALSE(closing.IsSameName("VD", "vd"));
    EXPECT_EQ(closing.GetFtgNamn(), "Bokslutet");
    EXPECT_EQ(closing.GetTitelNamn(), "Bokslutet");
    EXPECT_FALSE(closing.IsReadOnly());
    CReportCtrl* first = closing.GetReportCtrl();
    ASSERT_NE(first, nullptr);
    // A reset must not leave the closing without a controller: the next request has to give one
    // again. The earlier pointer is not used after this.
    closing.ResetReportCtrl();
    EXPECT_NE(closing.GetReportCtrl(), nullptr);
}

TEST_F(BaseBokfDataTest, CompanyKindKeywords) {
    // Stands in for the amount lookup: it keeps the list it was asked about and gives a fixed
    // answer, so the tests see both what was passed on and how the answer counts.
    struct Condition : CSaldoCondition {
        bool HasNonZeroSaldo(const CString& list) override {
            asked = list;
            return answer;
        }
        bool answer = true;
        CString asked;
    };
    // sizeSet 0 means that the size is not decided, and then "LITET ÅR" matches even kind 2. Under
    // framework 3 the size word counts only after KTRE: "KTRE LITET" can match, while "LITET" and
    // "LITET KTRE" do not.
    struct Case {
        int sizeSet;
        int kind;
        int large;
        int parent;
        int sub;
        int framework;
        const char* list;
        bool expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, "LITET ÅR", true},
        {1, 2, 0, 0, 0, 0, "LITET ÅR", false},
        {0, 2, 0, 0, 0, 0, "LITET ÅR", true},
        {1, 2, 0, 0, 0, 0, "", true},
        {1, 0, 1, 0, 0, 0, "LITET", false},
        {1, 0, 1, 0, 0, 0, "STORT", true},
        {1, 1, 1, 0, 0, 0, "STORT", false},
        {1, 0, 0, 0, 0, 0, "TIOTJUGOFYRA", true},
        {1, 1, 0, 0, 0, 0, "ÅB", true},
        {1, 2, 0, 0, 0, 0, "ÅB DELÅR", true},
        {1, 0, 0, 1, 0, 0, "SAMTRAKMODER", true},
        {1, 0, 0, 0, 1, 0, "SAMTRAKMODER", false},
        {1, 0, 0, 0, 1, 0, "SAMTRAKDOTTER", true},
        {1, 0, 0, 0, 1, 0, "SAMTRAKBOLAG", true},
        {1, 0, 0, 0, 0, 0, "SAMTRAKBOLAG", false},
        {1, 0, 0, 0, 0, 0, "KTRE", false},
        {1, 0, 0, 0, 0, 0, "litet", false},
        {1, 0, 0, 0, 0, 0, "  LITET   ", true},
        {1, 0, 0, 0, 0, 3, "LITET", false},
        {1, 0, 0, 0, 0, 3, "KTRE", true},
        {1, 2, 0, 0, 0, 3, "KTRE", true},
        {1, 0, 0, 0, 0, 3, "KTRE LITET", true},
        {1, 2, 0, 0, 0, 3, "KTRE LITET", false},
        {1, 0, 0, 0, 0, 3, "LITET KTRE", false},
    };
    // All six fields are set for each case because the group is shared; a field left out would
    // carry over from the case before.
    for (const Case& c : cases) {
        group.m_bStorlekSatt = c.sizeSet;
        group.m_nBokslutTyp = c.kind;
        group.m_bStortForetag = c.large;
        group.m_bKoncernModer = c.parent;
        group.m_bKoncernDotter = c.sub;
        group.m_nRegelverk = c.framework;
        EXPECT_EQ(group.MatchFtgTyp(nullptr, c.list), c.expected) << c.list << " kind " << c.kind;
    }

    // A last word with a "." is the amount condition.
    group.m_bStorlekSatt = 1;
    group.m_nBokslutTyp = 0;
    group.m_bStortForetag = 0;
    group.m_nRegelverk = 0;
    Condition condition;
    // Only the last word is handed to the condition; the keyword in front of it is judged by the
    // group itself.
    EXPECT_TRUE(group.MatchFtgTyp(&condition, "LITET K.EKB4,EKB5"));
    EXPECT_EQ(condition.asked, "K.EKB4,EKB5");
    EXPECT_TRUE(group.MatchFtgTyp(&condition, "K.EKB4"));
    // The condition answers true here, yet the result is false: the keywords and the amount must
    // both hold.
    EXPECT_FALSE(group.MatchFtgTyp(&condition, "STORT K.EKB4"));
    condition.answer = false;
    EXPECT_FALSE(group.MatchFtgTyp(&condition, "LITET K.EKB4"));
    // With nobody to ask about the amount, the list does not match, although LITET on its own
    // would.
    EXPECT_FALSE(group.MatchFtgTyp(nullptr, "LITET K.EKB4"));
}

// The keywords ask the closing's own rule set: a second group under K3
// beside the open group that is not, and the other way round.
TEST_F(BaseBokfDataTest, TheKeywordsAskTheClosingsOwnRuleSet) {
    CSamtrakData other;
    // Makes sure that the second group is not the open one. Otherwise a keyword check that asked
    // the open group would pass unnoticed.
    ASSERT_NE(&other, GetSamtrakData());
    for (CSamtrakData* closing : std::initializer_list<CSamtrakData*>{&group, &other}) {
        closing->m_bStorlekSatt = 1;
        closing->m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        closing->m_bStortForetag = 0;
    }
    group.m_nRegelverk = 0;
    other.m_nRegelverk = 3;
    EXPECT_TRUE(other.MatchFtgTyp(nullptr, "KTRE"));
    EXPECT_FALSE(other.MatchFtgTyp(nullptr, "LITET"));
    EXPECT_FALSE(group.MatchFtgTyp(nullptr, "KTRE"));
    EXPECT_TRUE(group.MatchFtgTyp(nullptr, "LITET"));
    // The rule sets change places, so an answer that always came from the first group, or from the
    // latest one made, fails in one of the two halves.
    group.m_nRegelverk = 3;
    other.m_nRegelverk = 0;
    EXPECT_FALSE(other.MatchFtgTyp(nullptr, "KTRE"));
    EXPECT_TRUE(other.MatchFtgTyp(nullptr, "LITET"));
    EXPECT_TRUE(group.MatchFtgTyp(nullptr, "KTRE"));
    group.m_nRegelverk = 0;
}

TEST_F(BaseBokfDataTest, LockTextByPermissionAndFlags) {
    EXPECT_EQ(group.GetLockText(), "");
    // The annual report's lock shows no text by itself; it is mentioned only together with the
    // closing's lock.
    group.m_bLastAR = 1;
    EXPECT_EQ(group.GetLockText(), "");
    group.m_bLastBokslut = 1;
    EXPECT_EQ(group.GetLockText(), "Låst bokslut/ÅR");
    group.m_bLastAR = 0;
    EXPECT_EQ(group.GetLockText(), "Låst bokslut");
    CKHAppData launch;
    launch.m_bReadWrite = 0;
    // The shell keeps the address of the local object, so the change to m_bReadWrite further down
    // takes effect without setting it again. Missing write permission goes before the lock flags:
    // the closing is still locked here, but the text is "Skrivskyddat".
    ShellServices().khData = &launch;
    EXPECT_EQ(group.GetLockText(), "Skrivskyddat");
    launch.m_bReadWrite = 1;
    EXPECT_EQ(group.GetLockText(), "Låst bokslut");
}

TEST_F(BaseBokfDataTest, QueryUnlockAsksBeforeAChangeOfALockedClosing) {
    // Counts the title refreshes: an unlock is expected to cause one, a refused question none.
    int titles = 0;
    ShellServices().refreshMainFrameTitle = [&] { ++titles; };

    // Nothing locked: the change goes ahead and marks the data modified.
    EXPECT_EQ(group.QueryUnlock(false), 1);
    EXPECT_EQ(group.IsModified(), 1);
    EXPECT_TRUE(messages.boxes.empty());

    // The first call marked the data as modified. That is undone here so that the check after the
    // "No" answer means something.
    group.SetModified(0);
    group.m_bLastBokslut = 1;
    group.m_bLastAR = 1;
    // The argument chooses the wording and the lock: true asks about the annual report, false
    // about the closing. "No" returns 0 and leaves both the lock and the modified mark as they
    // were.
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(group.QueryUnlock(true), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
    // Only the button bits of the box type are compared, so an icon or a default button may be
    // added without breaking the test.
    EXPECT_EQ(messages.boxes[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(group.m_bLastAR, 1);
    EXPECT_EQ(group.IsModified(), 0);

    messages.QueueAnswer(IDYES);
    EXPECT_EQ(group.QueryUnlock(true), 1);
    EXPECT_EQ(group.m_bLastAR, 0);
    EXPECT_EQ(group.m_bLastBokslut, 1);  // the closing stays locked
    EXPECT_EQ(group.IsModified(), 1);
    EXPECT_EQ(titles, 1);

    // Both locks are on again, as the closing's was never released. Unlocking the closing releases
    // the annual report too, but not the other way round, and the title is refreshed once for the
    // pair.
    group.m_bLastAR = 1;
    messages.QueueAnswer(IDYES);
    EXPECT_EQ(group.QueryUnlock(false), 1);
    EXPECT_EQ(messages.boxes.back().text, "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(group.m_bLastAR, 0);
    EXPECT_EQ(group.m_bLastBokslut, 0);
    EXPECT_EQ(titles, 2);

    group.m_bLastBokslut = 1;
    messages.QueueAnswer(IDNO);
    EXPECT_EQ(group.QueryUnlock(false), 0);
    EXPECT_EQ(group.m_bLastBokslut, 1);

    // Only the annual report's own lock is asked about for the annual report.
    const size_t asked = messages.boxes.size();
    EXPECT_EQ(group.QueryUnlock(true), 1);
    EXPECT_EQ(messages.boxes.size(), asked);

    CKHAppData launch;
    // Without write permission both calls answer 0, even the one for the annual report, which has
    // no lock of its own and was allowed just above.
    launch.m_bReadWrite = 0;
    ShellServices().khData = &launch;
    EXPECT_EQ(group.QueryUnlock(false), 0);
    EXPECT_EQ(group.QueryUnlock(true), 0);
}

}  // namespace

// The company-table row dialog's rules: the ids of entries, the proposed
// row id, the overlap question and the checks on OK in their order.
#include <gtest/gtest.h>

#include <set>

#include "foundation/format/StrUtil.h"
#include "setup/TablaFixture.h"
#include "setup/SetupTestSupport.h"
#include "setup/rows/ChangeRadIds.h"
#include "setup/rows/ChangeRadRules.h"

namespace {

using setuptest::SetupTest;

// The id is cut at the last dash because names may hold dashes themselves: "Över- och underkurs -
// EKB5" gives EKB5. Without a dash, or with nothing after it, the id is empty.
TEST(RadIdOfEntry, IsTheTextAfterTheLastDash) {
    struct Case {
        const char* name;
        const char* entry;
        const char* id;
    };
    const Case cases[] = {
        {"name and id", "Kassa och bank - EKB4", "EKB4"},
        {"a dash in the name", "Över- och underkurs - EKB5", "EKB5"},
        {"blanks trimmed", "Kassa -  EKB4  ", "EKB4"},
        {"no dash", "Kassa och bank", ""},
        {"a dash at the end", "Kassa -", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RadIdOfEntry(c.entry), c.id);
    }
    // Text made by RadEntryText must be readable by RadIdOfEntry, since the dialog's lists carry
    // the id inside the entry text.
    EXPECT_EQ(RadIdOfEntry(RadEntryText("Kassa och bank", "EKB4")), "EKB4");
}

// The arguments are the proposed id, the row's current id and a test for taken ids. A taken
// proposal gets _1, _2 and so on until one is free.
TEST(MakeUniqueRadId, KeepsTheCurrentIdOrCountsOn) {
    const std::set<std::string> taken = {"EKB4", "EKB4_1", "EKS1"};
    // The set orders its strings with regard to case, so a lookup in it would miss "eks1". The
    // scan with CompareNoCase finds it.
    const auto exists = [&](const CString& id) {
        for (const std::string& t : taken)
            if (id.CompareNoCase(t.c_str()) == 0) return true;
        return false;
    };
    // An equal current id keeps the proposal; case counts for that test.
    EXPECT_EQ(MakeUniqueRadId("EKB4", "EKB4", exists), "EKB4");
    // "ekb4" does not equal the proposal exactly, so the proposal is not kept. EKB4 and EKB4_1 are
    // taken, which leaves EKB4_2.
    EXPECT_EQ(MakeUniqueRadId("EKB4", "ekb4", exists), "EKB4_2");
    // With no current id, as for a new row, a taken proposal is never kept.
    EXPECT_EQ(MakeUniqueRadId("EKB4", "", exists), "EKB4_2");
    // Another row's id is found without regard to case.
    EXPECT_EQ(MakeUniqueRadId("eks1", "", exists), "eks1_1");
    // A free proposal comes back without a suffix.
    EXPECT_EQ(MakeUniqueRadId("EKB9", "", exists), "EKB9");
}

TEST(KontoOverlapQuestion, ListsAtMostFiveLines) {
    std::vector<CString> lines;
    // Seven lines, 3001 to 3007, are two over the limit: the first five are listed and "..."
    // stands for the rest.
    for (int i = 1; i <= 7; ++i) lines.push_back(FormatString("%d - Rad %d", 3000 + i, i));
    const CString text = KontoOverlapQuestion(lines);
    EXPECT_EQ(text,
              "Det finns konton i baskontointervallet som redan finns på andra tablårader. Baskontona finns på "
              "nedanstående rad(er):\n\nBaskonton - Tablårad\n3001 - Rad 1\n3002 - Rad 2\n3003 - Rad 3\n3004 - Rad "
              "4\n3005 - Rad 5\n...\n\nSka dubblettkontona tas bort från ovanstående rad(er)?");
    // Exactly five lines fit, so the dots must be gone; this pins the limit from its other side.
    lines.resize(5);
    EXPECT_EQ(KontoOverlapQuestion(lines).Find("..."), -1);
}

// Runs the rules against a real column table filled by the fixture instead of a hand-written test
// for ids.
class ChangeRadTable : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        tablatest::FillTable(group);
    }
};

TEST_F(ChangeRadTable, ProposesTheNextFreeIdOfTheTable) {
    // This overload looks the ids up in the table. The answer _2 means that EKB4 and EKB4_1 are
    // both rows there.
    EXPECT_EQ(MakeUniqueRadId("EKB4", "", group.m_KolumnHanterare), "EKB4_2");
    EXPECT_EQ(MakeUniqueRadId("EKB4", "EKB4", group.m_KolumnHanterare), "EKB4");
    EXPECT_EQ(MakeUniqueRadId("EKS9", "", group.m_KolumnHanterare), "EKS9");
}

TEST_F(ChangeRadTable, OverlapLinesNameTheOtherRows) {
    // EKB4 is the row being edited, so its own accounts are not reported against it.
    const std::vector<CString> lines = KontoOverlapLines("1500..1950", "EKB4", group.m_KolumnHanterare);
    ASSERT_EQ(lines.size(), 2u);
    // The lines are not sorted by account: 1910 comes before 1500..1599.
    EXPECT_EQ(lines[0], "1910 - Kassa");
    EXPECT_EQ(lines[1], "1500..1599 - Kundfordringar");
    // A new row (not in the table) is not asked about.
    EXPECT_TRUE(KontoOverlapLines("1500..1950", "NY1", group.m_KolumnHanterare).empty());
}

TEST_F(ChangeRadTable, OverlapQuestionDecides) {
    // Answers count the buttons from 1, so 2 is "&Nej" and makes the check return false.
    messages.QueueAnswer(2);
    EXPECT_FALSE(CheckKontoIntervallOverlap("1910", "EKBR3A", group.m_KolumnHanterare));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].captions, "&Ja;&Nej");
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    // Escape counts as "&Nej", although "&Ja" is the default button.
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);
    messages.QueueAnswer(1);
    EXPECT_TRUE(CheckKontoIntervallOverlap("1910", "EKBR3A", group.m_KolumnHanterare));
    // No other row holds 8000, so the check passes without asking; the box count below stays at
    // two.
    EXPECT_TRUE(CheckKontoIntervallOverlap("8000", "EKBR3A", group.m_KolumnHanterare));
    EXPECT_EQ(messages.boxes.size(), 2u);
}

TEST(CheckChangeRadInput, RefusesInOrderWithTheFocus) {
    // This input passes all checks. The cases below alter it just enough to reach one rule.
    ChangeRadInput good;
    good.newRow = true;
    good.interval = "3000-3099";
    good.name = "Ny rad";
    good.tillhorRadId = "EKB4";
    good.hasGroupSelection = true;
    struct Case {
        const char* name;
        ChangeRadInput input;
        const char* message;
        int focus;
    };
    // Works on a copy of good, so no case affects another.
    auto with = [&](auto change) {
        ChangeRadInput input = good;
        change(input);
        return input;
    };
    const Case cases[] = {
        {"all given", good, "", 0},
        {"a bad interval comes first",
         with([](ChangeRadInput& i) {
             // The name is emptied too. That the interval's message comes back proves that the
             // interval is checked before the name.
             i.interval = "30";
             i.name = "";
         }),
         "Felaktigt kontointervall (30).\n\nAnge ett eller flera konton eller kontointervall med kommatecken mellan, "
         "t ex 1010..1079,1085,1090..1099",
         IDC_CHANGERAD_INTERVALL},
        {"no name", with([](ChangeRadInput& i) { i.name = ""; }), "Tablåradens benämning måste anges",
         IDC_CHANGERAD_NAMN},
        {"no belongs-to", with([](ChangeRadInput& i) { i.tillhorRadId = ""; }), "Måste ange vad tablåraden tillhör",
         IDC_CHANGERAD_TILLHOR},
        {"a heading", with([](ChangeRadInput& i) { i.tillhorIsHeading = true; }),
         "Kan ej tillhöra en rubrikrad i företagstablån", IDC_CHANGERAD_TILLHOR},
        {"the heading EKFR1 may be chosen",
         with([](ChangeRadInput& i) {
             // The lower-case id shows that the exception for this heading ignores case.
             i.tillhorIsHeading = true;
             i.tillhorRadId = "ekfr1";
         }),
         "", 0},
        {"the heading EKBR3 may be chosen",
         with([](ChangeRadInput& i) {
             i.tillhorIsHeading = true;
             i.tillhorRadId = "EKBR3";
         }),
         "", 0},
        {"a changed heading row may belong to a heading",
         with([](ChangeRadInput& i) {
             // The heading refusal does not apply here: the row already exists and has kind 1.
             i.newRow = false;
             i.kind = 1;
             i.tillhorIsHeading = true;
         }),
         "", 0},
        {"no place in the group", with([](ChangeRadInput& i) { i.hasGroupSelection = false; }),
         "Måste ange placering av raden", IDC_CHANGERAD_PLACERA},
        {"a changed row needs no place", with([](ChangeRadInput& i) {
             // Two things a new row must have are missing at once, yet a changed row passes
             // without them.
             i.newRow = false;
             i.hasGroupSelection = false;
             i.tillhorRadId = "";
         }),
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString normalized;
        const ChangeRadRefusal refusal = CheckChangeRadInput(c.input, normalized);
        // An empty message with focus id 0 means that the input was accepted.
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.focusId, c.focus);
    }
    CString normalized;
    (void)CheckChangeRadInput(good, normalized);
    // The check also hands back the interval in the table's own form: the dash in 3000-3099
    // becomes two dots.
    EXPECT_EQ(normalized, "3000..3099");
}

}  // namespace

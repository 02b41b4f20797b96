// The template editor's and row dialog's rules: the duplicate question and
// removal, the numbered template findings, the delete questions and the
// headings-only expansion.
#include <gtest/gtest.h>

#include "setup/SetupTestSupport.h"
#include "setup/editor/BrRrEditorRules.h"
#include "setup/editor/FakeTemplateCheck.h"

namespace {

using setuptest::AddEnd;
using setuptest::CFakeTemplateCheck;
using setuptest::AddRow;
using setuptest::SetupTest;

// In the first case two rows are given, but the one without text gets no line and does not count,
// so the question ends in the singular "rad". Two rows with text give "rader". The tab between id
// and name is shown as a space.
TEST(DuplicateRadIdQuestion, OneLineOrMany) {
    const CString head =
        "Ett rad-id finns redan på en annan rad. Rad-id finns på nedanstående rad:\n\nRad-id Balans-/Resultaträkningsrad";
    EXPECT_EQ(DuplicateRadIdQuestion({{"EKB4\tKassa och bank", 5}, {"", 6}}),
              head + "\nEKB4 Kassa och bank\n\nSka alla dubblettrad-id tas bort från ovanstående rad?");
    EXPECT_EQ(DuplicateRadIdQuestion({{"EKB4\tKassa", 5}, {"EKB5\tBank", 7}}),
              head + "\nEKB4 Kassa\nEKB5 Bank\n\nSka alla dubblettrad-id tas bort från ovanstående rader?");
}

// Empty findings take no number: "Överlapp" is the fourth entry but becomes number 2. With nothing
// but empty findings the text is empty, which callers can take as no remarks.
TEST(TemplateCheckText, NumbersTheFindingsOnly) {
    EXPECT_TRUE(TemplateCheckText({"", ""}).IsEmpty());
    EXPECT_EQ(TemplateCheckText({"", "Dubblett\tEKB4", "", "Överlapp"}), "1. Dubblett EKB4\n\n2. Överlapp");
}

// A row without a name gets the general question even when it has rows below, as the last case
// shows.
TEST(DeleteRowQuestion, ByNameAndRowsBelow) {
    EXPECT_EQ(DeleteRowQuestion("Kassa", true), "Ska 'Kassa' och dess underbilagor tas bort?");
    EXPECT_EQ(DeleteRowQuestion("Kassa", false), "Ska 'Kassa' tas bort?");
    EXPECT_EQ(DeleteRowQuestion("", true), "Ska aktuell rad tas bort?");
}

class EditorRules : public SetupTest {
protected:
    // The base SetUp runs first, as it resets the shell services. The group's row deliberately has
    // the same unique id, 5, as the parent's "Kassa och bank", so a removal in the wrong tree is
    // noticed.
    void SetUp() override {
        SetupTest::SetUp();
        CBrRrTreeNodePtrList& br = BrModer();
        AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
        AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4);
        AddRow(br, kBrRrRubrik, 2, "Kassa och bank", 5, "EKB4\tEKB4_1\tEKS1");
        AddRow(br, kBrRrSumma, 2, "S:a omsättningstillgångar", 6);
        AddRow(br, kBrRrLinje, 1, "", 7);
        AddRow(br, kBrRrTopRubrik, 0, "SKULDER", 8);
        AddRow(br, kBrRrSumma, 1, "S:a skulder", 9);
        AddEnd(br);
        AddRow(RrModer(), kBrRrRubrik, 1, "Intäkter", 20, "RRI\tEKB4");
        AddEnd(RrModer());
        AddRow(BrSamtrak(), kBrRrRubrik, 1, "Kassa (samtrak)", 5, "EKB4");
        AddEnd(BrSamtrak());
    }
};

TEST_F(EditorRules, RemovingDuplicatesKeepsTheOtherIdsAndMarksTheGroup) {
    // Cleared so that the 1 read further down can only come from the removal.
    group.SetModified(0);
    // The unique id is looked for in the parent company's BR, then its RR.
    EXPECT_TRUE(RemoveDuplicateRadIds("ekb4\tEKS1", 5, false));
    EXPECT_EQ(BrModer().FindByName("Kassa och bank")->m_strRadId, "EKB4_1");
    EXPECT_EQ(group.m_bModified, 1);
    // Id 20 is not in the balance sheet, so this call reaches the income statement.
    EXPECT_TRUE(RemoveDuplicateRadIds("EKB4", 20, false));
    EXPECT_EQ(RrModer().FindByName("Intäkter")->m_strRadId, "RRI");
    // The group's templates are left alone.
    EXPECT_EQ(BrSamtrak().FindByName("Kassa (samtrak)")->m_strRadId, "EKB4");
    // No row has id 99, and the call reports that with false.
    EXPECT_FALSE(RemoveDuplicateRadIds("EKB4", 99, false));
}

TEST_F(EditorRules, TheDuplicateCheckAsksAndRemoves) {
    CFakeTemplateCheck check;
    EXPECT_TRUE(CheckDuplicateRadIds(false, "EKB4", 30));
    EXPECT_TRUE(messages.boxes.empty());

    // The fake now reports row 5 as sharing the id. Answer 2 returns false and leaves the row as
    // it was.
    check.duplicates = {{"EKB4\tKassa och bank", 5}};
    messages.QueueAnswer(2);
    EXPECT_FALSE(CheckDuplicateRadIds(false, "EKB4", 30));
    EXPECT_EQ(check.asked.exclude, 30u);
    EXPECT_EQ(BrModer().FindByName("Kassa och bank")->m_strRadId, "EKB4\tEKB4_1\tEKS1");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].defaultButton, 1);
    EXPECT_EQ(messages.boxes[0].escapeResult, 2);

    // Answer 1 takes away EKB4 and nothing else: EKB4_1 begins with the same letters but is
    // another id and stays.
    messages.QueueAnswer(1);
    EXPECT_TRUE(CheckDuplicateRadIds(false, "EKB4", 30));
    EXPECT_EQ(BrModer().FindByName("Kassa och bank")->m_strRadId, "EKB4_1\tEKS1");
}

TEST_F(EditorRules, HeadingsOnlyExpandsRowsWithAHeadingBelow) {
    ApplyHeadingsOnly(BrModer());
    std::vector<int> expanded;
    for (const CBrRrMallNodeInfo* row = BrModer().First(); row->GetTyp() != kBrRrSlut; row = BrModer().Next(row))
        expanded.push_back(row->expanded);
    // TILLGÅNGAR holds headings; "Omsättningstillgångar" holds the type-1
    // row "Kassa och bank"; the rest hold no heading of type 1.
    EXPECT_EQ(expanded, (std::vector<int>{1, 1, 0, 0, 0, 0, 0}));
}

// The sum must lie exactly one level below. "Omsättningstillgångar" at 1 has its sum at 2, while
// "TILLGÅNGAR" at 0 has none at 1 before "SKULDER" begins.
TEST_F(EditorRules, DirectSumChild) {
    EXPECT_TRUE(HasDirectSumChild(BrModer(), *BrModer().FindByName("Omsättningstillgångar")));
    EXPECT_FALSE(HasDirectSumChild(BrModer(), *BrModer().FindByName("TILLGÅNGAR")));
    EXPECT_TRUE(HasDirectSumChild(BrModer(), *BrModer().FindByName("SKULDER")));
}

}  // namespace

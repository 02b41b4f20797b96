// OK of the template row dialog on a small balance sheet: a new heading
// with its sum, a new sum at the end of its heading, a changed row kept in
// place or moved, and the refusals, each of which leaves the template as it
// was.
#include <gtest/gtest.h>

#include <string>

#include "setup/SetupTestSupport.h"
#include "setup/editor/BrRrRowEdit.h"
#include "setup/editor/FakeTemplateCheck.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;
using setuptest::CFakeTemplateCheck;
using setuptest::SetupTest;

// Fixture with one balance tree rebuilt for each test: two level 0 headings, TILLGÅNGAR holding a
// heading, its child and a sum, and SKULDER left empty. The named pointers are handles into that
// tree, so a test can name a row as target or parent and look at the same object after the edit.
class BrRrRowEdit : public SetupTest {
protected:
    // The tree is built in document order, each row with its type, level, name and unique id. The
    // ids are 3, 4, 5, 6 and 8, so the highest one in use is 8. The flag is cleared last, because
    // the tests read m_bModified to learn whether the edit itself touched the template.
    void SetUp() override {
        SetupTest::SetUp();
        CBrRrTreeNodePtrList& br = BrModer();
        tillgangar = AddRow(br, kBrRrTopRubrik, 0, "TILLGÅNGAR", 3);
        oms = AddRow(br, kBrRrRubrik, 1, "Omsättningstillgångar", 4);
        kassa = AddRow(br, kBrRrRubrik, 2, "Kassa och bank", 5, "EKB4");
        summa = AddRow(br, kBrRrSumma, 1, "S:a tillgångar", 6);
        skulder = AddRow(br, kBrRrTopRubrik, 0, "SKULDER", 8);
        AddEnd(br);
        group.SetModified(0);
    }

    // The tree as "level type name" lines.
    std::string Dump() {
        // The walk stops at the closing kBrRrSlut row, so that row never shows in the text. Row
        // ids and print properties are not in it either, which is why tests that care about
        // m_strRadId compare it separately.
        std::string text;
        for (const CBrRrMallNodeInfo* row = BrModer().First(); row && row->GetTyp() != kBrRrSlut;
             row = BrModer().Next(row)) {
            text += std::to_string(row->GetNiva()) + " " + std::to_string(row->GetTyp()) + " " +
                    row->GetNamn().str() + "\n";
        }
        return text;
    }

    // Runs the edit on the balance tree. For a new row, row only supplies the starting properties
    // and parent is null; for a changed row, row is the one in the tree and parent is its present
    // heading. The row made comes back through stored, which may be left out.
    BrRrRowEditResult Apply(CBrRrMallNodeInfo& row, bool newRow, const CBrRrMallNodeInfo* parent,
                            const BrRrRowEditInput& input, CBrRrMallNodeInfo** stored = nullptr) {
        return ApplyBrRrRowEdit(BrModer(), row, newRow, parent, false, input, stored);
    }

    CBrRrMallNodeInfo* tillgangar = nullptr;
    CBrRrMallNodeInfo* oms = nullptr;
    CBrRrMallNodeInfo* kassa = nullptr;
    CBrRrMallNodeInfo* summa = nullptr;
    CBrRrMallNodeInfo* skulder = nullptr;
    CBrRrMallNodeInfo empty;
};

// The heading lands as the first child of oms, ahead of Kassa och bank. Its level is that of oms
// plus one, 1 + 1 = 2, and its sum goes one level deeper still, at 3, as a child of the new
// heading.
TEST_F(BrRrRowEdit, ANewHeadingWithItsSum) {
    empty.m_nFet = 1;
    BrRrRowEditInput input;
    input.kind = kBrRrKindRubrikRad;
    input.text = "Varulager";
    input.radIds = "EKB2\tEKB3";
    input.placeWithin = oms;
    input.skapaSumma = true;
    CBrRrMallNodeInfo* made = nullptr;
    ASSERT_EQ(Apply(empty, true, nullptr, input, &made), BrRrRowEditResult::kStored);
    EXPECT_EQ(Dump(),
              "0 0 TILLGÅNGAR\n"
              "1 1 Omsättningstillgångar\n"
              "2 1 Varulager\n"
              "3 3 S:a Varulager\n"
              "2 1 Kassa och bank\n"
              "1 3 S:a tillgångar\n"
              "0 0 SKULDER\n");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_strRadId, "EKB2\tEKB3");
    EXPECT_EQ(made->m_nFet, 1);  // the print properties of the given row
    // Fresh unique ids, one for each row.
    EXPECT_EQ(made->GetUnikId(), 9u);
    // Next walks in document order, so the row after the heading is its first child, the sum. Ids
    // continue from the highest in use: 8 gives 9 for the heading and 10 for the sum.
    EXPECT_EQ(BrModer().Next(made)->GetUnikId(), 10u);
    EXPECT_EQ(group.m_bModified, 1);
}

// Unlike a heading, a sum goes in as the last child: after Kassa och bank at level 2 and before
// the level 1 sum that belongs to TILLGÅNGAR.
TEST_F(BrRrRowEdit, ANewSumClosesItsHeading) {
    BrRrRowEditInput input;
    input.kind = kBrRrKindSumma;
    input.text = "S:a omsättningstillgångar";
    input.placeWithin = oms;
    ASSERT_EQ(Apply(empty, true, nullptr, input), BrRrRowEditResult::kStored);
    EXPECT_EQ(Dump(),
              "0 0 TILLGÅNGAR\n"
              "1 1 Omsättningstillgångar\n"
              "2 1 Kassa och bank\n"
              "2 3 S:a omsättningstillgångar\n"
              "1 3 S:a tillgångar\n"
              "0 0 SKULDER\n");
}

TEST_F(BrRrRowEdit, LinesEmptyRowsAndPageBreaksHaveNoName) {
    struct Case {
        int kind;
        int type;
    };
    // The three passes share one tree, so the rows pile up under skulder. That does no harm, as
    // each pass looks only at the row it got back. Kind is what the dialog chose and type is what
    // the tree stores, hence the pairs.
    for (const Case c : {Case{kBrRrKindLinje, kBrRrLinje}, Case{kBrRrKindTomrad, kBrRrTomRad},
                         Case{kBrRrKindSidbryt, kBrRrSidbryt}}) {
        SCOPED_TRACE(c.kind);
        BrRrRowEditInput input;
        input.kind = c.kind;
        input.text = "ignoreras";
        input.placeWithin = skulder;
        CBrRrMallNodeInfo* made = nullptr;
        // Has to be an ASSERT: made is still null if the edit is refused, and the lines below
        // dereference it.
        ASSERT_EQ(Apply(empty, true, nullptr, input, &made), BrRrRowEditResult::kStored);
        EXPECT_EQ(made->GetTyp(), c.type);
        EXPECT_TRUE(made->GetNamn().IsEmpty());
        EXPECT_EQ(made->GetNiva(), 1);
        EXPECT_EQ(BrModer().Parent(made), skulder);
    }
}

TEST_F(BrRrRowEdit, AChangedRowUnderItsOwnParentStays) {
    BrRrRowEditInput input;
    input.kind = kBrRrKindRubrikRad;
    input.text = "Kassa";
    input.radIds = "EKB4\tEKB5";
    input.placeWithin = oms;
    ASSERT_EQ(Apply(*kassa, false, oms, input), BrRrRowEditResult::kStored);
    EXPECT_EQ(BrModer().Parent(kassa), oms);
    EXPECT_EQ(kassa->GetNamn(), "Kassa");
    EXPECT_EQ(kassa->m_strRadId, "EKB4\tEKB5");
    EXPECT_EQ(kassa->GetTyp(), kBrRrRubrik);

    // Placed under another heading it moves with its rows, one level below.
    input.text = "Omsättning";
    // The input is reused, so radIds still holds the two ids given to kassa above; only text and
    // placement differ. Both rows keep their levels, since skulder is at level 0 just like the old
    // parent: oms stays at 1 and kassa at 2.
    input.placeWithin = skulder;
    ASSERT_EQ(Apply(*oms, false, tillgangar, input), BrRrRowEditResult::kStored);
    EXPECT_EQ(Dump(),
              "0 0 TILLGÅNGAR\n"
              "1 3 S:a tillgångar\n"
              "0 0 SKULDER\n"
              "1 1 Omsättning\n"
              "2 1 Kassa\n");
}

TEST_F(BrRrRowEdit, AMoveIntoTheOwnSubtreeIsRefusedBeforeAnyChange) {
    CFakeTemplateCheck check;
    // A duplicate is made ready so that a question would come if the duplicates were looked at
    // first. The single message box counted below shows that the subtree test comes earlier.
    check.duplicates = {{"EKB4\tKassa och bank", 5}};
    const std::string before = Dump();
    BrRrRowEditInput input;
    input.kind = kBrRrKindRubrikRad;
    input.text = "Nytt namn";
    input.radIds = "EKB4";
    // kassa is a child of oms, so putting oms under it would close a ring in the tree.
    input.placeWithin = kassa;  // below the row itself
    EXPECT_EQ(Apply(*oms, false, tillgangar, input), BrRrRowEditResult::kOwnSubtree);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Kan inte flytta rad så att den kopplas till sig själv.");
    // Neither renamed, nor moved, nor the duplicates asked about.
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(kassa->m_strRadId, "EKB4");
    EXPECT_EQ(group.m_bModified, 0);
    // The row itself as its heading is refused alike.
    input.placeWithin = oms;
    EXPECT_EQ(Apply(*oms, false, tillgangar, input), BrRrRowEditResult::kOwnSubtree);
    EXPECT_EQ(Dump(), before);
}

// Walks through the refusals in the order the edit tests them: kind, then placement, then
// duplicates. One input is filled in step by step, so each call gets past the earlier tests and
// stops at the next one.
TEST_F(BrRrRowEdit, RefusalsLeaveTheTemplateAsItWas) {
    const std::string before = Dump();
    BrRrRowEditInput input;
    input.text = "Ny";
    // No kind: nothing at all.
    EXPECT_EQ(Apply(empty, true, nullptr, input), BrRrRowEditResult::kNoKind);
    EXPECT_TRUE(messages.boxes.empty());
    // No heading for a new row, or a row below level 0.
    input.kind = kBrRrKindRubrikRad;
    // placeWithin is still null here. The missing kind above was reported first and without a box,
    // although the placement was missing then too.
    EXPECT_EQ(Apply(empty, true, nullptr, input), BrRrRowEditResult::kNoPlacement);
    EXPECT_EQ(Apply(*kassa, false, oms, input), BrRrRowEditResult::kNoPlacement);
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[1].text, "Du måste ange var posten ska placeras");
    // "&Nej" to the duplicates.
    CFakeTemplateCheck check;
    check.duplicates = {{"EKB4\tKassa och bank", 5}};
    input.placeWithin = oms;
    input.radIds = "EKB4";
    // The answer must be queued before the call, since the question is put and answered inside
    // Apply. Button 2 is the refusal, and EKB4 then stays with kassa.
    messages.QueueAnswer(2);
    EXPECT_EQ(Apply(empty, true, nullptr, input), BrRrRowEditResult::kDuplicatesKept);
    // A changed row would have an id of its own to leave out of the search; a new row has none
    // yet, so 0 is passed.
    EXPECT_EQ(check.asked.exclude, 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(kassa->m_strRadId, "EKB4");
    EXPECT_EQ(group.m_bModified, 0);
}

// A level 0 row needs no placeWithin, whereas the same null is refused for a row further down. The
// kind is the ordinary heading kind, yet the stored type stays kBrRrTopRubrik.
TEST_F(BrRrRowEdit, ATopHeadingKeepsItsLevelAndTakesTheAssetFlag) {
    BrRrRowEditInput input;
    input.kind = kBrRrKindRubrikRad;
    input.text = "EGET KAPITAL OCH SKULDER";
    input.tillgangssidan = true;
    ASSERT_EQ(Apply(*skulder, false, nullptr, input), BrRrRowEditResult::kStored);
    EXPECT_EQ(skulder->GetNiva(), 0);
    EXPECT_EQ(skulder->GetTyp(), kBrRrTopRubrik);
    EXPECT_EQ(skulder->m_nTillgangSida, 1);
    // Below level 0 the flag is never set.
    input.text = "Kassa";
    // tillgangssidan is still true in the reused input, so the 0 read from kassa shows that the
    // edit drops the flag by level and not because it was not asked for.
    input.placeWithin = oms;
    ASSERT_EQ(Apply(*kassa, false, oms, input), BrRrRowEditResult::kStored);
    EXPECT_EQ(kassa->m_nTillgangSida, 0);
}

}  // namespace

// The document dialog's placement list and OK's placement and caption
// checks over the editor's real document tree.
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "annualreport/controller/ArRubMan.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/document/ModifyDocRules.h"

namespace {

using namespace areditortest;

// The list as the dialog's drop-down keeps it.
class ModifyDocTestCombo : public CArItemCombo {
public:
    // Clears the selection along with the rows, so a fill that selects nothing leaves -1 and not
    // the index of an earlier fill.
    void ResetContent() override {
        texts.clear();
        items.clear();
        selected = -1;
    }
    // Both vectors grow by one per call, so the returned index is good for the text and its tree
    // item alike.
    int AddItem(const CString& text, CArDocTreeItem* item) override {
        texts.push_back(text.str());
        items.push_back(item);
        return static_cast<int>(texts.size()) - 1;
    }
    void SetCurSel(int index) override { selected = index; }
    std::string Joined() const {
        std::string all;
        for (const std::string& text : texts) all += (all.empty() ? "" : "|") + text;
        return all;
    }
    std::vector<std::string> texts;
    std::vector<CArDocTreeItem*> items;
    int selected = -1;
};

// A (A1, A2 (A21)), B, C; C is the notes document.
std::unique_ptr<CReportDoc> ModifyDocTreeDoc(const char* name) {
    // Both sub-headings hang under heading 0, and A21 under its sub-heading 1, which gives three
    // levels. That lets the tests tell a direct child from a deeper one.
    auto doc = std::make_unique<CReportDoc>(CString(name));
    doc->InsertRub(0, LevelRub("A", 1));
    doc->GetRub(0)->AddSubRub(LevelRub("A1", 2));
    doc->GetRub(0)->AddSubRub(LevelRub("A2", 2));
    doc->GetRub(0)->GetSubRub(1)->AddSubRub(LevelRub("A21", 3));
    doc->InsertRub(1, LevelRub("B", 1));
    doc->InsertRub(2, LevelRub("C", 1));
    doc->GetRub(2)->m_strDocId = "S1000";
    return doc;
}

// Holds one rubMan over the adopted document tree. It keeps its edit state between calls, so the
// tests call Edit before each check to start from a fresh load.
class ModifyDocPlacementTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Adopt(ModifyDocTreeDoc("Mall"), ModifyDocTreeDoc("Data"));
        rubMan.SetTree(&list);
        rubMan.SetCtrl(&report);
    }
    // The edit state for a change of the heading (null: a new heading).
    void Edit(const CReportRub* rub) {
        // The new flag and the current item are both set before Load, which takes no arguments and
        // so has only the state of rubMan to go by.
        rubMan.SetNew(rub == nullptr);
        rubMan.SetCurrentItem(rub ? NodeOf(rub) : nullptr);
        rubMan.Load();
    }
    // Looks the heading up in the adopted data document on every call, so its address can be
    // turned into a tree node with NodeOf.
    CReportRub& A2() { return *Data().GetRub(0)->GetSubRub(1); }
    CArRubMan rubMan;
    ModifyDocTestCombo combo;
};

TEST_F(ModifyDocPlacementTest, TheListLeavesOutTheDocumentAndItsSubHeadingsAndSelectsTheParentOrTheNotes) {
    Edit(&A2());
    // Row 0 is the root and row 1 is A, the parent of A2. A2 and its sub-heading A21 are missing,
    // since a heading can't be placed under itself or its own descendants.
    EXPECT_EQ(1, ModifyDocFillPlacement(rubMan, combo, false));
    EXPECT_EQ("Årsredovisning|A|A1|B|C", combo.Joined());
    EXPECT_EQ(1, combo.selected);
    EXPECT_EQ(NodeOf(Data().GetRub(0)), combo.items[1]);
    EXPECT_EQ(NodeOf(Data().GetRub(0)), rubMan.GetParentItem());

    // A new note: the notes document preselected and taken as the parent.
    Edit(nullptr);
    // A new heading has no rows to leave out, so all seven are listed and C comes last at index 6.
    EXPECT_EQ(6, ModifyDocFillPlacement(rubMan, combo, true));
    EXPECT_EQ("Årsredovisning|A|A1|A2|A21|B|C", combo.Joined());
    EXPECT_EQ(NodeOf(Data().GetRub(2)), rubMan.GetParentItem());
    // Taking the preselected notes document as the parent already counts as a change, before the
    // user has chosen anything.
    EXPECT_TRUE(rubMan.IsModified());

    // A new document without the note flag has no placement yet.
    Edit(nullptr);
    // The second Edit(nullptr) drops the parent that the note case set. Without it the null parent
    // below could not be expected.
    EXPECT_EQ(-1, ModifyDocFillPlacement(rubMan, combo, false));
    EXPECT_EQ(-1, combo.selected);
    EXPECT_EQ(nullptr, rubMan.GetParentItem());
}

TEST_F(ModifyDocPlacementTest, OkChecksThePlacementThenTheCaptionInThatOrder) {
    struct CheckCase {
        const char* name;
        const char* chosen;  // heading name; "" the root; nullptr none
        const char* caption;
        const char* message;
        int focus;
    };
    // Placement refusals carry focus 9712 and caption refusals 1189. Captions are compared without
    // regard to case, so "b" under the root collides with B, and "a1" under A with A1. Blanks
    // alone count as empty. The heading's own caption is no collision, neither under A nor when it
    // moves to B.
    const CheckCase cases[] = {
        {"none", nullptr, "Ny", "Du måste ange var dokumentet ska ligga.", 9712},
        {"itself", "A2", "Ny", "Får ej koppla dokumentet till sig själv eller till dess underrubriker", 9712},
        {"its sub-heading", "A21", "Ny", "Får ej koppla dokumentet till sig själv eller till dess underrubriker",
         9712},
        {"a sibling's caption", "", "b", "Du måste ange en ledtext som är unik under kopplat dokument.", 1189},
        {"an empty caption", "B", "  ", "Du måste ange en ledtext som är unik under kopplat dokument.", 1189},
        {"a sibling's caption where it is", "A", "a1", "Du måste ange en ledtext som är unik under kopplat dokument.",
         1189},
        {"its own caption", "A", "A2", "", 0},
        {"its own caption elsewhere", "B", "A2", "", 0},
        {"a free caption", "", "Ny", "", 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, because an accepted check leaves its caption and parent in
        // rubMan and the next case would start from them.
        Edit(&A2());
        CArDocTreeItem* chosen = nullptr;
        if (c.chosen) {
            chosen = list.ItemAt(0);
            // An empty name stops the loop at once, so the root from row 0 stays chosen. A null
            // name never gets here and leaves chosen null. Rows without a heading are skipped.
            for (int i = 1; *c.chosen && i < list.GetCount(); ++i) {
                CArTreeItem* item = list.ItemAt(i);
                if (item && item->GetRub() && item->GetRub()->GetName() == c.chosen) chosen = item;
            }
        }
        const ModifyDocRefusal refusal = ModifyDocCheckPlacement(rubMan, chosen, c.caption);
        EXPECT_EQ(c.message, refusal.message.str());
        EXPECT_EQ(c.focus, refusal.focusId);
        // An accepted check also stores: the working heading has the new caption and rubMan the
        // chosen parent.
        if (!*c.message) {
            EXPECT_EQ(CString(c.caption), rubMan.GetWorkingRub().GetName());
            EXPECT_EQ(chosen, rubMan.GetParentItem());
        }
    }
}

}  // namespace

// Document ids and the heading editor: the highest own-document id and the
// next one, the names free among the future siblings, where a heading may
// be moved, the working heading loaded from and written into a heading,
// and the parent choice.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/controller/ArRubMan.h"

// The editor's tree items, as the tests make them.
class CArDocTreeItem {
public:
    // Headings keep the default kind 1; the root and end items get kRoot and kEnd, and the last
    // test uses kind 3 for an item without a heading.
    int kind = 1;
    int level = 0;
    CReportRub* rub = nullptr;
    // Points into the items vector of ArTestTree, so it holds only as long as that vector does not
    // reallocate.
    CArDocTreeItem* parent = nullptr;
};

namespace {

using namespace reporttest;

// The tree of a document as the editor shows it: the root, every heading
// depth first with its level, the end item.
class ArTestTree : public CArDocTree {
public:
    explicit ArTestTree(CReportDoc& doc) {
        // The parent pointers and the pointers handed to the editor refer to elements of this
        // vector. The capacity is reserved up front because growing past 64 items would move the
        // elements and leave those pointers dangling. The deep document needs 9: the root, seven
        // headings and the end item.
        items.reserve(64);
        items.push_back(CArDocTreeItem{kRoot, 0, nullptr, nullptr});
        // Top-level headings get the root item as parent, which is how the tests tell a move to
        // the top level from a missing parent.
        for (int i = 0; i < doc.GetRubCount(); ++i) Add(*doc.GetRub(i), &items[0]);
        items.push_back(CArDocTreeItem{kEnd, 0, nullptr, nullptr});
    }
    CArDocTreeItem* GetFirstItem() const override { return const_cast<CArDocTreeItem*>(&items[0]); }
    CArDocTreeItem* GetNextItem(CArDocTreeItem* item) const override {
        // The items lie in one contiguous vector, so the difference of the pointers is the item's
        // index. After the end item the index equals the size, and the null returned ends the
        // walk.
        const size_t next = static_cast<size_t>(item - &items[0]) + 1;
        return next < items.size() ? const_cast<CArDocTreeItem*>(&items[next]) : nullptr;
    }
    CArDocTreeItem* GetParentItem(CArDocTreeItem* item) const override { return item->parent; }
    int GetKind(CArDocTreeItem* item) const override { return item->kind; }
    int GetLevel(CArDocTreeItem* item) const override { return item->level; }
    CReportRub* GetRub(CArDocTreeItem* item) const override { return item->rub; }

    // Gives the first match in depth-first order. The root and end items have no heading and are
    // skipped; an unknown name fails the test and returns null.
    CArDocTreeItem* Find(const char* name) {
        for (CArDocTreeItem& item : items)
            if (item.rub && item.rub->GetName() == name) return &item;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    CArDocTreeItem* Root() { return &items[0]; }

    std::vector<CArDocTreeItem> items;

private:
    // Adds the heading before its sub-headings, so the vector is in depth-first order and
    // GetNextItem can simply step forward.
    void Add(CReportRub& rub, CArDocTreeItem* parent) {
        items.push_back(CArDocTreeItem{1, rub.GetLevel(), &rub, parent});
        // Must be taken before the recursion, since back() is another item once a sub-heading has
        // been added. It stays valid meanwhile because of the reserved capacity.
        CArDocTreeItem* self = &items.back();
        for (int i = 0; i < rub.GetSubRubCount(); ++i) Add(*rub.GetSubRub(i), self);
    }
};

class ArTestCombo : public CArItemCombo {
public:
    void ResetContent() override {
        texts.clear();
        items.clear();
        // -1 stands for no selection, so a fill that forgets to select can be told from one that
        // selects the first row.
        selected = -1;
    }
    // Texts and items grow together, so one index serves both. Rows stay in the order they are
    // added, and the index returned is that of the new row.
    int AddItem(const CString& text, CArDocTreeItem* item) override {
        texts.push_back(text.str());
        items.push_back(item);
        return static_cast<int>(texts.size()) - 1;
    }
    void SetCurSel(int index) override { selected = index; }

    std::vector<std::string> texts;
    std::vector<CArDocTreeItem*> items;
    int selected = -1;
};

// The level is not derived from where the heading is added, so the caller must pass one that fits
// the nesting: the test tree copies it into its items.
std::unique_ptr<CReportRub> IdRub(const char* name, int level, const char* docId) {
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(level);
    rub->m_strDocId = docId;
    return rub;
}

class ArRubManTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        ASSERT_TRUE(ctrl.AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto doc = std::make_unique<CReportDoc>("Data");
        // Done before the document is handed over, as AdoptData takes it by move and the local
        // pointer is null afterwards.
        doc->MarkAll();
        ASSERT_TRUE(ctrl.AdoptData(std::move(doc)));
    }
    // Relies on the data document adopted in SetUp. If an assertion there fails, the test body
    // does not run, so the pointer is not dereferenced.
    CReportDoc& Doc() { return *ctrl.GetDataDoc(); }
    // Levels 1 to 5 down one branch, a sibling "Bredvid" of "Två", and a
    // second top-level heading.
    void MakeDeepDocument() {
        // The branch is put together from the bottom up, because each AddSubRub takes the child by
        // move. Of the ids only E3 counts as the document's own, so the next one assigned is E4.
        auto one = IdRub("Ett", 1, "S0001");
        auto two = IdRub("Två", 2, "E3");
        auto three = IdRub("Tre", 3, "");
        auto four = IdRub("Fyra", 4, "");
        four->AddSubRub(IdRub("Fem", 5, ""));
        three->AddSubRub(std::move(four));
        two->AddSubRub(std::move(three));
        one->AddSubRub(std::move(two));
        one->AddSubRub(IdRub("Bredvid", 2, ""));
        Doc().InsertRub(0, std::move(one));
        Doc().InsertRub(1, IdRub("Annan", 1, ""));
    }

    // Built with the fixture object, thus before SetUp runs; the documents are adopted later.
    CArReportCtrl ctrl{GetSamtrakData()};
};

TEST(OwnDocIdTest, TheNumberOfAnOwnDocumentId) {
    struct Case {
        const char* id;
        bool own;
        int number;
    };
    // An own id starts with a capital E, whatever follows. Its number is 0 when nothing follows,
    // when a character is not a digit or when the value exceeds INT_MAX: 2147483647 is kept,
    // 2147483648 gives 0.
    const Case cases[] = {
        {"E12", true, 12},         {"E", true, 0},           {"E007", true, 7},
        {"E12a", true, 0},         {"E-1", true, 0},         {"E 5", true, 0},
        {"E2147483647", true, INT_MAX}, {"E2147483648", true, 0}, {"e5", false, 0},
        {"S0042", false, 0},       {"", false, 0},
    };
    for (const Case& c : cases) {
        CReportRub rub("R");
        rub.m_strDocId = c.id;
        EXPECT_EQ(c.own, IsOwnDocId(rub)) << c.id;
        EXPECT_EQ(c.number, OwnDocIdNumber(c.id)) << c.id;
    }
}

TEST_F(ArRubManTest, TheHighestOwnIdAtAnyLevelAndTheNextOne) {
    EXPECT_EQ(0, ctrl.GetMaxDocId());
    auto s = IdRub("Standard", 1, "S0042");
    // The highest id sits below a heading whose own id does not count, so a walk over the top
    // level alone would find only 3.
    s->AddSubRub(IdRub("Egen", 2, "E12"));
    Doc().InsertRub(0, std::move(s));
    Doc().InsertRub(1, IdRub("Egen 2", 1, "E3"));
    // A small e does not make an own id; if it did, the highest number would be 40 and not 12.
    Doc().InsertRub(2, IdRub("Liten", 1, "e40"));
    EXPECT_EQ(12, ctrl.GetMaxDocId());

    CReportRub fresh("Ny");
    // 12 is the highest in the document, so the new id is E13. The heading itself need not be in
    // the document.
    ctrl.AssignNewDocId(fresh);
    EXPECT_EQ("E13", fresh.m_strDocId.str());
    CReportRub kept("Har id");
    kept.m_strDocId = "S0001";
    // A heading that already has an id keeps it, even one that is not of the E kind.
    ctrl.AssignNewDocId(kept);
    EXPECT_EQ("S0001", kept.m_strDocId.str());

    // The walk chooses no alternative on the way.
    Doc().GetRub(0)->AddAlt(Alt("Val"));
    ctrl.GetMaxDocId();
    EXPECT_EQ(nullptr, Doc().GetRub(0)->PeekCurrentAlt());

    // This controller has no data document, so the highest number is 0 and the first id becomes
    // E1.
    CArReportCtrl empty{GetSamtrakData()};
    CReportRub first("Första");
    empty.AssignNewDocId(first);
    EXPECT_EQ("E1", first.m_strDocId.str());
}

TEST_F(ArRubManTest, TheNextIdNeverOverflows) {
    // The highest number plus one would overflow an int here. The expected id is instead E3, the
    // first number from 1 that no heading uses.
    Doc().InsertRub(0, IdRub("Störst", 1, "E2147483647"));
    Doc().InsertRub(1, IdRub("Ett", 1, "E1"));
    Doc().InsertRub(2, IdRub("Två", 1, "E2"));
    EXPECT_EQ(INT_MAX, ctrl.GetMaxDocId());
    CReportRub rub("Ny");
    ctrl.AssignNewDocId(rub);
    EXPECT_EQ("E3", rub.m_strDocId.str());
}

TEST_F(ArRubManTest, NamesFreeAmongTheFutureSiblings) {
    MakeDeepDocument();
    ArTestTree tree(Doc());
    CArRubMan man;
    man.SetTree(&tree);
    man.SetCtrl(&ctrl);

    // Without a parent no name is free.
    man.SetNew(true);
    // No MoveTo has been called yet, so there are no siblings to compare with and the answer is no
    // for any name.
    EXPECT_FALSE(man.IsNameFree("Vad som helst"));

    struct Case {
        const char* what;
        bool isNew;
        const char* parent;  // null: the root
        const char* name;
        bool free;
    };
    // Names are compared trimmed and without regard to case, Å included, and only against the
    // sub-headings of the chosen parent. A blank name is refused.
    const Case cases[] = {
        {"new, a sibling's name in another case", true, "Ett", "  två ", false},
        {"new, a name of another level", true, "Ett", "Tre", true},
        {"new, blank", true, "Ett", "   ", false},
        {"new, a top-level name", true, nullptr, "ANNAN", false},
        {"new, a free top-level name", true, nullptr, "Tredje", true},
        {"changed, its own name", false, "Ett", "Två", true},
        {"changed, its own name in capitals", false, "Ett", "TVÅ", true},
        {"new under a heading without sub-headings", true, "Fem", "Fem", true},
    };
    for (const Case& c : cases) {
        // The same editor serves all cases, so both the mode and the parent have to be set anew
        // each time.
        man.SetNew(c.isNew);
        man.MoveTo(c.parent ? tree.Find(c.parent) : tree.Root());
        EXPECT_EQ(c.free, man.IsNameFree(c.name)) << c.what;
    }

    // Two siblings of a name: a changed heading may not take it either.
    Doc().GetRub(0)->AddSubRub(IdRub("TVÅ", 2, ""));
    man.SetNew(false);
    // The tree was built before the second heading of the name was added and has no item for it.
    // The answer still has to be no, so the siblings must be read from the headings and not from
    // the tree. One sibling of the name is accepted for a changed heading, two are not.
    man.MoveTo(tree.Find("Ett"));
    EXPECT_FALSE(man.IsNameFree("Två"));

    man.SetNew(true);
    // The parent is still Ett, where Bredvid is taken. A refused name returns 0 and leaves the old
    // text in place.
    EXPECT_EQ(0, man.SetName("Bredvid"));
    EXPECT_EQ("Ny Rubrik", man.GetRubText().str());
    // An accepted name returns 1 and is stored without the surrounding blanks.
    EXPECT_EQ(1, man.SetName("  Nytt namn "));
    EXPECT_EQ("Nytt namn", man.GetRubText().str());
}

TEST_F(ArRubManTest, WhereAHeadingMayBeMoved) {
    MakeDeepDocument();
    ArTestTree tree(Doc());
    CArRubMan man;
    man.SetTree(&tree);
    man.SetCurrentItem(tree.Find("Två"));
    struct Case {
        const char* target;  // null: no item
        bool allowed;
    };
    // The heading itself and everything below it are refused, since moving there would put the
    // heading inside its own branch. The present parent Ett is allowed.
    const Case cases[] = {
        {nullptr, false}, {"Två", false}, {"Tre", false}, {"Fyra", false}, {"Fem", false},
        {"Ett", true},    {"Bredvid", true}, {"Annan", true},
    };
    for (const Case& c : cases) {
        CArDocTreeItem* item = c.target ? tree.Find(c.target) : nullptr;
        EXPECT_EQ(c.allowed, man.CanMoveTo(item)) << (c.target ? c.target : "none");
    }
    // Tested apart from the table, where a null target stands for no item and not for the root.
    EXPECT_TRUE(man.CanMoveTo(tree.Root()));
    // Asking where the heading may go changes nothing.
    EXPECT_FALSE(man.IsModified());
    // A refused move returns 0 and does not mark the editor as modified; only the accepted one
    // below does.
    EXPECT_EQ(0, man.MoveTo(tree.Find("Tre")));
    EXPECT_FALSE(man.IsModified());
    EXPECT_EQ(1, man.MoveTo(tree.Find("Annan")));
    EXPECT_TRUE(man.IsModified());
    EXPECT_EQ(tree.Find("Annan"), man.GetParentItem());

    // Under a level-5 heading never, not even from elsewhere; a new heading
    // may go anywhere.
    man.SetCurrentItem(tree.Find("Annan"));
    // Annan is outside this branch, so the refusal comes from the level alone: below Fem it would
    // get level 6. Below Fyra it gets level 5, which is allowed.
    EXPECT_FALSE(man.CanMoveTo(tree.Find("Fem")));
    EXPECT_TRUE(man.CanMoveTo(tree.Find("Fyra")));
    man.SetNew(true);
    EXPECT_TRUE(man.CanMoveTo(tree.Find("Fem")));
}

TEST_F(ArRubManTest, LoadTakesTheCurrentHeadingIntoTheWorkingCopy) {
    MakeDeepDocument();
    CReportRub& two = *Doc().GetRub(0)->GetSubRub(0);
    // The mark ^^ separates the Swedish title from the English one.
    two.SetTitleTexts("Svensk titel^^English title");
    two.m_nPageBreak = 1;
    two.m_nNoteMark = 1;
    two.m_nShowPageHeader = 1;
    // Neither -1 nor 2 counts as on: both are loaded as 0, while the page header's 1 stays 1.
    two.m_nShowPageNumber = -1;
    two.m_nStartPageNumbering = 2;
    two.GetNotDef().SetIdText("17, 23");
    ArTestTree tree(Doc());
    CArRubMan man;
    man.SetTree(&tree);
    man.SetCurrentItem(tree.Find("Två"));
    // Load reads the tree and the current item, so both are set before it.
    man.Load();
    EXPECT_EQ(tree.Find("Ett"), man.GetParentItem());
    // The start parent is taken at loading, together with the parent that MoveTo may change later.
    EXPECT_EQ(tree.Find("Ett"), man.GetStartParent());
    const CReportRub& work = man.GetWorkingRub();
    EXPECT_EQ("Två", work.GetName().str());
    EXPECT_EQ("Svensk titel", work.GetTitleText1().str());
    EXPECT_EQ("English title", work.GetTitleText2().str());
    EXPECT_EQ(1, work.m_nPageBreak);
    EXPECT_EQ(1, work.m_nNoteMark);
    EXPECT_EQ(1, work.m_nShowPageHeader);
    EXPECT_EQ(0, work.m_nShowPageNumber);
    EXPECT_EQ(0, work.m_nStartPageNumbering);
    EXPECT_EQ("17, 23", man.GetNoteIdText().str());
    EXPECT_EQ("E3", man.GetDocId().str());
    EXPECT_FALSE(man.IsModified());

    // A new heading clears the parents and keeps the fresh working copy.
    CArRubMan fresh;
    fresh.SetTree(&tree);
    fresh.SetCurrentItem(tree.Find("Två"));
    // The mode must be chosen before Load, which otherwise would take over the current heading
    // Två.
    fresh.SetNew(true);
    fresh.Load();
    EXPECT_EQ(nullptr, fresh.GetParentItem());
    EXPECT_EQ("Ny Rubrik", fresh.GetRubText().str());
    EXPECT_FALSE(fresh.HasDocId());
}

TEST_F(ArRubManTest, ApplyWritesTheWorkingCopyAtTheParentsLevelPlusOne) {
    MakeDeepDocument();
    ArTestTree tree(Doc());
    struct Case {
        const char* parent;  // null: the root
        int level;
        bool takesPageSettings;
    };
    // The level is the parent's plus one: 2 gives 3, 1 gives 2 and the root's 0 gives 1. Only a
    // heading at level 1 takes the page settings.
    const Case cases[] = {{"Två", 3, false}, {"Ett", 2, false}, {nullptr, 1, true}};
    for (const Case& c : cases) {
        CArRubMan man;
        man.SetTree(&tree);
        man.SetCtrl(&ctrl);
        man.SetNew(true);
        // The parent comes before the name, because no name is free without a parent.
        man.MoveTo(c.parent ? tree.Find(c.parent) : tree.Root());
        man.SetName("Egen");
        man.SetTitle("  Titel^^Title ");
        man.SetNoteMark(1);
        man.SetPageBreak(1);
        man.SetShowPageHeader(true);
        man.SetShowPageNumber(false);
        man.SetStartPageNumbering(true);
        // The return value tells whether the list changed: adding a reference twice or removing
        // one that is gone gives 0. Only 42 is left for Apply to write.
        EXPECT_EQ(1, man.AddNoteReference(42));
        EXPECT_EQ(0, man.AddNoteReference(42));
        EXPECT_EQ(1, man.AddNoteReference(43));
        EXPECT_EQ(1, man.RemoveNoteReference(43));
        EXPECT_EQ(0, man.RemoveNoteReference(43));

        CReportRub target("Mål");
        target.SetLevel(4);
        // -1 differs from the 0 and 1 chosen above, so a setting that Apply leaves alone can be
        // recognised. Level 4 likewise matches none of the expected levels.
        target.m_nShowPageHeader = -1;
        target.m_nShowPageNumber = -1;
        target.m_nStartPageNumbering = -1;
        man.Apply(target);
        EXPECT_EQ(c.level, target.GetLevel()) << c.level;
        EXPECT_EQ("Egen", target.GetName().str());
        EXPECT_EQ("Titel", target.GetTitleText1().str());
        EXPECT_EQ("Title", target.GetTitleText2().str());
        EXPECT_EQ(1, target.m_nNoteMark);
        EXPECT_EQ(1, target.m_nPageBreak);
        EXPECT_EQ("42", target.GetNotDef().GetIdText().str());
        // The document's highest own id is E3.
        EXPECT_EQ("E4", target.m_strDocId.str());
        EXPECT_EQ(c.takesPageSettings ? 1 : -1, target.m_nShowPageHeader) << c.level;
        EXPECT_EQ(c.takesPageSettings ? 0 : -1, target.m_nShowPageNumber) << c.level;
        EXPECT_EQ(c.takesPageSettings ? 1 : -1, target.m_nStartPageNumbering) << c.level;
    }

    // An id of its own is kept; without a controller none is made.
    CArRubMan own;
    // The id is stored without its blanks, and Apply needs no controller to write it.
    own.SetDocId("  S0099 ");
    CReportRub target("Mål");
    own.Apply(target);
    EXPECT_EQ("S0099", target.m_strDocId.str());
    CArRubMan noCtrl;
    CReportRub bare("Mål");
    noCtrl.Apply(bare);
    EXPECT_EQ("", bare.m_strDocId.str());
    // With no parent chosen the heading is a top-level one.
    EXPECT_EQ(1, bare.GetLevel());
}

TEST_F(ArRubManTest, NewRubStartsAfresh) {
    MakeDeepDocument();
    ArTestTree tree(Doc());
    CArRubMan man;
    man.SetTree(&tree);
    man.SetCtrl(&ctrl);
    man.SetCurrentItem(tree.Find("Två"));
    man.Load();
    // Changes the loaded copy, so that the checks after NewRub show a real reset.
    man.SetPageBreak(1);
    man.NewRub();
    // NewRub lets go of the tree as well, so SetTree has to be called again before the editor is
    // used with one.
    EXPECT_EQ(nullptr, man.GetTree());
    EXPECT_EQ(nullptr, man.GetParentItem());
    EXPECT_FALSE(man.IsModified());
    // The mode goes back to a changed heading; a caller who wants a new one must still call
    // SetNew(true).
    EXPECT_FALSE(man.IsNew());
    const CReportRub& work = man.GetWorkingRub();
    EXPECT_EQ("Ny Rubrik", work.GetName().str());
    EXPECT_EQ("", work.GetTitleTexts().str());
    EXPECT_EQ(0, work.m_nPageBreak);
    EXPECT_EQ(0, work.m_nNoteMark);
    EXPECT_EQ("", man.GetNoteIdText().str());
    EXPECT_FALSE(man.HasDocId());
}

TEST_F(ArRubManTest, TheParentChoiceListsTheRootAndEveryHeading) {
    MakeDeepDocument();
    ArTestTree tree(Doc());
    // An item that stands for no heading adds nothing.
    tree.items.insert(tree.items.end() - 1, CArDocTreeItem{3, 1, nullptr, nullptr});
    CArRubMan man;
    man.SetTree(&tree);
    ArTestCombo combo;
    // A row from an earlier fill; it would stay first in the list if the combo were not emptied.
    combo.texts.push_back("gammalt");
    // Eight rows are the root and seven headings. The item of kind 3 and the end item are passed
    // over.
    EXPECT_EQ(8, man.FillParentCombo(combo, tree.Find("Tre")));
    const std::vector<std::string> expected = {"Årsredovisning", "Ett", "Två", "Tre", "Fyra",
                                               "Fem", "Bredvid", "Annan"};
    EXPECT_EQ(expected, combo.texts);
    // Tre has index 3, after the root, Ett and Två.
    EXPECT_EQ(3, combo.selected);
    // Each row carries its tree item, so the chosen row leads straight to the new parent.
    EXPECT_EQ(tree.Root(), combo.items[0]);
    EXPECT_EQ(tree.Find("Annan"), combo.items[7]);
}

}  // namespace

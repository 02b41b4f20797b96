// The comparison of template and data document and the update from the
// template: entries by name at the same place, ticked headings inserted at
// their template places, alternatives and help texts merged, the subtree
// tests, and the restricted mode with its scope.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/RepDiffDoc.h"

namespace {

using namespace reporttest;

// A heading at a level with sub-headings (names only).
std::unique_ptr<CReportRub> DiffRub(const char* name, int level, std::initializer_list<const char*> subs = {}) {
    // The sub-headings get the level below the given one. Deeper levels are made by adding the
    // result of another call, with its level passed by hand.
    auto rub = std::make_unique<CReportRub>(CString(name));
    rub->SetLevel(level);
    for (const char* sub : subs) {
        auto child = std::make_unique<CReportRub>(CString(sub));
        child->SetLevel(level + 1);
        rub->AddSubRub(std::move(child));
    }
    return rub;
}

class RepDiffDocTest : public ReportTest {
protected:
    // Both documents belong to the tests' report.
    void SetUp() override {
        ReportTest::SetUp();
        // Bound after the base class has set up the tests' report, which both documents refer to.
        tmpl.Bind(&TestReport());
        data.Bind(&TestReport());
    }
    // A data document: marked as data and tracked, flags clear.
    void TrackData() {
        data.MarkAll();
        data.Mark();
        // Comes last, so that a modified flag seen later stems from the update and not from
        // building or marking the document. Headings have to be added before TrackData is called.
        ClearModifiedFlags();
    }
    // Both documents emptied for the next case.
    void Reset() {
        while (tmpl.GetRubCount()) tmpl.DeleteRub(0);
        while (data.GetRubCount()) data.DeleteRub(0);
    }
    // Appends, so the order of the calls is the order in the document.
    void Add(CReportDoc& doc, std::unique_ptr<CReportRub> rub) { doc.InsertRub(doc.GetRubCount(), std::move(rub)); }
    // Compares and ticks the entries of the names (flattened order), then
    // updates.
    void CompareTickUpdate(std::initializer_list<const char*> ticked) {
        diff.SetDocuments(&tmpl, &data);
        // Recompare makes the entries, and the ticks sit on them. Ticking therefore comes after it
        // and before Update.
        diff.Recompare();
        for (const char* name : ticked) Entry(name)->SetTicked(true);
        diff.Update();
    }
    // Finds the first entry of the name in flattened order. Where a name occurs under several
    // headings, only the first can be reached this way.
    CRepDiffRub* Entry(const char* name) {
        for (int i = 0; i < diff.GetCount(); ++i)
            if (diff.GetEntry(i)->GetRub()->GetName() == name) return diff.GetEntry(i);
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }
    // "name+" for exists, "name-" for missing, in flattened order.
    std::string Entries() {
        std::string text;
        for (int i = 0; i < diff.GetCount(); ++i) {
            const CRepDiffRub* e = diff.GetEntry(i);
            // An entry either exists or is missing; having both or neither fails here, whichever
            // test asked for the text.
            EXPECT_NE(e->Exists(), e->IsMissing());
            text += (i ? " " : "") + e->GetRub()->GetName().str() + (e->Exists() ? "+" : "-");
        }
        return text;
    }

    // Both documents are declared before the comparison that points to them, so they are destroyed
    // after it.
    CReportDoc tmpl{"Mall"};
    CReportDoc data{"Data"};
    CRepDiffDoc diff;
};

TEST_F(RepDiffDocTest, ATemplateWhoseHeadingsAllExistInsertsNothing) {
    Add(tmpl, DiffRub("A", 1, {"a1", "a2"}));
    Add(tmpl, DiffRub("B", 1));
    Add(data, DiffRub("B", 1));
    // The data document has another order and a heading of its own. The entries follow the
    // template's order and leave out "own", which the template lacks.
    Add(data, DiffRub("A", 1, {"a2", "a1", "own"}));
    TrackData();
    CompareTickUpdate({});
    EXPECT_EQ("A+ a1+ a2+ B+", Entries());
    // Headings that exist are not moved into the template's order.
    EXPECT_EQ("B A", RubNames(data));
    EXPECT_EQ("a2 a1 own", SubRubNames(*data.GetRub(1)));
    EXPECT_EQ(0, DataModified());
}

TEST_F(RepDiffDocTest, TheSamePlaceMeansTheSameNameUnderTheMatchedParent) {
    Add(tmpl, DiffRub("A", 1, {"x"}));
    Add(tmpl, DiffRub("B", 1, {"x"}));
    // "x" exists only under B; "a" (lower case) is not "A".
    Add(data, DiffRub("a", 1, {"x"}));
    // The x under A counts as missing although there is one here, because its parent A has no
    // match. The x under B is found.
    Add(data, DiffRub("B", 1, {"x"}));
    CompareTickUpdate({});
    EXPECT_EQ("A- x- B+ x+", Entries());
    diff.ClearDiff();
    EXPECT_EQ(0, diff.GetCount());
    // Without a template there is nothing to list. Without a data document, below, every template
    // heading is listed as missing.
    diff.CompareWith(nullptr, &data);
    EXPECT_EQ(0, diff.GetCount());
    diff.CompareWith(&tmpl, nullptr);
    EXPECT_EQ("A- x- B- x-", Entries());
}

TEST_F(RepDiffDocTest, TickedTopLevelHeadingsKeepTheTemplatesOrder) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> dataRubs;
        std::initializer_list<const char*> ticked;
        std::string result;
    };
    // A ticked heading goes right after the nearest earlier template heading that the data
    // document has, or to index 0 if there is none. C is placed after B, before the own heading X.
    // E follows B when C and D are absent. In a run each inserted heading is the anchor for the
    // next: D follows C, and E follows D.
    const Case cases[] = {
        {"before any existing one: index 0", {"B", "D"}, {"A"}, "A B D"},
        {"between two existing ones: right after the first", {"B", "D"}, {"C"}, "B C D"},
        {"after an own heading of the data document", {"B", "X", "D"}, {"C"}, "B C X D"},
        {"a run of ticked ones", {"B"}, {"A", "C", "D", "E"}, "A B C D E"},
        {"into an empty document", {}, {"B", "D"}, "B D"},
        {"after the last existing one", {"A", "B", "Y"}, {"E"}, "A B E Y"},
        {"not ticked: nothing", {"B"}, {}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The documents are members shared by all cases of the loop, so the headings of the
        // previous case must go first.
        Reset();
        for (const char* name : {"A", "B", "C", "D", "E"}) Add(tmpl, DiffRub(name, 1));
        for (const char* name : c.dataRubs) Add(data, DiffRub(name, 1));
        TrackData();
        CompareTickUpdate(c.ticked);
        EXPECT_EQ(c.result, RubNames(data));
        // The document is marked as modified only when something was ticked, and so inserted.
        EXPECT_EQ(c.ticked.size() ? 1 : 0, DataModified());
    }
}

TEST_F(RepDiffDocTest, TickedSubHeadingsKeepTheTemplatesOrder) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> dataSubs;
        std::initializer_list<const char*> ticked;
        std::string result;
    };
    // The places follow the template and not the order of ticking: a3 and a1 ticked in that order
    // still give a1 a3. The run a1 a2 a3 ends up before the existing a4.
    const Case cases[] = {
        {"before and after an existing one", {"a2"}, {"a1", "a3"}, "a1 a2 a3"},
        {"after an existing one, before an own one", {"a1", "own"}, {"a2"}, "a1 a2 own"},
        {"under a heading without sub-headings: each to the end", {}, {"a3", "a1"}, "a1 a3"},
        {"a run before an existing one", {"a4"}, {"a1", "a2", "a3"}, "a1 a2 a3 a4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Add(tmpl, DiffRub("A", 1, {"a1", "a2", "a3", "a4"}));
        // The data document's A is given only the case's sub-headings, while the template's has
        // all four.
        auto a = DiffRub("A", 1);
        for (const char* name : c.dataSubs) a->AddSubRub(DiffRub(name, 2));
        Add(data, std::move(a));
        TrackData();
        CompareTickUpdate(c.ticked);
        EXPECT_EQ(c.result, SubRubNames(*data.GetRub(0)));
    }
}

TEST_F(RepDiffDocTest, AnInsertedHeadingIsADataCopyWithOnlyItsTickedSubHeadings) {
    Add(tmpl, DiffRub("A", 1, {"a1", "a2"}));
    tmpl.GetRub(0)->AddAlt(AltWithParts("Alt 1"));
    // Makes a third level, so that copying and marking are tested below the direct sub-headings
    // too.
    tmpl.GetRub(0)->GetSubRub(1)->AddSubRub(DiffRub("a21", 3));
    TrackData();
    // a1 is not ticked, so the copy of A must come without it although the template's A has it.
    CompareTickUpdate({"A", "a2", "a21"});
    ASSERT_EQ("A", RubNames(data));
    CReportRub& a = *data.GetRub(0);
    EXPECT_EQ("a2", SubRubNames(a));
    EXPECT_EQ("a21", SubRubNames(*a.GetSubRub(0)));
    // The alternatives come along with the heading and need no tick of their own.
    EXPECT_EQ(1, a.GetAltCount());
    EXPECT_TRUE(a.HasDataMark());
    EXPECT_TRUE(a.IsTracked());
    // The marks must reach the deepest inserted heading, not just the one at the top of the
    // branch.
    EXPECT_TRUE(a.GetSubRub(0)->GetSubRub(0)->HasDataMark());
    EXPECT_TRUE(a.GetSubRub(0)->GetSubRub(0)->IsTracked());
    // The template keeps its headings.
    EXPECT_EQ("a1 a2", SubRubNames(*tmpl.GetRub(0)));
    // The template's own heading is still unmarked, so it was copied and not moved or changed.
    EXPECT_FALSE(tmpl.GetRub(0)->HasDataMark());
}

TEST_F(RepDiffDocTest, ATickedSubHeadingUnderAMissingUntickedParentIsNotInserted) {
    Add(tmpl, DiffRub("A", 1, {"a1"}));
    Add(tmpl, DiffRub("B", 1));
    Add(data, DiffRub("B", 1));
    TrackData();
    // Only a1 is ticked. Its parent A is missing and stays so, which leaves no place to insert a1,
    // and the document remains unmodified.
    CompareTickUpdate({"a1"});
    EXPECT_EQ("B", RubNames(data));
    EXPECT_EQ(0, DataModified());
}

TEST_F(RepDiffDocTest, ExistingHeadingsTakeTheTemplatesAlternativesAndHelpTexts) {
    auto t = DiffRub("A", 1, {"a1"});
    t->AddAlt(AltWithParts("Kort"));
    t->AddAlt(AltWithParts("Lång"));
    t->m_strHelpText = "Hjälp A";
    t->GetSubRub(0)->m_strHelpText = "Hjälp a1";
    Add(tmpl, std::move(t));
    // Kort is in both documents and must not be doubled, while Egen is found only here. The result
    // is the two own alternatives in their order and then Lång.
    auto d = DiffRub("A", 1, {"a1"});
    d->AddAlt(AltWithParts("Egen"));
    d->AddAlt(AltWithParts("Kort"));
    d->GetSubRub(0)->m_strHelpText = "Egen hjälp";
    Add(data, std::move(d));
    TrackData();
    // Nothing is ticked: alternatives and help texts are merged into existing headings regardless
    // of ticks.
    CompareTickUpdate({});
    const CReportRub& a = *data.GetRub(0);
    ASSERT_EQ(3, a.GetAltCount());
    EXPECT_EQ("Egen", a.GetAltName(0).str());
    EXPECT_EQ("Kort", a.GetAltName(1).str());
    EXPECT_EQ("Lång", a.GetAltName(2).str());
    // A help text is taken over only where the data document has none; the sub-heading a1 keeps
    // its own.
    EXPECT_EQ("Hjälp A", a.m_strHelpText.str());
    EXPECT_EQ("Egen hjälp", a.GetSubRub(0)->m_strHelpText.str());
    // A second update finds nothing more to add.
    diff.Update();
    EXPECT_EQ(3, a.GetAltCount());
}

TEST_F(RepDiffDocTest, AChosenAlternativeThatDiffersFromTheTemplatesIsMarkedChanged) {
    struct Case {
        const char* name;
        bool differs;
        bool templateHasIt;
    };
    const Case cases[] = {
        {"differs", true, true},
        {"equal", false, true},
        {"the template has no alternative of the name", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        auto t = DiffRub("A", 1);
        t->AddAlt(AltWithParts(c.templateHasIt ? "Val" : "Annat"));
        Add(tmpl, std::move(t));
        auto d = DiffRub("A", 1);
        d->AddAlt(AltWithParts("Val"));
        d->SelectAlt(0);
        // Changes the chosen alternative, so that it no longer equals the template's alternative
        // of the same name.
        if (c.differs) d->GetCurrentAlt()->InsertNewText(0);
        // Gives the heading a saved alternative before the update, so that the check below can
        // tell whether it was dropped.
        d->SetSavedAlt(*d->GetAlt(0));
        Add(data, std::move(d));
        TrackData();
        CReportRub& a = *data.GetRub(0);
        // The mark must be off before the update, or the result would say nothing about what the
        // update did.
        ASSERT_FALSE(a.IsCurrentAltChanged());
        CompareTickUpdate({});
        // Both conditions are needed: without an alternative of the same name in the template
        // there is nothing to differ from. Setting the mark also drops the saved alternative and
        // marks the document as modified.
        const bool marked = c.differs && c.templateHasIt;
        EXPECT_EQ(marked, a.IsCurrentAltChanged());
        EXPECT_EQ(!marked, a.HasSavedAlt());
        EXPECT_EQ(marked ? 1 : 0, DataModified());
    }
}

TEST_F(RepDiffDocTest, RestrictedModeLeavesDeepHeadingsDirectlyUnderATopLevelOne) {
    for (const bool restricted : {false, true}) {
        SCOPED_TRACE(restricted ? "restricted" : "open");
        Reset();
        auto t = DiffRub("T", 1);
        // A level-3 heading directly under a level-1 heading, with level 2 skipped. This is the
        // one the restricted mode leaves out; "below" is also at level 3 but hangs under "mid" and
        // is inserted.
        t->AddSubRub(DiffRub("deep", 3));
        t->AddSubRub(DiffRub("mid", 2, {"below"}));
        Add(tmpl, std::move(t));
        Add(data, DiffRub("T", 1));
        TrackData();
        EXPECT_FALSE(diff.IsRestrictedUpdate());
        {
            // Held by a pointer so that the scope can be made in just one of the cases. It ends
            // with the enclosing block, and the mode is off again before the next check.
            std::unique_ptr<CRepRestrictedUpdateScope> scope;
            if (restricted) scope = std::make_unique<CRepRestrictedUpdateScope>(diff);
            EXPECT_EQ(restricted, diff.IsRestrictedUpdate());
            CompareTickUpdate({"deep", "mid", "below"});
        }
        EXPECT_FALSE(diff.IsRestrictedUpdate());
        const CReportRub& top = *data.GetRub(0);
        EXPECT_EQ(restricted ? "mid" : "deep mid", SubRubNames(top));
        // In the open case "deep" comes first and "mid" has index 1; in the restricted case "mid"
        // is alone at index 0.
        EXPECT_EQ("below", SubRubNames(*top.GetSubRub(restricted ? 0 : 1)));
        // "below" is last in the flattened order, so it is the sub-heading inserted last.
        EXPECT_EQ(top.GetSubRub(restricted ? 0 : 1)->GetSubRub(0), diff.GetLastInsertedRub());
    }
}

TEST_F(RepDiffDocTest, ScopesNestAndTheLastInsertedHeadingIsForgotten) {
    {
        CRepRestrictedUpdateScope outer(diff);
        {
            CRepRestrictedUpdateScope inner(diff);
            EXPECT_TRUE(diff.IsRestrictedUpdate());
            // The mode is the comparison's own: another report's update
            // inserts what it was asked to.
            const CRepDiffDoc other;
            EXPECT_FALSE(other.IsRestrictedUpdate());
        }
        // The end of the inner scope must not lift the mode while the outer one still lasts.
        EXPECT_TRUE(diff.IsRestrictedUpdate());
    }
    EXPECT_FALSE(diff.IsRestrictedUpdate());

    Add(tmpl, DiffRub("T", 1, {"t1"}));
    Add(data, DiffRub("T", 1));
    TrackData();
    CompareTickUpdate({"t1"});
    EXPECT_EQ(data.GetRub(0)->GetSubRub(0), diff.GetLastInsertedRub());
    // An update that inserts nothing leaves no reference to an old heading.
    diff.Recompare();
    // After the new comparison t1 exists, so this update has nothing to insert and must clear the
    // pointer left by the one before.
    diff.Update();
    EXPECT_EQ(nullptr, diff.GetLastInsertedRub());
    // A top-level insertion is not recorded.
    Add(tmpl, DiffRub("U", 1));
    // U goes in at the top level, and the last inserted heading stays null although the document
    // has changed.
    CompareTickUpdate({"U"});
    EXPECT_EQ("T U", RubNames(data));
    EXPECT_EQ(nullptr, diff.GetLastInsertedRub());
}

TEST_F(RepDiffDocTest, AnEntryThatExistsButIsGoneFromTheDataDocumentIsSkipped) {
    Add(tmpl, DiffRub("A", 1, {"a1"}));
    Add(data, DiffRub("A", 1, {"a1"}));
    TrackData();
    diff.SetDocuments(&tmpl, &data);
    diff.Recompare();
    // The headings are removed after the comparison, so their entries still say that they exist.
    // Update has to look them up anew and pass over those it cannot find, without inserting them
    // again.
    data.GetRub(0)->DeleteSubRub(0);
    data.DeleteRub(0);
    diff.Update();
    EXPECT_EQ(0, data.GetRubCount());
}

TEST_F(RepDiffDocTest, FlattenedCountsAndAccess) {
    Add(tmpl, DiffRub("A", 1, {"a1", "a2"}));
    tmpl.GetRub(0)->GetSubRub(0)->AddSubRub(DiffRub("a11", 3));
    Add(tmpl, DiffRub("B", 1));
    // The data document is empty here, so every entry is missing and the flattened order is the
    // template's: A, a1, a11, a2, B.
    diff.CompareWith(&tmpl, &data);
    EXPECT_EQ("A- a1- a11- a2- B-", Entries());
    EXPECT_EQ(5, diff.GetCount());
    EXPECT_EQ(2, diff.GetTopCount());
    // Only A and B are top entries, so 2 is the first index out of range for GetTopEntry.
    EXPECT_EQ(nullptr, diff.GetEntry(-1));
    EXPECT_EQ(nullptr, diff.GetEntry(5));
    EXPECT_EQ(nullptr, diff.GetTopEntry(2));
    CRepDiffRub& a = *diff.GetTopEntry(0);
    // The entry itself is not counted among its descendants a1, a11 and a2. Index 0 of the subtree
    // is the entry itself, however, so valid indexes run from 0 to 3.
    EXPECT_EQ(3, a.GetDescendantCount());
    EXPECT_EQ(&a, a.GetSubtreeEntry(0));
    EXPECT_EQ("a11", a.GetSubtreeEntry(2)->GetRub()->GetName().str());
    EXPECT_EQ("a2", a.GetSubtreeEntry(3)->GetRub()->GetName().str());
    EXPECT_EQ(nullptr, a.GetSubtreeEntry(4));
    EXPECT_EQ(nullptr, a.GetSubtreeEntry(-1));
    EXPECT_EQ(&a, a.GetChild(1)->GetParent());
    EXPECT_EQ(nullptr, a.GetParent());
    // -1 means that no child is chosen, and GetIndexedChild then gives null.
    EXPECT_EQ(-1, a.GetIndex());
    EXPECT_EQ(nullptr, a.GetIndexedChild());
    a.SetIndex(1);
    EXPECT_EQ(a.GetChild(1), a.GetIndexedChild());
    // A has two children, so 2 is out of range. The index is not adjusted to the last child; the
    // lookup gives null.
    a.SetIndex(2);
    EXPECT_EQ(nullptr, a.GetIndexedChild());
    // The comparison takes over the entry, and the pointer returned is only for access. It has no
    // parent and raises the count from 5 to 6.
    CRepDiffRub* added = diff.AddEntry(std::make_unique<CRepDiffRub>(nullptr));
    EXPECT_EQ(nullptr, added->GetParent());
    EXPECT_EQ(6, diff.GetCount());
    // An entry without a heading is passed over by the update.
    diff.Update();
}

TEST_F(RepDiffDocTest, SubtreeTestsOfXbrlAndRegimeMarks) {
    // The no-export mark is set apart from the XBRL mark, so that Q can have an alternative with
    // both.
    auto xbrl = [](const char* name, bool noExport = false) {
        auto alt = Alt(name);
        alt->m_bXbrlAlt = 1;
        alt->m_bXbrlNoExport = noExport ? 1 : 0;
        return alt;
    };
    auto regimeOnly = [](const char* name, bool k3) {
        auto alt = Alt(name);
        (k3 ? alt->m_bK3Only : alt->m_bK2Only) = 1;
        alt->SetRegime(k3 ? CReportAlt::kRegimeK3 : CReportAlt::kRegimeK2);
        return alt;
    };
    // P: a plain alternative of its own, children all XBRL and regime-only.
    auto p = DiffRub("P", 1, {"c1", "c2"});
    // P's own alternative is neither XBRL nor bound to a regime, yet P is expected to pass both
    // "all" tests: for a heading with sub-headings these are decided by the sub-headings.
    p->AddAlt(Alt("Vanlig"));
    p->GetSubRub(0)->AddAlt(xbrl("X1"));
    p->GetSubRub(0)->AddAlt(regimeOnly("K2", false));
    p->GetSubRub(1)->AddAlt(xbrl("X2"));
    p->GetSubRub(1)->AddAlt(regimeOnly("K3", true));
    // the XBRL marks of c1 and c2 make them pass; the K2-only and K3-only
    // alternatives are not XBRL.
    p->GetSubRub(0)->GetAlt(1)->m_bXbrlAlt = 1;
    p->GetSubRub(1)->GetAlt(1)->m_bXbrlAlt = 1;
    // Now every alternative of c1 is both XBRL and K2-only, and every one of c2 both XBRL and
    // K3-only.
    p->GetSubRub(0)->GetAlt(0)->m_bK2Only = 1;
    p->GetSubRub(1)->GetAlt(0)->m_bK3Only = 1;
    Add(tmpl, std::move(p));
    // Q: no children, a no-export XBRL alternative and a plain one.
    auto q = DiffRub("Q", 1);
    q->AddAlt(xbrl("Y", true));
    q->AddAlt(Alt("Vanlig"));
    Add(tmpl, std::move(q));
    // R: no alternatives, no children.
    Add(tmpl, DiffRub("R", 1));
    diff.CompareWith(&tmpl, &data);

    struct Case {
        const char* name;
        bool hasXbrl, allXbrl, hasK2, hasK3, allRegimeOnly;
    };
    // P has K2 through c1 and K3 through c2. Q has XBRL even though its alternative is not
    // exported, but the plain one makes the "all" tests fail. R has no alternatives, and the "all"
    // tests are then false and not true for want of a counterexample.
    const Case cases[] = {
        {"P", true, true, true, true, true},   {"c1", true, true, true, false, true},
        {"c2", true, true, false, true, true}, {"Q", true, false, false, false, false},
        {"R", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CRepDiffRub& e = *Entry(c.name);
        EXPECT_EQ(c.hasXbrl, e.HasXbrlInSubtree()) << c.name;
        EXPECT_EQ(c.allXbrl, e.IsAllXbrl()) << c.name;
        EXPECT_EQ(c.hasK2, e.HasK2InSubtree()) << c.name;
        EXPECT_EQ(c.hasK3, e.HasK3InSubtree()) << c.name;
        EXPECT_EQ(c.allRegimeOnly, e.IsAllRegimeOnly()) << c.name;
    }
}

}  // namespace

// An alternative and its parts: inserting and deleting texts and tables,
// the new parts' marks, taking the first part out, the copy and the
// equality of two alternatives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

// Exercises an alternative as an ordered list of text and table parts that it owns and hands out
// by index. Kinds folds that list into a short string, so a part at the wrong place or of the
// wrong kind shows as one string mismatch. Marks set on the alternative are expected on parts put
// in afterwards, while a copy leaves its parts unmarked. Two tests run tables of lambdas: the bad
// indexes all act on one shared alternative, the equality cases each on a fresh pair.
class ReportAltTest : public ReportTest {};

// The kinds of the parts: "T" a table, "x" a body text.
std::string Kinds(const CReportAlt& alt) {
    std::string kinds;
    for (int i = 0; i < alt.GetPartCount(); ++i) kinds += alt.GetPart(i)->IsTabell() ? "T" : "x";
    return kinds;
}

// The list grows from "x" to "Tx", "Txx" and "TxxT". A place past the end or below 0 appends here,
// whereas InsertText and InsertTabell refuse such a place and return 0. Both marks are set before
// the first insertion, so that the new parts can take them.
TEST_F(ReportAltTest, NewPartsAtTheirPlacesWithTheAlternativesMarks) {
    CReportAlt alt(CString("Kort"));
    alt.SetDataMark();
    alt.Mark();
    EXPECT_EQ(alt.InsertNewText(0), 1);
    EXPECT_EQ(alt.InsertNewTabell(0), 1);
    EXPECT_EQ(alt.InsertNewText(99), 1);   // appended
    EXPECT_EQ(alt.InsertNewTabell(-1), 1);  // appended
    EXPECT_EQ(Kinds(alt), "TxxT");
    CRepTabell& tabell = *alt.GetTabell(0);
    EXPECT_TRUE(tabell.HasDataMark());
    EXPECT_TRUE(tabell.IsTracked());
    EXPECT_EQ(tabell.m_nGridLines, 1);
    EXPECT_EQ(tabell.GetColumnCount(), 0);
    // Rows and columns added later take the table's marks.
    tabell.AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
    tabell.AppendNewRow();
    EXPECT_TRUE(tabell.GetColumn(0)->IsTracked());
    EXPECT_TRUE(tabell.GetRow(0)->HasDataMark());
    EXPECT_TRUE(alt.GetPart(1)->HasDataMark());
    EXPECT_TRUE(alt.GetPart(1)->IsTracked());
    // An untracked alternative makes untracked parts.
    CReportAlt plain(CString("Lång"));
    // The second insertion at 0 pushes the table back, so the text is part 0 and the table is
    // asked for at index 1.
    plain.InsertNewTabell(0);
    plain.InsertNewText(0);
    EXPECT_FALSE(plain.GetPart(0)->IsTracked());
    EXPECT_FALSE(plain.GetTabell(1)->IsTracked());
    EXPECT_FALSE(plain.GetPart(1)->HasDataMark());
}

// The Add calls return the new part's index, so 0 means success there; the Insert calls return 1
// for success and 0 for a refusal.
TEST_F(ReportAltTest, AddedAndInsertedPartsTakeTheDataMark) {
    CReportAlt alt(CString("Kort"));
    alt.SetDataMark();
    EXPECT_EQ(alt.AddText(std::make_unique<CRepText>()), 0);
    EXPECT_EQ(alt.AddTabell(Tabell(1, 1)), 1);
    EXPECT_EQ(alt.InsertText(0, std::make_unique<CRepText>()), 1);
    // Index 3 equals the part count at this point and is the highest place accepted: "xxT" becomes
    // "xxTT".
    EXPECT_EQ(alt.InsertTabell(3, Tabell(1, 0)), 1);
    EXPECT_EQ(Kinds(alt), "xxTT");
    for (int i = 0; i < alt.GetPartCount(); ++i) EXPECT_TRUE(alt.GetPart(i)->HasDataMark()) << i;
    EXPECT_EQ(alt.GetFirstTabell(), alt.GetTabell(2));
    // GetTabell takes an index among all parts, not among the tables, and gives null when the part
    // there is a text.
    EXPECT_EQ(alt.GetTabell(0), nullptr);
    EXPECT_EQ(alt.GetPartKind(2), CRepAltItem::kTabell);
    EXPECT_EQ(alt.GetPartKind(0), CRepAltItem::kText);
    EXPECT_TRUE(alt.IsTabellAt(3));
    EXPECT_FALSE(alt.IsTabellAt(1));
    EXPECT_EQ(alt.DeletePart(0), 1);
    EXPECT_EQ(Kinds(alt), "xTT");
}

// The Take calls look at part 0 alone and hand over its ownership; if it is of the other kind they
// return null and leave the list as it was.
TEST_F(ReportAltTest, TakingTheFirstPartOnlyOfItsKind) {
    auto alt = AltWithParts("Kort");
    EXPECT_EQ(alt->TakeFirstTabell(), nullptr);
    EXPECT_EQ(Kinds(*alt), "xTx");
    std::unique_ptr<CRepText> text = alt->TakeFirstText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Kinds(*alt), "Tx");
    // A text still stands at index 1, but the table in front of it blocks the call until it has
    // been taken out.
    EXPECT_EQ(alt->TakeFirstText(), nullptr);
    std::unique_ptr<CRepTabell> tabell = alt->TakeFirstTabell();
    ASSERT_NE(tabell, nullptr);
    EXPECT_EQ(tabell->GetColumnCount(), 2);
    EXPECT_EQ(Kinds(*alt), "x");
    CReportAlt empty(CString("Tom"));
    EXPECT_EQ(empty.TakeFirstText(), nullptr);
    EXPECT_EQ(empty.TakeFirstTabell(), nullptr);
    EXPECT_EQ(empty.GetFirstTabell(), nullptr);
}

// With three parts, 0 to 2 address a part and 0 to 3 are places for an insertion, so 3 fails for
// DeletePart while InsertTabell fails first at 4. The alternative is marked and tracked so that a
// change made by mistake would also show in the modified state.
TEST_F(ReportAltTest, PartIndexesThatDoNotFitChangeNothing) {
    auto alt = AltWithParts("Kort");
    alt->SetDataMark();
    alt->Mark();
    struct Case {
        const char* name;
        std::function<int()> run;
        int expected;
    };
    // AddTabell fails with -1 because 0 would be a valid index. The getters that return pointers
    // are folded to 1 or 0 to fit the common int result.
    const Case cases[] = {
        {"DeletePart -1", [&] { return alt->DeletePart(-1); }, 0},
        {"DeletePart count", [&] { return alt->DeletePart(3); }, 0},
        {"InsertText -1", [&] { return alt->InsertText(-1, std::make_unique<CRepText>()); }, 0},
        {"InsertTabell past the end", [&] { return alt->InsertTabell(4, Tabell(1, 1)); }, 0},
        {"InsertText none", [&] { return alt->InsertText(0, nullptr); }, 0},
        {"AddTabell none", [&] { return alt->AddTabell(nullptr); }, -1},
        {"GetPart count", [&] { return alt->GetPart(3) ? 1 : 0; }, 0},
        {"GetPartKind -1", [&] { return alt->GetPartKind(-1); }, 0},
        {"IsTabellAt count", [&] { return alt->IsTabellAt(3) ? 1 : 0; }, 0},
        {"GetTabell -1", [&] { return alt->GetTabell(-1) ? 1 : 0; }, 0},
    };
    // The cases share one alternative, so the part list is compared after each of them; a case
    // that altered it would upset those that follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(Kinds(*alt), "xTx");
        EXPECT_EQ(DataModified(), 0);
        EXPECT_FALSE(alt->IsChanged());
    }
}

TEST_F(ReportAltTest, ACopyIsDeepAndKeepsTheMarksButNotTheSavedMark) {
    auto source = AltWithParts("K3 kort");
    source->SetCondition("KTRE");
    source->m_strHelpText = "Hjälp";
    source->SetRegime(CReportAlt::kRegimeK3);
    source->m_bK2NoDefault = 1;
    source->m_bK3NoDefault = 1;
    source->m_bK2Only = 1;
    source->m_bK3Only = 1;
    source->m_bXbrlAlt = 1;
    source->m_bXbrlNoExport = 1;
    source->m_nVersion = 4;
    // Set to a value other than 0 so that the copy's 0 proves a reset.
    source->m_nSavedMark = 1;
    static_cast<CRepText&>(*source->GetPart(0)).SetTexts("Inledning");
    source->GetTabell(1)->SetCellText(0, 0, "Varulager");
    source->MarkAll();
    source->Mark();
    CReportAlt copy(*source);
    EXPECT_EQ(copy.GetName(), "K3 kort");
    EXPECT_EQ(copy.GetCondition(), "KTRE");
    EXPECT_EQ(copy.GetHelpText(), "Hjälp");
    EXPECT_TRUE(copy.IsK3Alt());
    // Each of these flags was set to 1, so the sum reaches 4 only if all of them were copied.
    EXPECT_EQ(copy.m_bK2NoDefault + copy.m_bK3NoDefault + copy.m_bK2Only + copy.m_bK3Only, 4);
    EXPECT_EQ(copy.m_bXbrlAlt + copy.m_bXbrlNoExport, 2);
    EXPECT_EQ(copy.m_nVersion, 4);
    EXPECT_EQ(copy.m_nSavedMark, 0);
    EXPECT_FALSE(copy.IsTracked());
    EXPECT_TRUE(copy.HasDataMark());
    EXPECT_EQ(Kinds(copy), "xTx");
    EXPECT_NE(copy.GetPart(0), source->GetPart(0));
    // The parts start with element fields of 0.
    EXPECT_FALSE(copy.GetPart(0)->HasDataMark());
    EXPECT_FALSE(copy.GetTabell(1)->IsTracked());
    // Equality holds although the saved mark, the tracking and the parts' data marks differ
    // between the two.
    EXPECT_TRUE(copy.IsEqual(*source));
    // Changing one cell in the copy shows that the tables are separate objects: the source keeps
    // its word, and the comparison, which goes down to cell texts, now fails.
    copy.GetTabell(1)->SetCellText(0, 0, "Lager");
    EXPECT_EQ(source->GetTabell(1)->GetCellText(0, 0), "Varulager");
    EXPECT_FALSE(copy.IsEqual(*source));
}

TEST_F(ReportAltTest, EqualAlternatives) {
    struct Case {
        const char* name;
        std::function<void(CReportAlt&)> change;
        bool equal;
    };
    // Names compare with case, so "kort" differs from "Kort", and the order of parts counts. In
    // the moved-text case the argument is evaluated before the call: TakeFirstText leaves "Tx", so
    // index 2 is then the end and the result is "Txx".
    const Case cases[] = {
        {"the same", [](CReportAlt&) {}, true},
        {"another name", [](CReportAlt& a) { a.m_strName = "kort"; }, false},
        {"a mark", [](CReportAlt& a) { a.m_bXbrlAlt = 1; }, true},
        {"a part less", [](CReportAlt& a) { a.DeletePart(2); }, false},
        {"the first text moved behind the table",
         [](CReportAlt& a) { a.InsertText(2, a.TakeFirstText()); }, false},
        {"a text for a table",
         [](CReportAlt& a) {
             // Replacing the table keeps the count at three ("xTx" to "xx" to "xxx"), so only the
             // kind of the middle part can tell the two apart.
             a.DeletePart(1);
             a.InsertText(1, std::make_unique<CRepText>());
         },
         false},
        {"a text's words", [](CReportAlt& a) { static_cast<CRepText&>(*a.GetPart(2)).SetTexts("x"); }, false},
        {"a table's cell", [](CReportAlt& a) { a.GetTabell(1)->SetCellText(1, 1, "1"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = AltWithParts("Kort");
        auto b = AltWithParts("Kort");
        c.change(*b);
        EXPECT_EQ(a->IsEqual(*b), c.equal);
    }
    // Two empty names are equal.
    EXPECT_TRUE(CReportAlt(CString("")).IsEqual(CReportAlt(CString(""))));
}

}  // namespace

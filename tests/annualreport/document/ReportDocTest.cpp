// The document and its top-level headings: insert, remove, detach, find,
// the moves with and without a target, the copy from the template, and
// indexes and names that do not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "annualreport/ReportTestSupport.h"

namespace {

using namespace reporttest;

// Exercises a document as the ordered owner of its top-level headings, and what passes on when it
// is copied or marked. Headings get one-letter names, so RubNames can state the whole order as one
// string after each operation. Lookups go by index, name, document id or object identity, and the
// tests use duplicate names to keep these apart. Changes are checked through the modified state,
// which calls for a tracked document and, for the moves, flags cleared after the headings are in.
class ReportDocTest : public ReportTest {
protected:
    // Headings "A" to "E" in order.
    void Fill(const char* names = "ABCDE") {
        // Inserting at the current count appends, which keeps the headings in the order of the
        // letters.
        for (const char* n = names; *n; ++n) doc.InsertRub(doc.GetRubCount(), Rub(std::string(1, *n).c_str()));
    }
    CReportDoc doc{CString("Årsredovisning")};
};

// A move takes the heading out and puts it back beside the target: above it for down, below it for
// up, whichever side it came from. For A down onto D, "B C D E" remains and A goes in before D,
// giving "B C A D E"; for E up onto B, "A B C D" becomes "A B E C D".
TEST_F(ReportDocTest, MovesWithoutAndWithATarget) {
    struct Case {
        const char* name;
        bool down;
        const char* heading;
        const char* target;
        int result;
        const char* order;
    };
    // The end checks win over the target: the last heading stays put on a move down even if the
    // target is above it, and the first likewise on a move up. Staying put still returns 1; 0 is
    // kept for a heading or target that is not found.
    const Case cases[] = {
        {"down one place", true, "B", "", 1, "A C B D E"},
        {"up one place", false, "D", "", 1, "A B D C E"},
        {"the last does not move down", true, "E", "", 1, "A B C D E"},
        {"the first does not move up", false, "A", "", 1, "A B C D E"},
        {"down onto a target lands above it", true, "A", "D", 1, "B C A D E"},
        {"down onto the neighbour swaps", true, "B", "C", 1, "A C B D E"},
        {"down onto a target above lands above it", true, "D", "B", 1, "A D B C E"},
        {"up onto a target lands below it", false, "E", "B", 1, "A B E C D"},
        {"up onto the neighbour swaps", false, "C", "B", 1, "A C B D E"},
        {"up onto a target below lands below it", false, "B", "D", 1, "A C D B E"},
        {"the last with a target does not move down", true, "E", "A", 1, "A B C D E"},
        {"the first with a target does not move up", false, "A", "C", 1, "A B C D E"},
        {"onto itself", true, "C", "C", 1, "A B C D E"},
        {"an unknown heading", true, "X", "", 0, "A B C D E"},
        {"an unknown target", false, "C", "X", 0, "A B C D E"},
        {"an empty name", true, "", "", 0, "A B C D E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, since a move changes the order that the next case starts
        // from.
        CReportDoc d(CString("Dok"));
        d.Bind(&TestReport());
        for (const char* n = "ABCDE"; *n; ++n) d.InsertRub(d.GetRubCount(), Rub(std::string(1, *n).c_str()));
        // Tracking starts after the headings are in, and the flags are cleared last, so that what
        // is read below comes from the move alone.
        d.SetTracked();
        ClearModifiedFlags();
        const int result = c.down ? d.MoveRubDown(c.heading, c.target) : d.MoveRubUp(c.heading, c.target);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(RubNames(d), c.order);
        // A found heading records a change, whether it moved or not.
        EXPECT_EQ(TemplateModified(), c.result);
    }
}

// Names need not be unique: a search by name gives the first match, here 2, while IndexOfRub
// compares the object itself and finds the second "C" at 5.
TEST_F(ReportDocTest, HeadingsByIndexIdentityNameAndDocumentId) {
    Fill();
    doc.GetRub(1)->m_strDocId = "S1000";
    doc.GetRub(3)->m_strDocId = "S2000";
    doc.InsertRub(5, Rub("C"));  // a second "C" at the end
    EXPECT_EQ(doc.FindRubIndex("C"), 2);
    EXPECT_EQ(doc.GetRubByName("C"), doc.GetRub(2));
    EXPECT_EQ(doc.IndexOfRub(doc.GetRub(5)), 5);
    // Document order decides, not the order of the pairs: "S2000" is listed first but sits at
    // index 3, so the heading with "S1000" at index 1 is returned.
    EXPECT_EQ(doc.FindRubByIds({{"S2000", "S2001"}, {"S1000", "S1001"}}), 1);
    // Ids are compared with case, so "s1000" does not match "S1000".
    EXPECT_EQ(doc.FindRubByIds({{"s1000", "x"}}), -1);
    EXPECT_EQ(doc.FindRubByIds({}), -1);

    // Detaching hands the heading out; it can go in elsewhere.
    std::unique_ptr<CReportRub> d = doc.DetachRub(3);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetName(), "D");
    EXPECT_EQ(RubNames(doc), "A B C E C");
    EXPECT_EQ(doc.InsertRub(0, std::move(d)), 1);
    EXPECT_EQ(RubNames(doc), "D A B C E C");
    // Removing by identity deletes the one given, not the first of its name.
    EXPECT_EQ(doc.RemoveRub(doc.GetRub(5)), 1);
    EXPECT_EQ(RubNames(doc), "D A B C E");
    EXPECT_EQ(doc.DeleteRub(0), 1);
    EXPECT_EQ(RubNames(doc), "A B C E");
}

// Calls that return an index fail with -1, those that report success fail with 0, and a failed
// call must leave order and modified state untouched.
TEST_F(ReportDocTest, IndexesAndNamesThatDoNotFitChangeNothing) {
    Fill("AB");
    doc.Mark();
    // Shares its name with a heading of the document without belonging to it, so RemoveRub and
    // IndexOfRub must not fall back on the name.
    CReportRub outsider("A");
    struct Case {
        const char* name;
        std::function<int()> run;
        int expected;
    };
    // With two headings, 2 is still a valid place to insert but no longer one to delete or detach,
    // hence 3 for InsertRub and 2 for the others. In the last case the heading exists and only the
    // target is missing, so the move must fail without having taken "B" out.
    const Case cases[] = {
        {"InsertRub -1", [&] { return doc.InsertRub(-1, Rub("X")); }, 0},
        {"InsertRub past the end", [&] { return doc.InsertRub(3, Rub("X")); }, 0},
        {"InsertRub no heading", [&] { return doc.InsertRub(0, nullptr); }, 0},
        {"DeleteRub -1", [&] { return doc.DeleteRub(-1); }, 0},
        {"DeleteRub count", [&] { return doc.DeleteRub(2); }, 0},
        {"RemoveRub null", [&] { return doc.RemoveRub(nullptr); }, 0},
        {"RemoveRub of another", [&] { return doc.RemoveRub(&outsider); }, 0},
        {"DetachRub -1", [&] { return doc.DetachRub(-1) ? 1 : 0; }, 0},
        {"DetachRub count", [&] { return doc.DetachRub(2) ? 1 : 0; }, 0},
        {"GetRub -1", [&] { return doc.GetRub(-1) ? 1 : 0; }, 0},
        {"IndexOfRub null", [&] { return doc.IndexOfRub(nullptr); }, -1},
        {"IndexOfRub of another", [&] { return doc.IndexOfRub(&outsider); }, -1},
        {"FindRubIndex empty", [&] { return doc.FindRubIndex(""); }, -1},
        {"FindRubIndex unknown", [&] { return doc.FindRubIndex("a"); }, -1},
        {"GetRubByName unknown", [&] { return doc.GetRubByName("Z") ? 1 : 0; }, 0},
        {"MoveRubDown unknown", [&] { return doc.MoveRubDown("Z", ""); }, 0},
        {"MoveRubUp unknown target", [&] { return doc.MoveRubUp("B", "Z"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(RubNames(doc), "A B");
        EXPECT_EQ(TemplateModified(), 0);
        EXPECT_FALSE(doc.IsChanged());
    }
}

TEST_F(ReportDocTest, ACopyOfTheTemplateHasItsTextsAndFieldsButNoHeadings) {
    CReportDoc mall(CString("ardok.mal"));
    mall.Bind(&TestReport());
    mall.m_strFormatVersion = "3.1";
    mall.m_strCustomerNo = "K-1001";
    mall.m_strClosingName = "Bokslut 2023";
    mall.m_strPageFooter = "Sidfot";
    mall.m_strPageHeader = "Sidhuvud";
    mall.SetTocHeadings("Innehåll", "Sida");
    mall.GetFieldTab().SetField("Ort", "Lund");
    mall.InsertRub(0, Rub("Förvaltningsberättelse", 2));
    mall.SetTracked();
    // The template is tracked and holds a heading at this point, so the zero count and the missing
    // tracking on the copy are the copy's own doing.
    CReportDoc copy(mall);
    EXPECT_EQ(copy.GetName(), "ardok.mal");
    EXPECT_EQ(copy.GetRubCount(), 0);
    EXPECT_FALSE(copy.IsTracked());
    EXPECT_EQ(copy.m_strFormatVersion, "3.1");
    EXPECT_EQ(copy.m_strCustomerNo, "K-1001");
    EXPECT_EQ(copy.m_strClosingName, "Bokslut 2023");
    EXPECT_EQ(copy.m_strPageFooter, "Sidfot");
    EXPECT_EQ(copy.m_strPageHeader, "Sidhuvud");
    EXPECT_EQ(copy.m_strTocLeft, "Innehåll");
    EXPECT_EQ(copy.m_strTocRight, "Sida");
    EXPECT_EQ(copy.GetFieldTab().GetValue("Ort"), "Lund");
    // The copy's field table is the data document's, and tracked.
    EXPECT_TRUE(copy.GetFieldTab().IsTracked());
    EXPECT_TRUE(copy.GetFieldTab().HasDataMark());
    // The copy has a field table of its own: the new value counts as a change to the data
    // document, and the template still reads "Lund".
    copy.GetFieldTab().SetField("Ort", "Malmö");
    EXPECT_EQ(DataModified(), 1);
    EXPECT_EQ(mall.GetFieldTab().GetValue("Ort"), "Lund");
}

// The headings are nested three deep to show that the marking goes all the way down, not just to
// the direct sub-headings.
TEST_F(ReportDocTest, MarkAllReachesEveryHeadingButNoAlternative) {
    Fill("AB");
    doc.GetRub(0)->AddSubRub(Rub("A1"));
    doc.GetRub(0)->GetSubRub(0)->AddSubRub(Rub("A11", 1));
    doc.MarkAll();
    EXPECT_TRUE(doc.HasDataMark());
    EXPECT_TRUE(doc.GetFieldTab().HasDataMark());
    EXPECT_TRUE(doc.GetRub(1)->HasDataMark());
    CReportRub& deepest = *doc.GetRub(0)->GetSubRub(0)->GetSubRub(0);
    EXPECT_TRUE(deepest.HasDataMark());
    EXPECT_FALSE(deepest.GetAlt(0)->HasDataMark());
    // Mark tracks the headings at every depth, and the chosen alternative.
    deepest.SelectAlt(0);
    // The alternative has to be chosen before this call: Mark tracks the current alternative, and
    // without a choice there would be none to follow below.
    doc.Mark();
    EXPECT_TRUE(doc.GetFieldTab().IsTracked());
    EXPECT_TRUE(deepest.IsTracked());
    EXPECT_TRUE(deepest.PeekCurrentAlt()->IsTracked());
    EXPECT_TRUE(deepest.PeekCurrentAlt()->GetPart(1)->IsTracked());
    // The current alternative is tracked while the one at index 0 is not, so choosing an
    // alternative gives the heading a separate object and leaves the one in its list alone.
    EXPECT_FALSE(deepest.GetAlt(0)->IsTracked());
}

}  // namespace

// The elements' common fields: what a copy takes, the decorations of the
// display text, the two-language texts, and which modified flag a change
// on a tracked element sets.
#include <gtest/gtest.h>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/document/CaretText.h"

namespace {

using namespace reporttest;

class ReportElementTest : public ReportTest {};

// A heading whose marker the test sets: nothing in the program does.
class MarkedRub : public CReportRub {
public:
    explicit MarkedRub(const char* name) : CReportRub(CString(name)) {}
    void SetMarker() { m_bMarker = 1; }
};

TEST_F(ReportElementTest, AnUntrackedElementNeverSetsAFlag) {
    CReportRub rub("Förvaltningsberättelse");
    rub.Bind(&TestReport());
    rub.SetDataMark();
    rub.SetTitleTexts("Förvaltningsberättelse^^Directors' report");
    rub.SetLevel(2);
    rub.SetFormat("Arial", 12, 1, 0, -1, "V");
    rub.AddSubRub(Rub("Ägarförhållanden"));
    EXPECT_FALSE(rub.IsChanged());
    EXPECT_EQ(DataModified(), 0);
    EXPECT_EQ(TemplateModified(), 0);
    // Tracked, the first change sets the flag of the element's kind only.
    rub.SetTracked();
    rub.SetLevel(3);
    EXPECT_TRUE(rub.IsChanged());
    EXPECT_EQ(DataModified(), 1);
    EXPECT_EQ(TemplateModified(), 0);
    EXPECT_EQ(rub.IsDocModified(), 1);
    rub.ClearDocModified();
    EXPECT_EQ(DataModified(), 0);
    // The template's element reads and clears the template's flag.
    CReportRub mall("Mall");
    mall.Bind(&TestReport());
    mall.SetTracked();
    mall.SetLevel(1);
    EXPECT_EQ(TemplateModified(), 1);
    EXPECT_EQ(DataModified(), 0);
    EXPECT_EQ(mall.IsDocModified(), 1);
    EXPECT_EQ(rub.IsDocModified(), 0);
    mall.ClearDocModified();
    EXPECT_EQ(TemplateModified(), 0);
}

// The flags are the report's own: a change in one report's document leaves
// another report's flags alone, and an element of no report records none
// (its changed mark still shows).
TEST_F(ReportElementTest, EachReportRecordsOnlyItsOwnChanges) {
    CReportOwner first;
    CReportOwner second;
    CReportRub rub("Noter");
    rub.Bind(&first);
    rub.SetDataMark();
    rub.SetTracked();
    rub.SetLevel(2);
    EXPECT_EQ(first.modified.dataModified, 1);
    EXPECT_EQ(second.modified.dataModified, 0);
    EXPECT_EQ(DataModified(), 0);
    // Put into a document of the second report, the heading records there.
    CReportDoc doc("Data");
    doc.Bind(&second);
    doc.InsertRub(0, std::make_unique<CReportRub>(rub, false));
    CReportRub& moved = *doc.GetRub(0);
    EXPECT_EQ(moved.GetOwner(), &second);
    moved.SetTracked();
    moved.SetLevel(3);
    EXPECT_EQ(second.modified.dataModified, 1);
    first.modified.dataModified = 0;
    EXPECT_EQ(rub.IsDocModified(), 0);
    // Of no report: nothing recorded anywhere.
    CReportRub loose("Lös");
    loose.SetDataMark();
    loose.SetTracked();
    loose.SetLevel(1);
    EXPECT_TRUE(loose.IsChanged());
    EXPECT_EQ(loose.IsDocModified(), 0);
    EXPECT_EQ(first.modified.dataModified, 0);
    EXPECT_EQ(DataModified(), 0);
}

TEST_F(ReportElementTest, ACopyStartsUntrackedButKeepsItsMarks) {
    MarkedRub rub("Not 1 Redovisningsprinciper");
    rub.SetDataMark();
    rub.SetTracked();
    rub.SetLevel(1);  // changed
    rub.SetMarker();
    CReportRub copy(rub, false);
    EXPECT_FALSE(copy.IsTracked());
    EXPECT_TRUE(copy.HasDataMark());
    EXPECT_TRUE(copy.HasMarker());
    EXPECT_TRUE(copy.IsChanged());
    // A recorded change clears the marker.
    rub.SetLevel(2);
    EXPECT_FALSE(rub.HasMarker());
}

TEST_F(ReportElementTest, TheDisplayTextShowsTheMarkerThenTheStar) {
    struct Case {
        const char* name;
        bool marker;
        bool changed;
        const char* decorated;
    };
    const Case cases[] = {
        {"plain", false, false, "Rubrik"},
        {"marker", true, false, "Rubrik¤"},
        {"changed", false, true, "Rubrik*"},
        {"both", true, true, "Rubrik¤*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkedRub rub("Rubrik");
        if (c.changed) {
            rub.SetTracked();
            rub.SetLevel(1);
        }
        if (c.marker) rub.SetMarker();
        EXPECT_EQ(rub.GetDisplayText(true), c.decorated);
        EXPECT_EQ(rub.GetDisplayText(false), "Rubrik");
    }
}

TEST_F(ReportElementTest, NamesMatchExactlyAndAnEmptyNameNever) {
    CReportAlt alt(CString("Alternativ"));
    EXPECT_TRUE(alt.HasName("Alternativ"));
    EXPECT_FALSE(alt.HasName("alternativ"));
    EXPECT_FALSE(alt.HasName("Alternativ "));
    CReportAlt empty(CString(""));
    EXPECT_FALSE(empty.HasName(""));
    // A name from the string table.
    EXPECT_EQ(CReportAlt(63037u).GetName(), "Årsredovisning");
    // A condition is marked set even when it is empty.
    EXPECT_FALSE(alt.HasCondition());
    alt.SetCondition("");
    EXPECT_TRUE(alt.HasCondition());
}

TEST_F(ReportElementTest, CaretTexts) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"a^^b^^c", "a", "b^^c"}, {"abc", "abc", ""}, {"", "", ""}, {"^^b", "", "b"}, {"a^^", "a", ""},
        {"a^b", "a^b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CString first = "x";
        CString second = "y";
        SplitCaretText(c.text, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
    EXPECT_EQ(JoinCaretText("a", ""), "a");
    EXPECT_EQ(JoinCaretText("", "b"), "^^b");
    EXPECT_EQ(JoinCaretText("", ""), "");
    EXPECT_EQ(JoinCaretText("a", "b^^c"), "a^^b^^c");
    EXPECT_EQ(NyRadToLineBreaks("Summa@NyRadkronor@NyRad"), "Summa\r\nkronor\r\n");
}

}  // namespace

// The walk over a data document: its order, the default choice it fixes on
// the way, headings without alternatives, the controller's document, and
// the note number of a document id.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/document/RepVisitor.h"
#include "model/services/ReportCtrl.h"

namespace {

using namespace reporttest;

// Writes down every visit.
class RecordingVisitor : public CRepVisitorAllData {
public:
    void VisitDoc(CReportDoc& doc) override {
        log.push_back("doc " + doc.GetName().str());
        CRepVisitorAllData::VisitDoc(doc);
    }
    void VisitRub(CReportRub& rub) override {
        log.push_back("rub " + rub.GetName().str());
        CRepVisitorAllData::VisitRub(rub);
    }
    void VisitAlt(CReportAlt& alt) override {
        log.push_back("alt " + alt.GetName().str());
        CRepVisitorAllData::VisitAlt(alt);
    }
    void VisitTabell(CRepTabell& tabell) override {
        log.push_back("tabell " + std::to_string(tabell.GetColumnCount()));
    }
    void VisitText(CRepText& text) override { log.push_back("text " + text.GetText1().str()); }
    std::vector<std::string> log;
};

// A controller of the tests that holds a data document, or none.
class DocCtrl : public CReportCtrl, public CRepDataDocSource {
public:
    CReportDoc* GetDataDoc() const override { return doc; }
    CReportDoc* doc = nullptr;
};

class RepVisitorTest : public ReportTest {
protected:
    // "A" (alternatives "Alt 1" with text "a", a table and text "b", and
    // "Alt 2"), under it "A1" without alternatives and "A2" with one; then
    // "B" without alternatives.
    void SetUp() override {
        ReportTest::SetUp();
        auto a = Rub("A", 2);
        static_cast<CRepText&>(*a->GetAlt(0)->GetPart(0)).SetTexts("a");
        static_cast<CRepText&>(*a->GetAlt(0)->GetPart(2)).SetTexts("b");
        a->AddSubRub(Rub("A1"));
        a->AddSubRub(Rub("A2", 1));
        doc.InsertRub(0, std::move(a));
        doc.InsertRub(1, Rub("B"));
        doc.MarkAll();
        doc.Mark();
        ClearModifiedFlags();
    }
    CReportDoc doc{CString("Data")};
};

TEST_F(RepVisitorTest, TheWalkInPrintOrderFixesTheDefaults) {
    RecordingVisitor first;
    doc.Accept(first);
    const std::vector<std::string> expected = {"doc Data", "rub A",     "alt Alt 1", "text a", "tabell 2", "text b",
                                               "rub A1",   "rub A2",    "alt Alt 1", "text ",  "tabell 2", "text ",
                                               "rub B"};
    EXPECT_EQ(first.log, expected);
    // The choices were made and recorded on the tracked headings.
    EXPECT_EQ(DataModified(), 1);
    EXPECT_TRUE(doc.GetRub(0)->IsChanged());
    EXPECT_FALSE(doc.GetRub(1)->IsChanged());
    EXPECT_EQ(doc.GetRub(1)->PeekCurrentAlt(), nullptr);
    // A second walk visits the same alternatives and records nothing more.
    CReportAlt* chosen = doc.GetRub(0)->PeekCurrentAlt();
    ClearModifiedFlags();
    RecordingVisitor second;
    doc.Accept(second);
    EXPECT_EQ(second.log, expected);
    EXPECT_EQ(doc.GetRub(0)->PeekCurrentAlt(), chosen);
    EXPECT_EQ(DataModified(), 0);
}

TEST_F(RepVisitorTest, OnlyTheCurrentAlternativeIsVisited) {
    CReportRub& a = *doc.GetRub(0);
    a.SelectAlt(1);
    a.SetSavedAlt(*a.GetAlt(0));
    RecordingVisitor visitor;
    a.Accept(visitor);
    EXPECT_EQ(visitor.log.front(), "rub A");
    EXPECT_EQ(visitor.log[1], "alt Alt 2");
    EXPECT_EQ(std::count(visitor.log.begin(), visitor.log.end(), "alt Alt 1"), 1);  // A2's
}

TEST_F(RepVisitorTest, TheControllersDataDocument) {
    DocCtrl ctrl;
    RecordingVisitor none;
    none.VisitCtrl(ctrl);
    EXPECT_TRUE(none.log.empty());
    // A controller that is no source of documents: nothing either.
    CReportCtrl plain;
    none.VisitCtrl(plain);
    EXPECT_TRUE(none.log.empty());
    ctrl.doc = &doc;
    // The base visits nothing.
    CRepVisitorBase base;
    base.VisitCtrl(ctrl);
    doc.Accept(base);
    EXPECT_EQ(doc.GetRub(0)->PeekCurrentAlt(), nullptr);
    RecordingVisitor visitor;
    visitor.VisitCtrl(ctrl);
    ASSERT_FALSE(visitor.log.empty());
    EXPECT_EQ(visitor.log.front(), "doc Data");
    EXPECT_NE(doc.GetRub(0)->PeekCurrentAlt(), nullptr);
}

// A visit that removes the headings it walks never leads the walk past the
// end.
TEST_F(RepVisitorTest, AVisitThatDeletesHeadingsEndsTheWalk) {
    class Deleting : public CRepVisitorAllData {
    public:
        explicit Deleting(CReportDoc& d) : doc(d) {}
        void VisitRub(CReportRub& rub) override {
            ++visits;
            if (&rub == doc.GetRub(0)) {
                doc.DeleteRub(1);
                return;
            }
        }
        CReportDoc& doc;
        int visits = 0;
    } visitor(doc);
    doc.Accept(visitor);
    EXPECT_EQ(visitor.visits, 1);
}

TEST_F(RepVisitorTest, TheNoteNumberOfADocumentId) {
    CReportRub& a = *doc.GetRub(0);
    a.m_strDocId = "S0040";
    a.m_nNoteMark = 1;
    a.m_nNoteNumber = 3;
    CReportRub& a2 = *a.GetSubRub(1);
    a2.m_strDocId = "S0050";
    a2.m_nNoteNumber = 5;  // not a note
    CReportRub& b = *doc.GetRub(1);
    b.m_strDocId = "s0040";
    b.m_nNoteNumber = 9;
    // A note's own alternative and sub-headings are not walked.
    {
        CRepVisitorGetNotSiffra visitor("S0040");
        doc.Accept(visitor);
        EXPECT_EQ(visitor.GetResult(), "3");
        EXPECT_EQ(a.PeekCurrentAlt(), nullptr);
        EXPECT_EQ(a.GetSubRub(1)->PeekCurrentAlt(), nullptr);
    }
    // The last note of the id in print order gives the number.
    b.m_nNoteMark = 1;
    struct Case {
        const char* id;
        const char* number;
    };
    const Case cases[] = {{"S0040", "9"}, {"s0040", "9"}, {"S0050", ""}, {"S9999", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRepVisitorGetNotSiffra visitor(c.id);
        doc.Accept(visitor);
        EXPECT_EQ(visitor.GetResult(), c.number);
    }
}

TEST_F(RepVisitorTest, TheIteratorCountsTheHeadingsVisited) {
    CRepRubIter it = doc.GetRubIter();
    EXPECT_EQ(it.GetIndex(), 0);
    EXPECT_EQ(it.Current(), doc.GetRub(0));
    it.Next();
    EXPECT_EQ(it.Current(), doc.GetRub(1));
    it.Next();
    EXPECT_EQ(it.GetIndex(), 2);
    EXPECT_EQ(it.Current(), nullptr);
    CRepRubIter subs = doc.GetRub(0)->GetSubRubIter();
    EXPECT_EQ(subs.Current()->GetName(), "A1");
}

}  // namespace

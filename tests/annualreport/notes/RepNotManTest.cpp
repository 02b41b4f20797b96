// The numbering of the notes: depth first in document order over note
// headings only, renumbered from 1 after a change, and the row question
// with its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/notes/RepNotMan.h"

namespace {

using namespace reporttest;

class RepNotManTest : public ShippedReportTest {
protected:
    // A heading at the level, a note when asked, referring to the rows.
    static std::unique_ptr<CReportRub> NoteRub(const char* name, int level, bool note,
                                               const std::vector<int>& rows = {}) {
        auto rub = std::make_unique<CReportRub>(CString(name));
        rub->SetLevel(level);
        rub->m_nNoteMark = note ? 1 : 0;
        for (int row : rows) rub->GetNotDef().AddReference(row);
        return rub;
    }
    static std::string Numbers(const CReportDoc& doc) {
        std::string text;
        for (int i = 0; i < doc.GetRubCount(); ++i) Append(*doc.GetRub(i), text);
        return text;
    }
    static void Append(const CReportRub& rub, std::string& text) {
        text += (text.empty() ? "" : " ") + rub.GetName().str() + "=" + std::to_string(rub.m_nNoteNumber);
        for (int i = 0; i < rub.GetSubRubCount(); ++i) Append(*rub.GetSubRub(i), text);
    }
};

TEST_F(RepNotManTest, NotesAtEveryLevelAreNumberedInDocumentOrderWithoutGaps) {
    CReportDoc doc("Data");
    doc.InsertRub(0, NoteRub("A", 1, true));
    auto b = NoteRub("B", 1, false);
    auto c = NoteRub("C", 2, true);
    c->AddSubRub(NoteRub("D", 3, true));
    c->AddSubRub(NoteRub("E", 3, false));
    b->AddSubRub(std::move(c));
    b->AddSubRub(NoteRub("F", 2, true));
    doc.InsertRub(1, std::move(b));
    doc.InsertRub(2, NoteRub("G", 1, true));

    CRepNotMan man;
    man.SetDocument(&doc);
    man.Renumber();
    EXPECT_EQ("A=1 B=0 C=2 D=3 E=0 F=4 G=5", Numbers(doc));
    ASSERT_EQ(5, man.GetNoteCount());
    EXPECT_EQ("D", man.GetNote(2)->GetName().str());
    EXPECT_EQ(nullptr, man.GetNote(5));
    EXPECT_EQ(nullptr, man.GetNote(-1));

    // A note moved to the front and a note mark taken away: numbered afresh
    // from 1, the old numbers of non-notes left as they were.
    doc.InsertRub(0, doc.DetachRub(2));
    doc.GetRub(1)->m_nNoteMark = 0;
    man.Renumber();
    EXPECT_EQ("G=1 A=1 B=0 C=2 D=3 E=0 F=4", Numbers(doc));
    EXPECT_EQ(4, man.GetNoteCount());
}

TEST_F(RepNotManTest, RenumberWithoutADocumentEmptiesTheList) {
    CReportDoc doc("Data");
    doc.InsertRub(0, NoteRub("A", 1, true));
    CRepNotMan man;
    man.SetDocument(&doc);
    man.Renumber();
    EXPECT_EQ(1, man.GetNoteCount());
    man.SetDocument(nullptr);
    man.Renumber();
    EXPECT_EQ(0, man.GetNoteCount());
    EXPECT_TRUE(man.GetNoteNumbersFor(7).empty());
}

TEST_F(RepNotManTest, TheNotesThatReferToARow) {
    const int goodwill = Id(group.m_pBrSamtrak, "Goodwill");
    const int varulager = Id(group.m_pBrSamtrak, "Varulager m.m.");
    const int netto = Id(group.m_pRrSamtrak, "Nettoomsättning");
    CReportDoc doc("Data");
    doc.InsertRub(0, NoteRub("N1", 1, true, {netto}));
    doc.InsertRub(1, NoteRub("N2", 1, true, {goodwill, varulager}));
    // Not a note: its references count for nothing.
    doc.InsertRub(2, NoteRub("X", 1, false, {goodwill}));
    doc.InsertRub(3, NoteRub("N3", 1, true, {varulager}));
    doc.InsertRub(4, NoteRub("N4", 1, true));
    doc.InsertRub(5, NoteRub("N5", 1, true, {varulager, goodwill}));
    // A reference text that names no row holds a reference to no row (-1).
    doc.GetRub(5)->GetNotDef().SetReferenceText("@FINNSINTE");
    CRepNotMan man;
    man.SetDocument(&doc);
    man.Renumber();

    struct Case {
        int row;
        std::string text;
    };
    const Case cases[] = {
        {goodwill, "2"},
        {varulager, "2,3"},
        {netto, "1"},
        {Id(group.m_pRrSamtrak, "Summa rörelsekostnader"), ""},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, CRepNotMan::FormatNoteNumbers(man.GetNoteNumbersFor(c.row)).str()) << c.row;

    doc.GetRub(5)->GetNotDef().SetIdText(std::to_string(goodwill).c_str());
    EXPECT_EQ("2,5", CRepNotMan::FormatNoteNumbers(man.GetNoteNumbersFor(goodwill)).str());
}

TEST(RepNotManFormatTest, NumbersJoinedByCommasWithoutBlanks) {
    struct Case {
        std::vector<unsigned> numbers;
        std::string text;
    };
    const Case cases[] = {
        {{}, ""},
        {{7}, "7"},
        {{1, 3, 4}, "1,3,4"},
        {{12, 4294967295u}, "12,4294967295"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, CRepNotMan::FormatNoteNumbers(c.numbers).str());
}

}  // namespace

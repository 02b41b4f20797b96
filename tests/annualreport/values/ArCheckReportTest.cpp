// What the closing check reads of a real report on the shipped group: the
// notes, the walk of one side with the marked sums computed from the
// cells, and the note checks over them (a marked sum differing from its
// row in both years, a note without references, an exempt note).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annualreport/values/ArCheckReport.h"
#include "annualreport/values/ValuesTestSupport.h"
#include "foundation/format/StrUtil.h"
#include "setup/BrRrMall.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/ClosingCheckRun.h"

namespace {

using namespace reporttest;
using namespace valuestest;

class ArCheckReportTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        scope = std::make_unique<ArCtrlScope>(group);
        previous = SetCheckReportSource(&source);
        // The first row of the group's balance sheet with a row code.
        for (CBrRrMallNodeInfo* row = Tree(group.m_pBrSamtrak).First(); row; row = Tree(group.m_pBrSamtrak).Next(row))
            if (!row->m_strRadId.IsEmpty() && row->tag != -1) {
                rowId = row->GetUnikId();
                break;
            }
        ASSERT_NE(0u, rowId);
    }
    void TearDown() override {
        (void)SetCheckReportSource(previous);
        scope.reset();
        ShippedReportTest::TearDown();
    }
    static std::unique_ptr<CReportRub> Note(const char* name, const char* docId, const CString& ids) {
        auto rub = Rub(name);
        rub->m_nNoteMark = 1;
        rub->m_strDocId = docId;
        if (!ids.IsEmpty()) rub->GetNotDef().SetIdText(ids);
        return rub;
    }
    // "Not Skatt" refers to the row and marks its sum for the group in
    // both years; "Not Tom" refers to nothing; "Not Undantag" is exempt.
    void MakeReport() {
        ASSERT_TRUE(scope->Ctrl().AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto doc = std::make_unique<CReportDoc>("Data");
        auto skatt = Note("Not Skatt", "S0100", FormatString("%u", rowId));
        auto alt = Alt("Standard");
        auto table = std::make_unique<CRepTabell>(1);
        table->AppendNewColumn("Post", kRepTypText, 40, "");
        table->AppendNewColumn("Belopp", kRepTypBelopp, 20, "Aktuellt");
        for (int r = 0; r < 3; ++r) table->AppendNewRow();
        table->SetCellText(0, 0, "Skatt");
        table->SetCellText(1, 0, "1000");
        table->SetCellText(1, 1, "234");
        table->SetCellText(0, 2, "Summa");
        table->SetCellText(1, 2, "#SUM#");
        table->GetCell(1, 2)->m_nReconcileGroup = 1;
        table->GetCell(1, 2)->m_nReconcileGroupPrevious = 1;
        table->GetCell(1, 0)->m_nReconcile = 1;
        alt->AddTabell(std::move(table));
        skatt->SetCurrentAlt(std::move(alt));
        doc->InsertRub(0, std::move(skatt));
        doc->InsertRub(1, Note("Not Tom", "S0200", ""));
        doc->InsertRub(2, Note("Not Undantag", "S3085", ""));
        doc->InsertRub(3, Rub("Vanlig"));
        doc->MarkAll();
        ASSERT_TRUE(scope->Ctrl().AdoptData(std::move(doc)));
    }

    std::unique_ptr<ArCtrlScope> scope;
    // The source over the open group's report, as the install makes it.
    CArCheckReportSource source{&OpenArReportContext};
    CCheckReportSource* previous = nullptr;
    unsigned rowId = 0;
};

TEST_F(ArCheckReportTest, WithoutADataDocumentTheReportIsNotOpen) {
    EXPECT_FALSE(source.IsOpen());
    EXPECT_TRUE(source.CollectNotes().empty());
    EXPECT_TRUE(source.Walk(true).empty());
}

TEST_F(ArCheckReportTest, NotesAndTheWalkOfEachSide) {
    MakeReport();
    ASSERT_TRUE(source.IsOpen());
    const std::vector<CheckReportNote> notes = source.CollectNotes();
    ASSERT_EQ(3u, notes.size());
    EXPECT_EQ("S0100|Not Skatt|" + std::to_string(rowId),
              notes[0].id.str() + "|" + notes[0].title.str() + "|" + notes[0].references.str());
    EXPECT_EQ("S0200|Not Tom|", notes[1].id.str() + "|" + notes[1].title.str() + "|" + notes[1].references.str());
    EXPECT_EQ("S3085", notes[2].id.str());

    // The group's side: the marked sum, computed from the cells.
    const std::vector<CheckReportItem> items = source.Walk(true);
    ASSERT_EQ(5u, items.size());
    EXPECT_TRUE(items[0].isNote);
    EXPECT_EQ("Not Skatt", items[0].note.title.str());
    ASSERT_EQ(CheckReportItem::kTable, items[1].kind);
    EXPECT_TRUE(items[1].hasCurrent);
    EXPECT_EQ(1234 * 1000000LL, items[1].current.m_Value);
    EXPECT_TRUE(items[1].hasPrevious);
    EXPECT_EQ(1234 * 1000000LL, items[1].previous.m_Value);
    EXPECT_TRUE(items[3].isNote);
    EXPECT_FALSE(items[4].isNote) << "a heading that is no note";

    // The parent company's side: its own mark only.
    const std::vector<CheckReportItem> parent = source.Walk(false);
    ASSERT_EQ(5u, parent.size());
    EXPECT_TRUE(parent[1].hasCurrent);
    EXPECT_EQ(1000 * 1000000LL, parent[1].current.m_Value);
    EXPECT_FALSE(parent[1].hasPrevious);
}

TEST_F(ArCheckReportTest, TheNoteChecksFindTheDifferenceAndTheNoteWithoutReferences) {
    MakeReport();
    CCheckOwner owner;
    owner.List().CheckNotesWithoutReference();
    std::vector<std::string> found;
    for (const CCheck* item : owner.List().Items())
        for (const CCheck* f = item; f; f = f->m_pNext.get())
            if (!f->IsHeader()) found.push_back(std::to_string(f->m_nCode) + " " + f->GetDetail().str());
    // The parent's side first: its mark refers to a group row only, so the
    // note lacks a reference there; then the group's difference in both
    // years (the row less the note: last year's row is empty, so the note's
    // 1 234 makes -1 234).
    ASSERT_EQ(3u, found.size()) << ::testing::PrintToString(found);
    EXPECT_EQ("2 Not Skatt skulle kopplats till modern.", found[0]);
    EXPECT_EQ(0u, found[1].rfind("1 'Not Skatt' differens (Samtrak): ", 0)) << found[1];
    EXPECT_NE(std::string::npos, found[1].find("Fg \xE5rs differens : -1\xA0" "234 kr.")) << found[1];
    EXPECT_EQ("8 Not Tom", found[2]);
}

TEST_F(ArCheckReportTest, ANoteWhoseMarkedSumMatchesItsRowGivesNoDifference) {
    MakeReport();
    // The row's balance as the check computes it.
    {
        CCheckOwner first;
        first.List().CheckNotesWithoutReference();
    }
    const CBrRrMallNodeInfo* row = nullptr;
    for (CBrRrMallNodeInfo* r = Tree(group.m_pBrSamtrak).First(); r; r = Tree(group.m_pBrSamtrak).Next(r))
        if (r->GetUnikId() == rowId) row = r;
    ASSERT_NE(nullptr, row);
    CNum0 whole;
    whole.Assign(row->m_Saldo);
    if (whole.m_Value < 0) whole.m_Value = -whole.m_Value;
    CRepTabell& table = *scope->Ctrl().GetDataDoc()->GetRub(0)->PeekCurrentAlt()->GetTabell(0);
    table.SetCellText(1, 0, whole.Format(CNum::kStylePlain, ',', CNum::kCharNone));
    table.SetCellText(1, 1, "0");
    table.GetCell(1, 2)->m_nReconcileGroupPrevious = -1;

    CCheckOwner owner;
    owner.List().CheckNotesWithoutReference();
    std::vector<int> codes;
    for (const CCheck* item : owner.List().Items())
        for (const CCheck* f = item; f; f = f->m_pNext.get())
            if (!f->IsHeader()) codes.push_back(f->m_nCode);
    EXPECT_EQ((std::vector<int>{2, 8}), codes) << "no difference for the note that adds up";
}

TEST_F(ArCheckReportTest, TheWholeClosingCheckFindsTheNoteFindings) {
    MakeReport();
    CCheckOwner owner;
    RunAllClosingChecks(owner.List());
    std::vector<std::string> notes;
    for (const CCheck* item : owner.List().Items())
        for (const CCheck* f = item; f; f = f->m_pNext.get())
            if (!f->IsHeader() && (f->m_nCode == 1 || f->m_nCode == 2 || f->m_nCode == 8))
                notes.push_back(std::to_string(f->m_nCode) + " " + f->GetDetail().str());
    ASSERT_EQ(3u, notes.size()) << ::testing::PrintToString(notes);
    EXPECT_EQ("2 Not Skatt skulle kopplats till modern.", notes[0]);
    EXPECT_EQ(0u, notes[1].rfind("1 'Not Skatt' differens (Samtrak): ", 0)) << notes[1];
    EXPECT_EQ("8 Not Tom", notes[2]);
}

}  // namespace

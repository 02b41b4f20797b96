// Review mode: the click map of the laid-out pages, the point of the
// preview turned into the document printed there, and the extra layout the
// automatic table of contents needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "MouseDoubleClick.h"
#include "annualreport/print/ArFixtureReport.h"
#include "annualreport/print/ArPrintTestSupport.h"
#include "areditor/ArEditorTestSupport.h"
#include "areditor/window/ArReview.h"
#include "uiframework/menus/RButtonMenu.h"

namespace {

// Marks: page 0 "A" at 100 and "B" at 500; page 1 none; page 2 "C" at 300
// and "D" at 700; page 3 "E" at 50.
std::vector<std::unique_ptr<CPageItem>> ArReviewMarks() {
    std::vector<std::unique_ptr<CPageItem>> items;
    const struct {
        int page;
        int y;
        const char* name;
    } marks[] = {{0, 100, "A"}, {0, 500, "B"}, {2, 300, "C"}, {2, 700, "D"}, {3, 50, "E"}};
    // The marks carry no heading, so the tests tell them apart by their text alone. They are added
    // in page order and, within a page, from top to bottom.
    for (const auto& m : marks) items.push_back(std::make_unique<CPrintClickItem>(m.page, m.y, m.name, nullptr));
    return items;
}

// The rule tested is that a point belongs to the last mark at or before it, counted by page and
// then by y. Page 2 at y 299 lies before C (2, 300), so the latest mark passed is B (0, 500). A
// point before all the marks falls back to the first one.
TEST(ArReviewClickMapTest, AClickFindsTheDocumentPrintedThere) {
    const auto items = ArReviewMarks();
    struct ReviewClickCase {
        int page;
        int y;
        const char* expected;
        const char* why;
    };
    const ReviewClickCase cases[] = {
        {0, 50, "A", "above the first mark of all: the first mark"},
        {0, 99, "A", "one above the first mark"},
        {0, 100, "A", "at the mark itself"},
        {0, 499, "A", "just above the next mark"},
        {0, 500, "B", "at the next mark"},
        {1, 0, "B", "a page without marks: the last mark of the nearest earlier page"},
        {1, 2000, "B", "the same at its foot"},
        {2, 299, "B", "above the page's first mark: the document began on an earlier page"},
        {2, 300, "C", "at the page's first mark"},
        {2, 5000, "D", "below the page's last mark"},
        {3, 49, "D", "above the only mark of the last page"},
        {3, 50, "E", "at it"},
        {7, 0, "E", "a page after every mark"},
    };
    for (const ReviewClickCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The result points into the list of marks, which must therefore outlive it.
        const CPrintClickItem* hit = ArFindClickItem(items, c.page, c.y);
        ASSERT_NE(nullptr, hit);
        EXPECT_EQ(c.expected, hit->m_strText.str()) << "page " << c.page << " y " << c.y;
    }
    EXPECT_EQ(nullptr, ArFindClickItem({}, 0, 0)) << "no marks at all";
    // The fallback also reaches forward across pages: the only mark is on page 2 and the point is
    // on page 0.
    std::vector<std::unique_ptr<CPageItem>> later;
    later.push_back(std::make_unique<CPrintClickItem>(2, 40, "Senare", nullptr));
    const CPrintClickItem* hit = ArFindClickItem(later, 0, 10);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ("Senare", hit->m_strText.str()) << "no earlier page has a mark: the first mark of all";
}

// The window that owns the preview: records the commands it is sent.
class ArReviewOwner : public QWidget, public CPCommandTarget {
public:
    // Only records the id, so a test can see both which commands arrived and when.
    bool OnMenuCommand(int commandId) override {
        commands.push_back(commandId);
        return true;
    }
    std::vector<int> commands;
};

class ArReviewTest : public arprinttest::ArPrintTest {
protected:
    // Searches the report's top level only, by document id and not by title. The heading still
    // belongs to the report; null means that no top-level document has the id.
    CReportRub* TopRub(const char* docId) {
        CReportDoc& doc = *Ctrl().GetDataDoc();
        for (int i = 0; i < doc.GetRubCount(); ++i)
            if (doc.GetRub(i)->m_strDocId == docId) return doc.GetRub(i);
        return nullptr;
    }
};

TEST_F(ArReviewTest, TheContentsPrinterIsMadeOnlyForAnAutomaticTableOfContents) {
    LoadReport(arprinttest::FixtureReport());
    CReportRub* toc = TopRub("S0040");
    ASSERT_NE(nullptr, toc);
    // A null heading stands for the whole report, as in the first ArRenderReview call of the next
    // test.
    EXPECT_EQ(nullptr, ArCreateContentsPrinter(nullptr, &Ctrl()));
    EXPECT_EQ(nullptr, ArCreateContentsPrinter(Ctrl().GetDataDoc()->GetRub(0), &Ctrl())) << "not the contents";

    std::unique_ptr<CRepVisitorPrint> contents = ArCreateContentsPrinter(toc, &Ctrl());
    ASSERT_NE(nullptr, contents);
    ASSERT_GT(contents->GetTocList().GetCount(), 0);
    // One entry with a page is enough here, since entries without a page reference are allowed.
    bool anyPage = false;
    for (int i = 0; i < contents->GetTocList().GetCount(); ++i)
        anyPage = anyPage || !contents->GetTocList().GetPageRef(i).IsEmpty();
    EXPECT_TRUE(anyPage) << "the whole report was laid out, so the documents have pages";

    // Another alternative of the same document: no extra layout.
    toc->AddAlt(reporttest::Alt("Manuell"));
    // The heading is the same object as before and only its selected alternative differs, so the
    // null below must come from that choice.
    ASSERT_EQ(1, toc->SelectAltByName("Manuell"));
    EXPECT_EQ(nullptr, ArCreateContentsPrinter(toc, &Ctrl()));
}

TEST_F(ArReviewTest, TheReviewOfTheWholeReportMapsPointsOfThePagesToTheirDocuments) {
    LoadReport(arprinttest::FixtureReport());
    // The printer outlives the job that holds it as print data.
    std::unique_ptr<CRepVisitorPrint> visitor;
    // Locals are destroyed in reverse order, so the job goes before the printer declared above it.
    // Swapping the two declarations would leave the job holding a destroyed printer.
    CPrintHandlerClick job;
    ArReviewOwner owner;
    CPreviewCtrlMetaClick preview(&owner, &owner);
    owner.resize(700, 900);
    preview.setGeometry(0, 0, 700, 900);
    owner.show();
    ASSERT_TRUE(ArRenderReview(job, preview, visitor, nullptr, &Ctrl()));
    EXPECT_EQ(8, job.m_pageStore.GetPageCount());
    ASSERT_FALSE(job.m_pageItems.empty());
    QApplication::processEvents();

    const QRect page0 = preview.PageRect(0);
    ASSERT_FALSE(page0.isEmpty());
    ASSERT_GT(page0.left(), 0) << "grey surface beside the page";
    // One pixel outside the page must give nothing. ArFindClickItem alone would not ensure this,
    // because it finds a mark for any point once the list has one.
    EXPECT_EQ(nullptr, preview.HitTest(job.m_pageItems, QPoint(page0.left() - 1, page0.top() + 5)));
    const auto* first = dynamic_cast<const CPrintClickItem*>(job.m_pageItems.front().get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->m_nPage);
    const int zoom = preview.GetZoom();
    // The mark's y is scaled by the zoom in percent and the extra pixel makes up for the integer
    // division. With y 101 at zoom 50, 5050 / 100 gives 50, which scales back to 100, just above
    // the mark; 51 gives 102, below it.
    const QPoint atFirst(page0.center().x(), page0.top() + first->m_nY * zoom / 100 + 1);
    const CPrintClickItem* hit = preview.HitTest(job.m_pageItems, atFirst);
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(first->m_pRub, hit->m_pRub);

    // A click takes the focus; a double click asks the owner for the mode
    // toggle, from the event loop.
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, atFirst);
    EXPECT_TRUE(preview.hasFocus());
    UserDoubleClick(preview.viewport(), Qt::LeftButton, {}, atFirst);
    // This check has to come before processEvents, which delivers the posted command.
    EXPECT_TRUE(owner.commands.empty()) << "posted, not sent";
    QApplication::processEvents();
    // The whole list is compared, so the single click before must not have sent a command and the
    // double click must have sent exactly one.
    EXPECT_EQ(std::vector<int>{45018}, owner.commands);

    // Rendering again replaces the pages and the map.
    CReportRub* toc = TopRub("S0040");
    ASSERT_NE(nullptr, toc);
    // The same job, preview and printer are passed in again, so whatever the first rendering left
    // behind would show in the checks below.
    ASSERT_TRUE(ArRenderReview(job, preview, visitor, toc, &Ctrl()));
    EXPECT_GE(job.m_pageStore.GetPageCount(), 1);
    EXPECT_LT(job.m_pageStore.GetPageCount(), 9) << "the contents alone";
    // A mark kept from the whole report would point to another document's heading and fail here.
    for (const auto& item : job.m_pageItems)
        EXPECT_EQ(toc, dynamic_cast<const CPrintClickItem*>(item.get())->m_pRub);
}

}  // namespace

namespace {

class ArReviewTopLevelTest : public areditortest::EditorTest {};

TEST_F(ArReviewTopLevelTest, TheDocumentToPrintIsTheTopLevelHeadingAboveTheNode) {
    // Builds a new tree at each call because Adopt takes two separate documents. The second
    // top-level heading has a child and a grandchild, which gives nodes at levels 1, 2 and 3.
    auto doc = [] {
        auto data = std::make_unique<CReportDoc>(CString("Data"));
        auto notes = areditortest::LevelRub("Noter", 1);
        auto note = areditortest::LevelRub("Not Anställda", 2);
        note->AddSubRub(areditortest::LevelRub("Medelantal", 3));
        // Each heading gets its children before it is moved into its parent, since the local
        // pointer is empty afterwards.
        notes->AddSubRub(std::move(note));
        data->InsertRub(0, areditortest::LevelRub("Förvaltningsberättelse", 1));
        data->InsertRub(1, std::move(notes));
        return data;
    };
    Adopt(doc(), doc());
    // The headings are looked up in the adopted document, as the lambda's own pointers have been
    // moved away.
    CReportRub* notes = Data().GetRub(1);
    CReportRub* note = notes->GetSubRub(0);
    CReportRub* detail = note->GetSubRub(0);
    // The detail must have a node in the list; otherwise the lookup below would be given null,
    // which is the separate case at the end.
    ASSERT_NE(nullptr, NodeOf(detail));
    EXPECT_EQ(notes, ArTopLevelDocument(list, NodeOf(detail))) << "two levels up";
    EXPECT_EQ(notes, ArTopLevelDocument(list, NodeOf(note)));
    EXPECT_EQ(notes, ArTopLevelDocument(list, NodeOf(notes))) << "a top-level document itself";
    EXPECT_EQ(Data().GetRub(0), ArTopLevelDocument(list, NodeOf(Data().GetRub(0))));
    // The first item of the list is the root above both top-level documents, so it has no document
    // of its own to return.
    ASSERT_NE(nullptr, list.ItemAt(0));
    EXPECT_EQ(nullptr, ArTopLevelDocument(list, list.ItemAt(0))) << "the root prints the whole report";
    EXPECT_EQ(nullptr, ArTopLevelDocument(list, nullptr));
}

}  // namespace

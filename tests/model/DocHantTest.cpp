// The worksheet store: ids, removal with the worksheet's voucher, the move
// of the year shift, the record at its versions, the windows of documents
// and the list of the documents that concern a company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "model/documents/BolagBilageInfo.h"
#include "model/services/DocWindows.h"

namespace {

using namespace modeltest;

// The fixture works on the group's store for the current year; m_DocHantFg is the one for the
// previous year. A store owns its documents, so the raw pointers the tests hold are good only
// until the document is removed or its store is emptied.
class DocHantTest : public GroupTest {
protected:
    // Binding a reference here works because the base class, and with it the group, is built
    // before this member.
    CDocHant& store = group.m_DocHant;

    // The cast is sound because the object handed over is made on the same line. Add gives back
    // the pointer that the store now owns.
    TestWorksheet* AddWorksheet(int typ = CDocTempl::kTypBilDB, const char* name = "Arbetsblad") {
        return static_cast<TestWorksheet*>(store.Add(std::make_unique<TestWorksheet>(typ, name)));
    }
    // Passes the bytes through a real file read as the given version. The target is a parameter,
    // so a test can load into an empty store or into one that already holds documents.
    ReadResult Load(CDocHant& target, const Bytes& bytes, int version) {
        return ReadRecord(folder, bytes, version, [&](CPCacheFile& f) {
            CRecordReader in(f);
            return target.Load(in);
        });
    }
};

// A window host that records what it is asked.
class FakeHost : public CDocWindowHost {
public:
    struct View : CDocView {
        explicit View(FakeHost& host, CDocTempl& doc) : host(host), doc(&doc) {}
        void Activate() override { ++host.activated; }
        void ShowDocument(CDocTempl& document) override { host.shown.push_back(&document); }
        // Counts only; the view object stays in the host's list.
        void Close() override { ++host.closed; }
        FakeHost& host;
        CDocTempl* doc;
    };

    // m_previous is declared last and so initialised last: the lists and counters exist before the
    // host can be called.
    FakeHost() : m_previous(SetDocWindowHost(this)) {}
    ~FakeHost() override { SetDocWindowHost(m_previous); }

    CDocView* OpenDocumentWindow(CDocTempl& document, int dialogId, const CString& title) override {
        // Noted before the refusal, so a refused attempt also appears in the list.
        opened.push_back({dialogId, title.str()});
        if (refuse) return nullptr;
        views.push_back(std::make_unique<View>(*this, document));
        return views.back().get();
    }
    void SelectInDocumentTree(CDocTempl& document) override { selected.push_back(&document); }
    void PreviewModal(std::unique_ptr<CPrintHandler> job) override {
        // A call without a job does not count as a preview.
        if (job) ++previews;
    }

    // Held by pointer so that a view keeps its address when the list grows, since a document holds
    // on to the view it was given.
    std::vector<std::unique_ptr<View>> views;
    std::vector<std::pair<int, std::string>> opened;
    std::vector<CDocTempl*> shown;
    std::vector<CDocTempl*> selected;
    int activated = 0;
    int closed = 0;
    int previews = 0;
    bool refuse = false;

private:
    CDocWindowHost* m_previous;
};

// The next id is one more than the highest in use among worksheets and vouchers together, which
// lets FindTempl search both lists by id alone. GetSize counts worksheets only: after two
// worksheets and one voucher it is 2, while the voucher has id 3.
TEST_F(DocHantTest, WorksheetsAndVouchersShareOneIdSequence) {
    int refreshes = 0;
    ShellServices().refreshDocumentTree = [&] { ++refreshes; };
    EXPECT_EQ(store.NextId(), 1);
    EXPECT_EQ(AddWorksheet()->m_nID, 1);
    EXPECT_EQ(AddWorksheet()->m_nID, 2);
    CDocTempl* post = store.Add(std::make_unique<CVerifPost>(false));
    EXPECT_EQ(post->m_nID, 3);
    EXPECT_EQ(store.GetSize(), 2);
    EXPECT_EQ(store.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(group.IsModified(), 1);
    EXPECT_EQ(store.FindTempl(2), store.GetAt(1));
    EXPECT_EQ(store.FindTempl(3), post);
    EXPECT_EQ(store.FindTempl(4), nullptr);

    // A document's own id counts when it is added; -1 never does.
    auto numbered = std::make_unique<TestWorksheet>();
    numbered->m_nID = 10;
    // The document arrives with id 10, so the next id is 11, and that is what it gets. It does not
    // keep the 10.
    EXPECT_EQ(store.Add(std::move(numbered))->m_nID, 11);
    auto loaded = std::make_unique<TestWorksheet>();
    loaded->m_nID = -1;
    store.AddLoaded(std::move(loaded));
    EXPECT_EQ(store.NextId(), 12);
}

// The worksheet's voucher is found through m_nWorksheetID. A voucher added on its own has no such
// tie and has to outlive the worksheet.
TEST_F(DocHantTest, RemovingAWorksheetRemovesItsVoucher) {
    TestWorksheet* first = AddWorksheet();
    TestWorksheet* second = AddWorksheet();
    CVerifPost* post = first->GetVerifPost(0);
    EXPECT_EQ(post->m_nWorksheetID, first->m_nID);
    CVerifPost* free = static_cast<CVerifPost*>(store.Add(std::make_unique<CVerifPost>(true)));
    // The additions have already marked the group as changed, so the mark is cleared to show that
    // Remove sets it by itself.
    group.SetModified(0);

    EXPECT_TRUE(store.Remove(first));
    EXPECT_EQ(store.GetSize(), 1);
    EXPECT_EQ(store.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(store.GetVerifLista().GetAt(0), free);
    EXPECT_EQ(group.IsModified(), 1);

    // Read before second is removed, as the pointer is dead afterwards.
    EXPECT_EQ(second->removed, 0);
    EXPECT_TRUE(store.Remove(second));
    EXPECT_TRUE(store.Remove(free));
    EXPECT_EQ(store.GetVerifLista().GetSize(), 0);
    EXPECT_FALSE(store.Remove(nullptr));
    // These two live on the stack and belong to no store. Remove answers false and leaves them
    // alone, because it only takes documents found in its own lists.
    TestWorksheet stranger;
    EXPECT_FALSE(store.Remove(&stranger));
    CVerifPost strangerPost;
    EXPECT_FALSE(store.Remove(&strangerPost));
}

// A worksheet has one voucher at most here. Asking again gives the same object with the new type
// and the tie to the worksheet kept, but without number, text and rows, so a row reference taken
// earlier may no longer be used.
TEST_F(DocHantTest, AWorksheetsVoucherIsEmptiedAndReused) {
    TestWorksheet* worksheet = AddWorksheet();
    CVerifPost* post = worksheet->GetVerifPost(100);
    post->m_strNummer = "5";
    post->m_strText = "Text";
    post->AddRad().m_strRadID = "NO";
    EXPECT_EQ(worksheet->GetVerifPost(204), post);
    EXPECT_EQ(post->m_nElimTyp, 204);
    EXPECT_EQ(post->m_nWorksheetID, worksheet->m_nID);
    EXPECT_EQ(post->GetRowCount(), 0);
    EXPECT_EQ(post->m_strNummer, "");
    EXPECT_EQ(post->m_strText, "");
    EXPECT_FALSE(post->m_bBalansForm);
    // No second voucher has been added to the store.
    EXPECT_EQ(store.GetVerifLista().GetSize(), 1);
}

// The move first empties the receiving store, then takes over the worksheets and their vouchers,
// except the acquisition worksheets, which stay behind for the coming year.
TEST_F(DocHantTest, MoveFromKeepsTheAcquisitionWorksheets) {
    TestWorksheet* elim = AddWorksheet(CDocTempl::kTypBilDB, "Elim");
    TestWorksheet* forvarv = AddWorksheet(CDocTempl::kTypBilForvarv, "Förvärv");
    CVerifPost* post = elim->GetVerifPost(0);
    // An old document in the receiving store, which has to be gone after the move.
    group.m_DocHantFg.Add(std::make_unique<TestWorksheet>(CDocTempl::kTypBilDB, "Gammalt"));

    group.m_DocHantFg.MoveFrom(store);

    ASSERT_EQ(group.m_DocHantFg.GetSize(), 1);
    // The very same object has changed store with its id kept. Pointers to it stay good, and the
    // voucher's tie by worksheet id still holds.
    EXPECT_EQ(group.m_DocHantFg.GetAt(0), elim);
    EXPECT_EQ(elim->m_nID, 1);
    ASSERT_EQ(group.m_DocHantFg.GetVerifLista().GetSize(), 1);
    EXPECT_EQ(group.m_DocHantFg.GetVerifLista().GetAt(0), post);
    ASSERT_EQ(store.GetSize(), 1);
    EXPECT_EQ(store.GetAt(0), forvarv);
    EXPECT_EQ(store.GetVerifLista().GetSize(), 0);
}

TEST_F(DocHantTest, NotificationsAndTheDocumentsOfACompany) {
    TestWorksheet* a = AddWorksheet();
    TestWorksheet* b = AddWorksheet();
    CVerifRad& row = a->GetVerifPost(0)->AddRad();
    row.m_nBolagID = 7;
    // Both worksheets are in the store, so the 1 returned is not their number.
    EXPECT_EQ(store.NotifyAll(5), 1);
    EXPECT_EQ(a->notified, std::vector<int>{5});
    store.NotifyRadIDDeleted("NO");
    EXPECT_EQ(b->deletedRows, std::vector<std::string>{"NO"});
    store.NotifyBolagChanged();
    EXPECT_EQ(a->companiesChanged, 1);

    std::vector<int> ids;
    // Worksheet a is found through its voucher, which has a row for company 7; b has no such row.
    store.GetBilagorForBolag(7, ids);
    EXPECT_EQ(ids, std::vector<int>{a->m_nID});
    ids.clear();
    store.GetBilagorForBolag(-1, ids);  // no company concerns no document
    EXPECT_TRUE(ids.empty());

    // Stands in for a list box: Fill needs just these two methods. The line it starts with shows
    // whether the old content is cleared.
    struct List {
        void ResetContent() { lines.clear(); }
        void AddString(const CString& line) { lines.push_back(line.str()); }
        std::vector<std::string> lines{"gammal"};
    } list;
    // No document has id 99, so it is passed over. The other gives "B" and its id, a tab and the
    // name.
    CBolagBilageInfo info({a->m_nID, 99});
    EXPECT_TRUE(info.Fill(list));
    EXPECT_EQ(list.lines, std::vector<std::string>{"B1\tArbetsblad"});
    // With no document found the answer is false, but the list has been cleared all the same.
    EXPECT_FALSE(CBolagBilageInfo({99}).Fill(list));
    EXPECT_TRUE(list.lines.empty());
}

TEST_F(DocHantTest, TheListOfACompanysDocumentsPrintsNumberAndName) {
    AddWorksheet(CDocTempl::kTypBilDB, "Förvärvsanalys");
    AddWorksheet(CDocTempl::kTypBilDB, "Minoritet");
    // The print engine keeps state between tests, so it is reset both before and after.
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    // The ids are neither sorted nor required to exist: 2 is printed before 1, and 99 leaves no
    // line.
    CBolagBilageInfo info({2, 99, 1});
    info.SetLinePrint(&lp);
    info.Print(0);
    const std::string page = printtest::DumpPage(lp, 0);
    size_t at = 0;
    // Each search starts where the previous text was found, so the texts have to come in this
    // order: headings, then B2 with its name, then B1.
    for (const char* text : {"'Ver. nr'", "'Namn'", "'B2'", "'Minoritet'", "'B1'", "'Förvärvsanalys'"}) {
        const size_t found = page.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << "\n" << page;
        at = found;
    }
    ResetPrintEngine();
}

TEST_F(DocHantTest, RecordAtEveryVersion) {
    TestWorksheet* worksheet = AddWorksheet();
    worksheet->m_Status.m_nStatus = CStatus::kAndrad;
    worksheet->m_bDocFlag = true;
    worksheet->m_Belopp.ParseStored("75");
    CVerifPost* post = worksheet->GetVerifPost(0);
    post->AddRad().m_strRadID = "NO";
    const Bytes bytes = WriteRecord(folder, [&](CPCacheFile& f) { store.Save(f); });

    // The vouchers, then the count and each worksheet's type and record.
    CDocHant read(&group);
    ASSERT_TRUE(Load(read, bytes, kSamtrakFileVersion).result);
    ASSERT_EQ(read.GetSize(), 1);
    const auto* copy = static_cast<const TestWorksheet*>(read.GetAt(0));
    EXPECT_EQ(copy->m_nID, 1);
    EXPECT_EQ(copy->m_Status.m_nStatus, CStatus::kAndrad);
    EXPECT_TRUE(copy->m_bDocFlag);
    EXPECT_EQ(StoredText(copy->m_Belopp), "75");
    EXPECT_EQ(read.GetVerifLista().GetAt(0)->m_nWorksheetID, 1);
    // Writing the loaded store again has to give the same bytes, which also catches a field that
    // is read wrongly but not compared above.
    EXPECT_EQ(WriteRecord(folder, [&](CPCacheFile& f) { read.Save(f); }), bytes);

    struct Case {
        int version;
        bool status;
        bool flag;
    };
    // The versions lie on both sides of each limit: the status is in the record from 52 and the
    // flag from 56. Version 51 has neither, so the worksheet keeps kIngen and false.
    for (const Case c : {Case{51, false, false}, Case{52, true, false}, Case{55, true, false}, Case{56, true, true}}) {
        SCOPED_TRACE(c.version);
        RecordBuilder b;
        b.I32(0);  // no vouchers
        // Counts places, not worksheets. Two of the three hold type -1 and nothing more, so one
        // worksheet is loaded.
        b.I32(3);
        b.I32(-1);  // no worksheet, no record
        b.I32(CDocTempl::kTypBilDB).I32(4);
        if (c.status) b.I32(CStatus::kKlar);
        if (c.flag) b.I32(1);
        b.Text("Gammal").Text("12");
        b.I32(-1);
        CDocHant old(&group);
        ASSERT_TRUE(Load(old, b.bytes, c.version).result);
        ASSERT_EQ(old.GetSize(), 1);
        EXPECT_EQ(old.GetAt(0)->m_nID, 4);
        EXPECT_EQ(old.GetAt(0)->m_Status.m_nStatus, c.status ? CStatus::kKlar : CStatus::kIngen);
        EXPECT_EQ(old.GetAt(0)->m_bDocFlag, c.flag);
        EXPECT_EQ(old.GetAt(0)->GetNamn(), "Gammal");
    }
}

TEST_F(DocHantTest, DamagedRecordsLeaveTheStoreAsItWas) {
    AddWorksheet(CDocTempl::kTypBilDB, "Kvar");
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each record starts with the voucher count and the worksheet count. The last one announces
    // one worksheet of type 100 and ends after its id and one more number, so the rest of the
    // fields is absent.
    const Case cases[] = {
        // A type no class makes: its record cannot be passed over.
        {"unknown type", RecordBuilder().I32(0).I32(1).I32(102).I32(1).I32(0).I32(0).bytes},
        {"attachment type", RecordBuilder().I32(0).I32(1).I32(106).I32(1).I32(0).I32(0).bytes},
        {"negative worksheet count", RecordBuilder().I32(0).I32(-2).bytes},
        {"worksheet count beyond the file", RecordBuilder().I32(0).I32(1000).I32(-1).bytes},
        {"voucher count beyond the file", RecordBuilder().I32(50).I32(0).bytes},
        {"cut worksheet", RecordBuilder().I32(0).I32(1).I32(100).I32(1).I32(0).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that exactly one message has to come from this load.
        messages.boxes.clear();
        // Loads into the store that already holds "Kvar". A failure may show only after part of
        // the record has been read, so what was read must not replace the old content until the
        // whole record has proved good.
        const ReadResult r = Load(store, c.bytes, kSamtrakFileVersion);
        EXPECT_FALSE(r.result);
        EXPECT_FALSE(r.fileOK);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        ASSERT_EQ(store.GetSize(), 1);
        EXPECT_EQ(store.GetAt(0)->GetNamn(), "Kvar");
    }
}

TEST_F(DocHantTest, WindowsOfDocuments) {
    TestWorksheet* worksheet = AddWorksheet();
    EXPECT_EQ(worksheet->OpenWindow(), nullptr);  // no shell: no window
    {
        FakeHost host;
        // With no window open yet, UpdateWindow opens one, shows the document in it and selects it
        // in the tree. It does not activate the window, so the count below comes from OpenWindow
        // alone.
        CDocView* view = worksheet->UpdateWindow();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(host.opened.size(), 1u);
        EXPECT_EQ(host.opened[0], (std::pair<int, std::string>{CDocTempl::kDefaultDialogId, "Dokument"}));
        EXPECT_EQ(host.shown, std::vector<CDocTempl*>{worksheet});
        EXPECT_EQ(host.selected, std::vector<CDocTempl*>{worksheet});
        EXPECT_EQ(worksheet->OpenWindow(), view);  // the open window comes to the front
        EXPECT_EQ(host.activated, 1);
        EXPECT_EQ(host.opened.size(), 1u);

        // Removing the document closes its window first.
        EXPECT_TRUE(store.Remove(worksheet));
        EXPECT_EQ(host.closed, 1);

        TestWorksheet* other = AddWorksheet();
        host.refuse = true;
        EXPECT_EQ(other->UpdateWindow(), nullptr);
        // Still the one from the first worksheet: without a view nothing is shown.
        EXPECT_TRUE(host.shown.size() == 1u);
        host.refuse = false;
        other->OpenWindow();
        // After this the document no longer knows the view, so RemoveAll closes nothing and the
        // count stays at 1. Otherwise it would call a view that may already be gone.
        other->DetachWindow();  // the view went by itself
        store.RemoveAll();
        EXPECT_EQ(host.closed, 1);

        // The store is empty by now, yet a job is made and handed to the host.
        PrintBolagBilageInfo({1});
        EXPECT_EQ(host.previews, 1);
    }
}

TEST_F(DocHantTest, TheFactoryMakesRegisteredTypesOnly) {
    CDocTempl* made = CreateWorksheet(CDocTempl::kTypBilDB, false, &store);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_nID, 1);
    // A worksheet made for loading gets -1 instead of a new id, because its id is read with its
    // record.
    CDocTempl* loaded = CreateWorksheet(CDocTempl::kTypBilForvarv, true, &store);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_nID, -1);
    // An unregistered type, an unknown number and a missing store all give null and add nothing,
    // so the size stays at 2.
    EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilGen, false, &store), nullptr);
    EXPECT_EQ(CreateWorksheet(42, false, &store), nullptr);
    EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilDB, false, nullptr), nullptr);
    EXPECT_EQ(store.GetSize(), 2);
    // The registry answers what it would make.
    EXPECT_TRUE(IsWorksheetClassInstalled(CDocTempl::kTypBilDB));
    EXPECT_TRUE(IsWorksheetClassInstalled(CDocTempl::kTypBilForvarv));
    EXPECT_FALSE(IsWorksheetClassInstalled(CDocTempl::kTypBilGen));
    EXPECT_FALSE(IsWorksheetClassInstalled(CDocTempl::kTypBilaga));
    EXPECT_FALSE(IsWorksheetClassInstalled(42));

    // An attachment is offered through this year's attachments, never made
    // as a worksheet.
    group.SetModified(0);
    EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilaga, false, &store), nullptr);
    EXPECT_EQ(group.IsModified(), 0);  // the default has no attachments
}

// Runs without the fixture, so it resets the shell services itself at both ends. That also drops
// the refresh callback, which refers to a variable of the inner block.
TEST(DocHantAttachmentTest, AnInsertedAttachmentRefreshesTheListAndMarksTheGroup) {
    ResetShellServices();
    struct Handler : COLEHandler {
        using COLEHandler::COLEHandler;
        // Accepts for kind 0 only, so the insertion succeeds only if the offer goes to the handler
        // of that kind.
        bool InsertFromDialog() override { return GetKind() == 0; }
    };
    const COLEHandlerFactory previous =
        SetOLEHandlerFactory([](int kind) { return std::make_unique<Handler>(kind); });
    {
        // Built after the test factory is in place and gone before the old one is restored, so the
        // group meets no other handlers.
        TestGroup group;
        int refreshes = 0;
        ShellServices().refreshDocumentTree = [&] { ++refreshes; };
        group.SetModified(0);
        // Null is the answer even though an attachment was inserted: it is no worksheet and does
        // not enter the store. The refresh and the changed mark are what show the success.
        EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilaga, false, &group.m_DocHant), nullptr);
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(group.IsModified(), 1);
        EXPECT_EQ(group.m_DocHant.GetSize(), 0);
        // Loading never offers the dialog.
        group.SetModified(0);
        EXPECT_EQ(CreateWorksheet(CDocTempl::kTypBilaga, true, &group.m_DocHant), nullptr);
        EXPECT_EQ(group.IsModified(), 0);
    }
    SetOLEHandlerFactory(previous);
    ResetShellServices();
}

}  // namespace

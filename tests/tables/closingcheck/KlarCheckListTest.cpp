// The closing check's marked-done list: its block in the group data file
// (golden bytes, the count's bounds, the version gate, damaged blocks), the
// marks set on a new run's findings and taken back from a closed dialog.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/GroupFileBuilder.h"
#include "model/GroupTestSupport.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/KlarCheckList.h"

namespace {

using namespace modeltest;

// Runs each test with the list installed on top of the group fixture. The raw pointer comes from
// GetKlarChecks(), so it is good only between the install in SetUp and the uninstall in TearDown.
class KlarCheckListTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        InstallKlarCheckList();
        marks = GetKlarChecks();
        // A fatal failure here keeps gtest from running the test body, so the tests use the
        // pointer without checking it.
        ASSERT_NE(marks, nullptr);
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the list goes while the group fixture still
        // stands.
        UninstallKlarCheckList();
        GroupTest::TearDown();
    }

    static std::unique_ptr<CKlarCheckDekl> Mark(int code, const char* signature, const char* date, const char* detail) {
        auto mark = std::make_unique<CKlarCheckDekl>();
        mark->m_nCode = code;
        mark->m_strSignatur = signature;
        // An empty date leaves m_Date as constructed, which is how TwoMarks gets its mark with no
        // date set.
        if (*date) mark->m_Date.SetText(date);
        mark->m_strDetail = detail;
        return mark;
    }
    // Two marks: one with every field, one with a date not set.
    void TwoMarks() {
        // Cleared first so that a call inside a loop gives exactly two marks, whatever the round
        // before left behind.
        marks->Clear();
        marks->Append(Mark(15, "AB", "2024-03-05", "Inmatad bolagsskatt för 'Dotter AB'"));
        marks->Append(Mark(8, "", "", "Not 3"));
    }
    // The expected bytes are built by hand: the count, then code, signature, date and detail for
    // each mark. They must stay in step with TwoMarks. The ö is given as the single byte F6, and a
    // date not set is an empty text.
    static Bytes TwoMarksBytes() {
        return RecordBuilder()
            .I32(2)
            .I32(15)
            .Text("AB")
            .Text("2024-03-05")
            .Text("Inmatad bolagsskatt f\xf6r 'Dotter AB'")
            .I32(8)
            .Text("")
            .Text("")
            .Text("Not 3")
            .bytes;
    }
    // One line per mark in list order, as code, signature, date and detail. A date not set gives
    // an empty field, so the second of the two marks becomes "8|||Not 3".
    std::vector<std::string> MarkTexts() const {
        std::vector<std::string> out;
        for (const auto& m : marks->Marks())
            out.push_back(std::to_string(m->m_nCode) + "|" + m->m_strSignatur.c_str() + "|" +
                          DateFileText(m->m_Date).c_str() + "|" + m->m_strDetail.c_str());
        return out;
    }
    // Runs Load alone on the bytes, outside a group file and at the current version. Load adds to
    // the marks already in the list, so a caller that wants only the read ones clears it first.
    ReadResult Read(const Bytes& bytes) {
        return ReadRecord(folder, bytes, kSamtrakFileVersion, [this](CPCacheFile& file) {
            CRecordReader in(file);
            return marks->Load(in);
        });
    }

    CKlarCheckList* marks = nullptr;
};

TEST_F(KlarCheckListTest, TwoMarksAreWrittenInTheBlockLayoutAndReadBack) {
    TwoMarks();
    const Bytes written = WriteRecord(folder, [this](CPCacheFile& file) { marks->Save(file); });
    // Compared with the hand-built bytes and not just read back, since Save and Load changed in
    // the same way would still agree with each other.
    EXPECT_EQ(written, TwoMarksBytes()) << FirstDifference(written, TwoMarksBytes());
    const std::vector<std::string> before = MarkTexts();
    // Without this the two marks read would join the two already there and make four.
    marks->Clear();
    const ReadResult r = Read(written);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.fileOK);
    EXPECT_EQ(MarkTexts(), before);
    EXPECT_FALSE(marks->Marks()[1]->m_Date.IsSet());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(KlarCheckListTest, CountsOutsideTheirBoundsMakeTheFileDamaged) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool reads;
        size_t marksAfter;
    };
    Bytes largest = RecordBuilder().I32(CKlarCheckList::kMaxMarks).bytes;
    Bytes tooMany = RecordBuilder().I32(CKlarCheckList::kMaxMarks + 1).bytes;
    // The smallest useful entry: a code and three empty texts. It is repeated below to reach the
    // large counts.
    const Bytes entry = RecordBuilder().I32(2).Text("").Text("").Text("").bytes;
    for (int i = 0; i < CKlarCheckList::kMaxMarks; ++i) {
        largest.insert(largest.end(), entry.begin(), entry.end());
        tooMany.insert(tooMany.end(), entry.begin(), entry.end());
    }
    // The extra entry makes the bytes match the count of kMaxMarks + 1, so only the bound can be
    // the reason for refusing them, not a block that ends too soon.
    tooMany.insert(tooMany.end(), entry.begin(), entry.end());
    Bytes cut = TwoMarksBytes();
    // The byte is taken from the end of the second mark, so the first one is still complete. The
    // case shows that marks read before the damage are not kept either.
    cut.resize(cut.size() - 1);
    // The expected sizes include the two marks in the list before the read: 2 + 0 for an empty
    // block, 2 + kMaxMarks for the largest. The bound thus applies to the count in the block, not
    // to the length of the list.
    const Case cases[] = {
        {"no marks", RecordBuilder().I32(0).bytes, true, 2},
        {"the largest count", largest, true, 2 + CKlarCheckList::kMaxMarks},
        {"one more than the largest", tooMany, false, 2},
        {"negative", RecordBuilder().I32(-1).bytes, false, 2},
        {"more than the bytes hold", RecordBuilder().I32(3).I32(1).Text("").Text("").Text("").bytes, false, 2},
        {"the last byte missing", cut, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoMarks();
        messages.boxes.clear();
        const ReadResult r = Read(c.bytes);
        EXPECT_EQ(r.result, c.reads);
        EXPECT_EQ(r.fileOK, c.reads);
        // A damaged block leaves the marks as they were, with one message.
        EXPECT_EQ(marks->Marks().size(), c.marksAfter);
        EXPECT_EQ(messages.boxes.size(), c.reads ? 0u : 1u);
        // EXPECT_EQ above does not stop the test, so the index needs its own check against an
        // empty list.
        if (!c.reads && !messages.boxes.empty()) {
            EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.");
        }
    }
}

TEST_F(KlarCheckListTest, TheBlockIsReadFromVersion106On) {
    for (const int version : {105, 106}) {
        SCOPED_TRACE(version);
        StoredGroup stored;
        stored.marks = TwoMarksBytes();
        // They have to be gone after the read. With version 105 nothing takes their place, and
        // with 106 the result is two marks and not four, so reading a group does not add to old
        // marks the way Load alone does.
        TwoMarks();  // the marks of a group open before
        messages.boxes.clear();
        // Holds for both versions tried here. The answer must be queued first, as the whole read
        // takes place inside the one call below.
        if (version < 114) messages.QueueAnswer(1);
        bool cancelled = false;
        ASSERT_EQ(ReadGroupBytes(group, folder, BuildGroupFile(version, stored), cancelled), CSamtrakData::kReadOK);
        if (version == 105) {
            EXPECT_TRUE(marks->Marks().empty());
        } else {
            EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"15|AB|2024-03-05|Inmatad bolagsskatt för 'Dotter AB'",
                                                             "8|||Not 3"}));
        }
        // The next group starts without them.
        group.Clear();
        EXPECT_TRUE(marks->Marks().empty());
    }
}

TEST_F(KlarCheckListTest, DamagedBlocksInTheGroupFileFailWholeOrReadWhole) {
    StoredGroup stored;
    stored.marks = TwoMarksBytes();
    const Bytes file = BuildGroupFile(kSamtrakFileVersion, stored);
    // Counts on the marks being the last thing in a file of the current version. If anything is
    // written after them, this start has to be worked out in another way.
    const size_t blockStart = file.size() - stored.marks.size();
    // Returns whether the file was read, and checks that the outcome is clean either way: read
    // with no message, or failed with one message, the group closed and no marks left.
    auto check = [&](const Bytes& bytes, const std::string& what) {
        messages.boxes.clear();
        bool cancelled = false;
        const int result = ReadGroupBytes(group, folder, bytes, cancelled);
        if (result == CSamtrakData::kReadOK) {
            EXPECT_TRUE(messages.boxes.empty()) << what;
            return true;
        }
        EXPECT_EQ(result, CSamtrakData::kReadFailed) << what;
        EXPECT_EQ(messages.boxes.size(), 1u) << what;
        if (!messages.boxes.empty()) {
            EXPECT_EQ(messages.boxes[0].text, "Felaktig datafil.") << what;
        }
        EXPECT_EQ(group.m_bOpen, 0) << what;
        EXPECT_TRUE(marks->Marks().empty()) << what;
        return false;
    };
    // The untouched file must read first, or the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(check(file, "whole"));
    EXPECT_EQ(marks->Marks().size(), 2u);
    // Starts with the whole block gone and ends one byte short. Even a missing count is damage at
    // this version, not an empty list.
    for (size_t length = blockStart; length < file.size(); ++length)
        EXPECT_FALSE(check(Bytes(file.begin(), file.begin() + static_cast<long>(length)),
                           "cut at " + std::to_string(length)));
    // The fixed seed gives the same changes on each run with the same standard library, so the
    // number in a failure message can be traced.
    std::mt19937 random(20261215u);
    std::uniform_int_distribution<size_t> place(blockStart, file.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int read = 0;
    constexpr int kMutations = 200;
    for (int i = 0; i < kMutations; ++i) {
        Bytes changed = file;
        // The drawn byte can equal the one it replaces, and a changed letter in a text can still
        // be a valid text, so some of the changed files read well.
        changed[place(random)] = static_cast<unsigned char>(byte(random));
        if (check(changed, "change " + std::to_string(i))) {
            ++read;
            // A change may lower the count, but a count above two would ask for more marks than
            // the block has bytes for.
            EXPECT_LE(marks->Marks().size(), 2u);
        }
    }
    // Both outcomes must turn up, otherwise the loop has tried only one branch of check.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, kMutations);
}

// Marks on findings -----------------------------------------------------------------------------

TEST_F(KlarCheckListTest, MarksAreSetOnWarningsOfTheSameCodeAndDetailOnly) {
    marks->Append(Mark(15, "AB", "2024-03-05", "skatt för 'X'"));
    marks->Append(Mark(3, "AB", "2024-03-05", "1234 Konto"));  // an error's: never set
    CCheckOwner owner;
    owner.List().Add(new CHeaderCheck(1, "Tablå"));
    // Matches the second mark in both code and detail, so only its being an error keeps the mark
    // from being set.
    auto* error = new COKopplatCheck(3, "\tKonto", "1234 Konto", 59781, 8, 1);
    // Differs from the mark's detail in case alone, the Ö included, and still has to match.
    auto* first = new CBolagsskattCheck("\tKontrollera", "SKATT FÖR 'x'", 59835, 20, 1);
    auto* second = new CBolagsskattCheck("\tKontrollera", "skatt för 'X'", 59835, 20, 2);
    auto* other = new CBolagsskattCheck("\tKontrollera", "skatt för 'Y'", 59835, 20, 3);
    // Has the mark's detail under another code, while the finding before it has the code with
    // another detail. Neither half of the match is enough.
    auto* otherCode = new CNotCheck(8, "\tNot", "skatt för 'X'", 59763, 3, "Not");
    for (CCheck* c : std::initializer_list<CCheck*>{error, first, second, other, otherCode}) owner.List().Add(c);
    ApplyKlarCheckList(owner.List());
    EXPECT_FALSE(error->m_bDone);
    EXPECT_TRUE(first->m_bDone);
    EXPECT_TRUE(second->m_bDone);  // chained under the first
    EXPECT_FALSE(other->m_bDone);
    EXPECT_FALSE(otherCode->m_bDone);
    EXPECT_EQ(second->m_strDoneBy, "AB");
    EXPECT_EQ(DateFileText(second->m_DoneDate), "2024-03-05");

    // Storing takes the marked warnings, chains included, and never an
    // error even when it carries the flag.
    error->m_bDone = true;
    // Marked by hand with a signature but no date, which gives the empty date field in the last
    // text expected below.
    other->m_bDone = true;
    other->m_strDoneBy = "CD";
    // Storing replaces the list: the mark with code 3 is gone afterwards. The details come from
    // the findings, so the first one now reads "SKATT FÖR 'x'" and not the text of the mark that
    // set it.
    StoreKlarCheckList(owner.List());
    EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"15|AB|2024-03-05|SKATT FÖR 'x'", "15|AB|2024-03-05|skatt för 'X'",
                                                     "15|CD||skatt för 'Y'"}));
    ClearKlarCheckList();
    EXPECT_TRUE(marks->Marks().empty());
}

}  // namespace

// Bounded fuzzing of the template and row-definition readers: cut-off and
// randomly changed copies of the golden files give whole trees (ending in
// their one end row) or the reader's own failure, never a crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "MallFixtures.h"
#include "SetupTestSupport.h"
#include "taggedtext/SieFile.h"
#include "setup/Rader.h"

namespace {

using namespace setuptest;

// The tests pass damaged copies of the golden files to ReadEveryWay, which writes them to one file
// on disk, reads that file as a template and then as row definitions, and hands each tree to
// ExpectWholeTree.
class MallFuzzTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ShellServices().silent = true;
        m_path = folder.Cp1252() + "fuzz.mal";
    }

    // Reads the bytes every way the program does and checks the trees.
    void ReadEveryWay(const std::string& bytes) {
        TempFolder::WriteText(folder.File("fuzz.mal"), bytes);
        // A new tree for each setting of selectPart, so rows from the first read cannot hide a
        // fault in the second.
        for (const bool selectPart : {false, true}) {
            CBrRrSamtrakTreeNodePtrList tree;
            ASSERT_TRUE(tree.ReadFromFile(true, m_path, false, selectPart));
            ExpectWholeTree(tree);
        }
        // The result is ignored because a damaged file may rightly be refused; rows that were kept
        // must still have a type that is not negative.
        CRader rader;
        (void)rader.ReadFile(m_path);
        for (const CRad* rad = rader.GetFirst(); rad; rad = rader.GetNext())
            EXPECT_GE(rad->m_nTyp, 0);
    }

    static void ExpectWholeTree(const CBrRrTreeNodePtrList& tree) {
        // Fatal, because the checks below dereference Last().
        ASSERT_GE(tree.GetCount(), 1);
        EXPECT_EQ(tree.Last()->GetTyp(), kBrRrSlut);
        // The loop stops before the last row, so an end row found earlier in the tree fails the
        // type check.
        for (const CBrRrMallNodeInfo* row = tree.First(); row != tree.Last(); row = tree.Next(row)) {
            const int type = row->GetTyp();
            EXPECT_TRUE(type == kBrRrTopRubrik || type == kBrRrRubrik || type == kBrRrSumma || type == kBrRrLinje ||
                        type == kBrRrTomRad || type == kBrRrSidbryt);
            EXPECT_NE(row->GetUnikId(), 0u);
        }
        // What was read writes again.
        CSieFile file(true);
        ASSERT_TRUE(file.OpenWrite(CString("/dev/null")));
        EXPECT_TRUE(tree.WriteRows(file));
    }

    CString m_path;
};

TEST_F(MallFuzzTest, CutOffFiles) {
    for (const std::string* fixture : {&kEveryAttribute, &kCombined}) {
        // Starts with an empty file and grows by 7 bytes: 0, 7, 14 and so on.
        for (size_t length = 0; length <= fixture->size(); length += 7) {
            SCOPED_TRACE(length);
            ReadEveryWay(fixture->substr(0, length));
            // A fatal assertion only leaves the helper it stands in, so the test must ask for it
            // here to stop.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(MallFuzzTest, RandomlyChangedFiles) {
    // The fixed seed gives the same changes in each run, so a failing round can be repeated.
    std::mt19937 random(20261214);
    const std::string bytes = "#\"\\ \t\r\n{}-.0129AZazåÅ\x80\xff";
    for (const std::string* fixture : {&kEveryAttribute, &kCombined}) {
        for (int round = 0; round < 150; ++round) {
            std::string changed = *fixture;
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i) {
                const size_t at = random() % changed.size();
                // About one time in three it is an arbitrary byte, zero included; otherwise one
                // from the list above.
                const char c = random() % 3 == 0 ? static_cast<char>(random() % 256) : bytes[random() % bytes.size()];
                switch (random() % 3) {
                    case 0: changed[at] = c; break;
                    case 1: changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                    // erase stops at the end of the string: with 10 bytes, erasing 12 from
                    // position 8 removes two.
                    default: changed.erase(at, 1 + random() % 12); break;
                }
                // The next change takes a remainder by the size, which must not be zero.
                if (changed.empty()) changed = "#";
            }
            SCOPED_TRACE(round);
            ReadEveryWay(changed);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace

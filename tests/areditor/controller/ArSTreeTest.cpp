// The standard-document list: the filter under K3 and under other rules
// (a heading left out takes its subtree along), and the two markings.
#include <gtest/gtest.h>

#include "areditor/standard/StandardTestSupport.h"

namespace {

using namespace areditortest;

// "name/depth" of every entry, joined by blanks.
std::string STreeEntries(const CArSTree& tree) {
    // The blank goes in front of every entry but the first, so an empty tree gives an empty string
    // and the order is that of the indices.
    std::string entries;
    for (int i = 0; i < tree.GetCount(); ++i)
        entries += (i ? " " : "") + tree.GetName(i).str() + "/" + std::to_string(tree.GetDepth(i));
    return entries;
}

class ArSTreeTest : public StandardTest {};

TEST_F(ArSTreeTest, OutsideK3XbrlOnlyAndRegimeOnlyHeadingsGoWithTheirSubtrees) {
    // The comparison has to be made before Build, which takes its entries from the document that
    // GetDiff leaves behind.
    report.GetDiff();
    CArSTree& tree = ctrl.GetSTree();
    tree.Build(report.GetDiffDoc());
    EXPECT_FALSE(IsK3ReportGroup(&report.GetOwner()));
    EXPECT_EQ("Förvaltningsberättelse/1 Verksamheten/2 Händelser/3 Detalj/4 Djupt/5 Balansräkning/1 "
              "Förkortad resultaträkning/1 Noter/1 Balansräkning, not/2 Stora företag/1 Små företag/1",
              STreeEntries(tree));
    EXPECT_TRUE(tree.HasEntries());
    EXPECT_FALSE(tree.IsAnyMarked());
    EXPECT_TRUE(tree.IsPresent(5)) << "Balansräkning exists in the report";
    EXPECT_FALSE(tree.IsMissing(5));
    EXPECT_TRUE(tree.IsMissing(0));
    EXPECT_EQ("S0040", tree.GetDocId(5).str());
    // An index outside the eleven entries is answered with an empty name or depth 0, so callers
    // need no range check for these two.
    EXPECT_EQ("", tree.GetName(99).str());
    EXPECT_EQ(0, tree.GetDepth(-1));
}

TEST_F(ArSTreeTest, UnderK3OnlySubtreesWithAK3AlternativeAreListed) {
    // Set before GetDiff and Build, so that both run with the group already under K3.
    group.m_nRegelverk = 3;
    EXPECT_TRUE(IsK3ReportGroup(&report.GetOwner()));
    report.GetDiff();
    CArSTree& tree = ctrl.GetSTree();
    tree.Build(report.GetDiffDoc());
    EXPECT_EQ("Förvaltningsberättelse/1 Verksamheten/2 Händelser/3 Detalj/4", STreeEntries(tree))
        << "Djupt has no K3 alternative below it; Balansräkning none at all";
    // With false as the second argument the K3 filter is off, and the count is the same eleven as
    // in the test outside K3.
    tree.Build(report.GetDiffDoc(), false);
    EXPECT_EQ(11, tree.GetCount()) << "the rules as given";
    group.m_nRegelverk = 0;
}

TEST_F(ArSTreeTest, TheMarkingsReachParentsOrTheWholeSubtree) {
    report.GetDiff();
    CArSTree& tree = ctrl.GetSTree();
    tree.Build(report.GetDiffDoc());
    // The parents are the nearest shallower entries above: from index 2 at depth 3 to index 1 at
    // depth 2 and index 0 at depth 1.
    tree.MarkWithAncestors(2);  // Händelser, depth 3
    EXPECT_TRUE(tree.IsAnyMarked());
    std::string marks;
    for (int i = 0; i < tree.GetCount(); ++i) marks += tree.IsMarked(i) ? '1' : '0';
    EXPECT_EQ("11100000000", marks) << "itself and its parents, not Detalj below";

    tree.Build(report.GetDiffDoc());
    // IsAnyMarked starts afresh with Build, while IsMarked reads the marks kept in the comparison,
    // so the two may differ here.
    EXPECT_FALSE(tree.IsAnyMarked());
    EXPECT_TRUE(tree.IsMarked(2)) << "the marks live in the comparison until it is made anew";
    // Without a new comparison the marks on entries 1 and 2 would still show in the string below.
    report.GetDiff();
    tree.Build(report.GetDiffDoc());
    tree.MarkWithAncestors(0);  // a top-level document alone
    marks.clear();
    for (int i = 0; i < tree.GetCount(); ++i) marks += tree.IsMarked(i) ? '1' : '0';
    EXPECT_EQ("10000000000", marks);

    report.GetDiff();
    tree.Build(report.GetDiffDoc());
    tree.MarkEntry(3);  // Detalj, depth 4
    // This one is static and works on the comparison's node instead of an index. Djupt at depth 5
    // is reached; Balansräkning, back at depth 1, ends the subtree.
    CArSTree::MarkWithDescendants(*tree.GetEntry(3)->GetNode());
    marks.clear();
    for (int i = 0; i < tree.GetCount(); ++i) marks += tree.IsMarked(i) ? '1' : '0';
    EXPECT_EQ("00011000000", marks);

    // Index 42 is past the end, and the call has to leave the list usable for the Clear that
    // follows.
    tree.MarkWithAncestors(42);
    tree.Clear();
    EXPECT_EQ(0, tree.GetCount());
    EXPECT_FALSE(tree.IsAnyMarked());
    EXPECT_FALSE(tree.HasEntries());
}

}  // namespace

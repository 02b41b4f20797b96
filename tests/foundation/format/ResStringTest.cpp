#include <gtest/gtest.h>

#include <set>

#include "foundation/format/ResString.h"
#include "platform/StringTableData.h"

TEST(ResString, KnownAndMissingIds) {
    EXPECT_EQ(LoadResString(613), "%s (%s):\r\n%s");
    EXPECT_EQ(LoadResString(59401), "XELD Samtrak");
    EXPECT_EQ(LoadResString(1), "");
    char buffer[8] = "junk";
    EXPECT_STREQ(LoadResStringBuf(1, buffer, sizeof buffer), "");
}

TEST(ResString, BufferRuleNeverCuts) {
    // "XELD Samtrak" has 12 characters.
    char buffer[16];
    EXPECT_STREQ(LoadResStringBuf(59401, buffer, 12), "");
    EXPECT_STREQ(LoadResStringBuf(59401, buffer, 13), "XELD Samtrak");
}

TEST(ResString, TableHasNoDuplicateIds) {
    std::set<unsigned> seen;
    for (unsigned i = 0; i < g_resStringCount; ++i)
        EXPECT_TRUE(seen.insert(g_resStrings[i].id).second) << "duplicate string id " << g_resStrings[i].id;
}

// A host's name for a library: in place of the text for the rest of the
// process (an id no other test reads).
TEST(ResStringOverride, TheTextGivenStandsForTheId) {
    EXPECT_EQ(LoadResString(5), "");
    SetResStringOverride(5, "Pelgo Samtrak");
    EXPECT_EQ(LoadResString(5), "Pelgo Samtrak");
    char buffer[16];
    EXPECT_STREQ(LoadResStringBuf(5, buffer, sizeof buffer), "Pelgo Samtrak");
    SetResStringOverride(5, "Annan");
    EXPECT_EQ(LoadResString(5), "Annan");
    EXPECT_EQ(LoadResString(59401), "XELD Samtrak");
}

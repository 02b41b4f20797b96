// The share count in the row names: A shares only, A and B shares, names
// without a placeholder, and the conversion of old group data files.
#include <gtest/gtest.h>

#include "model/services/KHAppData.h"
#include "model/services/ShellServices.h"
#include "setup/AntalAktier.h"
#include "setup/SetupTestSupport.h"

namespace {

using setuptest::AddEnd;
using setuptest::AddRow;
using setuptest::SetupTest;

class AntalAktierTest : public SetupTest {
protected:
    void Shares(const char* a, const char* b) {
        GroupKHAppData().m_sharesA.SetText(a);
        GroupKHAppData().m_sharesB.SetText(b);
    }
};

TEST_F(AntalAktierTest, FormsTheTextFromTheShares) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* text;
    };
    const Case cases[] = {
        {"A shares only", "1000", "", "1000 aktier"},
        {"B shares zero", "1000", "0", "1000 aktier"},
        {"A and B shares", "1000", "250", "1000 A-aktier, 250 B-aktier"},
        {"no numbers", "", "", "0 aktier"},
        {"B shares only", "", "40", "0 A-aktier, 40 B-aktier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shares(c.a, c.b);
        EXPECT_EQ(FormatAntalAktier(), c.text);
    }
}

TEST_F(AntalAktierTest, ReplacesEitherPlaceholder) {
    EXPECT_EQ(ReplaceAntalAktier("Aktiekapital, xx aktier", "500 aktier", "1000 aktier"), "Aktiekapital, 1000 aktier");
    EXPECT_EQ(ReplaceAntalAktier("Aktiekapital, 500 aktier", "500 aktier", "1000 aktier"),
              "Aktiekapital, 1000 aktier");
    EXPECT_EQ(ReplaceAntalAktier("Aktiekapital", "500 aktier", "1000 aktier"), "Aktiekapital");
    EXPECT_EQ(ReplaceAntalAktier("Aktiekapital", "", "1000 aktier"), "Aktiekapital");
}

TEST_F(AntalAktierTest, OldFilesGetTheCountInTheirNames) {
    Shares("1000", "250");
    CBrRrTreeNodePtrList& br = BrModer();
    AddRow(br, kBrRrRubrik, 1, "Aktiekapital (xx aktier)", 3);
    AddRow(br, kBrRrRubrik, 1, "Överkursfond", 4);
    AddEnd(br);
    // Through the loader, as the group data reader of a file before 105
    // calls it.
    EXPECT_EQ(GetMallLoader().GetAntalAktierText(br), "1000 A-aktier, 250 B-aktier");
    EXPECT_EQ(br.First()->GetNamn(), "Aktiekapital (1000 A-aktier, 250 B-aktier)");
    EXPECT_EQ(br.FindByName("Överkursfond")->GetNamn(), "Överkursfond");
    // Nothing left to convert: no text.
    EXPECT_TRUE(GetMallLoader().GetAntalAktierText(br).IsEmpty());
}

}  // namespace

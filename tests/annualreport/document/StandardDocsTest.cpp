// The standard documents a group is offered and those it gets when its
// report has none: the levels offered end at 4, the two other forms of the
// income statement are never offered, and a heading is given only when its
// report-type condition holds for the group (on the shipped group, whose
// row balances the condition may ask for).
#include <gtest/gtest.h>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/document/StandardDocs.h"

namespace {

using namespace reporttest;

TEST(StandardDocs, OfferedByLevelAndName) {
    struct OfferCase {
        const char* name;
        int level;
        bool offered;
    };
    const OfferCase cases[] = {
        {"Förvaltningsberättelse", 0, false},
        {"Förvaltningsberättelse", 1, true},
        {"Förvaltningsberättelse", 4, true},
        {"Förvaltningsberättelse", 5, false},
        {"Förkortad resultaträkning", 1, false},
        {"FÖRKORTAD RESULTATRÄKNING", 2, false},
        {"Resultaträkning, funktionsindelad", 1, false},
        {"resultaträkning, FUNKTIONSINDELAD", 3, false},
        {"Resultaträkning", 1, true},
        {"Förkortad resultaträkning 2", 1, true},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " level " << c.level);
        EXPECT_EQ(IsOfferedStandardDoc(c.name, c.level), c.offered);
    }
}

class StandardDocsGroupTest : public ShippedReportTest {
protected:
    void SetUp() override {
        ShippedReportTest::SetUp();
        group.m_nRegelverk = 0;
        group.m_bStorlekSatt = 1;
        group.m_nBokslutTyp = CBaseBokfData::kArsredovisning;
        group.m_bStortForetag = 0;
        group.m_bKoncernModer = 1;
    }
};

TEST_F(StandardDocsGroupTest, GivenWhenOfferedAndTheConditionHolds) {
    struct GroupCase {
        const char* name;
        const char* condition;  // "-" none
        int level;
        bool given;
    };
    const GroupCase cases[] = {
        {"Noter", "LITET", 1, true},
        {"Noter", "LITET", 4, true},
        {"Noter", "LITET", 5, false},
        {"Noter", "STORT", 1, false},
        {"Noter", "-", 1, false},
        {"Förkortad resultaträkning", "LITET", 1, false},
        {"Noter", "LITET K.EKB4", 2, true},
        {"Noter", "LITET K.NOSUCHROW", 2, false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.condition << " level " << c.level);
        CReportRub rub{CString(c.name)};
        if (CString(c.condition) != "-") rub.SetCondition(c.condition);
        CLazyRowBalances balances(&group);
        EXPECT_EQ(IsStandardDocForGroup(rub, c.level, group, balances), c.given);
    }
}

}  // namespace

// The linked rows of a note resolved in the shipped templates.
#include <gtest/gtest.h>
#include "annualreport/ReportTestSupport.h"
#include "areditor/document/RowLinks.h"
#include "foundation/format/StrUtil.h"
#include "setup/BrRrMall.h"

namespace {

class RowLinksTest : public reporttest::ShippedReportTest {
protected:
    // The first row with a name, not the end row.
    static CBrRrMallNodeInfo* FirstNamedRow(CBrRrTreeNodePtrList* tree) {
        for (CBrRrMallNodeInfo* row = tree ? tree->First() : nullptr; row && row->GetTyp() != kBrRrSlut;
             row = tree->Next(row)) {
            if (!row->GetNamn().IsEmpty()) return row;
        }
        return nullptr;
    }
};

TEST_F(RowLinksTest, ReferencesAreRowNumbersOrWholeNamesInTheParentsTemplatesFirst) {
    const BrRrMallar mallar = GetOpenGroupMallar();
    ASSERT_NE(nullptr, mallar.brModer);
    ASSERT_NE(nullptr, mallar.rrSamtrak);
    CBrRrMallNodeInfo* parentRow = FirstNamedRow(mallar.brModer);
    CBrRrMallNodeInfo* groupResult = FirstNamedRow(mallar.rrSamtrak);
    ASSERT_NE(nullptr, parentRow);
    ASSERT_NE(nullptr, groupResult);
    const CString parentId = FormatString("%u", parentRow->GetUnikId());
    EXPECT_EQ(parentRow->GetNamn(), ResolveRowLink(parentId));

    // A name is looked up whole, its '@' included, in any letter case.
    parentRow->text = "@Egen rad\r\n";
    EXPECT_EQ("@Egen rad\r\n", ResolveRowLink("@EGEN RAD\r\n").str());
    EXPECT_EQ("", ResolveRowLink("@Egen").str());
    EXPECT_EQ("", ResolveRowLink("999999").str());
    EXPECT_EQ("", ResolveRowLink("12x").str());
    EXPECT_EQ("", ResolveRowLink("").str());

    // The field's references joined, the unknown ones left out, no line
    // breaks.
    const CString groupId = FormatString("%u", groupResult->GetUnikId());
    const CString expected = "@Egen rad, " + ResolveRowLink(groupId);
    EXPECT_EQ(expected, LinkedRowsText(parentId + ",999999," + groupId));
    EXPECT_EQ("", LinkedRowsText("").str());
}

}  // namespace

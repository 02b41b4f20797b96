// Which texts and tables name given fields or row ids, the evaluation of a
// text, and the guards that stop the expansion calling back into them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "annualreport/values/ReferenceChecks.h"
#include "annualreport/values/ValuesTestSupport.h"

namespace {

using namespace reporttest;
using namespace valuestest;

class ReferenceChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        scope = std::make_unique<ArCtrlScope>(group);
        ASSERT_TRUE(scope->Ctrl().AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto data = std::make_unique<CReportDoc>("Data");
        data->GetFieldTab().SetField("Styrelsens säte", "Växjö");
        data->MarkAll();
        ASSERT_TRUE(scope->Ctrl().AdoptData(std::move(data)));
    }
    void TearDown() override {
        scope.reset();
        ReportTest::TearDown();
    }

    std::unique_ptr<ArCtrlScope> scope;
};

TEST_F(ReferenceChecksTest, TextsThatNameFields) {
    struct FieldCase {
        const char* name;
        const char* text;
        std::vector<CString> fields;
        bool expected;
    };
    const FieldCase cases[] = {
        {"a named field, letter case not counting", "Firma #Företagsnamn#", {"Orgnr", "FÖRETAGSNAMN"}, true},
        {"a user field of the document", "#styrelsens säte#", {"Styrelsens säte"}, true},
        {"a name no source knows still counts", "#Okänt#", {"okänt"}, true},
        {"a name written with its number signs", "#Orgnr#", {"#orgnr#"}, true},
        {"another field", "#Orgnr#", {"Företagsnamn"}, false},
        {"the name without number signs is no reference", "Företagsnamn", {"Företagsnamn"}, false},
        {"only blanks", "   ", {"Företagsnamn"}, false},
        {"a placeholder inside a comment", "text // #Företagsnamn#", {"Företagsnamn"}, false},
        {"two number signs are no placeholder", "## Orgnr ##", {"Orgnr"}, false},
        {"no names", "#Orgnr#", {}, false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, TextUsesFieldName(c.text, c.fields));
    }
}

TEST_F(ReferenceChecksTest, TablesThatNameFieldsUpToTheirColumnCount) {
    auto table = Tabell(2, 2);
    table->SetCellText(0, 0, "Text");
    table->SetCellText(1, 1, "#Orgnr#");
    EXPECT_TRUE(TableUsesFieldName(*table, {"orgnr"}));
    EXPECT_FALSE(TableUsesFieldName(*table, {"Företagsnamn"}));
    // A cell beyond the table's column count is not looked at.
    table->GetRow(0)->EnsureCells(3);
    table->GetRow(0)->SetCellText(2, "#Företagsnamn#");
    EXPECT_FALSE(TableUsesFieldName(*table, {"Företagsnamn"}));
    table->SetCellText(0, 1, "#Företagsnamn#");
    EXPECT_TRUE(TableUsesFieldName(*table, {"Företagsnamn"}));
}

TEST_F(ReferenceChecksTest, RowIdsAreNeverFoundSinceNothingFillsTheRecordsRowReferences) {
    auto table = Tabell(2, 1);
    table->SetCellText(1, 0, "#TK.EKB4#");
    for (const char* text : {"#TK.EKB4#", "#K.EKB4#", "1", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TextUsesRowId(text, {0, 1, 4}));
    }
    EXPECT_FALSE(TableUsesRowId(*table, {0, 1, 4}));
}

TEST_F(ReferenceChecksTest, EvaluateTextFillsPlaceholdersAndHalvesDoubleAts) {
    struct EvalCase {
        const char* text;
        const char* expected;
    };
    const EvalCase cases[] = {
        {"Firma #Företagsnamn#, säte #Styrelsens säte#  ", "Firma Koncernen AB, säte Växjö"},
        {"a@@b@c", "a@b@c"},
        {"#Okänt# // kommentar", "#Okänt# "},
        {"   ", ""},
        {"", ""},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, EvaluateText(c.text).str());
    }
}

TEST_F(ReferenceChecksTest, ANestedCallThroughTheExpansionReturnsAtOnce) {
    std::vector<std::string> nested;
    MatrixSourceScope matrix([&](const CString&, MatrixList, bool) {
        nested.push_back(TextUsesFieldName("#Orgnr#", {"Orgnr"}) ? "true" : "false");
        nested.push_back("[" + EvaluateText("#Orgnr#").str() + "]");
        return CString("m");
    });
    EXPECT_TRUE(TextUsesFieldName("#K.X#", {"K.X"}));
    // Inside the field check the field check is refused, the evaluation not.
    ASSERT_EQ(2u, nested.size());
    EXPECT_EQ("false", nested[0]);
    EXPECT_EQ("[556000-0001]", nested[1]);
    nested.clear();
    EXPECT_EQ("m", EvaluateText("#K.X#").str());
    // Inside the evaluation the evaluation is refused, the field check not.
    ASSERT_EQ(2u, nested.size());
    EXPECT_EQ("true", nested[0]);
    EXPECT_EQ("[]", nested[1]);
}

TEST_F(ReferenceChecksTest, TheGuardsAreClearedWhenTheExpansionThrows) {
    {
        MatrixSourceScope matrix([](const CString&, MatrixList, bool) -> CString { throw std::runtime_error("x"); });
        EXPECT_THROW((void)TextUsesFieldName("#K.X#", {"K.X"}), std::runtime_error);
        EXPECT_THROW((void)EvaluateText("#K.X#"), std::runtime_error);
    }
    EXPECT_TRUE(TextUsesFieldName("#Orgnr#", {"Orgnr"}));
    EXPECT_EQ("556000-0001", EvaluateText("#Orgnr#").str());
}

}  // namespace

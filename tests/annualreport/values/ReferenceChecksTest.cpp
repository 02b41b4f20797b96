// Which texts and tables name given fields or row ids, the evaluation of a
// text, and the guards of the report that stop the expansion calling back
// into them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "annualreport/values/ReferenceChecks.h"
#include "annualreport/values/ValuesTestSupport.h"

namespace {

using namespace reporttest;
using namespace valuestest;

// Runs the field, row-id and evaluation functions against a report context taken from a live
// annual-report controller. SetUp builds that context in a fixed order: the scope installs the
// controller, a template document and a data document are adopted, and only then is the context
// copied into the fixture. Tests that need a call back in the middle of an expansion point the
// copy's matrixValues at a CallingBackMatrix, whose dictionary lookup runs a function of the
// test's choice. TearDown drops the scope before the base fixture ends.
class ReferenceChecksTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The scope's constructor swaps the controller factory and resets the group's controller,
        // so it has to exist before the first use of Ctrl().
        scope = std::make_unique<ArCtrlScope>(group);
        ASSERT_TRUE(scope->Ctrl().AdoptTemplate(std::make_unique<CReportDoc>("Mall")));
        auto data = std::make_unique<CReportDoc>("Data");
        // This field exists only in the data document, so a test that resolves it to "Växjö" shows
        // that the context reaches that document.
        data->GetFieldTab().SetField("Styrelsens säte", "Växjö");
        data->MarkAll();
        ASSERT_TRUE(scope->Ctrl().AdoptData(std::move(data)));
        report = scope->Ctrl().GetContext();
    }
    void TearDown() override {
        // The scope's destructor puts the previous factory back and resets the controller through
        // its reference to the group, so it must run before the base fixture is torn down.
        scope.reset();
        ReportTest::TearDown();
    }

    std::unique_ptr<ArCtrlScope> scope;
    // The report the texts belong to.
    CArReportContext report;
};

// Matrix values that run a call while a matrix field is read (the way the
// expansion could call back into a check) and whose group list answers
// "m" for "X".
class CallingBackMatrix : public CMatrixFieldValues {
public:
    CallingBackMatrix() { m_group.GetOrAdd("X").m_strBelopp = "m"; }
    const CMatrixIDDictionary* GetDictionary(bool group, bool) const override {
        // The function runs before the result is returned, while the outer check or evaluation is
        // still in progress. An empty function is skipped, so the matrix also works as a plain
        // source of values.
        if (call) call();
        return group ? &m_group : nullptr;
    }

    std::function<void()> call;

private:
    CMatrixIDDictionary m_group;
};

TEST_F(ReferenceChecksTest, TextsThatNameFields) {
    struct FieldCase {
        const char* name;
        const char* text;
        // One match in the list is enough: the first case lists "Orgnr", which the text lacks, and
        // still expects true because of the second name.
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
        EXPECT_EQ(c.expected, TextUsesFieldName(c.text, c.fields, report));
    }
}

TEST_F(ReferenceChecksTest, TablesThatNameFieldsUpToTheirColumnCount) {
    auto table = Tabell(2, 2);
    table->SetCellText(0, 0, "Text");
    table->SetCellText(1, 1, "#Orgnr#");
    EXPECT_TRUE(TableUsesFieldName(*table, {"orgnr"}, report));
    EXPECT_FALSE(TableUsesFieldName(*table, {"Företagsnamn"}, report));
    // A cell beyond the table's column count is not looked at.
    table->GetRow(0)->EnsureCells(3);
    table->GetRow(0)->SetCellText(2, "#Företagsnamn#");
    EXPECT_FALSE(TableUsesFieldName(*table, {"Företagsnamn"}, report));
    // The same placeholder inside the column count is found, so the false result above came from
    // the cell's position and not from its text.
    table->SetCellText(0, 1, "#Företagsnamn#");
    EXPECT_TRUE(TableUsesFieldName(*table, {"Företagsnamn"}, report));
}

TEST_F(ReferenceChecksTest, RowIdsAreNeverFoundSinceNothingFillsTheRecordsRowReferences) {
    auto table = Tabell(2, 1);
    table->SetCellText(1, 0, "#TK.EKB4#");
    for (const char* text : {"#TK.EKB4#", "#K.EKB4#", "1", ""}) {
        SCOPED_TRACE(text);
        // The bare text "1" equals an id in the list and still gives false.
        EXPECT_FALSE(TextUsesRowId(text, {0, 1, 4}, &group));
    }
    EXPECT_FALSE(TableUsesRowId(*table, {0, 1, 4}, &group));
}

TEST_F(ReferenceChecksTest, EvaluateTextFillsPlaceholdersAndHalvesDoubleAts) {
    struct EvalCase {
        const char* text;
        const char* expected;
    };
    // A pair of at signs becomes one while a single one stays, so "a@@b@c" gives "a@b@c". An
    // unknown placeholder stays as written. Blanks at the end of the text are dropped, but the
    // blank in front of a cut comment is kept.
    const EvalCase cases[] = {
        {"Firma #Företagsnamn#, säte #Styrelsens säte#  ", "Firma Koncernen AB, säte Växjö"},
        {"a@@b@c", "a@b@c"},
        {"#Okänt# // kommentar", "#Okänt# "},
        {"   ", ""},
        {"", ""},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, EvaluateText(c.text, report).str());
    }
}

TEST_F(ReferenceChecksTest, ANestedCallThroughTheExpansionReturnsAtOnce) {
    std::vector<std::string> nested;
    CallingBackMatrix matrix;
    report.matrixValues = &matrix;
    // Another report's checks are its own.
    const CArReportContext other = report;
    matrix.call = [&] {
        // The text does name the field, so "false" here can come only from the guard.
        nested.push_back(TextUsesFieldName("#Orgnr#", {"Orgnr"}, report) ? "true" : "false");
        nested.push_back("[" + EvaluateText("#Orgnr#", report).str() + "]");
        nested.push_back(TextUsesFieldName("#Orgnr#", {"Orgnr"}, other) ? "other true" : "other false");
    };
    // Looking up "#K.X#" reads the group dictionary, which triggers the three nested calls. The
    // outer result must still be true after them.
    EXPECT_TRUE(TextUsesFieldName("#K.X#", {"K.X"}, report));
    // Inside the field check the field check is refused, the evaluation not.
    ASSERT_EQ(3u, nested.size());
    EXPECT_EQ("false", nested[0]);
    EXPECT_EQ("[556000-0001]", nested[1]);
    EXPECT_EQ("other true", nested[2]);
    // Without this the entries of the first round would stay, and the count of three below would
    // fail.
    nested.clear();
    EXPECT_EQ("m", EvaluateText("#K.X#", report).str());
    // Inside the evaluation the evaluation is refused, the field check not.
    ASSERT_EQ(3u, nested.size());
    EXPECT_EQ("true", nested[0]);
    // A refused evaluation gives an empty text, not the unexpanded placeholder; the brackets make
    // that visible.
    EXPECT_EQ("[]", nested[1]);
}

TEST_F(ReferenceChecksTest, TheGuardsAreClearedWhenTheExpansionThrows) {
    {
        CallingBackMatrix matrix;
        matrix.call = [] { throw std::runtime_error("x"); };
        report.matrixValues = &matrix;
        EXPECT_THROW((void)TextUsesFieldName("#K.X#", {"K.X"}, report), std::runtime_error);
        EXPECT_THROW((void)EvaluateText("#K.X#", report), std::runtime_error);
        // The context outlives the matrix of this block, so the pointer is cleared before the
        // matrix is destroyed.
        report.matrixValues = nullptr;
    }
    // A field guard left set would make this false, and an evaluation guard left set would make
    // the next text empty.
    EXPECT_TRUE(TextUsesFieldName("#Orgnr#", {"Orgnr"}, report));
    EXPECT_EQ("556000-0001", EvaluateText("#Orgnr#", report).str());
}

}  // namespace

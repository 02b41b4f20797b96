// The print centre's kept choice in the settings file: the values written
// for a record (golden texts), the record read back from them, and what a
// value that does not read as its form leaves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "shell/print/PrintCentreTestSupport.h"
#include "shell/print/PrintChoice.h"

namespace {

using printcentretest::FakeAnnualReport;
using printcentretest::FakeColumns;

const CString kGroup = "/data/Koncern 2024, AB/";

// A record as InitPrintSelection leaves it, with the fakes' twelve group
// table columns and two annual-report documents.
void Fresh(PrintSelection& selection) {
    ResetPrintSelection(selection);
    selection.groupColumns = std::make_unique<FakeColumns>(12);
    selection.annualReport = std::make_unique<FakeAnnualReport::Choice>();
}

// What the user chose: a little on every page.
void Choose(PrintSelection& s) {
    Fresh(s);
    s.currentPrintout = kPrintTrace;
    for (const int printout : {kPrintCompanyTables, kPrintGroupTable, kPrintWorksheets, kPrintAnnualReport,
                               kPrintTrace, kPrintAccountSpec})
        s.printouts[static_cast<size_t>(printout)] = true;
    s.companyAllRows = true;
    s.companyKind = kPrintKindBR;
    s.companyLandscape = false;
    s.companyIds = {2, 4};
    s.groupKind = kPrintKindRR;
    s.columnsPerPage = 6;
    for (int i = 2; i < 12; ++i) s.groupColumns->SetColumnTicked(i, i == 3 || i == 7);
    s.internalNotes = true;
    s.worksheetIds = {17, 5};
    s.attachmentIds = {static_cast<uint32_t>(-1), 3};
    s.annualReport->SetChosen(1, true);
    s.infoCompanyIds = {1};
    s.traceCompany = 4;
    s.traceColumn = "Förv. elim.; 100%";
    s.traceRow = "Rad \"ett\", 'två'";
    s.traceAllRows = true;
    s.linkCompanyIds = {1, 2, 3};
    s.detailsWithAdjustments = false;
    s.detailsPreviousYear = true;
    s.specAllRows = true;
    s.specCompanyIds = {3};
}

std::map<std::string, std::string> AsMap(const std::vector<std::pair<CString, CString>>& keys) {
    std::map<std::string, std::string> map;
    for (const auto& [key, value] : keys) map[key.str()] = value.str();
    return map;
}

std::function<CString(const char*)> Values(const std::map<std::string, std::string>& map) {
    return [map](const char* key) {
        const auto it = map.find(key);
        return it == map.end() ? CString() : CString(it->second.c_str());
    };
}

TEST(PrintChoice, TheValuesOfAChoice) {
    PrintSelection selection;
    Choose(selection);
    const std::vector<std::pair<CString, CString>> keys = FormatPrintCentreChoice(selection, kGroup);
    std::vector<std::string> lines;
    for (const auto& [key, value] : keys) lines.push_back(key.str() + "=" + value.str());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PrintCentreGroup=/data/Koncern%202024%2C%20AB/",
                         "PrintCentreChoice=7,0,1,3,5,7,11",
                         "PrintCentrePage0=1,1,0;2,4",
                         "PrintCentrePage1=0,0,1,6;Tablårad,Samtrak,%20Dotter%20AB,Råbalans",
                         "PrintCentrePage3=1;17,5;-1,3",
                         "PrintCentrePage5=Noter",
                         "PrintCentrePage6=1",
                         "PrintCentrePage7=4,1;Förv.%20elim.%3B%20100%25;Rad%20%22ett%22%2C%20%27två%27",
                         "PrintCentrePage9=1,2,3",
                         "PrintCentrePage10=0,0,1",
                         "PrintCentrePage11=1;3",
                     }));
}

// A record read from the values its choice was written as writes them again,
// and holds the choice.
TEST(PrintChoice, AChoiceReadsBackAsItWasWritten) {
    PrintSelection chosen;
    Choose(chosen);
    const auto written = AsMap(FormatPrintCentreChoice(chosen, kGroup));
    PrintSelection read;
    Fresh(read);
    ASSERT_TRUE(ReadPrintCentreChoice(Values(written), kGroup, read));
    EXPECT_EQ(AsMap(FormatPrintCentreChoice(read, kGroup)), written);
    EXPECT_EQ(read.currentPrintout, kPrintTrace);
    EXPECT_EQ(CountSelectedPrintouts(read), 6);
    EXPECT_TRUE(read.groupColumnsKept);
    EXPECT_EQ(read.groupColumns->GetColumnFlags(), (std::vector<int>{0, 1, 3, 7}));
    EXPECT_FALSE(read.annualReport->IsChosen(0));
    EXPECT_TRUE(read.annualReport->IsChosen(1));
    EXPECT_EQ(read.attachmentIds, (std::vector<uint32_t>{static_cast<uint32_t>(-1), 3}));
    EXPECT_EQ(read.traceColumn, "Förv. elim.; 100%");
    EXPECT_EQ(read.traceRow, "Rad \"ett\", 'två'");
    EXPECT_EQ(read.traceCompany, 4u);
}

// The choice is the group's: in another group, or with none kept, nothing
// is read and the record keeps its defaults.
TEST(PrintChoice, AnotherGroupReadsNothing) {
    PrintSelection chosen;
    Choose(chosen);
    const auto written = AsMap(FormatPrintCentreChoice(chosen, kGroup));
    PrintSelection defaults;
    Fresh(defaults);
    const auto untouched = AsMap(FormatPrintCentreChoice(defaults, kGroup));
    for (const auto& [name, folder, values] :
         {std::tuple{"another group", CString("/data/Koncern 2023/"), written},
          std::tuple{"nothing kept", kGroup, std::map<std::string, std::string>{}}}) {
        SCOPED_TRACE(name);
        PrintSelection read;
        Fresh(read);
        EXPECT_FALSE(ReadPrintCentreChoice(Values(values), folder, read));
        EXPECT_EQ(AsMap(FormatPrintCentreChoice(read, kGroup)), untouched);
        EXPECT_FALSE(read.groupColumnsKept);
    }
}

// A value that does not read as its form leaves its page at the defaults
// (the other pages read); a choice that does not read reads nothing.
TEST(PrintChoice, AValueThatDoesNotReadLeavesItsPageAtTheDefaults) {
    PrintSelection chosen;
    Choose(chosen);
    const auto written = AsMap(FormatPrintCentreChoice(chosen, kGroup));
    PrintSelection defaults;
    Fresh(defaults);
    const auto fresh = AsMap(FormatPrintCentreChoice(defaults, kGroup));
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool read;  // the choice is read at all
    } cases[] = {
        {"a kind beyond both", "PrintCentrePage0", "1,3,0;2,4", true},
        {"an option missing", "PrintCentrePage0", "1,1;2,4", true},
        {"an id not a number", "PrintCentrePage0", "1,1,0;2,x", true},
        {"a flag of 2", "PrintCentrePage0", "2,1,0;2,4", true},
        {"an id beyond 32 bits", "PrintCentrePage6", "4294967296", true},
        {"one column a page", "PrintCentrePage1", "0,0,1,1;Samtrak", true},
        {"a cut escape", "PrintCentrePage1", "0,0,1,6;Samtrak%2", true},
        {"a bad escape", "PrintCentrePage7", "4,1;%G0;x", true},
        {"a list where two are due", "PrintCentrePage3", "1;17,5", true},
        {"a number with a sign only", "PrintCentrePage10", "-,0,1", true},
        {"an empty document list reads", "PrintCentrePage5", "", true},
        {"a printout beyond the list", "PrintCentreChoice", "7,13", false},
        {"a ticked printout of -1", "PrintCentreChoice", "7,-1", false},
        {"no choice", "PrintCentreChoice", "", false},
        {"a bad group escape", "PrintCentreGroup", "/data/Koncern%2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto values = written;
        values[c.key] = c.value;
        PrintSelection read;
        Fresh(read);
        EXPECT_EQ(ReadPrintCentreChoice(Values(values), kGroup, read), c.read);
        auto expected = c.read ? written : fresh;
        // The page of the bad value as a fresh record has it.
        if (c.read && std::string(c.key) != "PrintCentreChoice") expected[c.key] = fresh.at(c.key);
        EXPECT_EQ(AsMap(FormatPrintCentreChoice(read, kGroup)), expected);
    }
}

}  // namespace

// The document dialog's rules without its window: the committed column
// count, OK's width check and what OK stores, the preset rows of the
// heading drop-down.
#include <string>
#include <gtest/gtest.h>
#include "annualreport/document/RepValueType.h"
#include "annualreport/fields/ArFieldMan.h"
#include "areditor/content/ColumnDefs.h"
#include "areditor/controller/ArCtrl.h"
#include "areditor/document/ModifyDocRules.h"

namespace {

TEST(ModifyDocRulesTest, TheColumnCountIsHeldBetweenOneAndTenAndANegativeOneLeavesTheTableBox) {
    struct CountCase {
        const char* typed;
        int shown;
        bool tick;
    };
    // Zero, an empty text and a text that is no number all show 1 and tick the box. Any negative
    // number also shows 1 but leaves the box unticked, and from 11 upwards the count is cut to 10.
    const CountCase cases[] = {
        {"0", 1, true},   {"-1", 1, false}, {"-3", 1, false}, {"1", 1, true},   {"2", 2, true},
        {"10", 10, true}, {"11", 10, true}, {"25", 10, true}, {"", 1, true},    {"x", 1, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const ModifyDocCount count = ModifyDocColumnCount(c.typed);
        EXPECT_EQ(c.shown, count.shown);
        EXPECT_EQ(c.tick, count.tickTable);
    }
}

TEST(ModifyDocRulesTest, WidthsAboveOneHundredInAllGiveTheMessageWithTheirSum) {
    struct WidthCase {
        std::vector<unsigned> widths;
        const char* message;
    };
    // The limit itself is allowed: 50 + 50 = 100 gives no message, while 50 + 51 = 101 does. The
    // message quotes the actual sum, as with 40 * 3 = 120.
    const WidthCase cases[] = {
        {{40, 40, 40}, "Summan av kolumnbredderna (120) får inte vara större än 100."},
        {{50, 50}, ""},
        {{50, 51}, "Summan av kolumnbredderna (101) får inte vara större än 100."},
        {{100}, ""},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.message);
        CArDocDefinition record;
        // Adds one heading, code and type for each width, so that the four parallel arrays of the
        // record have the same length when the grid loads them.
        for (size_t i = 0; i < c.widths.size(); ++i) {
            record.headings.push_back("K");
            record.codes.push_back("Aktuellt");
            record.types.push_back(kRepTypBelopp);
        }
        record.widths = c.widths;
        CArDefAltModel grid(&record);
        // The grid was only given the record's address, so the definitions are loaded after the
        // record is complete.
        grid.LoadDefinitions();
        EXPECT_EQ(c.message, ModifyDocWidthMessage(grid).str());
    }
}

TEST(ModifyDocRulesTest, OkStoresThePartsAndRefillsTheColumnsOnlyWhenSomethingChanged) {
    struct StoreCase {
        const char* name;
        ModifyDocParts parts;
        int newCount;  // 0: the count kept
        bool changed;
    };
    // The first case repeats the loaded state 1, 1, 0, 1 set up below, and the next four each flip
    // a single part. The last keeps the parts and changes only the column count, from 2 to 3, to
    // show that the grid alone can mark the record as changed.
    const StoreCase cases[] = {
        {"nothing", {1, 1, 0, 1}, 0, false},      {"text before", {0, 1, 0, 1}, 0, true},
        {"table", {1, 0, 0, 1}, 0, true},         {"text after", {1, 1, 1, 1}, 0, true},
        {"line", {1, 1, 0, 0}, 0, true},          {"columns", {1, 1, 0, 1}, 3, true},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        CArDocDefinition record;
        // The state the document was loaded with, which the parts are compared to in deciding
        // whether anything changed.
        record.hadTextBefore = 1;
        record.hadTable = 1;
        record.hadTextAfter = 0;
        record.loadedLineUnderHeading = 1;
        record.headings = {"Namn", "2023"};
        record.codes = {"", "Aktuellt"};
        record.types = {kRepTypText, kRepTypBelopp};
        record.widths = {83, 17};
        CArDefAltModel grid(&record);
        grid.LoadDefinitions();
        // Has to come before the store, which reads the columns from the grid.
        if (c.newCount) grid.SetColumnCount(c.newCount);
        ModifyDocStoreParts(record, c.parts, grid);
        EXPECT_EQ(c.parts.textBefore, record.textBefore);
        EXPECT_EQ(c.parts.table, record.table);
        EXPECT_EQ(c.parts.textAfter, record.textAfter);
        EXPECT_EQ(c.parts.lineUnderHeading, record.lineUnderHeading);
        EXPECT_EQ(c.changed ? 1 : 0, record.changed);
        // Unchanged: the arrays are emptied; changed: the definitions in order.
        EXPECT_EQ(c.changed ? static_cast<size_t>(grid.GetCount()) : 0u, record.headings.size());
        // Holds in both outcomes: both arrays are empty when nothing changed, and both have one
        // entry per grid column when something did, such as 3 in the "columns" case.
        EXPECT_EQ(record.headings.size(), record.widths.size());
        // The headings are empty in the unchanged case, so reading the first one is only valid
        // here.
        if (c.changed) {
            EXPECT_EQ("Namn", record.headings[0].str());
        }
    }
}

TEST(ModifyDocRulesTest, OnlyPresetsTheReportKnowsAreListedInThePresetOrder) {
    CArFieldMan fields;
    // Starts from no groups, so the four fields added below are the only ones that can produce
    // rows.
    ASSERT_EQ(0, fields.GetGroupCount());
    // Added out of order, one not a preset, one in another letter case.
    EXPECT_EQ(1, fields.AddUserField("Räkår", "2024"));
    // Matches no preset and therefore gives no row. The other three fields still make four rows,
    // as one of them matches two presets.
    EXPECT_EQ(1, fields.AddUserField("Annat", "x"));
    EXPECT_EQ(1, fields.AddUserField("fgårbr", "2023"));
    EXPECT_EQ(1, fields.AddUserField("FgRäkÅr", "y"));
    const std::vector<CString> rows = ModifyDocPresetRows(fields);
    // The value comes from the group's named values only, which know none
    // of these.
    // "FgRäkår" and "FgRäkÅr" differ only in case: the field gives both.
    ASSERT_EQ(4u, rows.size());
    // The field was added as "fgårbr", but the row shows the spelling of the preset. The name
    // stands between # signs, and the tab ends it before an empty value.
    EXPECT_EQ("#FgÅrBR#\t", rows[0].str());
    // Added first but listed second, since the rows follow the order of the presets and not that
    // of the fields.
    EXPECT_EQ("#Räkår#\t", rows[1].str());
    EXPECT_EQ("#FgRäkår#\t", rows[2].str());
    EXPECT_EQ("#FgRäkÅr#\t", rows[3].str());
    EXPECT_EQ(23u, ModifyDocPresetNames().size());
    // Index 10 is the eleventh of the 23 names, a spot check that the list keeps its order.
    EXPECT_EQ("MAktÅRRR", ModifyDocPresetNames()[10].str());
    // The header is split by a tab just like the rows, so its two titles stand over the name and
    // the value.
    EXPECT_EQ("Förinställda kolumnrubriker\tGranskningstext", ModifyDocPresetHeader().str());
    EXPECT_TRUE(ModifyDocPresetRows(CArFieldMan()).empty());
}

}  // namespace

// Format records: clearing and copying, the settings of each kind, the row
// and cell levels with what they decide and what counts as a change, the
// order of a cell's resolution, the kinds of rows and headings and the
// alignment words.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "annualreport/document/RepTabell.h"
#include "annualreport/document/RepText.h"
#include "annualreport/document/ReportRub.h"
#include "annualreport/format/ArCellFormat.h"
#include "foundation/env/AppSupport.h"
#include "model/services/ArFormatSettings.h"

namespace {

// The values of a record as one line: font/size/bold/italic/underline,
// alignment, line spacing, kind; the row flags and the cell flags.
std::string Values(const CArCellFormat& f) {
    // The flags are written without separators, so a digit's place names the flag: rows are new
    // sum, not in sum, sub-heading; cells are reconcile, its previous year, the group's two and
    // rounding difference. "rows=010" thus means not in sum. Comparing the whole record also
    // catches a value that should not have moved.
    return f.m_strFont.str() + "/" + std::to_string(f.m_nSize) + "/" + std::to_string(f.m_nBold) + "/" +
           std::to_string(f.m_nItalic) + "/" + std::to_string(f.m_nUnderline) + " a=" + f.m_strAlignment.str() +
           " ls=" + std::to_string(f.m_nLineSpacing) + " k=" + std::to_string(f.m_nKind) + " rows=" +
           std::to_string(f.m_nNewSum) + std::to_string(f.m_nNotInSum) + std::to_string(f.m_nSubHeading) +
           " cells=" + std::to_string(f.m_nReconcile) + std::to_string(f.m_nReconcilePrevious) +
           std::to_string(f.m_nReconcileGroup) + std::to_string(f.m_nReconcileGroupPrevious) +
           std::to_string(f.m_nRoundingDifference);
}

// The source labels: font, size, bold, italic, underline, alignment, line
// spacing and cell flags, "-" for an empty one.
std::string Labels(const CArCellFormat& f) {
    // An empty label still adds "-", so the text holds a fixed eight places and the comma test is
    // true for the first label only.
    std::string out;
    for (const CString* l : {&f.m_strSourceFont, &f.m_strSourceSize, &f.m_strSourceBold, &f.m_strSourceItalic,
                             &f.m_strSourceUnderline, &f.m_strSourceAlignment, &f.m_strSourceLineSpacing,
                             &f.m_strSourceFlags})
        out += (out.empty() ? "" : ",") + (l->IsEmpty() ? std::string("-") : l->str());
    return out;
}

// Every label set to a mark, to see which ones an operation replaces.
void MarkLabels(CArCellFormat& f, const char* mark) {
    for (CString* l : {&f.m_strSourceFont, &f.m_strSourceSize, &f.m_strSourceBold, &f.m_strSourceItalic,
                       &f.m_strSourceUnderline, &f.m_strSourceAlignment, &f.m_strSourceLineSpacing,
                       &f.m_strSourceFlags})
        *l = mark;
}

// A record whose every value is a mark, to see which ones an operation
// replaces.
void MarkValues(CArCellFormat& f) {
    // The marks match neither a cleared record nor the settings below, so a mark that survives
    // proves the value was not written. The flags use 5 because 0 and 1 are real answers.
    f.m_strFont = "Före";
    f.m_nSize = 99;
    f.m_nBold = 5;
    f.m_nItalic = 5;
    f.m_nUnderline = 5;
    f.m_strAlignment = "Före";
    f.m_nLineSpacing = 77;
    f.m_nKind = 42;
    f.m_nNewSum = f.m_nNotInSum = f.m_nSubHeading = 5;
    f.m_nReconcile = f.m_nReconcilePrevious = f.m_nReconcileGroup = f.m_nReconcileGroupPrevious = 5;
    f.m_nRoundingDifference = 5;
}

// Settings whose groups differ in every value, so each kind shows which
// group it took.
CArFormatSettings DistinctSettings() {
    // Each heading group has its own size, 21 to 23, and its own pair of bold and italic.
    CArFormatSettings s;
    s.m_strFontRubrik = "Rubrikfont";
    s.m_nSizeRubrik1 = 21, s.m_nBoldRubrik1 = 1, s.m_nItalicRubrik1 = 0;
    s.m_nSizeRubrik2 = 22, s.m_nBoldRubrik2 = 0, s.m_nItalicRubrik2 = 1;
    s.m_nSizeRubrik3 = 23, s.m_nBoldRubrik3 = 1, s.m_nItalicRubrik3 = 1;
    s.m_strFontBody = "Brödfont";
    s.m_nSizeBody = 9, s.m_nBoldBody = 1, s.m_nItalicBody = 0;
    s.m_strFontTabell = "Tabellfont";
    s.m_nSizeTabell = 8;
    // The four table groups share font and size, so only bold and italic tell them apart: 0/0
    // plain, 1/0 heading row, 0/1 sub-sum, 1/1 sum. Keep the pairs distinct when changing them.
    s.m_nBoldTabell = 0, s.m_nItalicTabell = 0;
    s.m_nBoldRubrikRadTabell = 1, s.m_nItalicRubrikRadTabell = 0;
    s.m_nBoldDelSumTabell = 0, s.m_nItalicDelSumTabell = 1;
    s.m_nBoldSumTabell = 1, s.m_nItalicSumTabell = 1;
    // Differs from the table's 120, so a kind that took the body's spacing would show.
    s.m_nRadAvstandBody = 130;
    s.m_nRadAvstandTabell = 120;
    return s;
}

// A table of two amount columns (the first "Text") and three rows whose
// cells are empty, every attribute undecided.
std::unique_ptr<CRepTabell> FormatTable() {
    auto t = std::make_unique<CRepTabell>(1);
    // The column types matter to the cell tests: a cell's type counts as a change only when it
    // differs from its column's.
    t->AppendNewColumn("Post", kRepTypText, 0, "");
    t->AppendNewColumn("Belopp", kRepTypBelopp, 0, "Aktuellt");
    for (int r = 0; r < 3; ++r) t->AppendNewRow();
    return t;
}

TEST(ArCellFormat, ClearingKeepsTheTrackFlagAndTheLabels) {
    // Sources are tracked here, so that Clear can be seen to keep the flag while Init replaces it.
    CArCellFormat f(true);
    EXPECT_EQ(Labels(f), "-,-,-,-,-,-,-,-");
    MarkValues(f);
    MarkLabels(f, "L");
    CRepText text;
    f.m_pText = &text;
    f.m_nRow = f.m_nCell = 3;
    f.Clear();
    // The cleared state: no font or alignment, size and line spacing -1 for undecided, kind 3 and
    // every flag 0.
    EXPECT_EQ(Values(f), "/-1/0/0/0 a= ls=-1 k=3 rows=000 cells=00000");
    EXPECT_EQ(f.m_pText, nullptr);
    EXPECT_EQ(f.m_pTable, nullptr);
    EXPECT_EQ(f.m_pRub, nullptr);
    // "No row" is -2 because -1 is taken: it asks for the default row format in ForTableRow and
    // the heading row in ForTableCell.
    EXPECT_EQ(f.m_nRow, -2);
    EXPECT_EQ(f.m_nCell, -2);
    EXPECT_EQ(f.m_bTrackSources, 1);
    EXPECT_EQ(Labels(f), "L,L,L,L,L,L,L,L");

    // A copy takes every field, the labels included.
    MarkValues(f);
    // The record was marked again first, since a copy of a cleared one could not be told from a
    // new record.
    const CArCellFormat copy = f;
    EXPECT_EQ(Values(copy), Values(f));
    EXPECT_EQ(Labels(copy), "L,L,L,L,L,L,L,L");
    EXPECT_EQ(copy.m_bTrackSources, 1);

    // Init is construction: labels emptied, the flag as given.
    f.Init(false);
    // Here Init differs from Clear, which left the labels at "L".
    EXPECT_EQ(Labels(f), "-,-,-,-,-,-,-,-");
    EXPECT_EQ(f.m_bTrackSources, 0);
    EXPECT_EQ(Values(f), "/-1/0/0/0 a= ls=-1 k=3 rows=000 cells=00000");
}

TEST(ArCellFormat, ApplyToFormatTakesTheGroupOfTheKind) {
    const CArFormatSettings settings = DistinctSettings();
    struct Case {
        int kind;
        const char* values;
        const char* labels;
    };
    // Values marked "Före", 99, 5 and 77 and labels "L" were not touched.
    const Case cases[] = {
        {0, "Rubrikfont/21/1/0/5 a=Enligt kolumntyp ls=77 k=0 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,L,L"},
        {1, "Rubrikfont/22/0/1/5 a=Enligt kolumntyp ls=77 k=1 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,L,L"},
        {2, "Rubrikfont/23/1/1/5 a=Enligt kolumntyp ls=77 k=2 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,L,L"},
        // The body keeps its alignment and line spacing: no kind applies the
        // body's line spacing.
        {3, "Brödfont/9/1/0/5 a=Före ls=77 k=3 rows=555 cells=55555", "Standard,Standard,Standard,Standard,L,L,L,L"},
        {4, "Tabellfont/8/0/0/5 a=Enligt kolumntyp ls=120 k=4 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,Standard,L"},
        {5, "Tabellfont/8/1/0/5 a=Enligt kolumntyp ls=120 k=5 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,Standard,L"},
        {6, "Tabellfont/8/0/1/5 a=Enligt kolumntyp ls=120 k=6 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,Standard,L"},
        {7, "Tabellfont/8/1/1/5 a=Enligt kolumntyp ls=120 k=7 rows=555 cells=55555",
         "Standard,Standard,Standard,Standard,L,L,Standard,L"},
        {8, "Före/99/5/5/5 a=Före ls=77 k=42 rows=555 cells=55555", "L,L,L,L,L,L,L,L"},
        {-1, "Före/99/5/5/5 a=Före ls=77 k=42 rows=555 cells=55555", "L,L,L,L,L,L,L,L"},
    };
    // Each kind starts from a fully marked record. For kind 0 the font, size, bold, italic and
    // alignment are replaced, while underline 5, line spacing 77 and all flags survive; kinds 4 to
    // 7 also set the line spacing. A kind outside 0 to 7 does not even store its number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CArCellFormat f(true);
        MarkValues(f);
        MarkLabels(f, "L");
        ApplyToFormat(settings, f, c.kind);
        EXPECT_EQ(Values(f), c.values);
        EXPECT_EQ(Labels(f), c.labels);
    }
}

TEST(ArCellFormat, WithoutTrackingNoLabelIsWritten) {
    CArCellFormat f(false);
    // Marked before the three levels run, so a label that is written or emptied by any of them
    // would show.
    MarkLabels(f, "L");
    ApplyToFormat(DistinctSettings(), f, 7);
    auto table = FormatTable();
    table->GetRow(0)->m_strFont = "Radfont";
    table->GetRow(0)->GetCell(1)->m_nSize = 14;
    EXPECT_TRUE(f.ForTableRow(table.get(), 0));
    EXPECT_TRUE(f.ForTableCell(table.get(), 0, 1));
    // The sum row's settings give Tabellfont, 8, bold and italic; the row then replaces the font
    // and the cell the size.
    EXPECT_EQ(Values(f), "Radfont/14/1/1/0 a=Enligt kolumntyp ls=120 k=7 rows=000 cells=00000");
    EXPECT_EQ(Labels(f), "L,L,L,L,L,L,L,L");
}

// A row's attributes, every one undecided unless given.
struct RowAttributes {
    // An empty text or -1 leaves the decision to the level before. 0 is a decision: it turns bold
    // off where the settings turned it on.
    const char* font = "";
    int size = -1;
    int bold = -1;
    int italic = -1;
    const char* placement = "";
    int lineSpacing = -1;
    int newSum = -1;
    int notInSum = -1;
    int subHeading = -1;
};

// What one row's attributes (or the table's default row format for row -1)
// make of a record that holds the body settings.
TEST(ArCellFormat, TheRowLevelOverridesWhatItDecides) {
    struct Case {
        const char* name;
        int row;
        RowAttributes attributes;
        bool changed;
        const char* values;
        const char* labels;
    };
    // The body settings as they stand before the row is asked. Bold is 1 here, so a row's bold 0
    // is visible.
    const char* const kUnchanged = "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=000 cells=00000";
    // Labels name the level that decided a value: "Standard" for the settings, "Rad" for the row.
    // The row flags have no label, so the flag cases keep this text.
    const char* const kStandard = "Standard,Standard,Standard,Standard,-,-,-,-";
    const Case cases[] = {
        {"nothing decided", 1, {}, false, kUnchanged, kStandard},
        {"font", 1, {.font = "Radfont"}, true, "Radfont/9/1/0/0 a= ls=-1 k=3 rows=000 cells=00000",
         "Rad,Standard,Standard,Standard,-,-,-,-"},
        {"size, bold 0 and italic", 1, {.size = 12, .bold = 0, .italic = 1}, true,
         "Brödfont/12/0/1/0 a= ls=-1 k=3 rows=000 cells=00000", "Standard,Rad,Rad,Rad,-,-,-,-"},
        {"alignment and line spacing", 1, {.placement = "Höger", .lineSpacing = 90}, true,
         "Brödfont/9/1/0/0 a=Höger ls=90 k=3 rows=000 cells=00000", "Standard,Standard,Standard,Standard,-,Rad,Rad,-"},
        // A flag of 0 is taken over without counting as a change.
        {"flags of 0", 1, {.newSum = 0, .notInSum = 0, .subHeading = 0}, false, kUnchanged, kStandard},
        {"a flag of 1", 1, {.notInSum = 1}, true, "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=010 cells=00000", kStandard},
        {"new sum 1", 1, {.newSum = 1, .subHeading = 0}, true, "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=100 cells=00000",
         kStandard},
        {"sub-heading 1", 1, {.subHeading = 1}, true, "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=001 cells=00000",
         kStandard},
        {"the default row format", -1, {.font = "Standardrad", .newSum = 0}, true,
         "Standardrad/9/1/0/0 a= ls=-1 k=3 rows=000 cells=00000", "Rad,Standard,Standard,Standard,-,-,-,-"},
        {"no such row", 3, {.font = "Radfont"}, false, kUnchanged, kStandard},
        {"no row", -2, {.font = "Radfont"}, false, kUnchanged, kStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = FormatTable();
        const RowAttributes& a = c.attributes;
        // The default format and all three rows get the same attributes. Rows 3 and -2 therefore
        // stay unchanged because the index is refused, not because there was nothing to apply. The
        // arguments take the flags in another order than RowAttributes: not in sum, sub-heading,
        // new sum.
        table->SetDefaultRowFormat(a.font, a.size, a.bold, a.italic, a.placement, a.lineSpacing, a.notInSum,
                                   a.subHeading, a.newSum);
        for (int r = 0; r < table->GetRowCount(); ++r) {
            CRepTabellRad& rad = *table->GetRow(r);
            rad.m_strFont = a.font;
            rad.m_nSize = a.size;
            rad.m_nBold = a.bold;
            rad.m_nItalic = a.italic;
            rad.m_strPlacement = a.placement;
            rad.m_nLineSpacing = a.lineSpacing;
            rad.m_nNewSum = a.newSum;
            rad.m_nNotInSum = a.notInSum;
            rad.m_nSubHeading = a.subHeading;
        }
        CArCellFormat f(true);
        // Kind 3 sets neither alignment nor line spacing, so both show the row's own values when
        // it has any.
        ApplyToFormat(DistinctSettings(), f, 3);
        EXPECT_EQ(f.ForTableRow(table.get(), c.row), c.changed);
        EXPECT_EQ(Values(f), c.values);
        EXPECT_EQ(Labels(f), c.labels);
    }
    CArCellFormat f(true);
    // No table is answered with no change.
    EXPECT_FALSE(f.ForTableRow(nullptr, 0));
}

// A row flag of 0 after a decided font: the result is already a change.
TEST(ArCellFormat, AZeroFlagAfterAChangeKeepsTheChange) {
    auto table = FormatTable();
    table->GetRow(0)->m_nSize = 11;
    table->GetRow(0)->m_nNotInSum = 0;
    CArCellFormat f;
    // Starts at 1 so that the row's 0 is seen to overwrite it; the size alone makes the result
    // true.
    f.m_nNotInSum = 1;
    EXPECT_TRUE(f.ForTableRow(table.get(), 0));
    EXPECT_EQ(f.m_nNotInSum, 0);
}

// The undecided marks are the same as for rows. The type is compared with the column's instead of
// being stored in the record, so it never shows in the values or labels.
struct CellAttributes {
    const char* font = "";
    int size = -1;
    int bold = -1;
    int underline = -1;
    const char* placement = "";
    int reconcile = -1;
    int reconcileGroupPrevious = -1;
    int roundingDifference = -1;
    int valueType = -1;
};

// The values, the labels and the returned answer can each move without the others. Bold 0 leaves
// the values alone yet empties its label and counts as a change; underline 0 empties its label but
// does not count; another value type counts and leaves no trace in the record.
TEST(ArCellFormat, TheCellLevelCountsFlagsOnlyWhenSetAndATypeOnlyWhenItDiffers) {
    struct Case {
        const char* name;
        int cell;
        CellAttributes a;
        bool changed;
        const char* values;
        const char* labels;
    };
    // Kind 4 with bold, italic and underline all 0, so deciding 0 again cannot alter the values.
    const char* const kUnchanged = "Tabellfont/8/0/0/0 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00000";
    // The settings write five labels and leave the three marks "L". The cell level empties a label
    // where it decides, so "-" shows what the cell took over.
    const char* const kStandard = "Standard,Standard,Standard,Standard,L,L,Standard,L";
    const Case cases[] = {
        {"nothing decided", 1, {}, false, kUnchanged, kStandard},
        {"font and size", 1, {.font = "Cellfont", .size = 7}, true,
         "Cellfont/7/0/0/0 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00000", "-,-,Standard,Standard,L,L,Standard,L"},
        {"bold 0", 1, {.bold = 0}, true, kUnchanged, "Standard,Standard,-,Standard,L,L,Standard,L"},
        {"underline 0", 1, {.underline = 0}, false, kUnchanged, "Standard,Standard,Standard,Standard,-,L,Standard,L"},
        {"underline 1", 1, {.underline = 1}, true,
         "Tabellfont/8/0/0/1 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00000",
         "Standard,Standard,Standard,Standard,-,L,Standard,L"},
        {"alignment", 1, {.placement = "centrerad"}, true,
         "Tabellfont/8/0/0/0 a=centrerad ls=120 k=4 rows=000 cells=00000", "Standard,Standard,Standard,Standard,L,-,Standard,L"},
        {"reconcile flags of 0", 1, {.reconcile = 0, .roundingDifference = 0}, false, kUnchanged,
         "Standard,Standard,Standard,Standard,L,L,Standard,-"},
        {"group reconcile previous 1", 1, {.reconcileGroupPrevious = 1}, true,
         "Tabellfont/8/0/0/0 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00010",
         "Standard,Standard,Standard,Standard,L,L,Standard,-"},
        {"rounding difference 1", 1, {.roundingDifference = 1}, true,
         "Tabellfont/8/0/0/0 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00001",
         "Standard,Standard,Standard,Standard,L,L,Standard,-"},
        // The column of cell 1 holds amounts.
        {"the column's own type", 1, {.valueType = kRepTypBelopp}, false, kUnchanged, kStandard},
        {"another type", 1, {.valueType = kRepTypTal2}, true, kUnchanged, kStandard},
        {"another type in the text column", 0, {.valueType = kRepTypBelopp}, true, kUnchanged, kStandard},
        {"a flag of 0 and another type", 1, {.underline = 0, .valueType = kRepTypText}, true, kUnchanged,
         "Standard,Standard,Standard,Standard,-,L,Standard,L"},
        {"no such cell", 2, {.font = "Cellfont"}, false, kUnchanged, kStandard},
        {"no cell", -2, {.font = "Cellfont"}, false, kUnchanged, kStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = FormatTable();
        // Both cells carry the attributes, so cells 2 and -2 can only be unchanged because the
        // index is refused.
        for (int i = 0; i < 2; ++i) {
            CRepTabellCell& cell = *table->GetRow(1)->GetCell(i);
            cell.m_strFont = c.a.font;
            cell.m_nSize = c.a.size;
            cell.m_nBold = c.a.bold;
            cell.m_nUnderline = c.a.underline;
            cell.m_strPlacement = c.a.placement;
            cell.m_nReconcile = c.a.reconcile;
            cell.m_nReconcileGroupPrevious = c.a.reconcileGroupPrevious;
            cell.m_nRoundingDifference = c.a.roundingDifference;
            cell.m_nValueType = c.a.valueType;
        }
        CArCellFormat f(true);
        // Must come before ApplyToFormat, or the marks would cover the "Standard" labels.
        MarkLabels(f, "L");
        ApplyToFormat(DistinctSettings(), f, 4);
        EXPECT_EQ(f.ForTableCell(table.get(), 1, c.cell), c.changed);
        EXPECT_EQ(Values(f), c.values);
        EXPECT_EQ(Labels(f), c.labels);
    }
}

// Row -1 is the heading row, which has no cells of its own; the column stands in for the cell and
// the same rules for deciding and emptying labels apply.
TEST(ArCellFormat, TheHeadingRowTakesTheColumnsHeadingAttributes) {
    auto table = FormatTable();
    CRepTabellKol& column = *table->GetColumn(1);
    column.m_strFont = "Kolumnfont";
    // The heading row settings already have italic 0, so only the emptied label shows that the
    // column decided it.
    column.m_nItalic = 0;
    column.m_nUnderline = 1;
    column.m_strPlacement = "HÖGER";
    CArCellFormat f(true);
    ApplyToFormat(DistinctSettings(), f, 5);
    EXPECT_TRUE(f.ForTableCell(table.get(), -1, 1));
    EXPECT_EQ(Values(f), "Kolumnfont/8/1/0/1 a=HÖGER ls=120 k=5 rows=000 cells=00000");
    EXPECT_EQ(Labels(f), "-,Standard,Standard,-,-,-,Standard,-");
    // A column that does not exist, a row out of range and no table.
    EXPECT_FALSE(f.ForTableCell(table.get(), -1, 2));
    // The table has rows 0 to 2, so 3 is the first index out of range.
    EXPECT_FALSE(f.ForTableCell(table.get(), 3, 0));
    EXPECT_FALSE(f.ForTableCell(nullptr, 0, 0));
    // A row with fewer cells than columns.
    table->GetRow(2)->DeleteCell(1);
    // Column 1 still exists, so the cell must be looked up in the row itself and not assumed from
    // the column count.
    EXPECT_FALSE(f.ForTableCell(table.get(), 2, 1));
    // The refused calls above left the record exactly as the heading cell made it.
    EXPECT_EQ(Values(f), "Kolumnfont/8/1/0/1 a=HÖGER ls=120 k=5 rows=000 cells=00000");
}

// Later levels win, so the order of the three steps decides the result. The answer is the cell
// level's alone, which lets a caller know whether the cell differs from its row.
TEST(ArCellFormat, ResolveCellTakesSettingsThenRowThenCell) {
    const CArFormatSettings settings = DistinctSettings();
    auto table = FormatTable();
    CRepTabellRad& row = *table->GetRow(1);
    row.m_strFont = "Radfont";
    row.m_nSize = 12;
    row.GetCell(1)->m_nSize = 14;

    CArCellFormat f(true);
    // The size goes from 8 in the settings to 12 from the row and 14 from the cell; the font stops
    // at the row's.
    EXPECT_TRUE(ResolveCell(settings, f, table.get(), 1, 1, 7, false));
    EXPECT_EQ(Values(f), "Radfont/14/1/1/0 a=Enligt kolumntyp ls=120 k=7 rows=000 cells=00000");
    // Font from the row, size emptied by the cell, the rest from the settings.
    EXPECT_EQ(Labels(f), "Rad,-,Standard,Standard,-,-,Standard,-");
    EXPECT_EQ(f.m_pTable, table.get());
    EXPECT_EQ(f.m_nRow, 1);
    EXPECT_EQ(f.m_nCell, 1);

    // The first cell repeats nothing of its own: the row's answer is not the
    // cell's.
    EXPECT_FALSE(ResolveCell(settings, f, table.get(), 1, 0, 4, false));
    // The same record is used again and the size is back at 12: without the keep flag nothing of
    // the former cell's 14 stays behind.
    EXPECT_EQ(Values(f), "Radfont/12/0/0/0 a=Enligt kolumntyp ls=120 k=4 rows=000 cells=00000");

    // A kind above 7 takes no settings: cleared, then the row.
    EXPECT_FALSE(ResolveCell(settings, f, table.get(), 1, 0, 8, false));
    // The kind is stored even though no settings belong to it.
    EXPECT_EQ(Values(f), "Radfont/12/0/0/0 a= ls=-1 k=8 rows=000 cells=00000");

    // Keeping the previous record: what no level decides stays.
    f.Clear();
    // Three values that neither the row nor the cell decides, so they can only survive if the
    // record is not cleared.
    f.m_strAlignment = "Höger";
    f.m_nUnderline = 1;
    f.m_nLineSpacing = 80;
    EXPECT_FALSE(ResolveCell(settings, f, table.get(), 1, 0, 8, true));
    EXPECT_EQ(Values(f), "Radfont/12/0/0/1 a=Höger ls=80 k=8 rows=000 cells=00000");
    // Keeping and overriding work together: the cell's 14 replaces the size while underline,
    // alignment and spacing remain.
    EXPECT_TRUE(ResolveCell(settings, f, table.get(), 1, 1, 8, true));
    EXPECT_EQ(Values(f), "Radfont/14/0/0/1 a=Höger ls=80 k=8 rows=000 cells=00000");
}

TEST(ArCellFormat, TextsAndHeadingsTakeTheirSettingsThenTheirOwnFormat) {
    const CArFormatSettings settings = DistinctSettings();
    CRepText text;
    // The empty font and the -1 for bold are undecided and stay with the body settings; size,
    // italic, underline and alignment are the text's own.
    text.SetAttributes("", 11, -1, 1, 1, "Centrerad");
    CArCellFormat f(true);
    // Reads -1 afterwards: resolving a text clears the record first, and the body settings do not
    // fill in a line spacing.
    f.m_nLineSpacing = 50;
    ResolveText(settings, f, &text);
    EXPECT_EQ(f.m_pText, &text);
    EXPECT_EQ(Values(f), "Brödfont/11/1/1/1 a=Centrerad ls=-1 k=3 rows=000 cells=00000");
    EXPECT_EQ(Labels(f), "Standard,-,Standard,-,-,-,-,-");

    // The kind is the level less one and stops at 2, so level 5 takes the same settings as level
    // 3. The heading's own font replaces "Rubrikfont" in each case.
    struct Case {
        int level;
        const char* values;
    };
    const Case cases[] = {
        {1, "Egen/21/1/0/0 a=Enligt kolumntyp ls=-1 k=0 rows=000 cells=00000"},
        {2, "Egen/22/0/1/0 a=Enligt kolumntyp ls=-1 k=1 rows=000 cells=00000"},
        {3, "Egen/23/1/1/0 a=Enligt kolumntyp ls=-1 k=2 rows=000 cells=00000"},
        {5, "Egen/23/1/1/0 a=Enligt kolumntyp ls=-1 k=2 rows=000 cells=00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CReportRub rub("Förvaltningsberättelse");
        rub.SetLevel(c.level);
        // Only the font and an underline of 0 are decided; size, bold and italic must come from
        // the level's settings.
        rub.SetFormat("Egen", -1, -1, -1, 0, "");
        // A new record for each level, so no label is left from the one before.
        CArCellFormat h(true);
        ResolveRub(settings, h, &rub);
        EXPECT_EQ(h.m_pRub, &rub);
        EXPECT_EQ(Values(h), c.values);
        EXPECT_EQ(Labels(h), "-,Standard,Standard,Standard,-,-,-,-");
    }
    // Neither names an element: the settings alone.
    CArCellFormat none;
    // No text is accepted: the record then holds the body settings alone.
    ResolveText(settings, none, nullptr);
    EXPECT_EQ(Values(none), "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=000 cells=00000");
    // Called with no heading and no text set in the record, both must return without touching it.
    none.ForRub();
    none.ForBodyText();
    EXPECT_EQ(Values(none), "Brödfont/9/1/0/0 a= ls=-1 k=3 rows=000 cells=00000");
}

// Settings of a settings file that holds nothing.
class EmptySettingsFile : public CAppSupport {
public:
    unsigned GetSettingsSectionId() const override { return 0; }
    // Handing back the caller's default makes ReadProfile fill the settings with its own built-in
    // values, which the test below then reads.
    int GetProfileInt(const char*, const char*, int def) const override { return def; }
    CString GetProfileString(const char*, const char*, const char* def) const override { return def; }
    bool WriteProfileInt(const char*, const char*, int) override { return false; }
    bool WriteProfileString(const char*, const char*, const char*) override { return false; }
};

TEST(ArCellFormat, WithoutASettingsFileTablesAreArial11AndBodiesArial10) {
    CArFormatSettings settings;
    settings.ReadProfile(EmptySettingsFile(), "Samtrak");
    auto table = FormatTable();
    CArCellFormat f;
    // The cells are empty, so the row kind is 4, a plain row.
    ResolveCell(settings, f, table.get(), 0, 1, GetTableRowKind(table.get(), 0), false);
    EXPECT_EQ(Values(f), "Arial/11/0/0/0 a=Enligt kolumntyp ls=100 k=4 rows=000 cells=00000");
    CRepText text;
    ResolveText(settings, f, &text);
    // The same record served the table just before; its alignment and line spacing of 100 are gone
    // because resolving a text clears it.
    EXPECT_EQ(Values(f), "Arial/10/0/0/0 a= ls=-1 k=3 rows=000 cells=00000");
    CReportRub rub("Noter");
    rub.SetLevel(3);
    ResolveRub(settings, f, &rub);
    // Level 3 gives kind 2, whose defaults are both bold and italic.
    EXPECT_EQ(Values(f), "Arial/11/1/1/0 a=Enligt kolumntyp ls=-1 k=2 rows=000 cells=00000");
}

// A marker counts in either column and in any case of letters, but only as the cell's whole text:
// a trailing space or a leading letter makes the row plain.
TEST(ArCellFormat, RowKindsFollowTheSumMarkersInAnyCase) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        int kind;
    };
    const Case cases[] = {
        {"plain", "Nettoomsättning", "#K.EKB4#", 4},
        {"sum", "Summa", "#SUM#", 7},
        {"sum in lower case", "Summa", "#sum#", 7},
        {"sub-sum in mixed case", "#DelSum#", "", 6},
        {"both: the sum wins", "#DELSUM#", "#SUM#", 7},
        {"not exactly the marker", "#SUM# ", "x#SUM#", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = FormatTable();
        // SetCellText takes the column first and then the row, the reverse of ResolveCell. Both
        // texts go into row 1.
        table->SetCellText(0, 1, c.first);
        table->SetCellText(1, 1, c.second);
        EXPECT_EQ(GetTableRowKind(table.get(), 1), c.kind);
    }
    auto table = FormatTable();
    // A row out of range and a missing table both count as a plain row.
    EXPECT_EQ(GetTableRowKind(table.get(), 9), 4);
    EXPECT_EQ(GetTableRowKind(nullptr, 0), 4);

    // A sum row in lower case resolves bold by default.
    table->SetCellText(1, 2, "#sum#");
    CArCellFormat f;
    // The settings are as constructed, with no profile read, so bold for sum rows is a default of
    // the type itself.
    ResolveCell(CArFormatSettings(), f, table.get(), 2, 1, GetTableRowKind(table.get(), 2), false);
    EXPECT_EQ(f.m_nBold, 1);
}

// Matching covers Ö and Ä in mixed case, but a missing accent or a trailing space is no match. An
// unknown or empty word falls back to 0, the same code as left alignment.
TEST(ArCellFormat, AlignmentWordsInAnyCase) {
    struct Case {
        const char* word;
        int code;
    };
    const Case cases[] = {
        {"VÄNSTER", 0},   {"vänster", 0},    {"Vänster", 0},    {"CENTRERAD", 1}, {"centrerad", 1},
        {"HÖGER", 2},     {"höger", 2},      {"Höger", 2},      {"hÖgEr", 2},     {"Enligt kolumntyp", 6},
        {"ENLIGT KOLUMNTYP", 6}, {"enligt kolumntyp", 6}, {"", 0}, {"Mitten", 0}, {"höger ", 0},
        {"HOGER", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        CArCellFormat f;
        f.m_strAlignment = c.word;
        // The argument 6 lies outside the codes 0 to 2 of the plain words, so the rows that follow
        // the column type can be told from a matched word and from the fallback.
        EXPECT_EQ(f.AlignmentCode(6), c.code);
    }
}

}  // namespace

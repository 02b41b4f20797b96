// What the row, cell, text and heading dialogs open with and what their
// OK writes into the report: the inherited and resolved records, every
// setter argument, the flags a row stores, the refused sizes and the
// missing elements.
#include <gtest/gtest.h>

#include <string>

#include "annualreport/format/ArCellFormat.h"
#include "areditor/format/ArFormatApply.h"
#include "areditor/format/ArFormatChoices.h"
#include "areditor/format/ArFormatTestSupport.h"

namespace {

using arformattest::Report;
using arformattest::Settings;

// Builds choices as the dialogs hand them over, applies them to an element of a small report and
// reads the element back. The Prepare functions give a pair of records, inherited and resolved;
// the resolved one also carries the element's address (table, row and cell, text or heading),
// which the Apply functions use to find what to write. RowLine and CellLine put the fields of an
// element into one string, so that one comparison also shows a field changed by mistake. The
// table-driven tests create a new Report for each case, since applying changes it.
ArRowFormatChoices Row(const char* font, const char* size, const char* bold = "Ja", const char* italic = "Ja",
                       const char* alignment = "", const char* lineSpacing = "") {
    ArRowFormatChoices choices;
    choices.font = font;
    choices.size = size;
    choices.bold = bold;
    choices.italic = italic;
    choices.alignment = alignment;
    choices.lineSpacing = lineSpacing;
    return choices;
}

// Underline, the reconcile marks, the rounding mark and the type index keep the defaults of the
// struct, so a test sets only those it is about.
ArCellFormatChoices Cell(const char* font, const char* size, const char* bold = "Ja", const char* italic = "Ja",
                         const char* alignment = "") {
    ArCellFormatChoices choices;
    choices.font = font;
    choices.size = size;
    choices.bold = bold;
    choices.italic = italic;
    choices.alignment = alignment;
    return choices;
}

// In the numbers -1 means not decided, and an empty font or alignment means the same for the
// texts. "/-1/-1/-1 a= ls=-1" is thus a row that takes its font, size, bold, italic, alignment and
// line spacing from above. The part named alltid prints m_nSubHeading, the field where the row
// stores the box for always printing it.
std::string RowLine(const CRepTabellRad& r) {
    return r.m_strFont.str() + "/" + std::to_string(r.m_nSize) + "/" + std::to_string(r.m_nBold) + "/" +
           std::to_string(r.m_nItalic) + " a=" + r.m_strPlacement.str() + " ls=" + std::to_string(r.m_nLineSpacing) +
           " ny=" + std::to_string(r.m_nNewSum) + " ej=" + std::to_string(r.m_nNotInSum) +
           " alltid=" + std::to_string(r.m_nSubHeading);
}

// The five digits after flags= are, in order, reconcile, reconcile previous, reconcile group,
// reconcile group previous and rounding difference: 01010 is a cell with both previous-year style
// marks, the second and the fourth, set. They are read by position, so a new flag shifts the
// expected strings.
std::string CellLine(const CRepTabellCell& c) {
    return c.m_strFont.str() + "/" + std::to_string(c.m_nSize) + "/" + std::to_string(c.m_nBold) + "/" +
           std::to_string(c.m_nItalic) + "/" + std::to_string(c.m_nUnderline) + " a=" + c.m_strPlacement.str() +
           " flags=" + std::to_string(c.m_nReconcile) + std::to_string(c.m_nReconcilePrevious) +
           std::to_string(c.m_nReconcileGroup) + std::to_string(c.m_nReconcileGroupPrevious) +
           std::to_string(c.m_nRoundingDifference) + " typ=" + std::to_string(c.m_nValueType);
}

TEST(ArFormatApply, TheRowRecordsHoldTheSettingsOfTheKindAndTheRowsOwnWithItsLabel) {
    Report report;
    const CArFormatSettings settings = Settings();
    // The sum row: the sum group of the settings, nothing of its own.
    const ArFormatRecords sum = PrepareRowFormat(settings, report.table.get(), 1);
    EXPECT_EQ(sum.inherited.m_nBold, 1);
    EXPECT_EQ(sum.inherited.m_nItalic, 1);
    EXPECT_EQ(sum.inherited.m_strSourceBold, "Standard");
    EXPECT_EQ(sum.resolved.m_strSourceFont, "Standard");
    // Table and row index travel in the resolved record; ApplyRowFormat gets no other pointer to
    // the row.
    EXPECT_EQ(sum.resolved.m_pTable, report.table.get());
    EXPECT_EQ(sum.resolved.m_nRow, 1);
    // A row deciding a font equal to the inherited one: labelled "Rad",
    // so the row dialog shows it plainly.
    const ArFormatRecords own = PrepareRowFormat(settings, report.table.get(), 2);
    EXPECT_EQ(own.inherited.m_strFont, "Tabellfont");
    EXPECT_EQ(own.resolved.m_strFont, "Tabellfont");
    EXPECT_EQ(own.resolved.m_strSourceFont, "Rad");
    EXPECT_EQ(ArChoiceText(own.resolved.m_strSourceFont, own.resolved.m_strFont, "Rad"), "Tabellfont");
    // The value is passed in as text, so only the label decides the form. Row 2 has a size of its
    // own, labelled "Rad" like the level asked about, and "8" stands alone; the inherited size is
    // labelled "Standard" and the same "8" becomes "Standard (8)".
    EXPECT_EQ(ArChoiceText(own.resolved.m_strSourceSize, "8", "Rad"), "8");
    EXPECT_EQ(ArChoiceText(own.inherited.m_strSourceSize, "8", "Rad"), "Standard (8)");
    EXPECT_EQ(own.resolved.m_nNotInSum, 1);
}

TEST(ArFormatApply, TheCellRecordsInheritTheRowAndResolveTheCell) {
    Report report;
    const ArFormatRecords cell = PrepareCellFormat(Settings(), report.table.get(), 2, 1);
    // Row 2 sets the size 14 and its cell 1 sets 16. What the cell inherits is the row's resolved
    // value, labelled "Rad"; the cell's own value has an empty label, which ArChoiceText shows
    // without a source.
    EXPECT_EQ(cell.inherited.m_nSize, 14);
    EXPECT_EQ(cell.inherited.m_strSourceSize, "Rad");
    EXPECT_EQ(cell.resolved.m_nSize, 16);
    EXPECT_EQ(cell.resolved.m_strSourceSize, "");
    EXPECT_EQ(cell.resolved.m_nReconcile, 1);
    EXPECT_EQ(cell.resolved.m_nCell, 1);
    // A column's heading cell takes the heading-row group of the settings.
    const ArFormatRecords heading = PrepareCellFormat(Settings(), report.table.get(), -1, 0);
    EXPECT_EQ(heading.inherited.m_nKind, kArKindTableHeadingRow);
    EXPECT_EQ(heading.inherited.m_nBold, 1);
    // Row -1 stands for the column headings, and the cell index is then the index of the column.
    EXPECT_EQ(heading.resolved.m_nRow, -1);
    // A text and a heading of level 2.
    const ArFormatRecords text = PrepareTextFormat(Settings(), &report.text);
    EXPECT_EQ(text.inherited.m_strFont, "Brödfont");
    EXPECT_EQ(text.resolved.m_pText, &report.text);
    EXPECT_EQ(text.resolved.m_strAlignment, "Centrerad");
    // The heading decides its font itself but not its size, so 22 is the size the settings give
    // its level.
    const ArFormatRecords rub = PrepareRubFormat(Settings(), &report.rub);
    EXPECT_EQ(rub.inherited.m_nSize, 22);
    EXPECT_EQ(rub.resolved.m_strFont, "Rubrikegen");
    EXPECT_EQ(rub.resolved.m_pRub, &report.rub);
}

// Takes the choices by value and returns them, so that a Row(...) can be wrapped directly in the
// table of cases.
ArRowFormatChoices Ticked(ArRowFormatChoices choices) {
    choices.newSum = choices.notInSum = choices.printAlways = true;
    return choices;
}

// The text in what names the case in a failure; row is the RowLine expected after the write.
struct RowOkCase {
    const char* what;
    ArRowFormatChoices choices;
    const char* row;
};

TEST(ArFormatApply, RowOkWritesTheParsedChoicesAndTheFlagsAsTheRowStoresThem) {
    // The first case is parsed as "14" to 14, "Ja" to 1, "Nej" to 0 and "110" to 110. In the
    // second, each entry with a source gives -1 or an empty text, whatever value stands in its
    // brackets, and "Enligt kolumntyp" gives an empty alignment. The boxes do not store their
    // unticked state alike: a new sum becomes 0, the other two become -1. Only the size is checked
    // before writing, so the line spacing "abc" goes in as 0.
    const RowOkCase cases[] = {
        {"chosen values, every box ticked", Ticked(Row("Arial", "14", "Ja", "Nej", "Höger", "110")),
         "Arial/14/1/0 a=Höger ls=110 ny=1 ej=1 alltid=1"},
        {"inherited entries and no box: the not-decided markers, flags 0 and -1",
         Row("Standard (Tabellfont)", "Standard (8)", "Standard (Nej)", "Rad (Ja)", "Enligt kolumntyp",
             "Standard (120)"),
         "/-1/-1/-1 a= ls=-1 ny=0 ej=-1 alltid=-1"},
        {"a typed size of -1 is accepted as inherit", Row("Arial", "-1", "Ja", "Ja", "Vänster", "abc"),
         "Arial/-1/1/1 a=Vänster ls=0 ny=0 ej=-1 alltid=-1"},
    };
    for (const RowOkCase& c : cases) {
        Report report;
        const ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 0);
        EXPECT_EQ(ApplyRowFormat(records.resolved, c.choices), ArFormatOk::Written) << c.what;
        EXPECT_EQ(RowLine(*report.table->GetRow(0)), c.row) << c.what;
        EXPECT_TRUE(report.table->IsChanged()) << c.what;
    }
}

TEST(ArFormatApply, ARefusedSizeOrAMissingRowWritesNothing) {
    // Each of these texts is read as 0 or as a number below -1: "", "abc" and "Nej" give 0. The
    // value -1 is missing from the list because it means inherit and is accepted.
    for (const char* size : {"0", "", "abc", "-2", "-5", "Nej"}) {
        Report report;
        // Taken before the call, since the refusal has to come before the first field is set: the
        // choices also hold a font, bold and italic, and none of them may reach the row.
        const std::string before = RowLine(*report.table->GetRow(2));
        const ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 2);
        EXPECT_EQ(ApplyRowFormat(records.resolved, Row("Arial", size)), ArFormatOk::SizeRefused)
            << size;
        EXPECT_EQ(RowLine(*report.table->GetRow(2)), before) << size;
        EXPECT_EQ(ApplyCellFormat(PrepareCellFormat(Settings(), report.table.get(), 2, 1).resolved,
                                  Cell("Arial", size)),
                  ArFormatOk::SizeRefused)
            << size;
    }
    // 1 is the smallest size taken. "Standard (10)" is not refused either, as it is read as the
    // inherit marker -1 and not as 10.
    EXPECT_FALSE(IsArFontSizeRefused("1"));
    EXPECT_FALSE(IsArFontSizeRefused("Standard (10)"));
    Report report;
    // No Prepare function has filled this record, so it names no element. The size 12 is valid,
    // and the result is therefore NothingWritten and not SizeRefused.
    CArCellFormat none(true);
    EXPECT_EQ(ApplyRowFormat(none, Row("Arial", "12")), ArFormatOk::NothingWritten);
    ArFormatRecords records = PrepareRowFormat(Settings(), report.table.get(), 0);
    // Row 2 is the last row of the table, so 3 is just past the end. Row -1 addresses the headings
    // for a cell but is no row to ApplyRowFormat.
    for (int row : {-2, -1, 3}) {
        records.resolved.m_nRow = row;
        EXPECT_EQ(ApplyRowFormat(records.resolved, Row("Arial", "12")), ArFormatOk::NothingWritten) << row;
    }
    ArFormatRecords cell = PrepareCellFormat(Settings(), report.table.get(), 0, 1);
    // Cell 1 is the last one in the row, so 2 is the first index without a cell.
    cell.resolved.m_nCell = 2;
    EXPECT_EQ(ApplyCellFormat(cell.resolved, Cell("Arial", "12")), ArFormatOk::NothingWritten);
    cell.resolved.m_nRow = -1;
    // With row -1 the index is looked up among the columns instead, and there is no column 5.
    cell.resolved.m_nCell = 5;
    EXPECT_EQ(ApplyCellFormat(cell.resolved, Cell("Arial", "12")), ArFormatOk::NothingWritten);
    // The calls with a missing element did not even mark the table as changed. The refused sizes
    // above worked on reports of their own.
    EXPECT_FALSE(report.table->IsChanged());
}

// A size above the largest a page can be printed with is refused as a
// missing one is, with a text of its own; the largest is taken.
TEST(ArFormatApply, ASizeAboveTheLargestIsRefusedWithItsOwnText) {
    struct Case {
        const char* size;
        bool refused;
        const char* text;
    };
    const char* missing = "Storlek på font saknas.";
    const char* tooLarge = "Storlek på font får vara högst 288.";
    // 288 and 289 lie on either side of the limit. "99999999999" does not fit in an int; it has to
    // be read as a very large number, as ParseIntChoice does by stopping at INT_MAX, and not wrap
    // round to a small or negative one, which would be accepted or give the wrong text.
    const Case cases[] = {
        {"1", false, ""},          {"288", false, ""},           {"Standard (10)", false, ""},
        {"289", true, tooLarge},   {"1638", true, tooLarge},     {"268435456", true, tooLarge},
        {"99999999999", true, tooLarge}, {"0", true, missing},   {"-2", true, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(IsArFontSizeRefused(c.size), c.refused);
        // The text is asked for only when the size is refused; the empty texts in the table are
        // not compared.
        if (c.refused) {
            EXPECT_EQ(ArFontSizeRefusedText(c.size), c.text);
        }
        Report report;
        // Both lines are taken before either call, so that a row write that also reached the cell
        // would show.
        const std::string rowBefore = RowLine(*report.table->GetRow(2));
        const std::string cellBefore = CellLine(*report.table->GetRow(2)->GetCell(1));
        const ArFormatOk expected = c.refused ? ArFormatOk::SizeRefused : ArFormatOk::Written;
        EXPECT_EQ(ApplyRowFormat(PrepareRowFormat(Settings(), report.table.get(), 2).resolved, Row("Arial", c.size)),
                  expected);
        EXPECT_EQ(ApplyCellFormat(PrepareCellFormat(Settings(), report.table.get(), 2, 1).resolved,
                                  Cell("Arial", c.size)),
                  expected);
        if (c.refused) {
            EXPECT_EQ(RowLine(*report.table->GetRow(2)), rowBefore);
            EXPECT_EQ(CellLine(*report.table->GetRow(2)->GetCell(1)), cellBefore);
        } else if (std::string(c.size) == "288") {
            // The largest size is stored as it is, not just accepted and then cut down.
            EXPECT_EQ(report.table->GetRow(2)->m_nSize, 288);
            EXPECT_EQ(report.table->GetRow(2)->GetCell(1)->m_nSize, 288);
        }
    }
}

TEST(ArFormatApply, CellOkOnADataCellWritesEveryFlagAndTheType) {
    Report report;
    ArFormatRecords records = PrepareCellFormat(Settings(), report.table.get(), 2, 1);
    // The cell starts with its reconcile mark set, and the choices leave that box unticked. OK
    // writes each flag as the dialog shows it, so the first of the five digits has to go from 1 to
    // 0.
    ArCellFormatChoices choices = Cell("Arial", "12", "Ja", "Nej", "Centrerad");
    choices.underline = true;
    choices.reconcilePrevious = true;
    choices.reconcileGroupPrevious = true;
    // Index 6 is the entry "Belopp ingen decimal"; the cell stores its value type, 63043, and not
    // the index.
    choices.typeIndex = 6;
    EXPECT_EQ(ApplyCellFormat(records.resolved, choices), ArFormatOk::Written);
    EXPECT_EQ(CellLine(*report.table->GetRow(2)->GetCell(1)), "Arial/12/1/0/1 a=Centrerad flags=01010 typ=63043");
    // The extra entry of each combo and the first type: every value
    // follows the row again.
    records = PrepareCellFormat(Settings(), report.table.get(), 2, 1);
    // A reference into records, so records must not be assigned again while it is in use. The
    // inherited record is the right one here, as the extra entry names the value the cell would
    // have without its own.
    const CArCellFormat& own = records.inherited;
    // Starting afresh also clears the underline and the flags ticked above and puts the type index
    // back on the first entry, which is stored as -1.
    choices = ArCellFormatChoices();
    choices.font = FormatInherited(own.m_strSourceFont, own.m_strFont);
    choices.size = FormatInherited(own.m_strSourceSize, "14");
    choices.bold = FormatInherited(own.m_strSourceBold, "Nej");
    choices.italic = FormatInherited(own.m_strSourceItalic, "Nej");
    choices.alignment = FormatInherited(own.m_strSourceAlignment, own.m_strAlignment);
    // 14 is the size of row 2 itself, hence the label "Rad" and not "Standard". OK stores -1 for
    // it, so the cell follows a later change of the row's size.
    EXPECT_EQ(choices.size, "Rad (14)");
    EXPECT_EQ(ApplyCellFormat(records.resolved, choices), ArFormatOk::Written);
    EXPECT_EQ(CellLine(*report.table->GetRow(2)->GetCell(1)), "/-1/-1/-1/0 a= flags=00000 typ=-1");
}

TEST(ArFormatApply, CellOkOnAColumnHeadingWritesTheColumnAndItsRoundingFlag) {
    for (const bool rounding : {false, true}) {
        Report report;
        // Row -1 and cell 1 lead to column 1, so the values are written to the CRepTabellKol and
        // not to a cell of a row.
        const ArFormatRecords records = PrepareCellFormat(Settings(), report.table.get(), -1, 1);
        ArCellFormatChoices choices = Cell("Arial", "11", "Nej", "Ja", "Höger");
        choices.underline = true;
        choices.roundingDifference = rounding;
        choices.reconcile = true;  // no reconcile marks on a column
        EXPECT_EQ(ApplyCellFormat(records.resolved, choices), ArFormatOk::Written);
        const CRepTabellKol& column = *report.table->GetColumn(1);
        EXPECT_EQ(column.m_strFont, "Arial");
        EXPECT_EQ(column.m_nSize, 11);
        EXPECT_EQ(column.m_nBold, 0);
        EXPECT_EQ(column.m_nItalic, 1);
        EXPECT_EQ(column.m_nUnderline, 1);
        EXPECT_EQ(column.m_strPlacement, "Höger");
        // Without the rounding mark the column holds -1, not 0, the same marker its size has when
        // undecided.
        EXPECT_EQ(column.m_nEditorAttribute, rounding ? 1 : -1);
        // The neighbouring column keeps its undecided size, so the index picked just one column.
        EXPECT_EQ(report.table->GetColumn(0)->m_nSize, -1);
    }
}

TEST(ArFormatApply, TextOkClearsTheAlignmentAndHeadingOkKeepsIt) {
    Report report;
    // The same choices go to the text and then to the heading, so any difference comes from the
    // kind of element. "Standard (Nej)" is stored as -1 and not as 0: what is kept is that the
    // value is inherited, not what it is at the moment.
    ArCellFormatChoices choices = Cell("Arial", "12", "Ja", "Standard (Nej)", "Höger");
    choices.underline = true;
    EXPECT_EQ(ApplyCellFormat(PrepareTextFormat(Settings(), &report.text).resolved, choices), ArFormatOk::Written);
    EXPECT_EQ(report.text.m_strFont, "Arial");
    EXPECT_EQ(report.text.m_nSize, 12);
    EXPECT_EQ(report.text.m_nBold, 1);
    EXPECT_EQ(report.text.m_nItalic, -1);
    EXPECT_EQ(report.text.m_nUnderline, 1);
    // The text began as "Centrerad" and the choice says "Höger", yet neither is stored; the
    // heading below takes "Höger".
    EXPECT_EQ(report.text.m_strPlacement, "");
    EXPECT_EQ(ApplyCellFormat(PrepareRubFormat(Settings(), &report.rub).resolved, choices), ArFormatOk::Written);
    EXPECT_EQ(report.rub.m_strFont, "Arial");
    EXPECT_EQ(report.rub.m_nItalic, -1);
    EXPECT_EQ(report.rub.m_strPlacement, "Höger");
}

}  // namespace
